/*
 * Paints figures and pictures into an image's pixels through one Cairo context. The public draw
 * goes down the tree of figures, multiplying matrices and fades on the way, skips what doesn't
 * reach the area, and ends in the routine that paints one figure by its kind. The context's
 * matrix, path, source and clip are shared by these steps, so order matters: the matrix is set
 * first, because trace gives points in the figure's units and usePaint reads the matrix to measure
 * gradients.
 */
#include "runtime/display/Canvas.h"

#include "runtime/display/Blend.h"

namespace rv {

namespace {

cairo_matrix_t toCairo(const Matrix& m) {
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

void setPatternMatrix(cairo_pattern_t* pattern, const Matrix& matrix) {
    const cairo_matrix_t m = toCairo(matrix);
    cairo_pattern_set_matrix(pattern, &m);
}

// The shift picks the colour: 16 for red, 8 for green, 0 for blue. For 0xFF8000 a shift of 8 gives
// 128 / 255, about 0.5.
double channel(Color color, int shift) {
    return (color >> shift & 255) / 255.0;
}

// Uses up one point for a Move or a Line, three for a Curve and none for a Close, so `p` must
// start at the first verb's own points.
void traceSteps(cairo_t* cr, std::span<const Path::Verb> verbs, const Point* p) {
    for (const Path::Verb verb : verbs)
        switch (verb) {
        case Path::Verb::Move:
            cairo_move_to(cr, p->x, p->y);
            ++p;
            break;
        case Path::Verb::Line:
            cairo_line_to(cr, p->x, p->y);
            ++p;
            break;
        case Path::Verb::Curve:
            cairo_curve_to(cr, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            p += 3;
            break;
        case Path::Verb::Close:
            cairo_close_path(cr);
            break;
        }
}

/// How far from its path a pen can paint.
double reachOf(const Pen& pen) {
    // A square cap's corner lies 1.41 half widths away, which the 1.5 covers. Width 10 gives 7.5,
    // or 20 with mitres limited to 4.
    return pen.width / 2 * std::max(pen.join == Pen::Join::Miter ? pen.miterLimit : 1, 1.5);
}

} // namespace

SurfacePtr surfaceOf(const Image& image, bool opaque) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    // Cairo works on these pixels in place, in rows without gaps; RGB24 makes it ignore the alpha
    // byte.
    return {cairo_image_surface_create_for_data(
                bytes, opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, image.size.width,
                image.size.height, image.size.width * 4),
            cairo_surface_destroy};
}

Image tinted(const Image& picture, const Tint& tint) {
    Image result(picture.size);
    Blend(1, tint).picture(result, Rect::of(0, 0, picture.size.width, picture.size.height), picture,
                           {});
    return result;
}

// The context holds its own reference to the surface, so the temporary pointer may go, but the
// image's pixels must stay where they are while the canvas lives.
Canvas::Canvas(Image& image, bool opaque)
    : context_(cairo_create(surfaceOf(image, opaque).get()), cairo_destroy) {}

void Canvas::setMatrix(const Matrix& matrix) {
    const cairo_matrix_t m = toCairo(matrix);
    cairo_set_matrix(context(), &m);
}

// Takes pixels whatever the matrix was, and leaves the identity behind, so callers set theirs
// again. Cairo intersects clips: this only narrows the current one, until a restore.
void Canvas::clip(const Rect& area) {
    cairo_identity_matrix(context());
    cairo_new_path(context());
    cairo_rectangle(context(), area.left, area.top, area.width(), area.height());
    cairo_clip(context());
}

void Canvas::trace(const Path& path, const std::optional<Rect>& near) {
    cairo_t* cr = context();
    cairo_new_path(cr);
    const Point* p = path.points().data();
    const auto& verbs = path.verbs();
    // Each round takes one piece, from a Move up to the next. The search starts one verb on, or it
    // would stop at the piece's own Move.
    for (auto first = verbs.begin(), end = first; first != verbs.end(); first = end) {
        end = std::find(first + 1, verbs.end(), Path::Verb::Move);
        Rect reach;
        const Point* next = p;
        // Control points count too: a curve stays inside the box of its points, so the box may be
        // too large but not too small.
        for (const Path::Verb verb : std::span(first, end))
            for (int i = verb == Path::Verb::Curve ? 3 : verb != Path::Verb::Close; i > 0; --i)
                reach.include(*next++);
        if (!near || reach.overlaps(*near))
            traceSteps(cr, {first, end}, p);
        // A skipped piece uses up its points as well, or the next one would be drawn with the
        // wrong ones.
        p = next;
    }
}

void Canvas::usePen(const Pen& pen) {
    cairo_t* cr = context();
    cairo_set_line_width(cr, pen.width);
    // The casts need the pen's caps and joins to be numbered as Cairo's are.
    cairo_set_line_cap(cr, static_cast<cairo_line_cap_t>(pen.cap));
    cairo_set_line_join(cr, static_cast<cairo_line_join_t>(pen.join));
    cairo_set_miter_limit(cr, pen.miterLimit);
    // An empty list turns dashing off, so an earlier pen's dashes don't linger.
    cairo_set_dash(cr, pen.dashes.data(), static_cast<int>(pen.dashes.size()), 0);
}

void Canvas::usePaint(const Paint& paint, double alpha, const Tint& tint) {
    alpha *= paint.alpha;
    const Gradient* g = paint.gradient.get();
    if (!g) {
        const Color c = tint.apply(paint.color);
        cairo_set_source_rgba(context(), channel(c, 16), channel(c, 8), channel(c, 0), alpha);
        return;
    }
    // Cairo's gradients cost ten times what stretching a picture does, so a linear one is worked
    // out once along its axis, and a radial one on a small grid.
    cairo_matrix_t user;
    cairo_get_matrix(context(), &user);
    // Only the length of the axis in pixels is wanted, so the translation is left out.
    const Matrix device = Matrix{user.xx, user.yx, user.xy, user.yy} * g->matrix;
    const Point axis = g->radius ? Point{2 * *g->radius, 0} : g->to - g->from;
    const double pixels = (device.linear() * axis).length();
    // Written this way round so that NaN ends up here too. A gradient squeezed to nothing becomes
    // its last colour.
    if (!(pixels > 1e-3))
        return usePaint({g->stops.back().color, g->stops.back().alpha}, alpha, tint);
    // A linear axis of 300 pixels gets 300 steps, one of 1000 gets 512; a radial gradient 100
    // pixels across gets 50.
    const int steps = static_cast<int>(g->radius ? std::clamp(pixels / 2, 8.0, 96.0)
                                                 : std::clamp(pixels, 2.0, 512.0));
    // From the picture's pixels to the gradient's units; a border holds the outer colours.
    const Point step = axis / steps,
                start = g->radius ? g->to - Point{*g->radius, *g->radius} : g->from;
    // Picture pixel 1 falls on the start of the axis and pixel steps + 1 on its end, which leaves
    // one pixel of border on either side. The second column is the step turned by a right angle,
    // so the cells are square.
    const Matrix grid =
        Matrix{step.x, step.y, -step.y, step.x, start.x, start.y} * Matrix::translation({-1, -1});

    const SurfacePtr picture(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, steps + 2, g->radius ? steps + 2 : 1),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(picture.get());
    cairo_pattern_t* pattern =
        g->radius
            ? cairo_pattern_create_radial(g->from.x, g->from.y, 0, g->to.x, g->to.y, *g->radius)
            : cairo_pattern_create_linear(g->from.x, g->from.y, g->to.x, g->to.y);
    for (const Gradient::Stop& stop : g->stops) {
        const Color c = tint.apply(stop.color);
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, channel(c, 16), channel(c, 8),
                                          channel(c, 0), stop.alpha * alpha);
    }
    setPatternMatrix(pattern, grid);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);

