#pragma once

#include "runtime/display/Stage.h"

namespace rv {

class Canvas;
class RasterCache;

/// Keeps a picture of the display tree up to date. Each frame it lists what is visible, compares
/// that with the last list, and repaints only the areas that differ.
class Renderer {
public:
    explicit Renderer(Size size);
    ~Renderer();

    /// Gives the areas that it repainted: none on a still screen.
    std::vector<Rect> render(const Stage& stage);
    /// The alpha byte of its pixels means nothing.
    const Image& screen() const { return screen_; }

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

    static void collect(const Node& node, const Context& outer, std::vector<Item>& items);
    static void appendFills(const Node& node, Path& outline);
    static void narrow(Context& context, Path outline);
    static bool sameLook(const Item& a, const Item& b);
    static void enterWindow(Canvas& canvas, const Item& item, const Rect& area);
    std::vector<Rect> compare(std::vector<Item>& items);
    void repaint(const Rect& area);
    void paintCached(const Item& item, const Rect& area);
    bool paintTurned(const Item& item, const Rect& area);

    Image screen_;
    std::unique_ptr<Canvas> canvas_;
    std::unique_ptr<RasterCache> cache_;
    std::vector<Item> items_;
    bool blank_ = true;
};

} // namespace rv
