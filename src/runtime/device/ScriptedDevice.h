#pragma once

#include "runtime/core/Signal.h"
#include "runtime/device/Device.h"
#include "runtime/device/RatingDialog.h"

#include <set>

namespace rv {

/// A speaker that only remembers what it was told. Sounds are known by their file's stem.
class ScriptedSpeaker : public Speaker {
public:
    void playEffect(const std::string& file, bool looping) override;
    void stopLoop(const std::string& file) override;
    void stopEffects() override { loops.clear(); }
    void playMusic(const std::string& file) override;
    void stopMusic() override { music.clear(); }
    void setMusicVolume(double to) override { volume = to; }

    Signal<std::string> effectPlayed, musicStarted;
    std::set<std::string> loops;
    std::string music;
    double volume = 1;
};

/// The runtime's rating dialog, on a device that may lack one.
class ScriptedRating : public RatingDialog {
public:
    bool supported() const override { return available; }

    bool available = true;
};

/// A push service that only notes what it was asked; its events are sent by hand.
class ScriptedPush : public PushService {
public:
    void initExtensions() override { note("initExtensions"); }
    bool supported() const override { return available; }
    bool supportsOneSignal() const override { return oneSignal; }
    void setUp(const std::string& appId, bool showWhileActive) override;
    void requestAuthorisation() override { note("requestAuthorisation"); }
    void registerDevice() override { note("registerDevice"); }

    bool available = false, oneSignal = true;
    /// The call that throws.
    std::string failing;
    std::vector<std::string> calls;

private:
    void note(const std::string& call);
};

/// A device without a window, whose answers are plain fields.
class ScriptedDevice : public Device {
public:
    std::string os = "Linux", lang = "en";
    Size size{640, 960};
    std::optional<Point> reading;
    bool refusesUrls = false;

    Signal<std::string> opened;
    ScriptedSpeaker sound;
    ScriptedRating ratingDialog;
    ScriptedPush pushService;
    bool exited = false, typing = false, awake = false;

    std::string osName() const override { return os; }
    std::string language() const override { return lang; }
    Size screenResolution() const override { return size; }
    Size displaySize() const override { return size; }
    long long epochMs() const override;
    std::optional<Point> tilt(bool wanted) override { return wanted ? reading : std::nullopt; }
    void setTextInput(bool on) override { typing = on; }
    void keepAwake() override { awake = true; }
    void exit() override { exited = true; }
    Speaker& speaker() override { return sound; }
    RatingService& rating() override { return ratingDialog; }
    PushService& push() override { return pushService; }

protected:
    void launch(const std::string& url) override;
};

} // namespace rv
