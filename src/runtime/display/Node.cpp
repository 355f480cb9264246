/*
 * Gives display objects their shared behaviour in a tree: matrices multiply from the root down,
 * events climb from a node to the root, and boxes and hit tests go down through the children. Each
 * node knows only its parent and reaches its children through children(), so the same recursion
 * serves containers and leaves. Animated values are read and written through get and set by
 * property.
 */
#include "runtime/display/Node.h"

#include "runtime/Runtime.h"
#include "runtime/display/Stage.h"

#include <stdexcept>

namespace rv {

namespace {

std::uint64_t lastId = 0;

// One table serves get with a const node and set with a writable one. Properties without a plain
// field end in the exception.
template <class N>
auto& fieldOf(N& node, Property property) {
    switch (property) {
    case Property::X:
        return node.x;
    case Property::Y:
        return node.y;
    case Property::ScaleX:
        return node.scaleX;
    case Property::ScaleY:
        return node.scaleY;
    case Property::Alpha:
        return node.alpha;
    default:
        throw std::logic_error("'" + node.name + "' has no frames");
    }
}

// Null means that the property isn't part of a tint, and sends get and set on to fieldOf.
double* tintPart(Tint& tint, Property property) {
    switch (property) {
    case Property::TintAmount:
        return &tint.amount;
    case Property::TintRed:
        return &tint.red;
    case Property::TintGreen:
        return &tint.green;
    case Property::TintBlue:
        return &tint.blue;
    default:
        return nullptr;
    }
}

} // namespace

Node::Node() : id_(++lastId) {}

// Takes this node off its mask's count of users.
Node::~Node() {
    setMask(nullptr);
}

Signal<NamedEvent>& Node::event(const std::string& eventName) {
    return events_[eventName];
}

// Holds every node on the way up, so that handlers can take the tree apart while an event climbs.
// Nodes that no shared pointer owns are left out, but the climb goes on past them.
std::vector<NodePtr> Node::lineage() {
    std::vector<NodePtr> nodes;
    for (Node* node = this; node; node = node->parent_)
        if (NodePtr held = node->weak_from_this().lock())
            nodes.push_back(std::move(held));
    return nodes;
}

void Node::dispatch(const std::string& eventName, const std::string& value) {
    const NamedEvent sent{eventName, value, shared_from_this()};
    // The stage's listeners hear of it first. The lineage is gathered after that, so it reflects
    // what they changed in the tree.
    stage().dispatching.emit(sent);
    for (const NodePtr& node : lineage())
        if (const auto found = node->events_.find(sent.name); found != node->events_.end())
            found->second.emit(sent);
}

bool Node::isInside(const Node& other) const {
    return this == &other || (parent_ && parent_->isInside(other));
}

bool Node::onStage() const {
    return isInside(stage());
}

void Node::removeFromParent() {
    if (parent_)
        parent_->removeChild(shared_from_this());
}

Matrix Node::globalMatrix() const {
    return parent_ ? parent_->globalMatrix() * matrix() : matrix();
}

Point Node::globalToLocal(Point screen) const {
    const Matrix m = globalMatrix();
    return m.invertible() ? m.inverse() * screen : Point{};
}

Rect Node::boundsIn(const Node& space) const {
    // Goes from this node's units to the screen and from there into those of `space`; a space that
    // is scaled to nothing gives an empty box.
    const Matrix m = space.globalMatrix();
    return m.invertible() ? boundsUnder(m.inverse() * globalMatrix()) : Rect{};
}

// `m` already includes this node's own matrix, so an identity gives the box in its own, unscaled
// units.
Rect Node::boundsUnder(const Matrix& m) const {
    Rect box;
    for (const DrawingPtr& drawing : drawings_)
        box = box | drawing->bounds(m);
    for (const NodePtr& child : children())
        box = box | child->boundsUnder(m * child->matrix());
    return box;
}

void Node::setWidth(double wanted) {
    // The width at a scale of 1. If that is 50, asking for 100 at a scale of -1 gives -2, so the
    // node stays mirrored. A scale of 0 can't be divided by and is measured afresh; a node with no
    // width keeps its scale.
    const double unit =
        rotation == 0 || scaleX == 0 ? boundsUnder({}).width() : width() / std::abs(scaleX);
    if (unit > 0)
        scaleX = std::copysign(wanted / unit, scaleX);
}

void Node::setHeight(double wanted) {
    const double unit =
        rotation == 0 || scaleY == 0 ? boundsUnder({}).height() : height() / std::abs(scaleY);
    if (unit > 0)
        scaleY = std::copysign(wanted / unit, scaleY);
}

bool Node::hitsShape(Point screen) const {
    const Matrix m = globalMatrix();
    return m.invertible() && containsLocal(m.inverse() * screen);
}

bool Node::containsLocal(Point p) const {
    return std::ranges::any_of(drawings_, [&](const DrawingPtr& d) { return d->contains(p); }) ||
           std::ranges::any_of(children(), [&](const NodePtr& child) {
               const Matrix m = child->matrix();
               // A child scaled to nothing can't be hit, and has no inverse to bring the point
               // into its units.
               return m.invertible() && child->containsLocal(m.inverse() * p);
           });
}

void Node::setWindow(PathPtr outline) {
    window_ = std::move(outline);
    DisplayChanges::note();
}

void Node::setMask(NodePtr mask) {
    if (mask == mask_)
        return;
    DisplayChanges::note();
    // Each mask counts the nodes that use it. The old one's count must go down before the pointer
    // is replaced, which may free it.
    if (mask_)
        --mask_->masking_;
    mask_ = std::move(mask);
    if (mask_)
        ++mask_->masking_;
}

double Node::get(Property property) const {
    switch (property) {
    case Property::Rotation:
        return rotation;
    case Property::Width:
        return width();
    case Property::Height:
        return height();
    default:
        // Works on a copy because tintPart hands out writable pointers and this method is const.
        if (Tint tint = this->tint; const double* part = tintPart(tint, property))
            return *part;
        return fieldOf(*this, property);
    }
}

void Node::set(Property property, double value) {
    switch (property) {
    case Property::Rotation:
        rotation = value;
        break;
    case Property::Width:
        // Has no field of its own: setWidth turns the value into a scale.
        setWidth(value);
        break;
    case Property::Height:
        setHeight(value);
        break;
    default:
        // Tint parts are tried first, then plain fields. Anything else, such as Frame on a node
        // that isn't a clip, makes fieldOf throw.
        if (Tint changed = tint; double* part = tintPart(changed, property)) {
            *part = value;
            tint = changed;
        } else {
            fieldOf(*this, property) = value;
        }
    }
}

} // namespace rv
