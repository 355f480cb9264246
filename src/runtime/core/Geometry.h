#pragma once

#include "runtime/core/Changes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rv {

inline constexpr double PI = std::numbers::pi;

constexpr double toRadians(double degrees) {
    return degrees * PI / 180;
}

constexpr double toDegrees(double radians) {
    return radians * 180 / PI;
}

struct Point {
    double x = 0, y = 0;

    /// The point at `length` from the origin, clockwise from the x axis (y points down).
    static Point polar(double length, double radians) {
        return {length * std::cos(radians), length * std::sin(radians)};
    }
    double length() const { return std::sqrt(x * x + y * y); }
    double radians() const { return std::atan2(y, x); }

    constexpr Point operator+(Point p) const { return {x + p.x, y + p.y}; }
    constexpr Point operator-(Point p) const { return {x - p.x, y - p.y}; }
    constexpr Point operator*(double k) const { return {x * k, y * k}; }
    constexpr Point operator/(double k) const { return {x / k, y / k}; }
    constexpr Point& operator+=(Point p) { return *this = *this + p; }
    bool operator==(const Point&) const = default;
};

inline double distance(Point a, Point b) {
    return (a - b).length();
}

/// A size in screen pixels.
struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

/// An upright box. The default one holds nothing, not even a point.
struct Rect {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

    static constexpr Rect of(double x, double y, double width, double height) {
        return {x, y, x + width, y + height};
    }
    bool empty() const { return right < left || bottom < top; }
    double width() const { return empty() ? 0 : right - left; }
    double height() const { return empty() ? 0 : bottom - top; }
    Point centre() const { return {(left + right) / 2, (top + bottom) / 2}; }

    bool contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    bool contains(const Rect& r) const {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    /// Boxes that only share an edge don't overlap.
    bool overlaps(const Rect& r) const {
        return left < r.right && r.left < right && top < r.bottom && r.top < bottom;
    }
    Rect grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
    Rect operator|(const Rect& r) const {
        if (r.empty() || empty())
            return empty() ? r : *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                std::max(bottom, r.bottom)};
    }
    Rect operator&(const Rect& r) const {
        return {std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                std::min(bottom, r.bottom)};
    }
    void include(Point p) { *this = *this | Rect{p.x, p.y, p.x, p.y}; }
    bool operator==(const Rect&) const = default;
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(Point p) { return {1, 0, 0, 1, p.x, p.y}; }
    static Matrix scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Matrix rotation(double degrees);

    double determinant() const { return a * d - b * c; }
    bool invertible() const { return std::isfinite(tx + ty) && std::abs(determinant()) > 1e-12; }
    /// Whether upright boxes stay upright.
    bool upright() const { return (b == 0 && c == 0) || (a == 0 && d == 0); }
    Matrix linear() const { return {a, b, c, d, 0, 0}; }
    Matrix inverse() const;

    /// Applies `m` first, then this.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Point operator*(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect operator*(const Rect& r) const;
    bool operator==(const Matrix&) const = default;
};

/// An angle in degrees that always reads back within -180 to 180. It is a display object's
/// angle, so a write that turns it is counted among the display's changes.
class Degrees {
public:
    Degrees(double degrees = 0) : value_(std::fmod(degrees, 360)) {
        if (std::abs(value_) > 180)
            value_ -= std::copysign(360, value_);
    }
    Degrees(const Degrees&) = default;
    Degrees& operator=(const Degrees& other) {
        if (value_ != other.value_) {
            value_ = other.value_;
            DisplayChanges::note();
        }
        return *this;
    }
    operator double() const { return value_; }
    Degrees& operator+=(double by) { return *this = value_ + by; }
    Degrees& operator-=(double by) { return *this = value_ - by; }

private:
    double value_;
};

/// Where something stands in its parent.
struct Pose {
    Watched<double> x = 0, y = 0, scaleX = 1, scaleY = 1;
    Degrees rotation;
    Watched<double> shear = 0;

    Point position() const { return {x, y}; }
    void moveTo(Point p) { x = p.x, y = p.y; }
    void moveTo(double toX, double toY) { x = toX, y = toY; }
    void setScale(double scale) { scaleX = scaleY = scale; }

    Matrix matrix() const;
    void setMatrix(const Matrix& m);
};

} // namespace rv
