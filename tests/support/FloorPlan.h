#pragma once

#include "runtime/display/Node.h"

#include <vector>

namespace rv {

/// What a player sees of some walls, on a grid: how much room there is, and which way leads where.
/// Points are in the units of `space`.
class FloorPlan {
public:
    static constexpr double STEP = 4;

    FloorPlan(const Node& walls, const Node& space, const Rect& area);

    /// The distance to the nearest wall, to within a step; 0 outside the area.
    double room(Point p) const;
    /// The least room along a straight line.
    double room(Point from, Point to) const;
    /// A short way that keeps to the middle of the passages; empty when there is none.
    std::vector<Point> route(Point from, Point to) const;
    /// The same in a few straight legs, without its start.
    std::vector<Point> legs(Point from, Point to) const;

private:
    int cellAt(Point p) const;
    Point centreOf(int cell) const;
    /// The cheapest cost of reaching each cell from the nearest source.
    template <class Cost>
    std::vector<double> spread(const std::vector<int>& sources, Cost costOf,
                               std::vector<int>* cameFrom = nullptr) const;

    Rect area_;
    int columns_, rows_;
    std::vector<double> room_;
};

} // namespace rv
