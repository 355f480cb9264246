/*
 * Plays effects, loops and one piece of music at a time, by name. Asking for the piece already
 * playing changes nothing; asking for another fades the current one out and starts the new one at
 * the end of the fade. The piece waiting its turn is in suivante, empty when silence is to follow.
 */
#include "utils/SoundManager.h"

#include "runtime/audio/Audio.h"
#include "runtime/core/Text.h"

#include <utility>

namespace rv {

namespace {

constexpr double FONDU = 0.5;

std::string fichierSon(const std::string& name) {
    return format("assets/sons/{}.wav", name);
}

} // namespace

void SoundManager::initSounds() {
    CUR_MUSIC.clear();
    suivante.clear();
    musicPlaying = false;
}

void SoundManager::startSound(const std::string& name) {
    if (SoundVolume > 0)
        audio().playEffect(fichierSon(name));
}

void SoundManager::startSoundLoop(const std::string& name) {
    if (SoundVolume > 0)
        audio().startLoop(fichierSon(name));
}

void SoundManager::stopSoundLoop(const std::string& name) {
    if (SoundVolume > 0)
        audio().stopLoop(fichierSon(name));
}

void SoundManager::startMusic(const std::string& piece) {
    if (!musicPlaying) {
        CUR_MUSIC = piece;
        musicPlaying = true;
        audio().playMusic(format("assets/musique/{}.ogg", piece), MusicVolume);
    } else if (piece != CUR_MUSIC) {
        fonduVers(piece);
    }
}

void SoundManager::stopMusic() {
    if (musicPlaying)
        fonduVers("");
}

void SoundManager::fonduVers(const std::string& piece) {
    suivante = piece;
    // The callback reads suivante only when the fade ends, so a later request made meanwhile
    // replaces the earlier one.
    audio().fadeOutMusic(FONDU, [] {
        // Must come before startMusic, which would otherwise see music still playing and begin
        // another fade.
        coupe();
        if (!suivante.empty())
            startMusic(std::exchange(suivante, ""));
    });
}

void SoundManager::coupe() {
    audio().stopMusic();
    musicPlaying = false;
}

void SoundManager::setMusicVolume() {
    audio().setMusicVolume(MusicVolume);
}

// CUR_MUSIC outlives the cut, so that returnApp knows what to start again.
void SoundManager::exitApp() {
    coupe();
    audio().stopEffects();
    // Cut off in a fade: the piece to come back to is the one of the new screen.
    if (!suivante.empty())
        CUR_MUSIC = std::exchange(suivante, "");
}

void SoundManager::returnApp() {
    if (!CUR_MUSIC.empty())
        startMusic(CUR_MUSIC);
}

} // namespace rv
