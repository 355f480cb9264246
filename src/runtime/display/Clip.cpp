/*
 * Runs a container that mixes the instances its symbol's timeline places with children that code
 * adds. Loading a symbol or showing another frame goes through placeChildren, which brings the
 * instances in line with the current frame; a newly shown frame then obeys its stop and sends its
 * calls as events. The slots in placed_ match the symbol's placements one for one, while children_
 * holds the real stacking order, so an instance can have a slot and yet be gone from the children.
 * Lookups by name search the same tree.
 */
#include "runtime/display/Clip.h"

#include "runtime/Runtime.h"
#include "runtime/art/Symbol.h"
#include "runtime/core/Text.h"

#include <stdexcept>

namespace rv {

namespace {

// Searches level by level, so a shallow match wins over a deep one; on one level the first in
// order wins. The root itself isn't compared.
NodePtr nearest(const Node& root, std::string_view name) {
    std::vector<const Node*> queue{&root};
    // Counts by index because the queue grows, and may move in memory, during the loop.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto children = queue[i]->children();
        for (const NodePtr& child : children)
            if (child->name == name)
                return child;
        for (const NodePtr& child : children)
            queue.push_back(child.get());
    }
    return nullptr;
}

} // namespace

Clip::Clip(SymbolPtr symbol) {
    become(std::move(symbol));
}

// Others may still hold the children, which mustn't point to a parent that is gone.
Clip::~Clip() {
    for (const NodePtr& child : children_)
        child->parent_ = nullptr;
}

void Clip::become(SymbolPtr symbol) {
    removeChildren();
    symbol_ = std::move(symbol);
    frame_ = 1;
    playing_ = false;
    // Also forgets instances that code had moved to other parents; those stay where they are.
    placed_.assign(symbol_ ? symbol_->placements.size() : 0, nullptr);
    if (!symbol_)
        return;
    // A stop on frame 1 has to be obeyed here, since show isn't involved. The frame's calls aren't
    // sent at this point.
    const auto first = symbol_->actions.find(1);
    playing_ = symbol_->plays && (first == symbol_->actions.end() || !first->second.stop);
    placeChildren();
}

void Clip::dismantle() {
    for (const ClipPtr& inner : clips())
        inner->dismantle();
    become(nullptr);
}

std::string Clip::className() const {
    return symbol_ && !symbol_->className.empty() ? symbol_->className : "Clip";
}

std::vector<ClipPtr> Clip::clips() const {
    std::vector<ClipPtr> found;
    for (const NodePtr& child : children_)
        if (auto asClip = std::dynamic_pointer_cast<Clip>(child))
            found.push_back(std::move(asClip));
    return found;
}

void Clip::addChildAt(NodePtr child, int index) {
    // A node counts as inside itself, so this refuses the clip itself and its ancestors, which
    // would close the tree into a loop.
    if (!child || isInside(*child))
        throw std::invalid_argument(format("'{}' can't take that child", name));
    if (child->parent_)
        std::erase(child->parent_->children_, child);
    child->parent_ = this;
    // Clamped after the child has left its old place, which may be in this same list: moving A to
    // 2 in A, B, C gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(children_.size()));
    children_.insert(children_.begin() + index, std::move(child));
    DisplayChanges::note();
}

// Takes its own copy of the pointer, since removeChildren passes an element of the very list that
// is erased from.
void Clip::removeChild(NodePtr child) {
    if (!child || child->parent_ != this)
        return;
    child->parent_ = nullptr;
    std::erase(children_, child);
    DisplayChanges::note();
    // The code that removes an object is often that object's own.
    if (Runtime::exists())
        Runtime::current().keepUntilReturn(std::move(child));
}

void Clip::removeChildren() {
    while (!children_.empty())
        removeChild(children_.back());
}

int Clip::indexOf(const Node& child) const {
    const auto at = std::ranges::find(children_, &child, &NodePtr::get);
    return at == children_.end() ? -1 : static_cast<int>(at - children_.begin());
}

