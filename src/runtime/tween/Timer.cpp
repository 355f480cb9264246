#include "runtime/tween/Timer.h"

#include "runtime/Runtime.h"

namespace rv {

void Timer::start(double ms, Action action, bool repeats) {
    stop();
    due_ = clockMs() + ms;
    Runtime::current().timers_.insert(this);
    listener_.on(Runtime::current().clock, [=, this] {
        if (clockMs() < due_ - 1e-6)
            return;
        // It keeps its rhythm, but never makes up for the calls that slow frames cost it.
        due_ = std::max(due_ + ms, clockMs());
        if (!repeats)
            stop();
        action();
    });
}

void Timer::stop() {
    listener_.clear();
    // A timer may outlive the runtime that it ran on.
    if (Runtime::exists())
        Runtime::current().timers_.erase(this);
}

bool Timer::running() const {
    return listener_.listensTo(Runtime::current().clock);
}

} // namespace rv
