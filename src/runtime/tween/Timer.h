#pragma once

#include "runtime/core/Signal.h"

namespace rv {

/// Calls back on the application's clock, at most once a frame. Pausing or killing all tweens
/// doesn't touch it; it stops when it is dropped.
class Timer {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void once(double ms, Action action) { start(ms, std::move(action), false); }
    void every(double ms, Action action) { start(ms, std::move(action), true); }
    void stop() { listener_.clear(); }
    bool running() const;

private:
    void start(double ms, Action action, bool repeats);

    Listeners listener_;
};

} // namespace rv
