/*
 * Runs the application in an SDL window. run() sleeps until an input event or the next due frame,
 * passes events through handle() to the stage, steps the runtime, and has present() copy the areas
 * the renderer returns to the window. exit() only sets a flag, which the loop reads once per turn,
 * so a turn that has begun is finished. exposed_ links window events to drawing: once it is set,
 * the next present() shows the whole window. tilt() answers from an accelerometer or, failing
 * that, from the arrow keys.
 */
#include "runtime/device/SdlDevice.h"

#include "runtime/Runtime.h"
#include "runtime/core/Text.h"
#include "runtime/device/SdlSpeaker.h"
#include "runtime/display/Renderer.h"

#include <SDL.h>

#include <chrono>
#include <limits>

namespace rv {

namespace {

using Clock = std::chrono::steady_clock;
using SdlSurface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The surface borrows the image's pixels instead of copying them, so the image must outlive it.
// SDL wants a mutable pointer, but both callers use the surface only as a source.
SdlSurface viewOf(const Image& image, Uint32 pixelFormat) {
    return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()),
                                               image.size.width, image.size.height, 32,
                                               image.size.width * 4, pixelFormat),
            SDL_FreeSurface};
}

/// The largest 2:3 window, up to 640 × 960, that leaves room for a title bar.
Size fittingSize() {
    // These bounds stand if SDL can't tell, and give the full 640 × 960.
    SDL_Rect usable{0, 0, 640, 1040};
    SDL_GetDisplayUsableBounds(0, &usable);
    // With 1366 × 728 usable, the height allows 648 / 3 = 216 and the width 683, so the window is
    // 432 × 648. It never gets smaller than 320 × 480.
    const int third = std::clamp(std::min((usable.h - 80) / 3, usable.w / 2), 160, 320);
    return {2 * third, 3 * third};
}

int keyCode(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
        return KeyEvent::LEFT;
    case SDLK_UP:
        return KeyEvent::UP;
    case SDLK_RIGHT:
        return KeyEvent::RIGHT;
    case SDLK_DOWN:
        return KeyEvent::DOWN;
    case SDLK_KP_ENTER:
        return KeyEvent::ENTER;
    default:
        // Letters and digits by their capitals; no other key may pass for an arrow.
        return key <= ' ' || (key < 128 && std::isalnum(key)) ? std::toupper(key) : 0;
    }
}

/// Waits for an event until `deadline`, and says whether one came first.
bool waitUntil(SDL_Event& event, Clock::time_point deadline) {
    // The maximum stands for no deadline: only an event ends this wait.
    if (deadline == Clock::time_point::max())
        return SDL_WaitEvent(&event) == 1;
    // Rounded up, since 0.4 ms cut to 0 would keep the loop spinning until the frame is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (wait.count() <= 0)
        return SDL_PollEvent(&event) == 1;
    // SDL takes an int. If this cuts a wait short, run() finds no frame due and waits again.
    const auto ms = std::min<long long>(wait.count(), std::numeric_limits<int>::max());
    return SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 1;
}

} // namespace

Point tiltFromKeys(Point reading, Point held) {
    // Quickly up to a pace that suits a maze, then slowly on to a full tilt.
    static constexpr double STEADY = 0.13, FULL = 0.5, RISE = 0.02, CREEP = 0.003, FALL = 0.05;
    // From rest, a held key gives 0.02, 0.04 and so on to 0.14 in seven frames, then 0.003 more a
    // frame up to 0.5.
    const auto approach = [](double value, double direction) {
        // A released or reversed key first levels the tilt: 0.13 goes to 0.08, 0.03 and then
        // exactly 0, because the step is never larger than the value itself.
        if (direction == 0 || value * direction < 0)
            return value - std::clamp(value, -FALL, FALL);
        const double rise = std::abs(value) < STEADY ? RISE : CREEP;
        return std::clamp(value + direction * rise, -FULL, FULL);
    };
    // The sensor's x reads negative when the right edge is down.
    return {approach(reading.x, -held.x), approach(reading.y, held.y)};
}

