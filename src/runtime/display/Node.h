#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Drawing.h"
#include "runtime/tween/Animated.h"

#include <map>
#include <string>

namespace rv {

class Clip;
class Node;
using NodePtr = std::shared_ptr<Node>;
using ClipPtr = std::shared_ptr<Clip>;

struct PointerEvent {
    /// The innermost object under the pointer that takes input.
    NodePtr target;
    /// In screen pixels.
    Point position;
    int id = 0;
};

struct KeyEvent {
    static constexpr int BACKSPACE = 8, ENTER = 13, SPACE = 32;
    static constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
    int code = 0;
};

/// An event known by its name, with one text value.
struct NamedEvent {
    std::string name, value;
    NodePtr target;
};

/// Anything on the display. Its pose and looks are plain fields, and every change to them, to its
/// drawings or to its children is counted in `DisplayChanges`.
class Node : public Pose, public Animated, public std::enable_shared_from_this<Node> {
public:
    Node();
    ~Node() override;

    std::string name;
    Watched<double> alpha = 1;
    Watched<bool> visible = true;
    Watched<Tint> tint;
    /// When false, a touch on this object goes to what lies beneath it, or else to its parent.
    bool takesInput = true;

    // All of these bubble from their target to the stage.
    Signal<PointerEvent> pressed, released, tapped, moved;
    /// The pointer, held or not, is no longer over its former target.
    Signal<PointerEvent> left;
    Signal<KeyEvent> keyDown, keyUp;
    Signal<NamedEvent>& event(const std::string& eventName);
    void dispatch(const std::string& eventName, const std::string& value = {});

    Clip* parent() const { return parent_; }
    /// Whether this is `other` or lies somewhere inside it.
    bool isInside(const Node& other) const;
    bool onStage() const;
    void removeFromParent();
    virtual std::string className() const = 0;
    virtual std::span<const NodePtr> children() const { return {}; }

    Matrix globalMatrix() const;
    Point localToGlobal(Point local = {}) const { return globalMatrix() * local; }
    Point globalToLocal(Point screen) const;

    /// The bounding box in the parent's units, on the screen, or in another object's units.
    Rect bounds() const { return boundsUnder(matrix()); }
    Rect globalBounds() const { return boundsUnder(globalMatrix()); }
    Rect boundsIn(const Node& space) const;
    double width() const { return bounds().width(); }
    double height() const { return bounds().height(); }
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    void setSize(double width, double height) { setWidth(width), setHeight(height); }

    // The hit tests work in screen pixels and ignore alpha and visibility.
    bool hitsShape(Point screen) const;
    bool hitsBox(Point screen) const { return globalBounds().contains(screen); }
    bool overlaps(const Node& other) const { return globalBounds().overlaps(other.globalBounds()); }

    /// Shows and takes touches only inside an outline, in this object's own units.
    void setWindow(PathPtr outline);
    void setWindow(const Rect& box) { setWindow(std::make_shared<Path>(Path::rect(box))); }
    /// The same within the filled shapes of another object, which is itself no longer drawn.
    void setMask(NodePtr mask);

    double get(Property property) const override;
    void set(Property property, double value) override;

protected:
    virtual Rect boundsUnder(const Matrix& matrix) const;
    virtual bool containsLocal(Point p) const;

    std::vector<DrawingPtr> drawings_;

private:
    friend class Clip;
    friend class Renderer;
    friend class Stage;

    /// This object and its ancestors, held for the length of a dispatch.
    std::vector<NodePtr> lineage();

    const std::uint64_t id_;
    Clip* parent_ = nullptr;
    PathPtr window_;
    NodePtr mask_;
    int masking_ = 0;
    std::map<std::string, Signal<NamedEvent>> events_;
};

} // namespace rv
