#pragma once

#include "runtime/display/Stage.h"

namespace rv {

class Canvas;
class Painters;
class RasterCache;

/// Keeps a picture of the display tree up to date. Each frame it lists what is visible, compares
/// that with the last list, and repaints only the areas that differ.
class Renderer {
public:
    /// `threads` share out the painting of large areas; 0 takes as many as suit the machine.
    explicit Renderer(Size size, int threads = 0);
    ~Renderer();

    /// Gives the areas that it repainted: none on a still screen.
    std::vector<Rect> render(const Stage& stage);
    /// Whether `render` would have nothing to do: nothing on the display has changed since it last
    /// ran, and every drawing already shows as it will stay.
    bool upToDate() const;
    /// The alpha byte of its pixels means nothing.
    const Image& screen() const { return screen_; }
    /// The processor time that the other threads added to the renders since the last call.
    double takeOverrunMs();

    /// A picture of one object through `view`, drawn as plain vectors on a background.
    static Image snapshot(const Node& node, const Matrix& view, Size size, Color background);

private:
    /// An outline in screen pixels that isn't a plain rectangle, inside those around it.
    struct Window {
        Path outline;
        std::shared_ptr<const Window> outer;
    };
    struct Context {
        Matrix matrix;
        double alpha = 1;
        Tint tint;
        Rect area;
        std::shared_ptr<const Window> window;
    };
    /// One drawing as it shows on the screen.
    struct Item : Context {
        std::uint64_t key;
        DrawingPtr drawing;
        /// It keeps its scale and angle, so it sits on whole pixels.
        bool steady = false;
        /// It keeps its drawing too, so it comes from the cache.
        bool cached = false;
    };

    /// How one item is painted in one area, and the areas' plans.
    struct Step;
    struct Plan;

    static void collect(const Node& node, const Context& outer, std::vector<Item>& items);
    static void appendFills(const Node& node, Path& outline);
    static void narrow(Context& context, Path outline);
    static bool sameLook(const Item& a, const Item& b);
    static void enterWindow(Canvas& canvas, const Item& item, const Rect& area);
    std::vector<Rect> compare(std::vector<Item>& items);
    Plan plan(const Rect& area);
    void paint(const std::vector<Plan>& plans, Quality quality);
    void paint(const Plan& plan, const Rect& area, Canvas& canvas);
    void paintCached(const Step& step, const Rect& area);
    void paintWindowed(const Step& step, const Rect& area, Canvas& canvas);
    void paintTurned(const Step& step, const Rect& area, Canvas& canvas);

    Image screen_;
    /// A column to paint what nothing covers.
    const Image black_;
    std::unique_ptr<Painters> painters_;
    std::unique_ptr<RasterCache> cache_;
    std::vector<Item> items_;
    bool blank_ = true;
    /// The display's change count when it was last listed, and whether all was cached then.
    std::uint64_t listedAt_ = 0;
    bool settled_ = false;
};

} // namespace rv
