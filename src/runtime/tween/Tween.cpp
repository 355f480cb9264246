#include "runtime/tween/Tween.h"

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/tween/Tweens.h"

#include <stdexcept>

namespace rv {

namespace {

constexpr double TICKS = Runtime::TICKS_PER_SECOND;

Tweens& engine() {
    return *Runtime::current().tweens;
}

Tween add(const TweenTargets& targets, double seconds, bool from) {
    if (std::ranges::count(targets.objects, nullptr) > 0)
        throw std::invalid_argument("tween of a missing object");
    return engine().add(targets.objects, seconds, from);
}

} // namespace

Tween& Tween::to(Property property, double value) {
    for (const auto& state : states_)
        engine().addTrack(*state, {.property = property, .end = value});
    return *this;
}

Tween& Tween::by(Property property, double amount) {
    for (const auto& state : states_)
        engine().addTrack(*state, {.property = property, .end = amount, .relative = true});
    return *this;
}

Tween& Tween::value(double& number, double end) {
    for (const auto& state : states_)
        engine().addTrack(*state, {.number = &number, .end = end});
    return *this;
}

Tween& Tween::autoAlpha(double value) {
    for (const auto& state : states_)
        engine().addTrack(*state, {.property = Property::Alpha, .end = value, .hides = true});
    return *this;
}

Tween& Tween::tint(Color color, double amount) {
    const Tint end(color, amount);
    to(Property::TintAmount, end.amount).to(Property::TintRed, end.red);
    return to(Property::TintGreen, end.green).to(Property::TintBlue, end.blue);
}

Tween& Tween::frame(std::string_view label) {
    for (const auto& state : states_) {
        const double end = dynamic_cast<Clip&>(*state->target).frameOf(label);
        engine().addTrack(*state, {.property = Property::Frame, .end = end});
    }
    return *this;
}

Tween& Tween::through(std::vector<Point> points, double curviness, bool orient) {
    position(points.at(points.size() - 1));
    for (const auto& state : states_) {
        state->through = points;
        state->curviness = curviness;
        if (orient)
            engine().addTrack(*state, {.property = Property::Rotation, .orients = true});
    }
    return *this;
}

Tween& Tween::follow(std::function<Point()> end) {
    for (const auto& state : states_)
        state->follow = end;
    return position({});
}

Tween& Tween::thrown(Property property, const Throw& how) {
    // A cubic ease-out sets off at three times its mean speed.
    const auto reach = [&](double seconds) { return how.velocity * seconds / 3; };
    for (const auto& state : states_) {
        const double start = state->target->get(property);
        double seconds = std::min(std::abs(how.velocity) / how.resistance, how.maxSeconds);
        const double free = start + reach(std::max(seconds, how.minSeconds));
        const double end = std::clamp(free, how.min, how.max);
        if (end != free && how.velocity != 0)
            seconds =
                std::min(seconds, std::max((end - start) / reach(1), 0.0) + how.overshootSeconds);
        seconds = std::max(seconds, how.minSeconds);
        state->duration = seconds * TICKS;
        engine().addTrack(*state, {.property = property, .end = end, .push = reach(seconds)});
    }
    return ease(Ease::CubicOut);
}

Tween& Tween::delay(double seconds) {
    for (const auto& state : states_)
        state->delay = seconds * TICKS;
    return *this;
}

Tween& Tween::ease(Ease curve) {
    for (const auto& state : states_)
        state->ease = curve;
    return *this;
}

Tween& Tween::onUpdate(Action action) {
    for (const auto& state : states_)
        state->onUpdate = action;
    return *this;
}

Tween& Tween::then(Action action) {
    for (const auto& state : states_)
        state->onComplete = action;
    return *this;
}

Tween& Tween::ownedBy(std::weak_ptr<const void> owner) {
    for (const auto& state : states_)
        state->owned = true, state->owner = owner;
    return *this;
}

void Tween::pause() {
    for (const auto& state : states_)
        state->paused = true;
}

void Tween::resume() {
    for (const auto& state : states_)
        state->paused = false;
}

bool Tween::paused() const {
    return active() && states_.front()->paused;
}

void Tween::kill() {
    for (const auto& state : states_)
        state->ended = true;
}

bool Tween::active() const {
    return std::ranges::any_of(states_, [](const auto& state) { return state->alive(); });
}

double Tween::time() const {
    if (states_.empty())
        return 0;
    const TweenState& state = *states_.front();
    return std::clamp(state.elapsed - state.delay, 0.0, state.duration) / TICKS;
}

void Tween::seek(double seconds) {
    for (const auto& state : std::vector(states_)) {
        state->elapsed = state->delay + std::max(seconds, 0.0) * TICKS;
        engine().update(*state);
    }
}

Tween tween(TweenTargets targets, double seconds) {
    return add(targets, seconds, false);
}

Tween tweenFrom(TweenTargets targets, double seconds) {
    return add(targets, seconds, true);
}

Tween tween(double seconds) {
    return engine().add({nullptr}, seconds, false);
}

Tween delayedCall(double seconds, Action action) {
    return tween(seconds).then(std::move(action));
}

void killTweensOf(const TweenTargets& targets) {
    for (const auto& target : targets.objects)
        engine().killOf(target.get());
}

void pauseAllTweens() {
    engine().setAllPaused(true);
}

void resumeAllTweens() {
    engine().setAllPaused(false);
}

void killAllTweens() {
    engine().killAll();
}

} // namespace rv
