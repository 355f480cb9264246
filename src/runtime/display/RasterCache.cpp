#include "runtime/display/RasterCache.h"

#include <malloc.h>

namespace rv {

namespace {

using Tile = RasterCache::Tile;

/// The box of the pixels that aren't transparent.
Rect inkOf(const Image& image) {
    const auto inked = [](std::uint32_t pixel) { return pixel != 0; };
    Rect ink;
    for (int y = 0; y < image.size.height; ++y) {
        const auto row = std::span(image.pixels).subspan(y * image.size.width, image.size.width);
        if (const auto first = std::ranges::find_if(row, inked); first != row.end()) {
            const auto end = std::find_if(row.rbegin(), row.rend(), inked).base();
            ink = ink | Rect::of(static_cast<double>(first - row.begin()), y,
                                 static_cast<double>(end - first), 1);
        }
    }
    return ink;
}

Image cropped(const Image& image, const Rect& box) {
    Image part(sizeOf(box));
    const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
    for (int y = 0; y < part.size.height; ++y)
        std::copy_n(&image.pixels[(top + y) * image.size.width + left], part.size.width,
                    &part.pixels[y * part.size.width]);
    return part;
}

bool changesAcross(const Paint& paint, const Matrix& matrix) {
    const Gradient* g = paint.gradient.get();
    if (!g)
        return false;
    const Point axis = g->to - g->from,
                across = (matrix * g->matrix).linear().inverse() * Point{1, 0};
    return g->radius || axis.x * across.x + axis.y * across.y != 0;
}

/// Whether each row of a box is one colour, as far as can be told without drawing it. Skies and
/// veils mostly are.
bool isStriped(const Drawing& drawing, const Matrix& linear, const Rect& box) {
    return std::ranges::all_of(drawing.figures, [&](const Figure& figure) {
        const Matrix m = linear * figure.matrix;
        const Rect reach = m * figure.extent;
        return !reach.overlaps(box) || figure.paint.alpha == 0 ||
               (figure.kind == Figure::Kind::Fill && m.upright() && reach.left <= box.left &&
                reach.right >= box.right && figure.path->isRect() &&
                !changesAcross(figure.paint, m));
    });
}

bool isStriped(const Image& image) {
    const int width = image.size.width;
    for (auto row = image.pixels.begin(); row != image.pixels.end(); row += width)
        if (!std::equal(row + 1, row + width, row))
            return false;
    return true;
}

void make(Tile& tile, const Drawing& drawing, const Matrix& linear, const Rect& box, int margin) {
    // Kept from tile to tile: most end up cropped or dropped, and fresh memory is slow.
    static Image image;
    const bool striped = margin == 0 && isStriped(drawing, linear, box);
    image.size = striped ? Size{1, sizeOf(box).height} : sizeOf(box);
    image.pixels.assign(static_cast<std::size_t>(image.size.width) * image.size.height, 0);
    const Rect all = Rect::of(0, 0, image.size.width, image.size.height);
    Canvas(image).draw(drawing, Matrix::translation({-box.left, -box.top}) * linear, all);

    const Rect ink = inkOf(image).grown(margin) & all;
    if (ink.empty()) {
        tile.content = Tile::Content::Nothing;
        return;
    }
    tile.box = Matrix::translation({box.left, box.top}) * ink;
    if (striped)
        tile.box.right = box.right;
    tile.image = cropped(image, ink);

    std::uint32_t inEvery = ~0u;
    for (const std::uint32_t pixel : tile.image.pixels)
        inEvery &= pixel;
    const bool opaque = inEvery >> 24 == 255;
    tile.content = opaque ? Tile::Content::Opaque : Tile::Content::Mixed;
    if (margin == 0 && isStriped(tile.image)) {
        tile.content = Tile::Content::Stripes;
        tile.image = cropped(tile.image, Rect::of(0, 0, 1, ink.height()));
    }
    tile.surface = surfaceOf(tile.image, opaque);
}

} // namespace

RasterCache::RasterCache(std::size_t budgetBytes) : budget_(budgetBytes) {
    // New tiles reuse the memory of dropped ones: getting it back from the system page by page
    // takes longer than drawing them.
    mallopt(M_MMAP_THRESHOLD, 2 << 20);
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(budget_, 1 << 30)));
}

std::size_t RasterCache::cost(const Tile& tile) {
    constexpr std::size_t BOOKKEEPING = 1024;
    return tile.image.pixels.size() * 4 + BOOKKEEPING;
}

RasterCache::Raster& RasterCache::raster(const DrawingPtr& drawing, const Matrix& m, bool whole) {
    const auto [at, isNew] = rasters_.try_emplace({drawing->id, m.a, m.b, m.c, m.d, whole});
    if (isNew) {
        at->second.drawing = drawing;
        at->second.box = wholePixels(m * drawing->inked);
    }
    return at->second;
}

Tile& RasterCache::use(Tile& tile, const Drawing& drawing, const Matrix& linear, const Rect& box,
                       int margin) {
    if (tile.content == Tile::Content::Unmade) {
        make(tile, drawing, linear, box, margin);
        bytes_ += cost(tile);
    }
    tile.usedAt = frame_;
    return tile;
}

std::vector<const Tile*> RasterCache::tiles(const DrawingPtr& drawing, const Matrix& linear,
                                            const Rect& area) {
    Raster& r = raster(drawing, linear, false);
    const Rect wanted = r.box & area;
    std::vector<const Tile*> found;
    if (!wanted.overlaps(area))
        return found;
    const auto index = [](double offset) { return static_cast<int>(offset / TILE); };
    for (int row = index(wanted.top - r.box.top); r.box.top + row * TILE < wanted.bottom; ++row)
        for (int column = index(wanted.left - r.box.left);
             r.box.left + column * TILE < wanted.right; ++column) {
            const Rect box =
                Rect::of(r.box.left + column * TILE, r.box.top + row * TILE, TILE, TILE) & r.box;
            const Tile& tile = use(r.tiles[{row, column}], *drawing, linear, box, 0);
            if (tile.box.overlaps(area))
                found.push_back(&tile);
        }
    return found;
}

const Tile& RasterCache::whole(const DrawingPtr& drawing, double scale) {
    const Matrix linear = Matrix::scaling(scale, scale);
    Raster& r = raster(drawing, linear, true);
    // A clear margin keeps the edges smooth when it is turned.
    return use(r.tiles[{0, 0}], *drawing, linear, r.box.grown(1), 1);
}

void RasterCache::trim() {
    long keepFrom = 0;
    if (bytes_ > budget_) {
        std::map<long, std::size_t> bytesByAge;
        for (const auto& [key, r] : rasters_)
            for (const auto& [place, tile] : r.tiles)
                bytesByAge[tile.usedAt] += cost(tile);
        std::size_t left = bytes_;
        for (auto at = bytesByAge.begin(); at->first < frame_ && left > budget_ * 7 / 8;) {
            left -= at->second;
            keepFrom = at->first + 1;
            if (++at == bytesByAge.end())
                break;
        }
    }
    if (keepFrom > 0 || frame_ % 32 == 0)
        for (auto at = rasters_.begin(); at != rasters_.end();) {
            const bool gone = at->second.drawing.expired();
            std::erase_if(at->second.tiles, [&](const auto& entry) {
                const bool drop = gone || entry.second.usedAt < keepFrom;
                bytes_ -= drop ? cost(entry.second) : 0;
                return drop;
            });
            at = at->second.tiles.empty() ? rasters_.erase(at) : std::next(at);
        }
    ++frame_;
}

} // namespace rv
