#pragma once

#include "runtime/device/Device.h"

#include <SDL_mixer.h>

#include <map>

namespace rv {

/// The system's sound output. Without one, everything is silent.
class SdlSpeaker : public Speaker {
public:
    ~SdlSpeaker() override;

    void playEffect(const std::string& file, bool looping) override;
    void stopLoop(const std::string& file) override;
    void stopEffects() override;
    void playMusic(const std::string& file) override;
    void stopMusic() override;
    void setMusicVolume(double volume) override;

private:
    /// Opens the output at the first sound, so that it doesn't delay the first frame.
    bool ready();

    std::optional<bool> open_;
    std::map<std::string, Mix_Chunk*> effects_;
    std::map<std::string, int> loops_;
    Mix_Music* music_ = nullptr;
};

} // namespace rv
