/*
 * Poses a child from its keyframes at a given frame, and builds the display node that a placement
 * describes.
 */
#include "runtime/art/Symbol.h"

#include "runtime/display/Shape.h"

namespace rv {

namespace {

// Holds the first value before the first key and the last value after the last one; the track must
// not be empty. Between keys, the later one's ease governs: from 0 at frame 10 to 100 at frame 20,
// a linear ease gives 50 at frame 15.
double valueAt(const Motion::Track& track, int frame) {
    const auto next = std::ranges::upper_bound(track, frame, {}, &Motion::Key::frame);
    if (next == track.begin() || next == track.end())
        return next == track.begin() ? next->value : track.back().value;
    const Motion::Key& from = next[-1];
    const double t = static_cast<double>(frame - from.frame) / (next->frame - from.frame);
    return from.value + (next->value - from.value) * eased(next->ease, t);
}

} // namespace

void Motion::apply(Node& node, int frame) const {
    const bool nested = outer != Matrix{};
    // Drops the outer matrix left by the previous call, which would otherwise be applied again on
    // top of itself.
    if (nested)
        node.setMatrix(rest);
    for (const auto& [property, track] : tracks)
        node.set(property, valueAt(track, frame));
    // Comes after the tracks, so the route overrides any x and y keys.
    if (route) {
        const double progress = valueAt(along, frame);
        node.moveTo(route->at(progress));
        if (orient)
            node.rotation = route->heading(progress);
    }
    if (nested)
        node.setMatrix(outer * node.matrix());
}

NodePtr Placement::instantiate() const {
    NodePtr node;
    if (drawing)
        node = std::make_shared<Shape>(drawing);
    else if (symbol)
        node = std::make_shared<Clip>(symbol);
    else
        node = std::make_shared<TextField>(field->style, field->text);
    node->name = name;
    node->setMatrix(matrix);
    node->alpha = alpha;
    node->visible = visible;
    node->setWindow(window);
    return node;
}

} // namespace rv
