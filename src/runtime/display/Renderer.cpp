/*
 * Turns the display tree into pixels, repainting only what differs from the last frame. The tree
 * is first flattened into a back-to-front list of drawings, each with its accumulated matrix,
 * alpha, tint and clip. That list is matched by key with the former one, which gives the areas to
 * repaint and settles which drawings may come from the cache. Each area then gets a plan that
 * queues the tiles it needs, the tiles are made together, and bands of the screen are painted, on
 * several threads when there is enough work. Plans point into the list and the cache, so neither
 * may change until painting ends.
 */
#include "runtime/display/Renderer.h"

#include "runtime/display/Blend.h"
#include "runtime/display/Painters.h"
#include "runtime/display/RasterCache.h"

#include <unordered_map>

namespace rv {

namespace {

using Tile = RasterCache::Tile;

// Moves each edge to the nearest whole pixel, so a clip from 10.4 to 20.5 runs from 10 to 21 and
// leaves no half-covered pixels at its border.
Rect rounded(const Rect& box) {
    return {std::round(box.left), std::round(box.top), std::round(box.right),
            std::round(box.bottom)};
}

/// Adds a box to those to repaint, joining it with any that it costs little to join.
void addDamage(std::vector<Rect>& damage, Rect box) {
    // The extra pixels that a join may repaint. Two boxes of 10 by 10 with 90 pixels between them
    // join, as 1100 is below 100 + 100 + 4000; with 990 between them the union is 10100 and they
    // stay apart.
    constexpr double PIXELS_WORTH_A_PASS = 4000;
    if (areaOf(box) == 0)
        return;
    for (auto at = damage.begin(); at != damage.end();)
        if (at->contains(box)) {
            return;
        } else if (areaOf(*at | box) <= areaOf(*at) + areaOf(box) + PIXELS_WORTH_A_PASS) {
            box = *at | box;
            // The grown box may now reach boxes that were already passed over, so the search
            // starts again. Each join shortens the list, so it ends.
            damage.erase(at);
            at = damage.begin();
        } else {
            ++at;
        }
    damage.push_back(box);
}

/// Paints a tile through Cairo's matrix and clip, which is slower than blending it. The tile's
/// pixels get a Cairo surface of their own on each call: one surface mustn't serve two threads.
void paintTile(cairo_t* cr, const Tile& tile, double alpha, const Tint& tint) {
    const Image copy = tint.amount != 0 ? tinted(tile.image, tint) : Image();
    // A tinted copy isn't declared opaque, even when the tile is.
    const SurfacePtr own = surfaceOf(copy.pixels.empty() ? tile.image : copy,
                                     tile.content == Tile::Content::Opaque && copy.pixels.empty());
    cairo_save(cr);
    cairo_set_source_surface(cr, own.get(), tile.box.left, tile.box.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    if (tile.content == Tile::Content::Stripes) {
        // The image is one pixel wide, so repeating it fills the box sideways. The clip stops it
        // from repeating beyond the box.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr, tile.box.left, tile.box.top, tile.box.width(), tile.box.height());
        cairo_clip(cr);
    }
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

/// The one cached picture that shows a turning or growing drawing, where that beats its vectors;
/// none when a busy frame leaves it unmade.
const Tile* turnedTile(RasterCache& cache, const DrawingPtr& drawing, const Matrix& m,
                       const Rect& area, double& scale) {
    constexpr double PIXELS_PER_COMPLEXITY = 220, MAX_PIXELS = 640 * 640;
    // In steps, so that a growing sprite needs only a few pictures.
    const double stretch = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
    // Rounds up to the next half power of two: a stretch of 1.2 gives about 1.41, and 1.5 gives 2.
    // The 0.01 keeps a stretch a hair above a step, such as 1.001, on that step.
    scale = std::exp2(std::ceil(2 * std::log2(stretch) - 0.01) / 2);
    // Vectors are kept where the area is large for so simple a drawing (complexity 10 allows 2200
    // pixels), where the picture would be too big, or where the matrix squashes the drawing nearly
    // flat.
    if (areaOf(area) > PIXELS_PER_COMPLEXITY * drawing->complexity ||
        areaOf(drawing->inked) * scale * scale > MAX_PIXELS ||
        std::abs(m.determinant()) < 0.01 * scale * scale)
        return nullptr;
    const Tile& tile = cache.whole(drawing, scale);
    return tile.content == Tile::Content::Unmade ? nullptr : &tile;
}

} // namespace

/// Decided, and its tiles made, before any painting starts, so that the areas' bands can then be
/// painted on separate threads.
struct Renderer::Step {
    // Vectors is also the fallback when no cached picture can be had. Turned has exactly one tile,
    // made at `scale`, which the painting must divide out again.
    enum class How : unsigned char { Tiles, Turned, Vectors };
    // Points into `items_`, which must stay as it is until the painting is done.
    const Item* item;
    How how = How::Vectors;
    std::vector<const Tile*> tiles;
    double scale = 1;
};

// One area to repaint with its steps from back to front. With `black` set, no single item covers
// the area, so it is blackened first.
struct Renderer::Plan {
    Rect area;
    bool black = false;
    std::vector<Step> steps;
};

// The cache may hold five screens of four-byte pixels, but at least 6 MiB: 640 by 480 would give
// 6144000 bytes, so the minimum applies. `painters_` is declared before `cache_`, as the cache
// takes a reference to it and has to be destroyed first.
Renderer::Renderer(Size size, int threads)
    : screen_(size), black_({1, size.height}, 0xFF000000),
      painters_(std::make_unique<Painters>(threads > 0 ? threads : Painters::suited())),
      cache_(std::make_unique<RasterCache>(
          std::max<std::size_t>(screen_.pixels.size() * 4 * 5, 6 << 20), *painters_)) {}

// Defined here because the header only declares Painters and RasterCache, and a unique_ptr needs
// the full type to delete it.
Renderer::~Renderer() = default;

// Joins the filled figures of a whole subtree into one outline for a mask. Other kinds of figure
// add no outline of their own, but those nested in them are still visited. Each node is placed by
// its own global matrix, not by that of the node being masked.
void Renderer::appendFills(const Node& node, Path& outline) {
    const std::function<void(const Figure&, const Matrix&)> add = [&](const Figure& figure,
                                                                      const Matrix& outer) {
        if (figure.kind == Figure::Kind::Fill)
            outline.append(*figure.path, outer * figure.matrix);
        for (const Figure& inner : figure.figures)
            add(inner, outer * figure.matrix);
    };
    for (const DrawingPtr& drawing : node.drawings_)
        for (const Figure& figure : drawing->figures)
            add(figure, node.globalMatrix());
    for (const NodePtr& child : node.children())
        appendFills(*child, outline);
}

// A rectangle only shrinks the area, which keeps the item on the quick path that needs no Cairo
// clip. Any other outline also becomes a window, linked to those around it, and the links are
// shared by everything below the node.
void Renderer::narrow(Context& context, Path outline) {
    if (outline.isRect()) {
        context.area = context.area & rounded(outline.bounds());
        return;
    }
    context.area = context.area & wholePixels(outline.bounds());
    context.window = std::make_shared<Window>(Window{std::move(outline), context.window});
}

// Lists a node's drawings before its children, so the order of the list is the order of painting.
// Nodes in use as masks are left out along with their subtrees.
void Renderer::collect(const Node& node, const Context& outer, std::vector<Item>& items) {
    if (!node.visible || node.masking_ > 0)
        return;
    Context context = outer;
    context.alpha = std::min(outer.alpha * node.alpha, 1.0);
    context.matrix = outer.matrix * node.matrix();
    // Written as a negation so that an alpha that isn't a number also ends here.
    if (!(context.alpha > 0.002) || !context.matrix.invertible())
        return;
    context.tint = outer.tint.over(node.tint);
    if (node.window_)
        narrow(context, Path().append(*node.window_, context.matrix));
    if (node.mask_) {
        Path outline;
        appendFills(*node.mask_, outline);
        narrow(context, std::move(outline));
    }

    // The key names a place in a node, not a drawing: the second drawing of node 3 has 3 * 1048576
    // + 1. A replaced drawing thus keeps its key, and `compare` can see the change. More than
    // 1048576 drawings in a node would run into the next id's keys.
    std::uint64_t key = node.id_ << 20;
    for (const DrawingPtr& drawing : node.drawings_) {
        Item item{context, key++, drawing};
        // One pixel of margin covers the move to whole pixels.
        item.area = wholePixels(context.matrix * drawing->inked).grown(1) & context.area;
        if (areaOf(item.area) > 0)
            items.push_back(std::move(item));
    }
    for (const NodePtr& child : node.children())
        collect(*child, context, items);
}

// Windows are built anew for each list, so their outlines are compared point by point, and both
// chains must end together.
bool Renderer::sameLook(const Item& a, const Item& b) {
    const Window *one = a.window.get(), *other = b.window.get();
    while (one && other && one->outline.points() == other->outline.points())
        one = one->outer.get(), other = other->outer.get();
    return !one && !other && a.drawing == b.drawing && a.matrix == b.matrix && a.alpha == b.alpha &&
           a.tint == b.tint && a.area == b.area && a.cached == b.cached;
}

/// Decides how each item is drawn, and gives the areas where the screen is out of date.
std::vector<Rect> Renderer::compare(std::vector<Item>& items) {
    // The lists mostly begin alike, and on a still screen are alike to the end.
    const auto [firstNew, firstOld] =
        std::ranges::mismatch(items, items_, {}, &Item::key, &Item::key);
    // Old items behind the common beginning, by key. Each match is taken out, so what remains at
    // the end is no longer shown.
    std::unordered_map<std::uint64_t, const Item*> former;
    for (auto item = firstOld; item != items_.end(); ++item)
        former[item->key] = &*item;

    std::vector<Rect> damage;
    // The topmost old item matched so far. An item whose former self lies below it has changed its
    // place in the stack and is repainted even if it looks the same. When A, B becomes B, A, B
    // passes and A is repainted.
    const Item* highest = items_.data();
    for (Item& item : items) {
        const Item* before = nullptr;
        if (const auto index = &item - items.data(); index < firstNew - items.begin())
            before = &items_[index];
        else if (const auto found = former.extract(item.key))
            before = found.mapped();
        const Matrix linear = item.matrix.linear();
        // Halves round upwards on both sides of zero, so -0.5 gives 0 and 0.5 gives 1. An object
        // moving one pixel at a time then keeps even steps across zero.
        const Point corner{std::floor(item.matrix.tx + 0.5), std::floor(item.matrix.ty + 0.5)};
        // What stops turning stays as it was drawn until its tiles are ready.
        item.steady =
            !before || (before->matrix.linear() == linear &&
                        (before->steady || before->drawing != item.drawing ||
                         cache_->prepare(item.drawing, linear,
                                         Matrix::translation(Point{} - corner) * item.area)));
        // A drawing that was just replaced is painted as vectors for this frame, so one that
        // changes every frame makes no tiles. Once it stays the same it turns cached, which
        // `sameLook` counts as a difference, and it is painted again from tiles.
        item.cached = item.steady && (!before || before->drawing == item.drawing);
        // On whole pixels the tiles can be copied without resampling. The area was found before
        // this move, so it is cut back to where the drawing now lies.
        if (item.steady) {
            item.matrix.tx = corner.x;
            item.matrix.ty = corner.y;
            item.area = item.area & wholePixels(item.matrix * item.drawing->inked);
        }
        const bool restacked = before && before < highest;
        if (before)
            highest = std::max(highest, before);
        if (before && !restacked && sameLook(*before, item))
            continue;
        // Both the new place and the one it left are out of date.
        addDamage(damage, item.area);
        if (before)
            addDamage(damage, before->area);
    }
    for (const Item& item : items_)
        if (former.contains(item.key))
            addDamage(damage, item.area);
    return damage;
}

// Unsettled means that some item wasn't cached in the last list, so its look may still change
// without any change to the tree.
bool Renderer::upToDate() const {
    return !blank_ && settled_ && listedAt_ == DisplayChanges::count();
}

std::vector<Rect> Renderer::render(const Stage& stage) {
    if (upToDate()) {
        // The cache still counts the frame, as it would after one with nothing to repaint.
        cache_->trim();
        return {};
    }
    listedAt_ = DisplayChanges::count();
    const Rect all = Rect::of(0, 0, screen_.size.width, screen_.size.height);
    std::vector<Item> items;
    items.reserve(items_.size());
    collect(stage, {.area = all}, items);
    std::vector<Rect> damage = compare(items);
    // Done before planning, because steps point to the items in `items_`.
    items_ = std::move(items);
    // What isn't cached yet changes on its own over the next frames.
    settled_ = std::ranges::all_of(items_, &Item::cached);
    // The first frame paints everything, whatever the comparison gave.
    if (std::exchange(blank_, false))
        damage = {all};

    // The order matters: all plans queue their tiles, then these are made, then painted. Trimming
    // comes last because it can drop tiles that the steps point to.
    std::vector<Plan> plans;
    for (const Rect& area : damage)
        plans.push_back(plan(area));
    cache_->makeQueued();
    paint(plans, stage.quality);
    cache_->trim();
    return damage;
}

double Renderer::takeOverrunMs() {
    return painters_->takeOverrunMs();
}

// Each clip cuts into the one before, so what remains lies inside every outline. The caller saves
// and restores the Cairo state around it.
void Renderer::enterWindow(Canvas& canvas, const Item& item, const Rect& area) {
    canvas.clip(area);
    for (const Window* window = item.window.get(); window; window = window->outer.get()) {
        canvas.trace(window->outline);
        cairo_clip(canvas.context());
    }
}

Renderer::Plan Renderer::plan(const Rect& area) {
    // Whether the item alone hides all that is under it in this area. The tiny growth makes up for
    // rounding in the matrix product.
    const auto covers = [&](const Item& item) {
        return item.alpha == 1 && !item.window && item.matrix.upright() &&
               item.area.contains(area) &&
               (item.matrix * item.drawing->opaque).grown(1e-6).contains(area);
    };
    const auto cover = std::find_if(items_.rbegin(), items_.rend(), covers);
    Plan plan{area, cover == items_.rend()};
    // Starts at the topmost item that covers the area and skips those below. `base()` is one past
    // the found item: for item 2 it points to item 3, hence the step back.
    for (auto item = plan.black ? items_.begin() : cover.base() - 1; item != items_.end(); ++item) {
        const Rect part = item->area & area;
        if (areaOf(part) == 0)
            continue;
        // Stays with vectors if the item is steady but not yet cached, or if `turnedTile` gives
        // none.
        Step& step = plan.steps.emplace_back(Step{&*item});
        if (item->cached) {
            // The cache wants the area relative to the drawing's origin: with the item at 100, a
            // part that begins at 120 is asked for from 20.
            const Matrix place = Matrix::translation({item->matrix.tx, item->matrix.ty});
            step.how = Step::How::Tiles;
            step.tiles =
                cache_->tiles(item->drawing, item->matrix.linear(), place.inverse() * part);
        } else if (const Tile* tile = item->steady
                                          ? nullptr
                                          : turnedTile(*cache_, item->drawing, item->matrix,
                                                       item->area, step.scale)) {
            step.how = Step::How::Turned;
            step.tiles = {tile};
        }
    }
    return plan;
}

/// Paints in bands of rows that are fixed on the screen, each on whichever thread is free: Cairo
/// moves an edge by a hair with the clip, so every pixel comes out the same only when the clip
/// doesn't depend on the number of threads.
void Renderer::paint(const std::vector<Plan>& plans, Quality quality) {
    constexpr int BAND = 64;
    if (plans.empty())
        return;
    constexpr double WORK_WORTH_SHARING = 128 * 128;
    double work = 0;
    int first = INT_MAX, last = 0;
    for (const Plan& plan : plans) {
        work += areaOf(plan.area) * static_cast<double>(plan.steps.size() + 1);
        // Bands count from the top of the screen, not of the area: rows 70 to 200 need bands 1 to
        // 3, which span rows 64 to 256.
        first = std::min(first, static_cast<int>(plan.area.top) / BAND);
        last = std::max(last, (static_cast<int>(plan.area.bottom) + BAND - 1) / BAND);
    }
    const auto band = [&](int index) {
        // Each band has a Cairo context of its own and keeps to its own rows, so threads never
        // write the same pixel.
        Canvas canvas(screen_, true);
        cairo_set_antialias(canvas.context(),
                            quality == Quality::Low ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_GOOD);
        const Rect rows = Rect::of(0, (first + index) * BAND, screen_.size.width, BAND);
        for (const Plan& plan : plans)
            paint(plan, plan.area & rows, canvas);
    };
    // Small work stays on this thread, since handing it out would cost more, but it is cut into
    // the same bands.
    if (work < WORK_WORTH_SHARING)
        for (int index = 0; index < last - first; ++index)
            band(index);
    else
        painters_->run(last - first, band);
}

void Renderer::paint(const Plan& plan, const Rect& area, Canvas& canvas) {
    if (areaOf(area) == 0)
        return;
    cairo_t* cr = canvas.context();
    // The black column is as high as the screen and starts at row 0, so it has a pixel for every
    // row.
    if (plan.black)
        Blend(1, {}).stripes(screen_, area, black_, 0);
    for (const Step& step : plan.steps) {
        const Item& item = *step.item;
        const Rect part = item.area & area;
        if (areaOf(part) == 0)
            continue;
        // Without a window the clip is a plain rectangle, and tiles can be blended straight into
        // the screen's pixels.
        if (step.how == Step::How::Tiles && !item.window) {
            paintCached(step, part);
            continue;
        }
        cairo_save(cr);
        enterWindow(canvas, item, part);
        // Nobody sees the finest edges on something large that is turning or zooming.
        if (!item.steady && areaOf(item.area) > screen_.pixels.size() / 4.0)
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
        if (step.how == Step::How::Vectors)
            canvas.draw(*item.drawing, item.matrix, part, item.alpha, item.tint);
        else if (step.how == Step::How::Turned)
            paintTurned(step, part, canvas);
        else
            paintWindowed(step, part, canvas);
        cairo_restore(cr);
    }
}

// The clip is already set in screen pixels, and Cairo doesn't move it when the matrix changes.
void Renderer::paintWindowed(const Step& step, const Rect& area, Canvas& canvas) {
    const Item& item = *step.item;
    const Matrix place = Matrix::translation({item.matrix.tx, item.matrix.ty});
    for (const Tile* tile : step.tiles)
        if ((place * tile->box).overlaps(area)) {
            canvas.setMatrix(place);
            paintTile(canvas.context(), *tile, item.alpha, item.tint);
        }
}

void Renderer::paintTurned(const Step& step, const Rect& area, Canvas& canvas) {
    const Item& item = *step.item;
    const Tile& tile = *step.tiles.front();
    // Undoes the scale at which the picture was made: a sprite stretched by 1.2 with a picture at
    // 1.41 is shown at about 0.85 of the picture's size.
    const Matrix place = item.matrix * Matrix::scaling(1 / step.scale, 1 / step.scale);
    if (tile.content == Tile::Content::Nothing)
        return;
    if (item.window) {
        canvas.setMatrix(place);
        paintTile(canvas.context(), tile, item.alpha, item.tint);
    } else {
        // Here the matrix has to lead from the image's own corner, so the box's offset is added;
        // `paintTile` gives that offset to Cairo itself.
        Blend(item.alpha, item.tint)
            .turned(screen_, area, tile.image,
                    place * Matrix::translation({tile.box.left, tile.box.top}));
    }
}

// `part` already lies within the band, and each blend is cut to it, so nothing reaches rows that
// another thread may be painting.
void Renderer::paintCached(const Step& step, const Rect& area) {
    const Item& item = *step.item;
    const Matrix place = Matrix::translation({item.matrix.tx, item.matrix.ty});
    const Blend blend(item.alpha, item.tint);
    for (const Tile* tile : step.tiles) {
        const Rect box = place * tile->box;
        if (!box.overlaps(area))
            continue;
        if (tile->content == Tile::Content::Stripes)
            blend.stripes(screen_, box & area, tile->image, box.top);
        else
            blend.picture(screen_, box & area, tile->image, {box.left, box.top},
                          tile->content == Tile::Content::Opaque);
    }
}

// Uses neither cache nor former list, so it needs no Renderer. Items never pass through `compare`,
// so they keep their exact positions instead of moving to whole pixels. The node's own matrix is
// applied on top of `view`.
Image Renderer::snapshot(const Node& node, const Matrix& view, Size size, Color background) {
    Image image(size, 0xFF000000 | background);
    std::vector<Item> items;
    collect(node, {.matrix = view, .area = Rect::of(0, 0, size.width, size.height)}, items);
    Canvas canvas(image);
    for (const Item& item : items) {
        cairo_save(canvas.context());
        enterWindow(canvas, item, item.area);
        canvas.draw(*item.drawing, item.matrix, item.area, item.alpha, item.tint);
        cairo_restore(canvas.context());
    }
    return image;
}

} // namespace rv
