#include "runtime/tween/Tweens.h"

#include "runtime/Runtime.h"
#include "runtime/display/Node.h"

namespace rv {

namespace {
/// Absorbs the rounding of seconds into ticks.
constexpr double SLACK = 1e-6;
} // namespace

double TweenState::read(const Track& track) const {
    return track.number ? *track.number : target->get(track.property);
}

void TweenState::write(const Track& track, double value) const {
    if (track.number)
        *track.number = value;
    else
        target->set(track.property, value);
    if (track.hides)
        dynamic_cast<Node&>(*target).visible = value > 0;
}

void TweenState::render() {
    const double time = elapsed - delay;
    const double t = time >= duration - SLACK ? 1 : std::max(time, 0.0) / duration;
    const double progress = eased(ease, t);
    const Point goal = follow ? follow() : route ? route->at(progress) : Point{};
    // A copy: a frame that the tween reaches may call code that takes a track away.
    for (Track track : std::vector(tracks)) {
        const bool place =
            !track.number && (track.property == Property::X || track.property == Property::Y);
        if (place && (follow || route))
            track.end = track.property == Property::X ? goal.x : goal.y;

        if (track.orients)
            write(track, route->heading(progress));
        else if (t == 1 || (place && route))
            write(track, track.end);
        else if (track.push)
            write(track, track.start + *track.push * progress +
                             (track.end - track.start - *track.push) * progress * progress);
        else
            write(track, track.start + (track.end - track.start) * progress);
    }
}

Tween Tweens::add(const std::vector<std::shared_ptr<Animated>>& targets, double seconds,
                  bool from) {
    Tween handle;
    for (const auto& target : targets) {
        auto state = std::make_shared<TweenState>();
        state->target = target;
        state->duration = seconds * Runtime::TICKS_PER_SECOND;
        state->madeAt = Runtime::current().ticks();
        state->from = state->started = from;
        states_.push_back(state);
        handle.states_.push_back(std::move(state));
    }
    return handle;
}

void Tweens::addTrack(TweenState& state, TweenState::Track track) {
    if (state.from) {
        const double present = state.read(track);
        track.start = track.relative ? present + track.end : track.end;
        track.end = present;
        takeOver(state, track);
        state.write(track, track.start);
    }
    state.tracks.push_back(track);
}

void Tweens::takeOver(const TweenState& taker, const TweenState::Track& track) {
    const auto same = [&](const TweenState::Track& other) {
        return other.number == track.number && (track.number || other.property == track.property);
    };
    for (const auto& other : states_)
        if (other.get() != &taker && other->started && !other->ended &&
            (track.number || other->target == taker.target) && std::erase_if(other->tracks, same))
            other->ended = other->tracks.empty();
}

void Tweens::start(TweenState& state) {
    state.started = true;
    for (TweenState::Track& track : state.tracks) {
        takeOver(state, track);
        track.start = state.read(track);
        if (track.relative)
            track.end += track.start;
    }
    if (!state.through.empty()) {
        state.through.insert(state.through.begin(),
                             {state.target->get(Property::X), state.target->get(Property::Y)});
        state.route.emplace(Path::through(state.through, state.curviness));
    }
}

void Tweens::update(TweenState& state) {
    if (!state.alive() || state.elapsed < state.delay - SLACK)
        return;
    if (!state.started)
        start(state);
    state.render();
    if (state.onUpdate && state.alive())
        state.onUpdate();
    if (state.alive() && state.elapsed >= state.delay + state.duration - SLACK) {
        state.ended = true;
        if (const Action action = std::exchange(state.onComplete, nullptr))
            action();
    }
}

void Tweens::advance(int ticks) {
    const long now = Runtime::current().ticks();
    const auto running = [&](const TweenState& state) {
        return state.alive() && !state.paused && !state.pausedWithAll && state.madeAt < now;
    };
    const auto states = states_;
    // Take-overs come first, so that a replaced tween neither moves nor completes once more.
    for (const auto& state : states)
        if (running(*state) && !state->started && state->delay == 0)
            start(*state);
    for (const auto& state : states)
        if (running(*state)) {
            state->elapsed += ticks;
            update(*state);
        }
    std::erase_if(states_, [](const auto& state) { return !state->alive(); });
    // A handle that is kept must not keep the object, or what the callbacks captured.
    for (const auto& state : states)
        if (!state->alive())
            *state = {.duration = state->duration,
                      .delay = state->delay,
                      .elapsed = state->elapsed,
                      .ended = true};
}

void Tweens::setAllPaused(bool paused) {
    for (const auto& state : states_)
        state->pausedWithAll = paused;
}

void Tweens::killAll() {
    for (const auto& state : states_)
        state->ended = true;
}

void Tweens::killOf(const Animated* target) {
    for (const auto& state : states_)
        if (target && state->target.get() == target)
            state->ended = true;
}

Tweens::~Tweens() {
    // An object may hold a handle on its own tween.
    for (const auto& state : states_)
        *state = {.ended = true};
}

std::size_t Tweens::activeCount() const {
    return std::ranges::count_if(states_, [](const auto& state) { return state->alive(); });
}

bool Tweens::moving() const {
    return std::ranges::any_of(states_, [](const auto& state) {
        return state->alive() && !state->paused && !state->pausedWithAll;
    });
}

} // namespace rv
