/*
 * Builds outlines as a list of verbs beside a list of points, and answers questions about them on
 * a version made of straight steps. A move or line uses one point, a curve three and a close none,
 * so the two lists must be read in step. The straight steps are worked out on first demand, kept,
 * and thrown away when the outline grows. A route copies them with running distances, and so
 * doesn't follow later changes to its path.
 */
#include "runtime/display/Path.h"

#include <stdexcept>

namespace rv {

namespace {

/// How far from its end a control point lies for a cubic to make a quarter circle.
constexpr double KAPPA = 0.5522847498307936;

void flattenCurve(Path::Polyline& line, Point c1, Point c2, Point end) {
    // A copy, since adding to the line may move its points in memory.
    const Point start = line.back();
    const double span = distance(start, c1) + distance(c1, c2) + distance(c2, end);
    // The number of steps grows with the root of the control polygon's length, from 4 up to 48: a
    // length of 100 gives 20.
    const int steps = 2 * static_cast<int>(std::clamp(std::sqrt(span), 2.0, 24.0));
    for (int i = 1; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        line.push_back(start * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                       end * (t * t * t));
    }
    line.push_back(end);
}

} // namespace

Path Path::rect(const Rect& r, double rx, double ry) {
    if (rx <= 0 || ry <= 0)
        return polygon({{Point{r.left, r.top}, Point{r.right, r.top}, Point{r.right, r.bottom},
                         Point{r.left, r.bottom}}});
    // Radii stop at half a side, so that neighbouring corners meet at most and never cross.
    rx = std::min(rx, r.width() / 2), ry = std::min(ry, r.height() / 2);
    Path path;
    const auto corner = [&](Point from, Point apex, Point to) {
        // Where a side has shrunk to nothing, as in an ellipse, the last corner ends here and no
        // line is needed.
        if (path.points_.back() != from)
            path.lineTo(from);
        path.curveTo(from + (apex - from) * KAPPA, to + (apex - to) * KAPPA, to);
    };
    path.moveTo({r.right, r.bottom - ry});
    corner({r.right, r.bottom - ry}, {r.right, r.bottom}, {r.right - rx, r.bottom});
    corner({r.left + rx, r.bottom}, {r.left, r.bottom}, {r.left, r.bottom - ry});
    corner({r.left, r.top + ry}, {r.left, r.top}, {r.left + rx, r.top});
    corner({r.right - rx, r.top}, {r.right, r.top}, {r.right, r.top + ry});
    return path.close();
}

Path Path::ellipse(Point c, double rx, double ry) {
    return rect({c.x - rx, c.y - ry, c.x + rx, c.y + ry}, rx, ry);
}

Path Path::polyline(std::span<const Point> points) {
    Path path;
    for (const Point p : points)
        path.lineTo(p);
    return path;
}

Path Path::polygon(std::span<const Point> points) {
    return polyline(points).close();
}

Path Path::through(std::span<const Point> p, double curviness) {
    if (p.size() < 3)
        return polyline(p);
    const std::size_t last = p.size() - 1;
    // At an inner point the curve runs parallel to the line between its neighbours.
    const auto handle = [&](std::size_t i, double span) {
        const Point across = p[i + 1] - p[i - 1];
        const double around = distance(p[i - 1], p[i]) + distance(p[i], p[i + 1]);
        // With curviness 1 the handle is about a third of the span. For points at 0, 10 and 20 on
        // a line, across is 20, around 20 and the span 10, which gives 3.33. Points that all
        // coincide get no handle, which avoids dividing by zero.
        return around == 0 ? Point{} : across * (curviness * span / around / 3);
    };
    Path path;
    path.moveTo(p[0]);
    for (std::size_t i = 0; i < last; ++i) {
        const double span = distance(p[i], p[i + 1]);
        Point c1 = i > 0 ? p[i] + handle(i, span) : Point{};
        // The end points have no neighbour on one side, so their handles go halfway to the other
        // control point. With three points or more the first span is never the last, so the empty
        // c1 isn't used here.
        const Point c2 = i + 1 < last ? p[i + 1] - handle(i + 1, span) : (c1 + p[last]) / 2;
        if (i == 0)
            c1 = (p[0] + c2) / 2;
        path.curveTo(c1, c2, p[i + 1]);
    }
    return path;
}

Path& Path::add(Verb verb, std::initializer_list<Point> points) {
    verbs_.push_back(verb);
    points_.insert(points_.end(), points);
    // The straight steps no longer match the outline.
    flattened_.clear();
    return *this;
}

Path& Path::moveTo(Point p) {
    return add(Verb::Move, {p});
}

Path& Path::lineTo(Point p) {
    // A path has to start with a move, because flattening adds lines, curves and closes to a
    // polyline that is already there.
    return add(verbs_.empty() ? Verb::Move : Verb::Line, {p});
}

Path& Path::curveTo(Point control1, Point control2, Point end) {
    if (verbs_.empty())
        moveTo(control1);
    return add(Verb::Curve, {control1, control2, end});
}

Path& Path::close() {
    return verbs_.empty() ? *this : add(Verb::Close, {});
}

Path& Path::append(const Path& other, const Matrix& matrix) {
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    for (const Point p : other.points_)
        points_.push_back(matrix * p);
    flattened_.clear();
    return *this;
}

const std::vector<Path::Polyline>& Path::flattened() const {
    if (!flattened_.empty())
        return flattened_;
    // Walks the points in step with the verbs; nothing checks that there are enough, so each verb
    // must have been added with its points.
    const Point* p = points_.data();
    for (const Verb verb : verbs_)
        switch (verb) {
        case Verb::Move:
            flattened_.push_back({*p++});
            break;
        case Verb::Line:
            flattened_.back().push_back(*p++);
            break;
        case Verb::Curve:
            flattenCurve(flattened_.back(), p[0], p[1], p[2]);
            p += 3;
            break;
        case Verb::Close:
            // Lines that follow a close without a move carry on in the same polyline, from its
            // first point.
            flattened_.back().push_back(flattened_.back().front());
            break;
        }
    // A move with nothing after it draws nothing. Dropping it also means that each polyline left
    // has a first and a last point.
    std::erase_if(flattened_, [](const Polyline& line) { return line.size() < 2; });
    return flattened_;
}

Rect Path::bounds(const Matrix& matrix) const {
    // Every path is measured once, few are ever tested: don't keep the steps for that alone.
    const bool once = flattened_.empty() && matrix == Matrix{};
    Rect box;
    for (const Polyline& line : flattened())
        for (const Point p : line)
            box.include(matrix * p);
    // Assigning a new vector gives the memory back, which clearing would not. Steps that were
    // already there before the call are left alone.
    if (once)
        flattened_ = std::vector<Polyline>();
    return box;
}

bool Path::contains(Point p, bool evenOdd) const {
    int winding = 0;
    for (const Polyline& line : flattened()) {
        // Starting from the last point closes an open outline; in a closed one this extra edge has
        // no length and counts for nothing.
        Point a = line.back();
        for (const Point b : line) {
            // Counts the edges crossed on the way to the right, one up for those going down and
            // one down for those going up. Taking y as inside on one end only counts a shared
            // corner once and skips level edges, which would divide by zero. In a square from 0 to
            // 10, the point 5, 5 crosses just the right edge.
            if ((a.y <= p.y) != (b.y <= p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x))
                winding += b.y > a.y ? 1 : -1;
            a = b;
        }
    }
    return evenOdd ? winding % 2 != 0 : winding != 0;
}

bool Path::passesWithin(double reach, Point p) const {
    for (const Polyline& line : flattened())
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Point step = line[i] - line[i - 1], to = p - line[i - 1];
            const double square = step.x * step.x + step.y * step.y;
            // The nearest point of the step, as a share of its length. For a step from 0, 0 to 10,
            // 0 and the point 12, 1 it is 1.2, held to 1, so the gap is 2, 1: a reach of 2 misses
            // and 3 hits.
            const double t = square == 0 ? 0 : (to.x * step.x + to.y * step.y) / square;
            const Point gap = to - step * std::clamp(t, 0.0, 1.0);
            if (gap.x * gap.x + gap.y * gap.y <= reach * reach)
                return true;
        }
    return false;
}

