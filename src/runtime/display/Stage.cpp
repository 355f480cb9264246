/*
 * Routes pointer and key input to nodes and moves the playing clips on. A pointer event first
 * finds the topmost node under the point, then tells that node and those around it through their
 * signals. What each pointer is over and was pressed on is remembered by its id until release, so
 * that leaving and tapping can be told. Keys go to the focused node, or to the stage if there is
 * none, and an editable text field in focus also takes the typing.
 */
#include "runtime/display/Stage.h"

#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/display/TextField.h"

namespace rv {

namespace {

void collectPlaying(const Node& node, std::vector<ClipPtr>& playing) {
    for (const NodePtr& child : node.children())
        if (auto* clip = dynamic_cast<Clip*>(child.get())) {
            // Shares ownership with the child, so the clip outlives its removal from the tree
            // while the list is in use.
            if (clip->isPlaying())
                playing.emplace_back(child, clip);
            collectPlaying(*clip, playing);
        }
}

bool anyPlaying(const Node& node) {
    return std::ranges::any_of(node.children(), [](const NodePtr& child) {
        const auto* clip = dynamic_cast<const Clip*>(child.get());
        return clip && (clip->isPlaying() || anyPlaying(*clip));
    });
}

bool isEditable(const NodePtr& node) {
    const auto* field = dynamic_cast<TextField*>(node.get());
    return field && field->style().maxChars > 0;
}

} // namespace

Stage& stage() {
    return *Runtime::current().stage;
}

template <class Event>
void Stage::bubble(Node& target, Signal<Event> Node::*signal, const Event& event) {
    for (const NodePtr& node : target.lineage())
        ((*node).*signal).emit(event);
}

// Goes through the children from the top down and takes the first target. The point is carried
// into each node's own coordinates, but a mask is tested with the screen point, as it has its own
// place in the tree.
Stage::Hit Stage::pickIn(const NodePtr& node, Point inParent, Point screen) {
    const Matrix m = node->matrix();
    if (!node->visible || node->masking_ > 0 || !m.invertible())
        return {};
    const Point p = m.inverse() * inParent;
    if ((node->window_ && !node->window_->contains(p)) ||
        (node->mask_ && !node->mask_->hitsShape(screen)))
        return {};

    const auto* clip = dynamic_cast<Clip*>(node.get());
    bool touched = !clip && node->containsLocal(p);
    const auto children = node->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const Hit hit = pickIn(*child, p, screen);
        if (hit.target && clip->childrenTakeInput)
            return hit;
        // A touched child that takes no input, such as a Shape, still makes its parent count as
        // touched, so the parent can become the target.
        touched |= hit.touched;
    }
    return {touched, touched && node->takesInput ? node : nullptr};
}

NodePtr Stage::pick(Point screen) {
    const Hit hit = pickIn(shared_from_this(), screen, screen);
    return hit.target ? hit.target : shared_from_this();
}

// Without `multiTouch`, a second finger is ignored as long as the first is down.
bool Stage::heeds(int id) const {
    const auto own = touches_.find(id);
    return multiTouch || (own != touches_.end() && own->second.down) ||
           std::ranges::none_of(touches_, [](const auto& touch) { return touch.second.down; });
}

/// Moves a pointer and gives what it is now over.
NodePtr Stage::track(Point position, int id) {
    pointer_ = position;
    const NodePtr target = pick(position);
    const NodePtr former = std::exchange(touches_[id].over, target).lock();
    if (former && former != target)
        bubble(*former, &Node::left, {former, position, id});
    return target;
}

void Stage::pointerDown(Point position, int id) {
    if (!heeds(id))
        return;
    const NodePtr target = track(position, id);
    const auto lineage = target->lineage();
    touches_[id].down = true;
    touches_[id].pressedOn.assign(lineage.begin(), lineage.end());
    // A press anywhere outside an editable field ends the editing; if nothing was being edited,
    // the focus stays.
    if (isEditable(target) || editor())
        setFocus(isEditable(target) ? target : nullptr);
    bubble(*target, &Node::pressed, {target, position, id});
}

void Stage::pointerMove(Point position, int id) {
    if (!heeds(id))
        return;
    const NodePtr target = track(position, id);
    bubble(*target, &Node::moved, {target, position, id});
}

void Stage::pointerUp(Point position, int id) {
    if (!touches_.contains(id) || !touches_[id].down)
        return;
    const NodePtr target = track(position, id);
    // Taken out and erased before any signal, so handlers find the pointer already up.
    const auto pressedOn = std::move(touches_[id].pressedOn);
    touches_.erase(id);

    // The tap is for the innermost object that saw both the press and the release.
    NodePtr both;
    // Pressed on one button and released on its neighbour, the tap goes to the panel that holds
    // both, if it takes input.
    for (const auto& pressedNode : pressedOn)
        if (NodePtr node = pressedNode.lock();
            node && node->takesInput && target->isInside(*node)) {
            both = std::move(node);
            break;
        }
    bubble(*target, &Node::released, {target, position, id});
    if (both)
        bubble(*both, &Node::tapped, {both, position, id});
}

// A node that has left the stage no longer counts as focused, even if it still exists.
NodePtr Stage::focus() const {
    const NodePtr node = focus_.lock();
    return node && node->isInside(*this) ? node : nullptr;
}

TextFieldPtr Stage::editor() const {
    return isEditable(focus()) ? std::static_pointer_cast<TextField>(focus()) : nullptr;
}

void Stage::setFocus(const NodePtr& node) {
    if (const NodePtr former = focus_.lock(); isEditable(former))
        static_cast<TextField&>(*former).showCaret(false);
    focus_ = node;
    // The device is told only when editing starts or ends, not when it passes from one field to
    // another.
    if (std::exchange(editing_, isEditable(node)) != isEditable(node))
        device().setTextInput(editing_);
}

void Stage::keyPress(int code) {
    if (const TextFieldPtr field = editor()) {
        field->pressKey(code);
        if (code == KeyEvent::ENTER)
            setFocus(nullptr);
    }
    // After ENTER in a field the focus is already gone, so the key is signalled on the stage.
    bubble(focus() ? *focus() : *this, &Node::keyDown, {code});
}

void Stage::keyRelease(int code) {
    bubble(focus() ? *focus() : *this, &Node::keyUp, {code});
}

void Stage::typeText(std::string_view text) {
    if (const TextFieldPtr field = editor())
        field->type(text);
}

bool Stage::animates() const {
    return editing_ || editor() || anyPlaying(*this);
}

void Stage::advanceTimelines() {
    // The caret shows for 40 of every 60 ticks. If the field has left the stage, the focus and the
    // device's text input are given up.
    if (const TextFieldPtr field = editor())
        field->showCaret(Runtime::current().ticks() % 60 < 40);
    else if (editing_)
        setFocus(nullptr);

    // Listed before any clip advances, since advancing may change the tree. Clips stopped or
    // removed meanwhile are skipped, and new ones wait for the next call.
    std::vector<ClipPtr> playing;
    collectPlaying(*this, playing);
    for (const ClipPtr& clip : playing)
        if (clip->isPlaying() && clip->isInside(*this))
            clip->advance();
}

} // namespace rv