// For "a.b" it finds the nearest `a`, then searches inside that one only; another `a` further on
// isn't tried.
NodePtr Clip::find(std::string_view path) const {
    for (const Node* within = this;;) {
        const auto dot = path.find('.');
        const NodePtr found = nearest(*within, path.substr(0, dot));
        if (!found || dot == path.npos)
            return found;
        within = found.get();
        path.remove_prefix(dot + 1);
    }
}

ClipPtr Clip::clip(std::string_view path) const {
    if (auto found = std::dynamic_pointer_cast<Clip>(find(path)))
        return found;
    missing("clip", path);
}

TextFieldPtr Clip::field(std::string_view path) const {
    if (auto found = std::dynamic_pointer_cast<TextField>(find(path)))
        return found;
    missing("text field", path);
}

void Clip::missing(std::string_view what, std::string_view which) const {
    throw std::runtime_error(format(
        "{}: no {} '{}' on frame {}",
        symbol_ ? symbol_->origin : format("{} '{}'", className(), name), what, which, frame_));
}

int Clip::totalFrames() const {
    return symbol_ ? symbol_->frames : 1;
}

int Clip::frameOf(std::string_view label) const {
    if (symbol_)
        if (const auto found = symbol_->labels.find(label); found != symbol_->labels.end())
            return found->second;
    missing("label", label);
}

void Clip::advance() {
    // Wraps round: with 5 frames, 4 leads to 5 and 5 to 1. A jump on the frame being left takes
    // precedence. Whether the clip is playing isn't looked at here.
    int next = frame_ % totalFrames() + 1;
    if (symbol_)
        if (const auto at = symbol_->actions.find(frame_);
            at != symbol_->actions.end() && !at->second.jump.empty())
            next = frameOf(at->second.jump);
    show(next);
}

void Clip::show(int frame) {
    frame = std::clamp(frame, 1, totalFrames());
    // Staying on a frame doesn't repeat its actions. Without a symbol the only frame is 1, so
    // beyond this point there is a symbol.
    if (frame == frame_)
        return;
    frame_ = frame;
    DisplayChanges::note();
    placeChildren();

    // A handler may give the clip another symbol, and `actions` points into this one.
    const SymbolPtr symbol = symbol_;
    const auto actions = symbol->actions.find(frame);
    if (actions == symbol->actions.end())
        return;
    // Comes before the calls, so that a handler which starts the clip again has the last word.
    if (actions->second.stop)
        stop();
    // Keeps the clip alive while handlers run. It is null when no shared pointer owns the clip,
    // and dispatch would then throw.
    const NodePtr held = weak_from_this().lock();
    if (held)
        for (const std::string& call : actions->second.calls)
            dispatch(call);
}

void Clip::placeChildren() {
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Placement& placement = symbol_->placements[i];
        if (frame_ < placement.first || frame_ > placement.last) {
            // Emptying the slot means that a later return to this range makes a fresh instance.
            // Nothing is removed if code has already taken the old one away.
            removeChild(std::exchange(placed_[i], nullptr));
            continue;
        }
        // A filled slot is left alone even when code has removed its instance, so that one doesn't
        // pop back on the next frame.
        if (!placed_[i]) {
            placed_[i] = placement.instantiate();
            addChildAt(placed_[i], depthFor(i));
        }
        if (placement.motion)
            placement.motion->apply(*placed_[i], frame_);
    }
}

/// Just above the nearest earlier placement that is here, so under what code added on top.
int Clip::depthFor(std::size_t placement) const {
    // If code put X above placement 0, placement 1 goes to index 1, between them. The test comes
    // before the decrement, so placement 0 ends the loop at once.
    while (placement-- > 0)
        if (placed_[placement] && placed_[placement]->parent_ == this)
            return indexOf(*placed_[placement]) + 1;
    return 0;
}

double Clip::get(Property property) const {
    return property == Property::Frame ? frame_ : Node::get(property);
}

void Clip::set(Property property, double value) {
    // Rounds, so 2.6 shows frame 3, and stops the clip.
    if (property == Property::Frame)
        gotoAndStop(static_cast<int>(std::lround(value)));
    else
        Node::set(property, value);
}

} // namespace rv