SdlDevice::SdlDevice(const std::string& title, std::optional<Size> size)
    : speaker_(std::make_unique<SdlSpeaker>()) {
    // Otherwise SDL would also send each touch as a mouse event, and handle() would report it
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that gives the window its focus counts as a press too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(format("no display: {}", SDL_GetError()));
    // SDL falls back on drivers that show nothing.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Such a driver is accepted only when SDL_VIDEODRIVER is set.
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("no display");
    // The frame is already in memory: copying it is cheaper than starting a GPU driver.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    screen_ = {mode.w, mode.h};
    size_ = size ? *size : fittingSize();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size_.width, size_.height, 0);
    if (!window_)
        throw std::runtime_error(format("no window: {}", SDL_GetError()));
    // SDL can start with text input on; here it stays off until setTextInput() asks for it.
    SDL_StopTextInput();
}

SdlDevice::~SdlDevice() {
    // The speaker closes the mixer and frees its sounds, which must happen before SDL_Quit().
    speaker_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlDevice::setIcon(const Image& icon) {
    SDL_SetWindowIcon(window_, viewOf(icon, SDL_PIXELFORMAT_ARGB8888).get());
}

void SdlDevice::run(Runtime& runtime) {
    Renderer renderer(size_);
    const auto draw = [&] {
        // Cleared before rendering, so that a request made meanwhile isn't lost.
        runtime.stage->redrawNow = false;
        runtime.enter([&] { present(renderer.screen(), renderer.render(*runtime.stage)); });
    };
    const auto period = [&] {
        return std::chrono::nanoseconds(1'000'000'000 / runtime.stage->frameRate);
    };
    // In frames after `last`; a picture that is still settling needs the next one.
    const auto due = [&] { return renderer.upToDate() ? runtime.framesUntilDue() : 1; };
    draw();
    for (Clock::time_point last = Clock::now(); !exiting_;) {
        const std::optional<long> wanted = due();
        SDL_Event event;
        // At 60 frames a second with 10 wanted, an event after 55 ms finds 3 whole frames passed,
        // and `last` moves on by 50 ms. The cap of one less than wanted leaves the due frame
        // itself to step().
        if (waitUntil(event, wanted ? last + *wanted * period() : Clock::time_point::max())) {
            // The frames that passed in the wait had no work: they only move the clock.
            const long passed = std::min((Clock::now() - last) / period(),
                                         wanted ? *wanted - 1 : std::numeric_limits<long>::max());
            runtime.skip(passed);
            last += passed * period();
            // The queue is emptied before drawing, so a burst of events costs one picture at most.
            do
                runtime.enter([&] { handle(event); });
            while (SDL_PollEvent(&event));
            if (runtime.stage->redrawNow || exposed_)
                draw();
        }
        // Asked again, because the events may have changed when the next frame is due.
        const std::optional<long> frames = due();
        if (!frames || Clock::now() < last + *frames * period())
            continue;
        runtime.skip(*frames - 1);
        // Time lost in a stall is dropped rather than made up.
        last = std::max(last + *frames * period(), Clock::now() - period() / 2);
        runtime.step();
        draw();
    }
}

void SdlDevice::present(const Image& screen, std::vector<Rect> areas) {
    if (std::exchange(exposed_, false))
        areas = {Rect::of(0, 0, size_.width, size_.height)};
    // Fetched for each picture, since SDL invalidates the surface when the window changes size.
    SDL_Surface* window = areas.empty() ? nullptr : SDL_GetWindowSurface(window_);
    if (!window)
        return;
    // Read as a format without alpha, so that the blit copies and doesn't blend.
    const SdlSurface frame = viewOf(screen, SDL_PIXELFORMAT_RGB888);
    std::vector<SDL_Rect> shown;
    for (const Rect& area : areas) {
        SDL_Rect from{static_cast<int>(area.left), static_cast<int>(area.top),
                      static_cast<int>(area.width()), static_cast<int>(area.height())};
        // SDL writes the part it really copied, clipped to the window, into the new entry.
        SDL_BlitSurface(frame.get(), &from, window, &shown.emplace_back(from));
    }
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

void SdlDevice::handle(const SDL_Event& e) {
    const auto at = [](int x, int y) {
        return Point{static_cast<double>(x), static_cast<double>(y)};
    };
    // SDL gives touches as fractions of the window: 0.5 across 640 pixels is 320.
    const auto finger = [&] {
        return Point{e.tfinger.x * size_.width, e.tfinger.y * size_.height};
    };
    // The 64-bit id is cut to 24 bits to fit an int, and 1 is added so that no finger gets 0.
    const auto fingerId = [&] { return 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFFFF); };
    switch (e.type) {
    case SDL_QUIT:
        return exit();
    case SDL_WINDOWEVENT:
        return handleWindow(e.window.event);
    // The mouse is a finger that touches the screen only while its left button is held: a
    // mouse that merely hovers presses, moves and lets go of nothing.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            stage().pointerDown(at(e.button.x, e.button.y));
        }
        return;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = false;
            stage().pointerUp(at(e.button.x, e.button.y));
        }
        return;
    case SDL_MOUSEMOTION:
        if (mouseDown_ && (e.motion.state & SDL_BUTTON_LMASK))
            stage().pointerMove(at(e.motion.x, e.motion.y));
        return;
    case SDL_FINGERDOWN:
        return stage().pointerDown(finger(), fingerId());
    case SDL_FINGERMOTION:
        return stage().pointerMove(finger(), fingerId());
    case SDL_FINGERUP:
        return stage().pointerUp(finger(), fingerId());
    case SDL_TEXTINPUT:
        return stage().typeText(e.text.text);
    case SDL_KEYDOWN:
        // A held key keeps reporting presses, but a held Escape goes back only once.
        if (e.key.keysym.sym != SDLK_ESCAPE)
            stage().keyPress(keyCode(e.key.keysym.sym));
        else if (!e.key.repeat)
            stage().backPressed.emit();
        return;
    case SDL_KEYUP:
        if (e.key.keysym.sym != SDLK_ESCAPE)
            stage().keyRelease(keyCode(e.key.keysym.sym));
        return;
    }
}

