#include "runtime/tween/Timer.h"

#include "runtime/Runtime.h"

namespace rv {

void Timer::start(double ms, Action action, bool repeats) {
    stop();
    const auto due = std::make_shared<double>(clockMs() + ms);
    listener_.on(Runtime::current().clock, [=, this] {
        if (clockMs() < *due - 1e-6)
            return;
        // It keeps its rhythm, but never makes up for the calls that slow frames cost it.
        *due = std::max(*due + ms, clockMs());
        if (!repeats)
            stop();
        action();
    });
}

bool Timer::running() const {
    return listener_.listensTo(Runtime::current().clock);
}

} // namespace rv
