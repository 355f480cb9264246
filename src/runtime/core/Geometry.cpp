/*
 * Supplies the matrix arithmetic for turning, inverting and boxing, the conversion between a pose
 * and its matrix, and the storage of the display's change count.
 */
#include "runtime/core/Geometry.h"

namespace rv {

std::uint64_t DisplayChanges::count_ = 0;

Matrix Matrix::rotation(double degrees) {
    if (degrees == 0)
        return {};
    double cos = std::cos(toRadians(degrees)), sin = std::sin(toRadians(degrees));
    // Quarter turns are exact, so that what is upright stays upright.
    if (std::fmod(degrees, 90) == 0)
        cos = std::round(cos), sin = std::round(sin);
    return {cos, sin, -sin, cos, 0, 0};
}

// Divides by the determinant, so check invertible() first where it may be zero.
Matrix Matrix::inverse() const {
    const double det = determinant();
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::operator*(const Rect& r) const {
    // Infinite edges times a zero coefficient would give NaN.
    if (r.empty())
        return {};
    // The braces matter: minmax of a list returns values, while the form with two arguments would
    // return references to dead temporaries.
    const auto [x1, x2] = std::minmax({a * r.left, a * r.right});
    const auto [x3, x4] = std::minmax({c * r.top, c * r.bottom});
    const auto [y1, y2] = std::minmax({b * r.left, b * r.right});
    const auto [y3, y4] = std::minmax({d * r.top, d * r.bottom});
    return {x1 + x3 + tx, y1 + y3 + ty, x2 + x4 + tx, y2 + y4 + ty};
}

Matrix Pose::matrix() const {
    Matrix m = Matrix::rotation(rotation) * Matrix{scaleX, 0, shear * scaleY, scaleY, 0, 0};
    m.tx = x, m.ty = y;
    return m;
}

void Pose::setMatrix(const Matrix& m) {
    // An angle written as 30 must read back as 30, not as 29.999999999999996.
    const auto tidy = [](double value) { return std::round(value * 1e10) / 1e10; };
    moveTo(m.tx, m.ty);
    // Reads a mirrored matrix with negative a as a negative scaleX, not a half turn: {-1, 0, 0, 1}
    // gives rotation 0 and scaleX -1.
    const double sign = m.determinant() < 0 && m.a < 0 ? -1 : 1;
    rotation = m.a == 0 && m.b == 0 ? 0 : tidy(toDegrees(std::atan2(sign * m.b, sign * m.a)));
    // Uses the rounded angle just stored, so that the scales and shear fit it.
    const Matrix unturned = Matrix::rotation(-rotation) * m.linear();
    scaleX = tidy(unturned.a);
    scaleY = tidy(unturned.d);
    shear = scaleY == 0 ? 0 : tidy(unturned.c / scaleY);
}

} // namespace rv
