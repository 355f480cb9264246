/*
 * Lays rows of 32-bit pixels with premultiplied alpha over others, eight at a time. The
 * constructor turns opacity and tint into integer factors; picture(), stripes() and turned() split
 * their area into rows, and row() copies or blends each one. Nothing here clips: the area must lie
 * within the target and, except in turned(), within the source as well.
 */
#include "runtime/display/Blend.h"

#include <cstring>

#ifdef __x86_64__
// Builds each marked function twice and picks the AVX2 one at load time if the processor has it.
#define WIDEST_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define WIDEST_VECTORS
#endif

namespace rv {

namespace {

constexpr int BATCH = 8;
// Both lanes at 256, that is at full strength: no fade and no tint.
constexpr std::uint32_t UNCHANGED = 256 << 16 | 256;
using Pixels [[gnu::vector_size(4 * BATCH)]] = std::uint32_t;
using Lanes [[gnu::vector_size(4 * BATCH)]] = std::uint16_t;
using Ints [[gnu::vector_size(4 * BATCH)]] = std::int32_t;
using Floats [[gnu::vector_size(4 * BATCH)]] = float;

/// Eight pixels at a time, each channel in a 16-bit lane.
WIDEST_VECTORS void blendBatches(std::uint32_t* onto, const std::uint32_t* from, int batches,
                                 std::uint32_t keptLow, std::uint32_t keptHigh,
                                 std::uint32_t addedLow, std::uint32_t addedHigh) {
    // Each batch splits into blue and red (low) and green and alpha (high), so that a product of
    // two 8-bit values has 16 bits to itself. The copies through memcpy put no demand on
    // alignment.
    for (; batches > 0; --batches, onto += BATCH, from += BATCH) {
        Lanes source, under;
        std::memcpy(&source, from, sizeof source);
        std::memcpy(&under, onto, sizeof under);
        const Pixels alpha = Pixels(source) >> 24;
        const Lanes alphas = Lanes(alpha | alpha << 16);
        const Lanes low = ((source & 255) * Lanes(Pixels{} + keptLow) +
                           alphas * Lanes(Pixels{} + addedLow) + 128) >>
                          8;
        const Lanes high = ((source >> 8) * Lanes(Pixels{} + keptHigh) +
                            alphas * Lanes(Pixels{} + addedHigh) + 128) >>
                           8;
        // What shows through depends on the alpha after fading, which sits in the upper lane of
        // `high`.
        const Pixels cover = Pixels(high) >> 16, gap = 255 - cover;
        const Lanes through = Lanes(gap | gap << 16);
        // (x + x / 256) / 256 is a division by 255.
        const Lanes underLow = (under & 255) * through + 128,
                    underHigh = (under >> 8) * through + 128;
        Lanes sumLow = low + ((underLow + (underLow >> 8)) >> 8);
        Lanes sumHigh = high + ((underHigh + (underHigh >> 8)) >> 8);
        // 256 becomes 255 and smaller sums stay as they are, so nothing spills into the next
        // channel.
        sumLow -= sumLow >> 8, sumHigh -= sumHigh >> 8; // rounding can reach 256
        const Lanes result = sumLow | sumHigh << 8;
        std::memcpy(onto, &result, sizeof result);
    }
}

/// Reads a picture smoothly at evenly spaced points. What lies outside it is clear.
WIDEST_VECTORS void sampleBatches(std::uint32_t* into, int batches, const Image& picture,
                                  Point start, Point step) {
    const int width = picture.size.width;
    // Places are in 256ths of a pixel, and stop short of the last one, which is read as a
    // neighbour.
    const Floats none{}, lastX = none + static_cast<float>((width - 1) * 256 - 1),
                         lastY = none + static_cast<float>((picture.size.height - 1) * 256 - 1);
    // In a picture 10 wide, the last x is 9 * 256 - 1 = 2303, which is pixel 8 with pixel 9 as its
    // neighbour.
    start = start * 256, step = step * 256;
    for (Floats n{0, 1, 2, 3, 4, 5, 6, 7}; batches > 0; --batches, into += BATCH, n += BATCH) {
        const Floats atX = static_cast<float>(start.x) + n * static_cast<float>(step.x);
        const Floats atY = static_cast<float>(start.y) + n * static_cast<float>(step.y);
        const Ints inside = (atX >= none) & (atX <= lastX) & (atY >= none) & (atY <= lastY);
        // Points outside read from 0, 0 instead, to keep the index valid, and are cleared by the
        // mask at the end. Even they read a pixel's right and lower neighbours, so the picture
        // must be at least 2 × 2.
        const Ints x = __builtin_convertvector(inside ? atX : none, Ints);
        const Ints y = __builtin_convertvector(inside ? atY : none, Ints);
        const Ints index = (y >> 8) * width + (x >> 8);
        Pixels a, b, c, d;
        for (int i = 0; i < BATCH; ++i) {
            const std::uint32_t* p = &picture.pixels[index[i]];
            a[i] = p[0], b[i] = p[1], c[i] = p[width], d[i] = p[width + 1];
        }
        // The multiplication copies the fraction into both lanes: 0x40 becomes 0x400040. Each pair
        // of weights adds up to 256, so the sums fit 16 bits.
        const Lanes right = Lanes((x & 255) * 0x10001), down = Lanes((y & 255) * 0x10001);
        Lanes result{};
        for (const int shift : {0, 8}) {
            const Lanes top = ((Lanes(a) >> shift & 255) * (256 - right) +
                               (Lanes(b) >> shift & 255) * right + 128) >>
                              8;
            const Lanes bottom = ((Lanes(c) >> shift & 255) * (256 - right) +
                                  (Lanes(d) >> shift & 255) * right + 128) >>
                                 8;
            result |= (top * (256 - down) + bottom * down + 128) >> 8 << shift;
        }
        result &= Lanes(inside);
        std::memcpy(into, &result, sizeof result);
    }
}

// Rounds to the nearest whole number within 0 and `most`.
std::uint32_t lane(double value, double most) {
    return static_cast<std::uint32_t>(std::clamp(value + 0.5, 0.0, most));
}

template <class I>
auto* pixelAt(I& image, double x, double y) {
    return &image.pixels[static_cast<int>(y) * image.size.width + static_cast<int>(x)];
}

} // namespace

// With alpha 0.5 and a tint amount of 0.25, opacity is 128, kept 96 and room 32; a tint red of 51
// adds 51 * 128 / 255, rounded to 26. Capping at room keeps kept + added within 256, so
// blendBatches() can't overflow a lane: 255 * 256 + 128 is 65408. Alpha is only faded, never
// tinted, hence the bare opacity in the upper lane.
Blend::Blend(double alpha, const Tint& tint) {
    const std::uint32_t opacity = lane(256 * alpha, 256);
    const std::uint32_t kept = lane(opacity * (1 - tint.amount), opacity), room = opacity - kept;
    keptLow_ = kept << 16 | kept;
    keptHigh_ = opacity << 16 | kept;
    const double scale = opacity / 255.0;
    addedLow_ = lane(tint.red * scale, room) << 16 | lane(tint.blue * scale, room);
    addedHigh_ = lane(tint.green * scale, room);
}

void Blend::row(std::uint32_t* onto, const std::uint32_t* from, int count, bool opaque) const {
    if (opaque && keptLow_ == UNCHANGED) {
        std::copy_n(from, count, onto);
        return;
    }
    // Of 19 pixels, 16 go in two batches. The last 3 pass through padded buffers, so nothing
    // beyond the row is read or written.
    const int rest = count % BATCH, whole = count - rest;
    blendBatches(onto, from, whole / BATCH, keptLow_, keptHigh_, addedLow_, addedHigh_);
    if (rest == 0)
        return;
    std::uint32_t lastOnto[BATCH]{}, lastFrom[BATCH]{};
    std::copy_n(onto + whole, rest, lastOnto);
    std::copy_n(from + whole, rest, lastFrom);
    blendBatches(lastOnto, lastFrom, 1, keptLow_, keptHigh_, addedLow_, addedHigh_);
    std::copy_n(lastOnto, rest, onto + whole);
}

void Blend::picture(Image& onto, const Rect& area, const Image& picture, Point corner,
                    bool opaque) const {
    for (double y = area.top; y < area.bottom; ++y)
        row(pixelAt(onto, area.left, y), pixelAt(picture, area.left - corner.x, y - corner.y),
            static_cast<int>(area.width()), opaque);
}

void Blend::turned(Image& onto, const Rect& area, const Image& picture, const Matrix& place) const {
    // Goes from the target back to the picture, so that every target pixel gets a value; `place`
    // must be invertible.
    const Matrix back = place.inverse();
    const Point half{0.5, 0.5};
    const int width = static_cast<int>(area.width()), batches = (width + BATCH - 1) / BATCH;
    // Rounded up to whole batches, because sampleBatches() writes nothing smaller: a width of 19
    // takes 24.
    std::vector<std::uint32_t> line(batches * BATCH);
    for (double y = area.top; y < area.bottom; ++y) {
        // Pixel centres are what is mapped, hence the half added before and taken off after. One
        // pixel to the right in the target is a step of (a, b) in the picture.
        sampleBatches(line.data(), batches, picture, back * (Point{area.left, y} + half) - half,
                      {back.a, back.b});
        row(pixelAt(onto, area.left, y), line.data(), width, false);
    }
}

void Blend::stripes(Image& onto, const Rect& area, const Image& column, double top) const {
    const int width = static_cast<int>(area.width()), height = static_cast<int>(area.height());
    // Fade and tint the column alone; what is then opaque needs no blending.
    std::vector<std::uint32_t> colors(height), line;
    // A column one pixel wide lies in memory like a row, so row() can take it whole.
    row(colors.data(), pixelAt(column, 0, area.top - top), height, false);
    const Blend plain(1, {});
    for (int y = 0; y < height; ++y) {
        std::uint32_t* start = pixelAt(onto, area.left, area.top + y);
        if (colors[y] >> 24 == 255) {
            std::fill_n(start, width, colors[y]);
            continue;
        }
        // Neighbouring rows of the same colour share one filled line.
        if (line.empty() || line.front() != colors[y])
            line.assign(width, colors[y]);
        plain.row(start, line.data(), width, false);
    }
}

} // namespace rv
