#pragma once

#include "runtime/device/Device.h"
#include "runtime/device/RatingDialog.h"
#include "runtime/display/Image.h"

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace rv {

class Runtime;

/// The desktop: a window, the mouse as a finger while its button is held, Escape as the back key
/// and, without a real accelerometer, the arrow keys as the tilt.
class SdlDevice : public Device {
public:
    /// Without a size, a portrait window that fits the screen. Throws when there is no display.
    SdlDevice(const std::string& title, std::optional<Size> size);
    ~SdlDevice() override;

    void setIcon(const Image& icon);
    /// The frame loop, until the window is closed or the application exits.
    void run(Runtime& runtime);

    std::string osName() const override;
    std::string language() const override;
    Size screenResolution() const override { return screen_; }
    Size displaySize() const override { return size_; }
    long long epochMs() const override;
    std::optional<Point> tilt(bool wanted) override;
    void setTextInput(bool on) override;
    void keepAwake() override;
    void exit() override { exiting_ = true; }
    Speaker& speaker() override { return *speaker_; }
    RatingService& rating() override { return rating_; }
    PushService& push() override { return noPush_; }

protected:
    void launch(const std::string& url) override;

private:
    void handle(const SDL_Event& event);
    void handleWindow(int change);
    void present(const Image& screen, std::vector<Rect> areas);
    std::optional<Point> readSensor(bool wanted);

    SDL_Window* window_ = nullptr;
    void* sensor_ = nullptr;
    std::unique_ptr<Speaker> speaker_;
    RatingDialog rating_;
    PushService noPush_;
    Size screen_, size_;
    Point keyTilt_;
    bool sensorSought_ = false, exiting_ = false, active_ = true, exposed_ = true;
    /// A press of the left button that the application has seen and whose release it hasn't.
    bool mouseDown_ = false;
};

/// One frame of the arrow keys standing in for the sensor: `held` is -1, 0 or 1 on each axis of
/// the screen. A short press is a small tilt, so that a ball can be steered finely.
Point tiltFromKeys(Point reading, Point held);

} // namespace rv
