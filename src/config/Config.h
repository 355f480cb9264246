#pragma once

#include "runtime/core/Signal.h"

namespace rv {

class Main;

/// The device's metrics, the build switches and the application's lifecycle.
class Config {
public:
    static constexpr int ORIGINW = 320, ORIGINH = 480;
    enum Platform { DESKTOP, ANDROID, IOS };
    enum Language { FRENCH = 1, ENGLISH, SPANISH };

    // Build switches, all off in a release.
    /// The home menu shows the metrics instead of its greeting.
    static constexpr bool DEBUG = false;
    static constexpr bool SPEED_SPLASH = false;
    /// Every game is unlocked.
    static constexpr bool CHEAT = false;
    /// The device never registers with the high-score service.
    static constexpr bool userBlockAdd = false;

    static void init(Main& main);
    static void release() { ecoute.clear(); }

    /// In screen pixels, always portrait.
    static inline int SW = ORIGINW, SH = ORIGINH;
    static inline double ZOOM = 1, STEPX = 32, STEPY = 48;
    static inline int OS = DESKTOP;
    static inline int LANGUE = ENGLISH;
    /// The number of games, which is what releases are compared by.
    static inline int VERSION = 0;
    static inline bool INSULTES = false;
    /// A release with more games exists, and the player hasn't been told yet.
    static inline bool OLDVERSION = false;

private:
    static void mesure();
    static void ecouteAppli(Main& main);

    static inline Listeners ecoute;
};

} // namespace rv
