/*
 * Measures the device, picks platform and language, and ties the application's lifecycle to `Main`
 * and the sound. `init` finds the platform before anything else, because both `mesure` and
 * `ecouteAppli` depend on it. The language set here is only a first choice, which `Database` may
 * replace with a saved one.
 */
#include "config/Config.h"

#include "Main.h"
#include "runtime/device/Device.h"
#include "utils/SoundManager.h"

namespace rv {

namespace {

int platformOf(const std::string& osName) {
    const auto contains = [&](const char* word) { return osName.find(word) != osName.npos; };
    if (contains("iPad") || contains("iPhone") || contains("iPod"))
        return Config::IOS;
    // Any system name not recognised counts as Android.
    return contains("Windows") ? Config::DESKTOP : Config::ANDROID;
}

int languageOf(const std::string& code) {
    return code == "fr" ? Config::FRENCH : code == "es" ? Config::SPANISH : Config::ENGLISH;
}

} // namespace

void Config::init(Main& main) {
    OS = platformOf(device().osName());
    LANGUE = languageOf(device().language());
    INSULTES = OLDVERSION = false;
    mesure();
    ecouteAppli(main);
    device().keepAwake();
}

// Width is the shorter side, whatever the orientation. A 640 by 1136 screen gives ratios of 2 and
// about 2.37, so `ZOOM` is 2, the larger scale that still fits both ways.
void Config::mesure() {
    const Size size = OS == IOS ? device().screenResolution() : device().displaySize();
    SW = std::min(size.width, size.height);
    SH = std::max(size.width, size.height);
    // The art is never shown below its design size.
    ZOOM = SW > ORIGINW && SH > ORIGINH ? std::min(1.0 * SW / ORIGINW, 1.0 * SH / ORIGINH) : 1;
    STEPX = SW / 10.0;
    STEPY = SH / 10.0;
    debugLog(format("::: SH : {} / SW : {} / ZOOM {}", SH, SW, ZOOM));
}

void Config::ecouteAppli(Main& main) {
    // Drops earlier listeners, so that a second `init` doesn't handle each event twice.
    ecoute.clear();
    if (OS == ANDROID)
        ecoute.on(stage().backPressed, [&main] { main.goBack(); });
    ecoute.on(stage().activated, [] { SoundManager::returnApp(); });
    ecoute.on(stage().deactivated, [&main] {
        if (main.ECRAN == "JEU_ACCUEIL" || main.ECRAN == "JEU" || main.ECRAN == "QUIT")
            main.pauseAppli();
        SoundManager::exitApp();
    });
}

} // namespace rv