bool Path::isRect() const {
    if (verbs_ != std::vector{Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Close})
        return false;
    const auto& p = points_;
    // The first side may be level or upright. The comparison is exact, so a box turned even
    // slightly doesn't count.
    return (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x) ||
           (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y);
}

Route::Route(const Path& path) {
    for (const Path::Polyline& line : path.flattened())
        for (const Point p : line) {
            // Separate outlines are joined end to end, and the jump between them counts as part of
            // the way.
            distances_.push_back(points_.empty() ? 0
                                                 : distances_.back() + distance(points_.back(), p));
            points_.push_back(p);
        }
    if (points_.empty())
        throw std::invalid_argument("a route needs two points");
}

Point Route::at(double along) const {
    const double reach = along * length();
    if (reach <= 0 || reach >= length())
        return reach <= 0 ? points_.front() : points_.back();
    // The first distance beyond reach, so the step before it has a length even where points
    // repeat. With distances 0, 10 and 30, halfway is 15, which lies a quarter into the second
    // step.
    const auto i = std::ranges::upper_bound(distances_, reach) - distances_.begin();
    const double t = (reach - distances_[i - 1]) / (distances_[i] - distances_[i - 1]);
    return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
}

double Route::heading(double along) const {
    // A short chord, so that the direction turns smoothly from one step to the next.
    const double reach = std::min(0.01, 3 / std::max(length(), 1.0));
    // Keeps one end of the chord on the route: past the end, both would fall on the last point and
    // give no direction.
    along = std::clamp(along, 0.0, 1.0);
    return toDegrees((at(along + reach) - at(along - reach)).radians());
}

} // namespace rv
