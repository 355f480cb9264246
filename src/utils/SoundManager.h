#pragma once

#include <string>

namespace rv {

/// The effects and the music of the shell and of the games, known by their names.
class SoundManager {
public:
    static void initSounds();

    static void startSound(const std::string& name);
    static void startSoundLoop(const std::string& name);
    static void stopSoundLoop(const std::string& name);

    /// Another piece that is playing fades out first; the same piece just goes on.
    static void startMusic(const std::string& piece);
    static void stopMusic();
    static void setMusicVolume();

    static void exitApp();
    static void returnApp();

    /// The player's settings: 1 or 0.
    static inline double SoundVolume = 1, MusicVolume = 1;
    /// The piece that is playing, or the last that was.
    static inline std::string CUR_MUSIC;

private:
    static void fonduVers(const std::string& piece);
    static void coupe();

    static inline bool musicPlaying = false;
    /// The piece that waits for the end of a fade, if any.
    static inline std::string suivante;
};

} // namespace rv
