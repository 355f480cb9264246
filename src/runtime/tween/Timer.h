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
    ~Timer() { stop(); }

    void once(double ms, Action action) { start(ms, std::move(action), false); }
    void every(double ms, Action action) { start(ms, std::move(action), true); }
    void stop();
    bool running() const;

private:
    friend class Runtime;

    void start(double ms, Action action, bool repeats);

    Listeners listener_;
    /// On the application's clock, in milliseconds.
    double due_ = 0;
};

} // namespace rv
