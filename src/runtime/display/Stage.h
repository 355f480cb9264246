#pragma once

#include "runtime/display/Clip.h"

namespace rv {

enum class Quality { Low, Medium };

/// The root of the display tree, where input arrives and where every bubbling event ends.
class Stage : public Clip {
public:
    explicit Stage(Size of) : size(of) { name = "stage"; }
    std::string className() const override { return "Stage"; }

    const Size size;
    Quality quality = Quality::Low;
    /// Frames a second: a divisor of 60.
    int frameRate = 60;
    /// When false, only the first finger down counts.
    bool multiTouch = false;
    /// Asks the window to draw without waiting for the next frame.
    bool redrawNow = false;

    /// Every frame, after the timelines, the tweens and the timers.
    Signal<> ticked;
    /// The accelerometer, in g, every frame just before `ticked`; open while someone listens.
    Signal<Point> tilted;
    Signal<> activated, deactivated, backPressed;
    /// Every named event, before any of its listeners: for tracing.
    Signal<NamedEvent> dispatching;

    /// Where the finger or the mouse last was, in screen pixels.
    Point pointer() const { return pointer_; }
    /// Keys go to the focus and bubble from there; null gives them to the stage alone.
    void setFocus(const NodePtr& node);
    NodePtr focus() const;
    /// What a press at this point would land on.
    NodePtr pick(Point screen);

    // For the device and the frame loop.
    void pointerDown(Point position, int id = 0);
    void pointerMove(Point position, int id = 0);
    void pointerUp(Point position, int id = 0);
    void keyPress(int code);
    void keyRelease(int code);
    void typeText(std::string_view text);
    void advanceTimelines();
    /// Whether `advanceTimelines` has anything to move: a clip that plays, a blinking caret.
    bool animates() const;

private:
    struct Touch {
        bool down = false;
        std::vector<std::weak_ptr<Node>> pressedOn;
        std::weak_ptr<Node> over;
    };
    struct Hit {
        bool touched = false;
        NodePtr target;
    };

    static Hit pickIn(const NodePtr& node, Point inParent, Point screen);
    template <class Event>
    static void bubble(Node& target, Signal<Event> Node::*signal, const Event& event);
    bool heeds(int id) const;
    NodePtr track(Point position, int id);
    TextFieldPtr editor() const;

    Point pointer_;
    std::map<int, Touch> touches_;
    std::weak_ptr<Node> focus_;
    bool editing_ = false;
};

Stage& stage();

} // namespace rv
