#pragma once

#include "runtime/core/Geometry.h"
#include "runtime/device/Services.h"

#include <optional>
#include <string>

namespace rv {

/// What plays sound files. A file that can't be played is silent.
class Speaker {
public:
    virtual ~Speaker() = default;
    /// Effects overlap freely. A looping one plays until it is stopped.
    virtual void playEffect(const std::string& file, bool looping) = 0;
    virtual void stopLoop(const std::string& file) = 0;
    virtual void stopEffects() = 0;
    /// One piece at a time, from its start, looping without a gap.
    virtual void playMusic(const std::string& file) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(double volume) = 0;
};

/// All that differs from one device to another.
class Device {
public:
    virtual ~Device() = default;

    virtual std::string osName() const = 0;
    /// A two-letter code such as "fr".
    virtual std::string language() const = 0;
    virtual Size screenResolution() const = 0;
    /// The area that the application draws in.
    virtual Size displaySize() const = 0;
    /// One line that describes the device.
    std::string capabilities() const;
    /// Milliseconds since the Unix epoch.
    virtual long long epochMs() const = 0;

    /// The accelerometer's reading in g, asked every frame; `wanted` opens and closes the sensor.
    virtual std::optional<Point> tilt(bool wanted) = 0;
    virtual void setTextInput(bool on) = 0;
    virtual void keepAwake() = 0;
    /// Opens an address outside the application; throws when it is refused.
    void openUrl(const std::string& url);
    /// Ends the application once the present frame is over.
    virtual void exit() = 0;
    virtual Speaker& speaker() = 0;
    virtual RatingService& rating() = 0;
    virtual PushService& push() = 0;

protected:
    virtual void launch(const std::string& url) = 0;
};

Device& device();

/// Reads "640x960" as a portrait size; throws on anything else.
Size parseSize(const std::string& text);

/// The application's version number, such as "1.0.0".
std::string applicationVersion();

} // namespace rv