// The exchanges let only a real change through: active_ starts true, so gaining focus at the start
// emits nothing.
void SdlDevice::handleWindow(int change) {
    if (change == SDL_WINDOWEVENT_EXPOSED || change == SDL_WINDOWEVENT_SIZE_CHANGED)
        exposed_ = true;
    else if (change == SDL_WINDOWEVENT_FOCUS_LOST && std::exchange(active_, false))
        stage().deactivated.emit();
    else if (change == SDL_WINDOWEVENT_FOCUS_GAINED && !std::exchange(active_, true))
        stage().activated.emit();
}

std::string SdlDevice::osName() const {
    return SDL_GetPlatform();
}

std::string SdlDevice::language() const {
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(),
                                                                   SDL_free);
    // Only the first locale counts. The list ends with an entry that has no language, so an empty
    // list gives "en" as well.
    return locales && locales->language ? locales->language : "en";
}

long long SdlDevice::epochMs() const {
    return std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

std::optional<Point> SdlDevice::readSensor(bool wanted) {
    if (!wanted && sensor_)
        SDL_SensorClose(static_cast<SDL_Sensor*>(std::exchange(sensor_, nullptr)));
    // The search runs only when `wanted` turns true. A device without an accelerometer is
    // therefore not searched again on each call, but is after tilt has been off for a while.
    if (std::exchange(sensorSought_, wanted) != wanted && wanted &&
        SDL_InitSubSystem(SDL_INIT_SENSOR) == 0)
        for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL)
                sensor_ = SDL_SensorOpen(i);
    float data[2];
    if (!sensor_ || SDL_SensorGetData(static_cast<SDL_Sensor*>(sensor_), data, 2) != 0)
        return std::nullopt;
    // From m/s² to multiples of gravity: 4.9 becomes about 0.5.
    return Point{data[0], data[1]} / SDL_STANDARD_GRAVITY;
}

std::optional<Point> SdlDevice::tilt(bool wanted) {
    // Resetting the key tilt makes the arrow keys start from level when they next take over.
    if (const auto reading = readSensor(wanted); reading || !wanted) {
        keyTilt_ = {};
        return reading;
    }
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // Opposite keys held together cancel out to 0.
    const auto axis = [&](int less, int more) {
        return static_cast<double>(keys[more] - keys[less]);
    };
    return keyTilt_ = tiltFromKeys(keyTilt_, {axis(SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT),
                                              axis(SDL_SCANCODE_UP, SDL_SCANCODE_DOWN)});
}

void SdlDevice::setTextInput(bool on) {
    on ? SDL_StartTextInput() : SDL_StopTextInput();
}

void SdlDevice::keepAwake() {
    SDL_DisableScreenSaver();
}

// A failure is thrown, with the address and SDL's reason in its message.
void SdlDevice::launch(const std::string& url) {
    // SDL hands the address to the system's opener as one argument, without a shell.
    if (SDL_OpenURL(url.c_str()) != 0)
        throw std::runtime_error(format("can't open {}: {}", url, SDL_GetError()));
}

} // namespace rv
