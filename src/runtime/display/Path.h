#pragma once

#include "runtime/core/Geometry.h"

#include <span>
#include <vector>

namespace rv {

/// An outline made of lines and cubic curves.
class Path {
public:
    enum class Verb : unsigned char { Move, Line, Curve, Close };
    using Polyline = std::vector<Point>;

    static Path rect(const Rect& box, double radiusX = 0, double radiusY = 0);
    static Path ellipse(Point centre, double radiusX, double radiusY);
    static Path circle(Point centre, double radius) { return ellipse(centre, radius, radius); }
    static Path polyline(std::span<const Point> points);
    static Path polygon(std::span<const Point> points);
    static Path line(Point from, Point to) { return polyline({{from, to}}); }
    /// A smooth curve through every point; more curviness makes wider bends.
    static Path through(std::span<const Point> points, double curviness = 1);

    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& curveTo(Point control1, Point control2, Point end);
    Path& close();
    Path& append(const Path& other, const Matrix& matrix = {});

    const std::vector<Verb>& verbs() const { return verbs_; }
    const std::vector<Point>& points() const { return points_; }
    /// The outline as short straight steps; a closed one ends on its first point.
    const std::vector<Polyline>& flattened() const;

    Rect bounds(const Matrix& matrix = {}) const;
    bool contains(Point p, bool evenOdd = false) const;
    bool passesWithin(double reach, Point p) const;
    /// Whether this is one upright rectangle.
    bool isRect() const;

private:
    Path& add(Verb verb, std::initializer_list<Point> points);

    std::vector<Verb> verbs_;
    std::vector<Point> points_;
    mutable std::vector<Polyline> flattened_;
};

/// A path measured for travel at even speed.
class Route {
public:
    explicit Route(const Path& path);
    double length() const { return distances_.back(); }
    /// `along` runs from 0 to 1.
    Point at(double along) const;
    /// The direction of travel, in degrees.
    double heading(double along) const;

private:
    std::vector<Point> points_;
    std::vector<double> distances_;
};

} // namespace rv
