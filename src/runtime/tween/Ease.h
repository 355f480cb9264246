#pragma once

namespace rv {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    BackIn,
    BackOut,
    ElasticOut,
    BounceOut,
    /// Stays at the start, then jumps.
    Hold,
};

/// How far a motion has come at the fraction `t` of its time: exactly 0 at 0 and 1 at 1.
double eased(Ease ease, double t);

} // namespace rv
