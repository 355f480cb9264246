/*
 * Passes effects and music to the speaker under full data paths, and runs a music fade as a
 * listener on the runtime's clock.
 */
#include "runtime/audio/Audio.h"

#include "runtime/Runtime.h"
#include "runtime/data/Files.h"
#include "runtime/tween/Ease.h"

namespace rv {

Audio& audio() {
    return *Runtime::current().audio;
}

void Audio::playEffect(const std::string& file) {
    speaker_.playEffect(dataPath(file), false);
}

void Audio::startLoop(const std::string& file) {
    speaker_.playEffect(dataPath(file), true);
}

void Audio::stopLoop(const std::string& file) {
    speaker_.stopLoop(dataPath(file));
}

void Audio::playMusic(const std::string& file, double volume) {
    stopMusic();
    // Set before the music starts, so that it doesn't begin at the old volume.
    apply(volume);
    speaker_.playMusic(dataPath(file));
}

void Audio::stopMusic() {
    fade_.clear();
    speaker_.stopMusic();
}

void Audio::setMusicVolume(double volume) {
    if (fade_.listensTo(Runtime::current().clock)) {
        // A fade from 0.8 that has reached 0.5, given 0.6, stays at 0.5 for now and then goes on
        // as a fade from 0.6.
        fadingFrom_ = std::min(fadingFrom_, volume);
        volume = std::min(volume, volume_);
    }
    apply(volume);
}

void Audio::apply(double volume) {
    volume_ = volume;
    speaker_.setMusicVolume(volume);
}

void Audio::fadeOutMusic(double seconds, Action done) {
    fadingFrom_ = volume_;
    fade_.on(Runtime::current().clock, [=, this, start = clockMs()] {
        // The tiny addition avoids 0 / 0 for a fade of no length, which would never reach 1.
        const double t = (clockMs() - start + 1e-6) / (seconds * 1000);
        apply(fadingFrom_ * (1 - eased(Ease::QuadOut, t)));
        if (t >= 1) {
            fade_.clear();
            done();
        }
    });
}

} // namespace rv
