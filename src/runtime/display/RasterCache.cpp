/*
 * Keeps drawings as tiles of pixels from frame to frame, so that a part is drawn again only for a
 * new scale or turn, or after it was dropped. Requests look up the tiles under an area and queue
 * the unmade ones as pieces of work; makeQueued() then draws these on the painters' threads. Tiles
 * handed out before that are still unfilled. The trim comes last: it drops the longest unused
 * tiles when over budget and starts the next frame's count.
 */
#include "runtime/display/RasterCache.h"

#include "runtime/display/Painters.h"

#include <malloc.h>
#include <numeric>

namespace rv {

namespace {

using Tile = RasterCache::Tile;

/// How much a frame draws for tiles that could wait.
constexpr double SPARE_PIXELS = 4 * RasterCache::TILE * RasterCache::TILE;

// The box must lie inside the image and on whole pixels, as rows follow each other without a gap.
std::span<const std::uint32_t> rowOf(const Image& image, const Rect& box, double y) {
    return std::span(image.pixels)
        .subspan(static_cast<std::size_t>(y * image.size.width + box.left), sizeOf(box).width);
}

/// The box of the pixels within `box` that aren't transparent.
Rect inkOf(const Image& image, const Rect& box) {
    const auto inked = [](std::uint32_t pixel) { return pixel != 0; };
    Rect ink;
    for (double y = box.top; y < box.bottom; ++y) {
        const auto row = rowOf(image, box, y);
        // Joining a row's bits tells at once whether it is blank, so only rows with ink are
        // searched for their ends.
        if (std::accumulate(row.begin(), row.end(), 0u, std::bit_or()) == 0)
            continue;
        const auto first = std::ranges::find_if(row, inked);
        // The base of a reverse iterator is one past the pixel found: with ink from 3 to 7 this is
        // 8, and the width is 5.
        const auto end = std::find_if(row.rbegin(), row.rend(), inked).base();
        ink = ink | Rect::of(box.left + static_cast<double>(first - row.begin()), y,
                             static_cast<double>(end - first), 1);
    }
    return ink;
}

Image cropped(const Image& image, const Rect& box) {
    Image part;
    part.size = sizeOf(box);
    part.pixels.reserve(static_cast<std::size_t>(areaOf(box)));
    for (double y = box.top; y < box.bottom; ++y) {
        const auto row = rowOf(image, box, y);
        part.pixels.insert(part.pixels.end(), row.begin(), row.end());
    }
    return part;
}

bool changesAcross(const Paint& paint, const Matrix& matrix) {
    const Gradient* g = paint.gradient.get();
    if (!g)
        return false;
    // One pixel to the right on the screen, taken back into the gradient's units. If it has no
    // part along the axis, a row keeps one colour: an upright gradient from 0, 0 to 0, 100 gives
    // 0. A radial one is taken to change.
    const Point axis = g->to - g->from,
                across = (matrix * g->matrix).linear().inverse() * Point{1, 0};
    return g->radius || axis.x * across.x + axis.y * across.y != 0;
}

/// Whether each row of a box is one colour, as far as can be told without drawing it. Skies and
/// veils mostly are.
bool isStriped(const Drawing& drawing, const Matrix& linear, const Rect& box) {
    // Each figure must miss the box, be invisible, or be an upright rectangle that spans the full
    // width in a paint that is even across. A wrong no costs only time, since the pixels are
    // looked at again once drawn.
    return std::ranges::all_of(drawing.figures, [&](const Figure& figure) {
        const Matrix m = linear * figure.matrix;
        const Rect reach = m * figure.extent;
        return !reach.overlaps(box) || figure.paint.alpha == 0 ||
               (figure.kind == Figure::Kind::Fill && m.upright() && reach.left <= box.left &&
                reach.right >= box.right && figure.path->isRect() &&
                !changesAcross(figure.paint, m));
    });
}

bool isStriped(const Image& image, const Rect& box) {
    for (double y = box.top; y < box.bottom; ++y)
        if (const auto row = rowOf(image, box, y);
            !std::equal(row.begin() + 1, row.end(), row.begin()))
            return false;
    return true;
}

/// The part of a drawing that lies in `box`, good until the next call.
const Image& sketch(const Drawing& drawing, const Matrix& linear, const Rect& box) {
    // Kept from call to call, since fresh memory is slow.
    thread_local Image image;
    image.size = sizeOf(box);
    // Clears what the last call left but keeps the memory.
    image.pixels.assign(static_cast<std::size_t>(areaOf(box)), 0);
    // Moves the corner of the box to the image's first pixel.
    const Matrix toImage = Matrix::translation({-box.left, -box.top});
    Canvas(image).draw(drawing, toImage * linear, toImage * box);
    return image;
}

/// Makes the tile for `box` out of a sketch whose corner is at `corner`.
void cut(Tile& tile, const Image& sketch, Point corner, const Rect& box, int margin = 0) {
    const Rect part = Matrix::translation(Point{} - corner) * box;
    // The margin can't reach beyond the part, so it must already be there in the sketch as blank
    // pixels.
    Rect ink = inkOf(sketch, part).grown(margin) & part;
    if (ink.empty()) {
        tile.content = Tile::Content::Nothing;
        return;
    }
    tile.box = Matrix::translation(corner) * ink;
    // A tile with a margin is meant to be turned, so it keeps its full image.
    const bool striped = margin == 0 && isStriped(sketch, ink);
    if (striped)
        ink.right = ink.left + 1;
    // A striped tile stores one column, while its box, set above, still has the full width.
    tile.image = cropped(sketch, ink);

    const auto& pixels = tile.image.pixels;
    // The top byte is alpha, and joining the pixels with "and" leaves it at 255 only if it is 255
    // in each of them.
    const bool opaque =
        std::accumulate(pixels.begin(), pixels.end(), ~0u, std::bit_and()) >> 24 == 255;
    tile.content = striped  ? Tile::Content::Stripes
                   : opaque ? Tile::Content::Opaque
                            : Tile::Content::Mixed;
}

} // namespace

RasterCache::RasterCache(std::size_t budgetBytes, Painters& painters)
    : painters_(painters), budget_(budgetBytes) {
    // New tiles and Cairo's layers reuse the memory of dropped ones: getting it back from the
    // system page by page takes longer than drawing them.
    mallopt(M_MMAP_MAX, 0);
    // Free memory up to twice the budget stays with the program. The cap keeps the value within an
    // int.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::min<std::size_t>(2 * budget_, 1 << 30)));
}

std::size_t RasterCache::cost(const Tile& tile) {
    constexpr std::size_t BOOKKEEPING = 1024;
    // Relies on the order of the content values: up to Queued a tile counts as free. A made image
    // of 10 by 10 costs 400 + 1024 bytes. The result must not change between makeQueued() and
    // trim(), which add and subtract it.
    return tile.content <= Tile::Content::Queued ? 0 : tile.image.pixels.size() * 4 + BOOKKEEPING;
}

RasterCache::Raster& RasterCache::raster(const DrawingPtr& drawing, const Matrix& m, bool whole) {
    // The key leaves out any shift, so a drawing that only moves keeps its tiles, and the matrix
    // passed in must have none, as the box would include it. A whole raster is kept apart from a
    // tiled one of the same scale.
    const auto [at, isNew] = rasters_.try_emplace({drawing->id, m.a, m.b, m.c, m.d, whole});
    if (isNew) {
        at->second.drawing = drawing;
        at->second.box = wholePixels(m * drawing->inked);
    }
    return at->second;
}

std::vector<RasterCache::Slot> RasterCache::slots(const DrawingPtr& drawing, const Matrix& linear,
                                                  const Rect& area) {
    Raster& r = raster(drawing, linear, false);
    const Rect wanted = r.box & area;
    std::vector<Slot> found;
    if (!wanted.overlaps(area))
        return found;
    // Cutting off the fraction rounds down here, as the wanted part never starts before the
    // raster's own corner: one and a half tiles in gives index 1.
    const auto index = [](double offset) { return static_cast<int>(offset / TILE); };
    for (int row = index(wanted.top - r.box.top); r.box.top + row * TILE < wanted.bottom; ++row)
        for (int column = index(wanted.left - r.box.left);
             r.box.left + column * TILE < wanted.right; ++column) {
            // Looking a tile up also creates it. The slot points straight at it, so it must stay
            // in place until the queue has been worked off.
            Tile& tile = r.tiles[{row, column}];
            // Marks the tile as in use, which keeps trim() from dropping it for age in this frame.
            tile.usedAt = frame_;
            // Tiles at the right and bottom edges are cut to the raster's box.
            found.push_back(
                {&tile,
                 Rect::of(r.box.left + column * TILE, r.box.top + row * TILE, TILE, TILE) & r.box});
        }
    return found;
}

bool RasterCache::queue(std::span<const Slot> slots, const DrawingPtr& drawing,
                        const Matrix& linear, double limit) {
    const auto unmade = [](const Slot& slot) {
        return slot.tile->content == Tile::Content::Unmade;
    };
    for (auto at = slots.begin(); (at = std::find_if(at, slots.end(), unmade)) != slots.end();) {
        // Tested before a strip and not against its size, so the last one may go over the limit.
        // False means that some tiles are still unmade.
        if (drawn_ >= limit)
            return false;
        // Only one column of such a tile is drawn, so it isn't counted against the limit.
        if (isStriped(*drawing, linear, at->box)) {
            at->tile->content = Tile::Content::Queued;
            queued_.push_back({drawing, linear, {*at}, at->box, Piece::Kind::Striped});
            ++at;
            continue;
        }
        // Neighbours are drawn together: a long outline costs much the same for one as for all.
        Rect strip = at->box;
        auto end = at + 1;
        // Slots come row by row, so the same top means the next column. A tile that is already
        // made or queued ends the strip, and the search goes on behind it.
        for (; end != slots.end() && end->box.top == strip.top && unmade(*end) &&
               !isStriped(*drawing, linear, end->box);
             ++end)
            strip.right = end->box.right;
        drawn_ += areaOf(strip);
        // Marking them now keeps a second request in the same frame from queueing them twice.
        for (auto slot = at; slot != end; ++slot)
            slot->tile->content = Tile::Content::Queued;
        queued_.push_back({drawing, linear, {at, end}, strip, Piece::Kind::Strip});
        at = end;
    }
    return true;
}

// May run on several threads at once; it writes only to the tiles of its own piece, and a tile is
// queued in one piece only.
void RasterCache::make(const Piece& piece) {
    const Drawing& drawing = *piece.drawing;
    const Rect& box = piece.strip;
    switch (piece.kind) {
    case Piece::Kind::Striped: {
        Tile& tile = *piece.slots.front().tile;
        const Rect column = Rect::of(box.left, box.top, 1, box.height());
        cut(tile, sketch(drawing, piece.linear, column), {column.left, column.top}, column);
        // One column is enough, as the figures in it span the full width. The box is stretched
        // back to that width, unless the column was blank and has no box.
        if (tile.content == Tile::Content::Stripes)
            tile.box.right = box.right;
        break;
    }
    case Piece::Kind::Strip: {
        // The sketch is drawn once and then cut up; each cut copies its pixels out before the next
        // sketch on this thread overwrites them.
        const Image& image = sketch(drawing, piece.linear, box);
        for (const Slot& slot : piece.slots)
            cut(*slot.tile, image, {box.left, box.top}, slot.box);
        break;
    }
    case Piece::Kind::Whole:
        // A clear margin keeps the edges smooth when it is turned.
        cut(*piece.slots.front().tile, sketch(drawing, piece.linear, box), {box.left, box.top}, box,
            1);
        break;
    }
}

void RasterCache::makeQueued() {
    // Each piece is drawn alone, so a tile comes out the same whichever thread makes it; the
    // largest go first, to share the work out evenly.
    std::ranges::stable_sort(queued_, std::greater(), [](const Piece& piece) {
        // A striped piece is drawn one pixel wide, so its height is its area.
        return piece.kind == Piece::Kind::Striped ? piece.strip.height() : areaOf(piece.strip);
    });
    painters_.run(static_cast<int>(queued_.size()),
                  [&](int index) { make(queued_[static_cast<std::size_t>(index)]); });
    // The painters are done by now, so the total is added up on this thread alone and needs no
    // lock.
    for (const Piece& piece : queued_)
        for (const Slot& slot : piece.slots)
            bytes_ += cost(*slot.tile);
    queued_.clear();
}

bool RasterCache::prepare(const DrawingPtr& drawing, const Matrix& linear, const Rect& area) {
    // For tiles that can wait: what was already queued in this frame uses up the same allowance.
    // The answer tells whether none is left unmade.
    return queue(slots(drawing, linear, area), drawing, linear, SPARE_PIXELS);
}

std::vector<const Tile*> RasterCache::tiles(const DrawingPtr& drawing, const Matrix& linear,
                                            const Rect& area) {
    const std::vector<Slot> wanted = slots(drawing, linear, area);
    // These are needed now, so no limit applies. The tiles found may still be empty until
    // makeQueued() has run.
    queue(wanted, drawing, linear, INFINITY);
    std::vector<const Tile*> found;
    for (const Slot& slot : wanted)
        found.push_back(slot.tile);
    return found;
}

const Tile& RasterCache::whole(const DrawingPtr& drawing, double scale) {
    const Matrix linear = Matrix::scaling(scale, scale);
    Raster& r = raster(drawing, linear, true);
    Tile& tile = r.tiles[{0, 0}];
    tile.usedAt = frame_;
    // When the frame has already drawn its share, the tile comes back unmade and is tried again at
    // the next request, so the caller has to look at its content.
    if (tile.content == Tile::Content::Unmade && drawn_ < SPARE_PIXELS) {
        // One clear pixel on each side, for the margin that is kept when the tile is cut.
        const Rect box = r.box.grown(1);
        tile.content = Tile::Content::Queued;
        queued_.push_back({drawing, linear, {{&tile, box}}, box, Piece::Kind::Whole});
        drawn_ += areaOf(box);
    }
    return tile;
}

/// Has the system hand over the budget's pages a few each frame, not all when a level needs them.
void RasterCache::warmUp() {
    constexpr std::size_t PAGE = 4096, BLOCK = TILE * TILE * 4;
    if (warmed_ >= budget_ * 5 / 4) // a frame may overrun the budget
        return;
    // Goes one block further than ever before. Counted in blocks, with 2 in use and 5 warmed, this
    // becomes 6, and 4 are taken to reach the new one.
    warmed_ = std::max(warmed_, bytes_) + BLOCK;
    // Held together until the end, since a block freed at once would only be handed out again as
    // the next.
    std::vector<std::unique_ptr<volatile char[]>> blocks((warmed_ - bytes_) / BLOCK);
    for (auto& block : blocks) {
        block.reset(new char[BLOCK]);
        // The system provides a page when it is first written to; volatile keeps these writes from
        // being dropped.
        for (std::size_t at = 0; at < BLOCK; at += PAGE)
            block[at] = 0;
    }
}

void RasterCache::trim() {
    warmUp();
    long keepFrom = 0;
    if (bytes_ > budget_) {
        // The bytes by the frame of last use, oldest first. With a budget of 800, a total of 1000,
        // and 150 last used in frame 3 and 200 in frame 4, the total falls to 850 and then 650,
        // below the goal of 700, so tiles from frame 5 on stay.
        std::map<long, std::size_t> bytesByAge;
        for (const auto& [key, r] : rasters_)
            for (const auto& [place, tile] : r.tiles)
                bytesByAge[tile.usedAt] += cost(tile);
        std::size_t left = bytes_;
        // Tiles of the current frame are never dropped for age, even if they alone exceed the
        // budget.
        for (auto at = bytesByAge.begin(); at->first < frame_ && left > budget_ * 7 / 8;) {
            left -= at->second;
            keepFrom = at->first + 1;
            if (++at == bytesByAge.end())
                break;
        }
    }
    // Without a need for room, tiles whose drawing is gone are looked for only every 32 frames.
    if (keepFrom > 0 || frame_ % 32 == 0)
        for (auto at = rasters_.begin(); at != rasters_.end();) {
            const bool gone = at->second.drawing.expired();
            std::erase_if(at->second.tiles, [&](const auto& entry) {
                const bool drop = gone || entry.second.usedAt < keepFrom;
                bytes_ -= drop ? cost(entry.second) : 0;
                return drop;
            });
            // A raster without tiles goes too; its box is worked out again when it is next wanted.
            at = at->second.tiles.empty() ? rasters_.erase(at) : std::next(at);
        }
    ++frame_;
    drawn_ = 0;
}

} // namespace rv
