#pragma once

#include "runtime/display/Path.h"
#include "runtime/tween/Tween.h"

namespace rv {

/// One tween of one object. Internal to the runtime.
struct TweenState {
    struct Track {
        Property property;
        double* number = nullptr; // instead of a property
        double start = 0, end = 0;
        bool relative = false, hides = false, orients = false;
        /// For a throw: the part of the motion that comes from its start velocity.
        std::optional<double> push;
    };

    double read(const Track& track) const;
    void write(const Track& track, double value) const;
    void render();
    bool alive() const { return !ended && !(owned && owner.expired()); }

    std::shared_ptr<Animated> target;
    std::vector<Track> tracks;
    // Times are in ticks, which add up exactly.
    double duration = 0, delay = 0, elapsed = 0;
    long madeAt = 0;
    Ease ease = Ease::QuadOut;
    bool from = false, started = false, ended = false, paused = false, pausedWithAll = false;

    std::vector<Point> through;
    double curviness = 1;
    std::optional<Route> route;
    std::function<Point()> follow;

    Action onUpdate, onComplete;
    bool owned = false;
    std::weak_ptr<const void> owner;
};

/// The engine behind `Tween`: one for the application.
class Tweens {
public:
    ~Tweens();
    Tween add(const std::vector<std::shared_ptr<Animated>>& targets, double seconds, bool from);
    void advance(int ticks);
    void addTrack(TweenState& state, TweenState::Track track);
    /// Shows the tween at its elapsed time, starting or completing it as that requires.
    void update(TweenState& state);
    void setAllPaused(bool paused);
    void killAll();
    void killOf(const Animated* target);
    std::size_t activeCount() const;
    /// Whether any tween or delayed call runs on, unpaused.
    bool moving() const;

private:
    void start(TweenState& state);
    void takeOver(const TweenState& taker, const TweenState::Track& track);

    std::vector<std::shared_ptr<TweenState>> states_;
};

} // namespace rv
