#pragma once

#include "runtime/display/Node.h"

namespace rv {

/// Vector drawing: a piece of art, or lines and fills made by code.
///
///     trace->stroke(Path::line(a, b), {3, {0xFFFFFF, 0.8}});   // width, colour, alpha
class Shape : public Node {
public:
    explicit Shape(DrawingPtr drawing = {});

    void fill(Path path, Paint paint);
    void stroke(Path path, Pen pen);
    void clear();
    std::string className() const override { return "Shape"; }

private:
    void add(Figure figure);
};

using ShapePtr = std::shared_ptr<Shape>;

/// A picture, smoothed when scaled; its origin is its top left corner.
class Bitmap : public Node {
public:
    explicit Bitmap(Image image);
    std::string className() const override { return "Bitmap"; }
};

} // namespace rv
