/*
 * Plays effects and music through SDL_mixer. Playing a sound or setting the volume first goes
 * through ready(), which opens the output once and remembers the outcome. Effects stay loaded
 * until the destructor, while loops_ maps each running loop to its channel.
 */
#include "runtime/device/SdlSpeaker.h"

#include "runtime/core/Text.h"

#include <SDL.h>

namespace rv {

SdlSpeaker::~SdlSpeaker() {
    // Holds both when the output was never tried and when it failed to open; neither leaves
    // anything to free.
    if (open_ != true)
        return;
    stopMusic();
    stopEffects();
    // The channels are halted by now, and chunks must go before the mixer closes.
    for (const auto& [file, chunk] : effects_)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

bool SdlSpeaker::ready() {
    if (!open_) {
        // 46 ms a buffer: half as many wake-ups as 23 ms, which a still screen spends on nothing
        // else, and still soon enough for a click to follow its tap.
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0;
        if (*open_)
            Mix_AllocateChannels(32);
        else
            debugLog(format("!!! No sound: {}", SDL_GetError()));
    }
    return *open_;
}

void SdlSpeaker::playEffect(const std::string& file, bool looping) {
    if (!ready() || loops_.contains(file))
        return;
    // A file that fails to load stays in the map as null, so it is tried and warned about once.
    const auto [at, isNew] = effects_.try_emplace(file);
    if (isNew && !(at->second = Mix_LoadWAV(file.c_str())))
        warn(format("Can't play {}: {}", file, Mix_GetError()));
    // With all 32 channels busy this is -1: the sound is dropped, and a loop isn't recorded, so it
    // can be asked for again.
    const int channel = at->second ? Mix_PlayChannel(-1, at->second, looping ? -1 : 0) : -1;
    if (looping && channel >= 0)
        loops_[file] = channel;
}

void SdlSpeaker::stopLoop(const std::string& file) {
    if (const auto loop = loops_.extract(file))
        Mix_FadeOutChannel(loop.mapped(), 40); // just long enough not to click
}

void SdlSpeaker::stopEffects() {
    loops_.clear();
    if (open_ == true)
        Mix_HaltChannel(-1);
}

void SdlSpeaker::playMusic(const std::string& file) {
    stopMusic();
    if (ready() && (!(music_ = Mix_LoadMUS(file.c_str())) || Mix_PlayMusic(music_, -1) != 0))
        warn(format("Can't play {}: {}", file, Mix_GetError()));
}

void SdlSpeaker::stopMusic() {
    if (music_)
        Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlSpeaker::setMusicVolume(double volume) {
    if (ready())
        Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

} // namespace rv
