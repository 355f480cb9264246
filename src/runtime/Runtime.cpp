#include "runtime/Runtime.h"

#include "runtime/audio/Audio.h"
#include "runtime/core/Text.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Http.h"
#include "runtime/tween/Tweens.h"

#include <stdexcept>

namespace rv {

namespace {
Runtime* instance = nullptr;
}

Runtime::Runtime(Device& onDevice, RuntimeOptions chosen)
    : device(onDevice), options(std::move(chosen)), random(options.seed) {
    if (instance)
        throw std::logic_error("a runtime is already running");
    instance = this;
    tweens = std::make_unique<Tweens>();
    audio = std::make_unique<Audio>(device.speaker());
    http = std::make_unique<Http>(options.offline);
    stage = std::make_shared<Stage>(device.displaySize());
}

Runtime::~Runtime() {
    tweens->killAll();
    stage->removeChildren();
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

void Runtime::step() {
    const int elapsed = TICKS_PER_SECOND / stage->frameRate;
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

void Runtime::enter(const Action& action) {
    struct Depth {
        Runtime& runtime;
        ~Depth() {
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
