/*
 * Builds figures and answers where they are and whether a point hits them. The factories work out
 * each figure's box once, in its own units, and a Drawing sums up its figures' boxes and cost when
 * it is made. Later questions try those stored boxes first and go down to the paths only when they
 * don't settle the matter. Strokes whose shape is hard to work out are handed to Cairo through one
 * shared scratch context.
 */
#include "runtime/display/Drawing.h"

#include "runtime/display/Canvas.h"

namespace rv {

namespace {

/// A round pen's outline is simply all that lies within half its width of the path.
bool isRound(const Pen& pen) {
    return pen.cap == Pen::Cap::Round && pen.join == Pen::Join::Round;
}

/// A context that holds the stroke, magnified since Cairo works in 1/256 of a pixel.
cairo_t* measuring(const Path& path, const Pen& pen) {
    // One context serves every call, and each call replaces its path, matrix and pen, so the
    // result must be used before the next call.
    static Image pixel({1, 1});
    static Canvas canvas(pixel);
    cairo_t* cr = canvas.context();
    cairo_identity_matrix(cr);
    // Cairo converts its answers back to the path's units, so callers don't see the 40; the
    // rounding shrinks to about 0.0001 of a unit.
    cairo_scale(cr, 40, 40);
    canvas.trace(path);
    canvas.usePen(pen);
    return cr;
}

int complexityOf(const std::vector<Figure>& figures) {
    int total = 0;
    for (const Figure& figure : figures) {
        // A fill with 10 points counts 4 + 10 = 14, a stroke along the same path 4 + 30 = 34.
        total += 4 + complexityOf(figure.figures);
        if (figure.path)
            total += static_cast<int>(figure.path->points().size()) * (figure.pen ? 3 : 1);
    }
    return total;
}

std::uint64_t nextId() {
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

// Gives the same as applying `inner` first and then this one, apart from rounding: what remains of
// the colour is the product of both remainders. Half over half makes an amount of 0.75. The red,
// green and blue parts are added as they are, not scaled by their own amount.
Tint Tint::over(const Tint& inner) const {
    Tint both = *this;
    const double kept = 1 - amount;
    both.amount += inner.amount * kept;
    both.red += inner.red * kept;
    both.green += inner.green * kept;
    both.blue += inner.blue * kept;
    return both;
}

// A channel of 100 with an amount of 0.5 and 100 added becomes 150. The 0.5 at the end rounds to
// the nearest whole number, and the top byte of the result is zero.
Color Tint::apply(Color color) const {
    const auto channel = [&](int shift, double added) {
        const double value = (color >> shift & 255) * (1 - amount) + added;
        return static_cast<Color>(std::clamp(value, 0.0, 255.0) + 0.5) << shift;
    };
    return channel(16, red) | channel(8, green) | channel(0, blue);
}

Figure Figure::fill(PathPtr path, Paint paint, bool evenOdd) {
    // Read before the path is moved away below.
    const Rect extent = path->bounds();
    return {
        .evenOdd = evenOdd, .extent = extent, .path = std::move(path), .paint = std::move(paint)};
}

Figure Figure::stroke(PathPtr path, Pen pen) {
    // Half the width all round is enough for a round pen. Mitres and square caps stick out
    // further, so Cairo measures those.
    Rect box = path->bounds().grown(pen.width / 2);
    if (!isRound(pen) && !box.empty())
        cairo_stroke_extents(measuring(*path, pen), &box.left, &box.top, &box.right, &box.bottom);
    return {.kind = Kind::Stroke,
            .extent = box,
            .path = std::move(path),
            .paint = pen.paint,
            .pen = std::make_shared<Pen>(pen)};
}

Figure Figure::picture(std::shared_ptr<const Image> image) {
    const Rect extent = Rect::of(0, 0, image->size.width, image->size.height);
    return {.kind = Kind::Picture, .extent = extent, .image = std::move(image)};
}

Figure Figure::group(std::vector<Figure> figures, double alpha, PathPtr window) {
    Rect extent;
    // The children's boxes are brought into the group's units first, as the window is given in
    // those.
    for (const Figure& figure : figures)
        extent = extent | figure.matrix * figure.extent;
    if (window)
        extent = extent & window->bounds();
    return {.kind = Kind::Group,
            .extent = extent,
            .path = std::move(window),
            .paint = {.alpha = alpha},
            .figures = std::move(figures)};
}

Rect Figure::bounds(const Matrix& outer) const {
    const Matrix m = outer * matrix;
    if (kind == Kind::Group) {
        Rect box;
        for (const Figure& figure : figures)
            box = box | figure.bounds(m);
        return path ? box & path->bounds(m) : box;
    }
    // An upright matrix turns a box into a box, and a picture is itself a rectangle, so the stored
    // extent gives a tight result. Other turned figures need their path.
    if (m.upright() || kind == Kind::Picture)
        return m * extent;
    const Rect box = path->bounds(m);
    const double half = pen ? pen->width / 2 : 0;
    // The pen's circle turns into an ellipse, and these are its half sizes. Turned by 45 degrees
    // and doubled, a and c are both 1.41 in size, so half a width of 5 becomes 10.
    const double x = half * std::hypot(m.a, m.c), y = half * std::hypot(m.b, m.d);
    return {box.left - x, box.top - y, box.right + x, box.bottom + y};
}

bool Figure::contains(Point p) const {
    // The point comes in the units outside `matrix`, so the box is tried there before the point is
    // taken inside.
    if (!(matrix * extent).contains(p) || !matrix.invertible())
        return false;
    p = matrix.inverse() * p;
    switch (kind) {
    case Kind::Fill:
        return path->contains(p, evenOdd);
    case Kind::Stroke:
        if (isRound(*pen) && pen->dashes.empty())
            return path->passesWithin(pen->width / 2, p);
        // The distance is a cheap first test that rules out most points; only Cairo knows about
        // the dashes, caps and joins.
        return path->passesWithin(pen->width / 2 * std::max(pen->miterLimit, 1.5), p) &&
               cairo_in_stroke(measuring(*path, *pen), p.x, p.y);
    case Kind::Picture:
        return extent.contains(p);
    case Kind::Group:
        break;
    }
    return (!path || path->contains(p)) &&
           std::ranges::any_of(figures, [&](const Figure& figure) { return figure.contains(p); });
}

// Members are set up in the order of their declaration, so `figures` is already filled when its
// complexity is counted.
Drawing::Drawing(std::vector<Figure> parts)
    : figures(std::move(parts)), id(nextId()), complexity(complexityOf(figures)) {
    const auto solid = [](const Paint& paint) {
        return paint.alpha == 1 &&
               (!paint.gradient || std::ranges::all_of(paint.gradient->stops, [](const auto& stop) {
                   return stop.alpha == 1;
               }));
    };
    for (const Figure& figure : figures) {
        const Rect box = figure.bounds({});
        extent = extent | box;
        if (figure.paint.alpha > 0)
            inked = inked | figure.matrix * figure.extent;
        // Only a single upright, fully solid rectangle qualifies, and the largest one is kept;
        // neighbours aren't joined.
        if (figure.kind == Figure::Kind::Fill && figure.matrix.upright() && solid(figure.paint) &&
            box.width() * box.height() > opaque.width() * opaque.height() && figure.path->isRect())
            opaque = box;
    }
}

Rect Drawing::bounds(const Matrix& matrix) const {
    if (matrix.upright())
        return matrix * extent;
    Rect box;
    // A figure whose loose box already lies inside the result can't enlarge it, which saves
    // measuring its path.
    for (const Figure& figure : figures)
        if (!box.contains(matrix * figure.matrix * figure.extent))
            box = box | figure.bounds(matrix);
    return box;
}

bool Drawing::contains(Point p) const {
    return extent.contains(p) &&
           std::ranges::any_of(figures, [&](const Figure& figure) { return figure.contains(p); });
}

} // namespace rv
