#pragma once

#include "runtime/core/Geometry.h"

namespace rv {

/// The device's tilt, smoothed, as the speed of something that glides over the screen.
class Inclinaison {
public:
    /// The distance covered in a frame at 1 g.
    static constexpr double MULTIPLIER = 25;
    /// The weight of a new reading.
    static constexpr double FILTER = 0.1;

    void filtre(Point mesure) {
        lowX = FILTER * mesure.x + (1 - FILTER) * lowX;
        lowY = FILTER * mesure.y + (1 - FILTER) * lowY;
    }

    /// One frame's move. Each axis stays strictly inside on its own, so an edge is slid along.
    Point deplace(Point p, const Rect& limites) const {
        const double x = p.x - MULTIPLIER * lowX, y = p.y + MULTIPLIER * lowY;
        return {limites.left < x && x < limites.right ? x : p.x,
                limites.top < y && y < limites.bottom ? y : p.y};
    }

private:
    double lowX = 0, lowY = 0;
};

} // namespace rv