    cairo_set_source_surface(context(), picture.get(), 0, 0);
    cairo_pattern_t* source = cairo_get_source(context());
    // A pattern's matrix leads from the user's units to the picture, the opposite way to drawing,
    // hence the inverse.
    setPatternMatrix(source, (g->matrix * grid).inverse());
    // Repeats the border outwards without end, and stretches a linear gradient's single row across
    // its axis.
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(source, g->radius ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
}

void Canvas::draw(const Drawing& drawing, const Matrix& matrix, const Rect& area, double alpha,
                  const Tint& tint) {
    draw(drawing.figures, matrix, alpha, {area, tint});
    // The figures leave their own matrices behind; whoever draws next starts in plain pixels.
    cairo_identity_matrix(context());
}

void Canvas::draw(const std::vector<Figure>& figures, const Matrix& matrix, double alpha,
                  const Pass& pass) {
    // Figures that fade together mustn't show through each other.
    const bool layered = alpha < 1 && figures.size() > 1;
    // The figures go at full strength on a layer that then fades once. At 0.5, two overlapping
    // ones cover 0.5 where they meet instead of 0.75.
    if (layered)
        cairo_push_group_with_content(context(), CAIRO_CONTENT_COLOR_ALPHA);
    for (const Figure& figure : figures) {
        const Matrix m = matrix * figure.matrix;
        // A matrix without an inverse would put the Cairo context into a lasting error state, and
        // the inverse is needed further down. The extra pixel allows for softened edges.
        if (figure.paint.alpha > 0 && m.invertible() &&
            (m * figure.extent).grown(1).overlaps(pass.area))
            draw(figure, m, layered ? 1 : alpha, pass);
    }
    if (layered) {
        cairo_pop_group_to_source(context());
        cairo_paint_with_alpha(context(), alpha);
    }
}

void Canvas::draw(const Figure& figure, const Matrix& matrix, double alpha, const Pass& pass) {
    cairo_t* cr = context();
    // The visible area in the figure's own units, as trace compares it with untransformed points.
    const Rect seen = matrix.inverse() * pass.area.grown(1);
    switch (figure.kind) {
    case Figure::Kind::Fill:
        setMatrix(matrix);
        trace(*figure.path, seen);
        usePaint(figure.paint, alpha, pass.tint);
        cairo_set_fill_rule(cr,
                            figure.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
        break;
    case Figure::Kind::Stroke:
        setMatrix(matrix);
        // A piece may lie outside the area while its stroke still comes in, so the area grows by
        // the pen's reach.
        trace(*figure.path, seen.grown(reachOf(*figure.pen)));
        usePaint(figure.paint, alpha, pass.tint);
        usePen(*figure.pen);
        cairo_stroke(cr);
        break;
    case Figure::Kind::Picture: {
        // The surface only points at these pixels, so the copy must last until the restore below
        // has dropped it as the source.
        const Image copy = pass.tint.amount != 0 ? tinted(*figure.image, pass.tint) : Image();
        cairo_save(cr);
        setMatrix(matrix);
        // The padding set below would smear the picture's edge pixels over everything, so painting
        // is held to its box.
        trace(Path::rect(figure.extent));
        cairo_clip(cr);
        cairo_set_source_surface(cr, surfaceOf(pass.tint.amount != 0 ? copy : *figure.image).get(),
                                 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        // The determinant is the change in area: at a scale of 0.6 it is 0.36 and bilinear will
        // do, at 0.4 it is 0.16 and Cairo's default filter stays.
        if (std::abs(matrix.determinant()) > 0.25)
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
        break;
    }
    case Figure::Kind::Group:
        cairo_save(cr);
        // Whole pixels keep this clip's edges hard, and the clip also limits the size of a layer
        // pushed inside. It resets the matrix, so the window sets it again.
        clip(wholePixels((matrix * figure.extent).grown(1) & pass.area));
        if (figure.path) {
            setMatrix(matrix);
            trace(*figure.path);
            // Clipping obeys the fill rule too, and an earlier figure may have left it at
            // even-odd.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_clip(cr);
        }
        draw(figure.figures, matrix, alpha * figure.paint.alpha, pass);
        cairo_restore(cr);
        break;
    }
}

} // namespace rv
