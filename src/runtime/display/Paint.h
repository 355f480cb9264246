#pragma once

#include "runtime/core/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace rv {

/// 0xRRGGBB.
using Color = std::uint32_t;

/// Pulls every colour toward one: out = in × (1 - amount) + (red, green, blue).
struct Tint {
    double amount = 0, red = 0, green = 0, blue = 0;

    Tint() = default;
    Tint(Color color, double strength)
        : amount(strength), red((color >> 16 & 255) * strength),
          green((color >> 8 & 255) * strength), blue((color & 255) * strength) {}

    /// This tint applied over what `inner` has tinted.
    Tint over(const Tint& inner) const;
    Color apply(Color color) const;
    bool operator==(const Tint&) const = default;
};

struct Gradient {
    struct Stop {
        double offset;
        Color color;
        double alpha = 1;
    };
    /// Linear from `from` to `to`; with a radius, radial from the focus `from` to around `to`.
    Point from, to;
    std::vector<Stop> stops;
    std::optional<double> radius;
    Matrix matrix;
};

struct Paint {
    Color color = 0;
    double alpha = 1;
    std::shared_ptr<const Gradient> gradient;
};

struct Pen {
    enum class Cap { Butt, Round, Square };
    enum class Join { Miter, Round, Bevel };

    double width = 1;
    Paint paint;
    Cap cap = Cap::Round;
    Join join = Join::Round;
    double miterLimit = 4;
    std::vector<double> dashes;
};

} // namespace rv
