#pragma once

#include "runtime/display/Drawing.h"

#include <cairo.h>

namespace rv {

using SurfacePtr = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// A Cairo view of an image's pixels, which must outlive it.
SurfacePtr surfaceOf(const Image& image, bool opaque = false);

/// Paints drawings on an image. Internal to the runtime.
class Canvas {
public:
    explicit Canvas(Image& image, bool opaque = false);
    cairo_t* context() const { return context_.get(); }

    /// Figures that don't reach `area`, in pixels, are skipped.
    void draw(const Drawing& drawing, const Matrix& matrix, const Rect& area, double alpha = 1,
              const Tint& tint = {});
    void setMatrix(const Matrix& matrix);
    void clip(const Rect& area);
    /// Leaves out the separate pieces of the path that don't come into `near`.
    void trace(const Path& path, const std::optional<Rect>& near = {});
    void usePen(const Pen& pen);

private:
    struct Pass {
        Rect area;
        Tint tint;
    };
    void draw(const std::vector<Figure>& figures, const Matrix& matrix, double alpha, const Pass&);
    void draw(const Figure& figure, const Matrix& matrix, double alpha, const Pass& pass);
    void usePaint(const Paint& paint, double alpha, const Tint& tint);

    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context_;
};

Image tinted(const Image& picture, const Tint& tint);

/// The smallest box of whole pixels around `box`.
inline Rect wholePixels(const Rect& box) {
    return {std::floor(box.left), std::floor(box.top), std::ceil(box.right), std::ceil(box.bottom)};
}

inline double areaOf(const Rect& box) {
    return box.width() * box.height();
}

inline Size sizeOf(const Rect& box) {
    return {static_cast<int>(box.width()), static_cast<int>(box.height())};
}

} // namespace rv
