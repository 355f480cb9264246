#include "runtime/tween/Ease.h"

#include "runtime/core/Geometry.h"

namespace rv {

namespace {

double backIn(double t) {
    constexpr double OVERSHOOT = 1.70158; // a tenth of the way
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

/// A fall and three rebounds, each a quarter as high as the one before.
double bounceOut(double t) {
    const double u = t * 2.75;
    const auto arc = [&](double top, double height) { return (u - top) * (u - top) + 1 - height; };
    return u < 1     ? u * u
           : u < 2   ? arc(1.5, 0.25)
           : u < 2.5 ? arc(2.25, 0.0625)
                     : arc(2.625, 0.015625);
}

} // namespace

double eased(Ease ease, double t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const double rest = 1 - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return 1 - rest * rest;
    case Ease::QuadInOut:
        return t < 0.5 ? 2 * t * t : 1 - 2 * rest * rest;
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut:
        return 1 - rest * rest * rest;
    case Ease::BackIn:
        return backIn(t);
    case Ease::BackOut:
        return 1 - backIn(rest);
    case Ease::ElasticOut:
        return 1 - std::pow(2, -10 * t) * std::cos(t * 2 * PI / 0.3);
    case Ease::BounceOut:
        return bounceOut(t);
    case Ease::Hold:
        break;
    }
    return 0;
}

} // namespace rv
