#pragma once

#include "runtime/core/Signal.h"
#include "runtime/display/Paint.h"
#include "runtime/tween/Animated.h"
#include "runtime/tween/Ease.h"

#include <string_view>

namespace rv {

struct TweenState;

/// One object or a list of them.
struct TweenTargets {
    template <class T>
    TweenTargets(std::shared_ptr<T> one) : objects{std::move(one)} {}
    template <class T>
    TweenTargets(const std::vector<std::shared_ptr<T>>& list) : objects(list.begin(), list.end()) {}
    TweenTargets(std::initializer_list<std::shared_ptr<Animated>> list) : objects(list) {}

    std::vector<std::shared_ptr<Animated>> objects;
};

/// A glide that starts at a velocity, slows down and comes to rest within bounds.
struct Throw {
    double velocity, resistance;
    double min, max;
    double minSeconds, maxSeconds;
    /// How much longer it may last, out of bounds and back, than it takes to reach a bound.
    double overshootSeconds;
};

/// A handle on a tween or a delayed call, which runs whether or not the handle is kept. An empty
/// handle, or one whose tween has ended, is inert.
///
///     tween(carte, 0.5).x(10).alpha(0).delay(1).ease(Ease::CubicOut).then([this] { suite(); });
///
/// Start values are read when the delay is over. From then on the tween takes its properties
/// from the object's other tweens; one left with none stops without completing.
class Tween {
public:
    Tween() = default;

    // End values (start values, for a from-tween).
    Tween& x(double value) { return to(Property::X, value); }
    Tween& y(double value) { return to(Property::Y, value); }
    Tween& position(Point p) { return x(p.x).y(p.y); }
    Tween& scaleX(double value) { return to(Property::ScaleX, value); }
    Tween& scaleY(double value) { return to(Property::ScaleY, value); }
    Tween& scale(double value) { return scaleX(value).scaleY(value); }
    Tween& rotation(double degrees) { return to(Property::Rotation, degrees); }
    Tween& width(double value) { return to(Property::Width, value); }
    Tween& height(double value) { return to(Property::Height, value); }
    Tween& alpha(double value) { return to(Property::Alpha, value); }
    /// Alpha, with the object hidden whenever that is 0 and shown otherwise.
    Tween& autoAlpha(double value);
    Tween& tint(Color color, double amount = 1);
    Tween& removeTint() { return tint(0, 0); }
    Tween& frame(int number) { return to(Property::Frame, number); }
    Tween& frame(std::string_view label);
    Tween& to(Property property, double value);
    /// A plain number, which must outlive the tween: a field of the actor that made it.
    Tween& value(double& number, double end);

    // Relative to the start values.
    Tween& xBy(double amount) { return by(Property::X, amount); }
    Tween& yBy(double amount) { return by(Property::Y, amount); }
    Tween& rotationBy(double degrees) { return by(Property::Rotation, degrees); }
    Tween& by(Property property, double amount);

    /// From where the object stands through these points, at even speed along `Path::through`.
    Tween& through(std::vector<Point> points, double curviness = 1, bool orient = false);
    /// Toward a point that is read again at every step.
    Tween& follow(std::function<Point()> end);
    /// Sets the tween's duration and easing as well.
    Tween& thrown(Property property, const Throw& how);

    Tween& delay(double seconds);
    /// Quadratic ease-out unless this says otherwise.
    Tween& ease(Ease curve);
    Tween& linear() { return ease(Ease::Linear); }
    Tween& onUpdate(Action action);
    /// Runs at the end, once for each object of a list.
    Tween& then(Action action);
    /// The tween ends, silently, when `owner` is gone.
    Tween& ownedBy(std::weak_ptr<const void> owner);

    /// A tween paused here stays paused through a pause and resume of all.
    void pause();
    void resume();
    bool paused() const;
    void kill();
    /// Whether it has neither completed nor been killed.
    bool active() const;
    /// Seconds since the end of its delay.
    double time() const;
    /// Moves it to another time at once; at or past its duration, it completes.
    void seek(double seconds);

private:
    friend class Tweens;
    std::vector<std::shared_ptr<TweenState>> states_;
};

Tween tween(TweenTargets targets, double seconds);
/// From the given values to the present ones. They apply at once, during the delay too.
Tween tweenFrom(TweenTargets targets, double seconds);
/// A tween of plain numbers only.
Tween tween(double seconds);
Tween delayedCall(double seconds, Action action);

void killTweensOf(const TweenTargets& targets);
// These reach every tween and delayed call of the application that exists at that moment.
void pauseAllTweens();
void resumeAllTweens();
void killAllTweens();

} // namespace rv
