#pragma once

#include "runtime/display/Canvas.h"

#include <map>

namespace rv {

class Painters;

/// Drawings as pixels, at the scale and angle at which they are shown. They are cut into tiles,
/// made when first needed, so that a scrolling level costs only what is on the screen.
class RasterCache {
public:
    static constexpr int TILE = 256;

    struct Tile {
        /// Stripes: each row is one colour, and the image is one pixel wide.
        /// Queued: to be made by the next `makeQueued`.
        enum class Content { Unmade, Queued, Nothing, Stripes, Opaque, Mixed };

        Content content = Content::Unmade;
        /// In the raster's pixels; only as much of the tile as has any ink.
        Rect box;
        Image image;
        long usedAt = 0;
    };

    /// Tiles are made on the `painters`' threads.
    RasterCache(std::size_t budgetBytes, Painters& painters);

    /// The tiles that reach `area`, which is relative to the drawing's origin. Those that are
    /// missing are queued, and have their pixels once `makeQueued` returns.
    std::vector<const Tile*> tiles(const DrawingPtr& drawing, const Matrix& linear,
                                   const Rect& area);
    /// Queues those tiles ahead of their use, a few each frame, and says whether all will be ready.
    bool prepare(const DrawingPtr& drawing, const Matrix& linear, const Rect& area);
    /// All of a small drawing as one tile, to be shown turned. A busy frame leaves it unmade.
    const Tile& whole(const DrawingPtr& drawing, double scale);
    /// Makes the queued tiles, all at once on the painters' threads.
    void makeQueued();
    /// Ends a frame: drops what can't be shown again, then the oldest while over the budget.
    void trim();

private:
    struct Raster {
        std::weak_ptr<const Drawing> drawing;
        Rect box;
        std::map<std::pair<int, int>, Tile> tiles;
    };
    struct Slot {
        Tile* tile;
        Rect box;
    };
    /// Pixels drawn at once, for one tile or for a row of neighbours.
    struct Piece {
        DrawingPtr drawing;
        Matrix linear;
        std::vector<Slot> slots;
        Rect strip;
        enum class Kind { Strip, Striped, Whole } kind;
    };
    using Key = std::tuple<std::uint64_t, double, double, double, double, bool>;

    Raster& raster(const DrawingPtr& drawing, const Matrix& linear, bool whole);
    std::vector<Slot> slots(const DrawingPtr& drawing, const Matrix& linear, const Rect& area);
    /// Queues the missing tiles, or gives up once `drawn_` has reached `limit`.
    bool queue(std::span<const Slot> slots, const DrawingPtr& drawing, const Matrix& linear,
               double limit);
    static void make(const Piece& piece);
    void warmUp();
    static std::size_t cost(const Tile& tile);

    Painters& painters_;
    const std::size_t budget_;
    std::size_t bytes_ = 0, warmed_ = 0;
    long frame_ = 0;
    /// The pixels drawn for tiles in this frame.
    double drawn_ = 0;
    std::map<Key, Raster> rasters_;
    std::vector<Piece> queued_;
};

} // namespace rv
