#pragma once

#include "runtime/core/Random.h"
#include "runtime/core/Signal.h"

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace rv {

class Audio;
class Device;
class Http;
class Node;
class Stage;
class Timer;
class Tweens;

struct RuntimeOptions {
    std::uint64_t seed = 1;
    /// Where local stores live.
    std::string storeFolder;
    /// Every request fails at once.
    bool offline = false;
    /// Keeps the debug log off standard error.
    bool quiet = false;
    /// An uncaught error is thrown on after the application's handler has seen it.
    bool strict = false;
};

/// One run of an application on a device: the clock, the display and the services. There is one
/// at a time, which `stage()`, `tween()` and the other free functions reach.
class Runtime {
public:
    static constexpr int TICKS_PER_SECOND = 60;

    Runtime(Device& device, RuntimeOptions options);
    ~Runtime();
    static Runtime& current();
    static bool exists();

    /// One frame: network answers, timelines, tweens, timers, the sensor, then the stage's tick.
    void step();
    /// In how many frames `step` next has work: 1 while anything moves or listens every frame,
    /// more while only timers wait, and none while the application is still.
    std::optional<long> framesUntilDue() const;
    /// Lets frames with no work pass without stepping them: only the clock moves, exactly as
    /// stepping them would move it.
    void skip(long frames);
    /// How all input and each phase of a frame enter the application: errors go to `uncaught`,
    /// and what was taken off the display lives until `action` has returned.
    void enter(const Action& action);
    void keepUntilReturn(std::shared_ptr<Node> node);

    /// Sixtieths of a second since the start.
    long ticks() const { return ticks_; }

    Device& device;
    const RuntimeOptions options;
    Random random;

    Signal<std::exception> uncaught;
    Signal<std::string_view> logged;
    /// Once a frame, after the tweens; drives the timers.
    Signal<> clock;

    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Http> http;
    std::shared_ptr<Stage> stage;

private:
    friend class Timer;

    int ticksPerFrame() const;

    long ticks_ = 0;
    /// Those that wait for the clock; any other listener to it works every frame.
    std::set<const Timer*> timers_;
    int depth_ = 0;
    std::vector<std::shared_ptr<Node>> kept_;
};

/// The application's clock, in milliseconds. It moves from frame to frame, never within one.
double clockMs();

} // namespace rv
