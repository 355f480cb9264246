/*
 * Runs the application's time and guards each entry into its code. `step` moves the clock and runs
 * the phases of one frame, `framesUntilDue` tells a caller how long nothing will happen, and
 * `skip` passes that time cheaply. The single `instance` lets free functions find the runtime.
 */
#include "runtime/Runtime.h"

#include "runtime/audio/Audio.h"
#include "runtime/core/Text.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Http.h"
#include "runtime/tween/Timer.h"
#include "runtime/tween/Tweens.h"

#include <cmath>
#include <stdexcept>

namespace rv {

namespace {
Runtime* instance = nullptr;
}

Runtime::Runtime(Device& onDevice, RuntimeOptions chosen)
    : device(onDevice), options(std::move(chosen)), random(options.seed) {
    if (instance)
        throw std::logic_error("a runtime is already running");
    // Set before the services are built, so that their constructors can already reach `current()`.
    instance = this;
    tweens = std::make_unique<Tweens>();
    audio = std::make_unique<Audio>(device.speaker());
    http = std::make_unique<Http>(options.offline);
    stage = std::make_shared<Stage>(device.displaySize());
}

Runtime::~Runtime() {
    tweens->killAll();
    stage->removeChildren();
    // Cleared last, because ending tweens and removing nodes may still run code that asks for the
    // runtime.
    instance = nullptr;
}

Runtime& Runtime::current() {
    if (!instance)
        throw std::logic_error("no runtime is running");
    return *instance;
}

bool Runtime::exists() {
    return instance;
}

int Runtime::ticksPerFrame() const {
    // At 30 frames a second a frame lasts 2 ticks, at 60 it lasts 1.
    return TICKS_PER_SECOND / stage->frameRate;
}

void Runtime::step() {
    const int elapsed = ticksPerFrame();
    // Time moves first, so all phases see the same instant. Each has its own `enter`, so an error
    // in one doesn't cost the next its turn unless `strict` is set.
    ticks_ += elapsed;
    enter([&] { http->poll(); });
    enter([&] { stage->advanceTimelines(); });
    enter([&] { tweens->advance(elapsed); });
    enter([&] { clock.emit(); });
    enter([&] {
        if (const auto reading = device.tilt(stage->tilted.listenerCount() > 0))
            stage->tilted.emit(*reading);
    });
    enter([&] { stage->ticked.emit(); });
}

std::optional<long> Runtime::framesUntilDue() const {
    if (stage->ticked.listenerCount() > 0 || stage->tilted.listenerCount() > 0 ||
        clock.listenerCount() > timers_.size() || http->pending() > 0 || tweens->moving() ||
        stage->animates())
        return 1;
    std::optional<long> due;
    for (const Timer* timer : timers_) {
        // Rounded down, so that the frame is early at worst: stepping a frame that turns out to
        // have nothing to do changes nothing, but a late one would change the run.
        const auto tick = static_cast<long>(std::floor(timer->due_ * TICKS_PER_SECOND / 1000));
        // Rounded up to whole frames: at tick 10, with 2 ticks a frame, a timer due at tick 15
        // gives (15 - 10 + 1) / 2 = 3 frames.
        const long frames = std::max(1L, (tick - ticks_ + ticksPerFrame() - 1) / ticksPerFrame());
        due = std::min(due.value_or(frames), frames);
    }
    return due;
}

void Runtime::skip(long frames) {
    if (frames <= 0)
        return;
    // The due frame itself must be stepped: if 3 is due, at most 2 can be skipped.
    if (const auto due = framesUntilDue(); due && frames >= *due)
        throw std::logic_error("a frame with work can't be skipped");
    ticks_ += frames * ticksPerFrame();
}

void Runtime::enter(const Action& action) {
    struct Depth {
        Runtime& runtime;
        ~Depth() {
            // Only the outermost call lets the nodes go, also when the error is thrown on.
            if (--runtime.depth_ == 0)
                std::exchange(runtime.kept_, {});
        }
    } depth{*this};
    ++depth_;
    try {
        action();
    } catch (const std::exception& error) {
        if (uncaught.listenerCount() == 0 && !options.strict)
            warn(error.what());
        uncaught.emit(error);
        if (options.strict)
            throw;
    }
}

void Runtime::keepUntilReturn(std::shared_ptr<Node> node) {
    if (depth_ > 0)
        kept_.push_back(std::move(node));
}

double clockMs() {
    return static_cast<double>(Runtime::current().ticks()) * 1000 / Runtime::TICKS_PER_SECOND;
}

Device& device() {
    return Runtime::current().device;
}

} // namespace rv
