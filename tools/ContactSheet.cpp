/*
 * Collects pictures on a page, row by row under their captions, and saves the page as a PNG just
 * large enough for them. The view that fits a box into a square is worked out here too, for
 * callers that make such pictures.
 */
#include "ContactSheet.h"

#include "runtime/all.h"
#include "runtime/display/Renderer.h"

namespace rv {

namespace {
constexpr int GAP = 8, CAPTION = 18;
constexpr Color PAGE = 0x10181F;
} // namespace

void ContactSheet::add(const Image& picture, const std::string& caption) {
    Image opaque = picture;
    for (std::uint32_t& pixel : opaque.pixels)
        pixel |= 0xFF000000;
    const double scale = static_cast<double>(width_) / picture.size.width;
    const Size size{width_, static_cast<int>(picture.size.height * scale)};

    // A new row starts below the tallest picture so far, so rows of unequal height don't overlap.
    if (count_ % columns_ == 0)
        top_ = bottom_;
    // With a width of 100 and 3 columns, the fifth picture has 4 % 3 = 1 and stands at 8 + 108 =
    // 116.
    const Point corner{static_cast<double>(GAP + count_++ % columns_ * (width_ + GAP)), top_ + GAP};
    page_
        .addNew<Bitmap>(Renderer::snapshot(Bitmap(std::move(opaque)), Matrix::scaling(scale, scale),
                                           size, PAGE))
        ->moveTo(corner + Point{0, CAPTION});
    const TextStyle style{.size = 12,
                          .fill = {0xCCE0EB},
                          .box = Point{static_cast<double>(width_), CAPTION},
                          .ellipsis = true};
    page_.addNew<TextField>(style, caption)->moveTo(corner);
    bottom_ = std::max(bottom_, corner.y + CAPTION + size.height);
}

void ContactSheet::save(const std::string& file) const {
    const Size size{GAP + std::min(count_, columns_) * (width_ + GAP),
                    static_cast<int>(bottom_) + GAP};
    Renderer::snapshot(page_, {}, size, PAGE).savePng(file);
}

Matrix fitted(const Rect& box, int side) {
    // In a square of 160, a box 100 wide is scaled by 152 / 100 = 1.52; a tiny one is enlarged 4
    // times at most.
    const double scale = std::min((side - GAP) / std::max(box.width(), box.height()), 4.0);
    return Matrix::translation(Point{side / 2.0, side / 2.0} - box.centre() * scale) *
           Matrix::scaling(scale, scale);
}

} // namespace rv
