#pragma once

#include "runtime/display/Image.h"
#include "runtime/display/Paint.h"
#include "runtime/display/Path.h"

namespace rv {

using PathPtr = std::shared_ptr<const Path>;

/// One stroke of the brush: a filled or outlined path, a picture, or a group of figures.
struct Figure {
    enum class Kind : unsigned char { Fill, Stroke, Picture, Group };

    static Figure fill(PathPtr path, Paint paint, bool evenOdd = false);
    static Figure stroke(PathPtr path, Pen pen);
    static Figure picture(std::shared_ptr<const Image> image);
    /// Fades as one, and shows only inside `window` when there is one.
    static Figure group(std::vector<Figure> figures, double alpha, PathPtr window = {});

    /// The tight box of the outline under `outer`.
    Rect bounds(const Matrix& outer) const;
    bool contains(Point p) const;

    Kind kind = Kind::Fill;
    bool evenOdd = false;
    Matrix matrix;
    Rect extent; // before `matrix`
    PathPtr path;
    Paint paint;
    std::shared_ptr<const Pen> pen;
    std::shared_ptr<const Image> image;
    std::vector<Figure> figures;
};

/// A picture that never changes, shared by all that show it; the unit of caching.
class Drawing {
public:
    explicit Drawing(std::vector<Figure> figures);

    Rect bounds(const Matrix& matrix) const;
    bool contains(Point p) const;

    const std::vector<Figure> figures;
    const std::uint64_t id;
    Rect extent;
    /// What is actually painted: hit zones are left out.
    Rect inked;
    /// A box that it covers completely, often none.
    Rect opaque;
    /// A rough measure of the work of drawing it as vectors.
    int complexity = 0;
};

using DrawingPtr = std::shared_ptr<const Drawing>;

} // namespace rv
