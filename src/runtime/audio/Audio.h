#pragma once

#include "runtime/core/Signal.h"
#include "runtime/device/Device.h"

namespace rv {

/// Effects and music, by file names relative to the program.
class Audio {
public:
    explicit Audio(Speaker& speaker) : speaker_(speaker) {}

    void playEffect(const std::string& file);
    /// Starting a loop that already plays changes nothing.
    void startLoop(const std::string& file);
    void stopLoop(const std::string& file);
    void stopEffects() { speaker_.stopEffects(); }

    // Starting or stopping the music cancels a fade, with its action.
    void playMusic(const std::string& file, double volume);
    void stopMusic();
    /// During a fade this can only lower the volume that it falls from.
    void setMusicVolume(double volume);
    /// From the present volume to 0, then `done`. It runs apart from the tweens, so that pausing
    /// or killing them can't strand it. A new fade replaces the one under way.
    void fadeOutMusic(double seconds, Action done);

private:
    void apply(double volume);

    Speaker& speaker_;
    double volume_ = 1, fadingFrom_ = 0;
    Listeners fade_;
};

Audio& audio();

} // namespace rv
