/*
 * Lays a square grid over an area and finds the cells whose centre hits the walls. One
 * shortest-path search serves twice: spread out from the walls it gives the room around each cell,
 * and spread out from a destination, with a cost that shuns the walls, it gives the routes. The
 * legs then replace stretches of a route by straight lines that are about as roomy.
 */
#include "support/FloorPlan.h"

#include <queue>

namespace rv {

template <class Cost>
std::vector<double> FloorPlan::spread(const std::vector<int>& sources, Cost costOf,
                                      std::vector<int>* cameFrom) const {
    using Entry = std::pair<double, int>;
    std::vector<double> best(static_cast<std::size_t>(columns_) * rows_, INFINITY);
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (const int cell : sources)
        open.emplace(best[cell] = 0, cell);
    while (!open.empty()) {
        const auto [cost, cell] = open.top();
        open.pop();
        // A cell is queued again whenever a cheaper way to it turns up; its older, dearer entries
        // are skipped here.
        if (cost > best[cell])
            continue;
        const int column = cell % columns_, row = cell / columns_;
        for (int y = std::max(row - 1, 0); y <= std::min(row + 1, rows_ - 1); ++y)
            for (int x = std::max(column - 1, 0); x <= std::min(column + 1, columns_ - 1); ++x) {
                const int next = y * columns_ + x;
                const double length = x != column && y != row ? STEP * std::numbers::sqrt2 : STEP;
                if (const double total = cost + length * costOf(next); total < best[next]) {
                    open.emplace(best[next] = total, next);
                    if (cameFrom)
                        (*cameFrom)[next] = cell;
                }
            }
    }
    return best;
}

FloorPlan::FloorPlan(const Node& walls, const Node& space, const Rect& area)
    : area_(area), columns_(static_cast<int>(area.width() / STEP) + 1),
      rows_(static_cast<int>(area.height() / STEP) + 1) {
    const Matrix toScreen = space.globalMatrix();
    std::vector<int> solid;
    for (int cell = 0; cell < columns_ * rows_; ++cell)
        if (walls.hitsShape(toScreen * centreOf(cell)))
            solid.push_back(cell);
    room_ = spread(solid, [](int) { return 1.0; });
}

int FloorPlan::cellAt(Point p) const {
    // Cells are centred on the grid points, so adding 0.5 rounds to the nearest: 5 units from the
    // left is 1.25 steps and gives column 1, 6 units is 1.5 and gives column 2.
    return static_cast<int>((p.y - area_.top) / STEP + 0.5) * columns_ +
           static_cast<int>((p.x - area_.left) / STEP + 0.5);
}

Point FloorPlan::centreOf(int cell) const {
    const int row = cell / columns_;
    return {area_.left + cell % columns_ * STEP, area_.top + row * STEP};
}

double FloorPlan::room(Point p) const {
    return area_.contains(p) ? room_.at(cellAt(p)) : 0;
}

double FloorPlan::room(Point from, Point to) const {
    // Samples lie at most 2 units apart, half a cell. The added 1 also avoids a division by zero
    // when both ends are the same point.
    const int steps = static_cast<int>(distance(from, to) / 2) + 1;
    double least = INFINITY;
    for (int i = 0; i <= steps; ++i)
        least = std::min(least, room(from + (to - from) * i / steps));
    return least;
}

std::vector<Point> FloorPlan::route(Point from, Point to) const {
    std::vector<int> next(room_.size(), -1);
    const auto cramped = [&](int cell) {
        // A room of 30 doubles the cost of a cell and a room of 4 makes it 57.25. An infinite
        // total is never less than the best so far, so walls are not entered.
        return room_[cell] == 0 ? INFINITY : 1 + 900 / (room_[cell] * room_[cell]);
    };
    std::vector<Point> way;
    // Searching from the destination makes each link point towards it, so the way comes out in
    // walking order. The destination itself keeps its -1, which ends the loop.
    if (std::isfinite(spread({cellAt(to)}, cramped, &next)[cellAt(from)]))
        for (int cell = cellAt(from); cell >= 0; cell = next[cell])
            way.push_back(centreOf(cell));
    return way;
}

std::vector<Point> FloorPlan::legs(Point from, Point to) const {
    const std::vector<Point> way = route(from, to);
    std::vector<Point> corners;
    for (std::size_t at = 0; at + 1 < way.size();) {
        std::size_t far = at + 1;
        // A leg grows until the straight line has a full step less room than the tightest cell
        // tested on the route. Room beyond 22 counts as 22, so that wide places don't prevent
        // short cuts.
        for (double least = std::min(room(way[at]), 22.0); far + 1 < way.size(); ++far) {
            least = std::min(least, room(way[far + 1]));
            if (room(way[at], way[far + 1]) <= least - STEP)
                break;
        }
        corners.push_back(way[at = far]);
    }
    return corners;
}

} // namespace rv
