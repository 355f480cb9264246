/*
 * Loads a game from its module file, gives it its settings and carries it through waiting, play,
 * pause and end. `charge` makes the object, `attend` or `injecteModuleData` fills its fields, and
 * `joue` renews its scene and calls `demarre`. `jeuEnCours_` decides what a pause does:
 * `PAUSEGAME` drops the listeners only while play runs, and `UNPAUSEGAME` then calls `branche`
 * again. Results and sounds leave as text events through `dispatch`.
 */
#include "jeux/ModuleJeu.h"

#include "runtime/data/Files.h"
#include "runtime/physics/World.h"

namespace rv {

std::shared_ptr<ModuleJeu> ModuleJeu::charge(const std::string& nom) {
    // `MODULE_JEU` defines this function; its name and type must match there and here, as the cast
    // checks neither.
    const auto cree = reinterpret_cast<ModuleJeu* (*)()>(
        loadModuleSymbol(dataPath(format("jeux/{}.so", nom)), "creeModuleJeu"));
    std::shared_ptr<ModuleJeu> module(cree());
    module->name = nom;
    // Marks the art as still to be read, or `chargeArt` would do nothing.
    module->sansArt_ = true;
    module->chargeArt();
    return module;
}

void ModuleJeu::chargeArt() {
    if (sansArt_)
        art_ = std::make_unique<Library>("jeux/" + name);
    // Not reached if the loading throws, so a failed load can be tried again.
    sansArt_ = false;
}

void ModuleJeu::libereArt() {
    if (!art_)
        return;
    dismantle();
    _SIM.reset();
    art_.reset();
    sansArt_ = true;
}

void ModuleJeu::attend() {
    enJeu_ = jeuEnCours_ = false;
    dismantle();
    levelInit = 1;
    ZOOM = 1;
    SW = 320, SH = 480, STEPX = 32, STEPY = 48;
    LANGUE = 1;
    BEST_SCORE = 0;
    _PAUSE = false;
    if (parent() == &stage())
        joue();
}

void ModuleJeu::injecteModuleData(const ModuleData& data) {
    SW = data.SW;
    SH = data.SH;
    // The fraction is dropped: a step of 32.8 becomes 32.
    STEPX = static_cast<int>(data.STEPX);
    STEPY = static_cast<int>(data.STEPY);
    ZOOM = data.ZOOM;
    LANGUE = data.LANGUE;
    levelInit = data.levelInit;
    BEST_SCORE = data.BEST_SCORE;
    _BG = data._BG;
    _SIM = data._SIM;
    _OS = data._OS;
}

void ModuleJeu::joue() {
    enJeu_ = true;
    become(art_ ? art_->symbol(name) : nullptr); // a module made by a test has no art
    demarre();
}

void ModuleJeu::PAUSEGAME() {
    if (jeuEnCours_)
        ecoute.clear();
    pauseAllTweens();
    if (_SIM)
        _SIM->setPaused(true);
    _PAUSE = true;
}

void ModuleJeu::UNPAUSEGAME() {
    resumeAllTweens();
    if (_SIM)
        _SIM->setPaused(false);
    _PAUSE = false;
    if (jeuEnCours_)
        branche();
}

int ModuleJeu::STOPJEU() {
    KILL();
    return bilan();
}

void ModuleJeu::KILL() {
    arreteJeu();
    killAllTweens();
}

void ModuleJeu::commenceJeu() {
    jeuEnCours_ = true;
    branche();
}

void ModuleJeu::arreteJeu() {
    // With the flag down, a later resume doesn't call `branche` for a run that has ended.
    jeuEnCours_ = false;
    ecoute.clear();
}

void ModuleJeu::endGame(double result) {
    debugLog("::: END GAME / " + numberText(result));
    dispatch("endGame", numberText(result));
}

void ModuleJeu::saveScore(double result) {
    debugLog("[_data] Save scores");
    dispatch("saveScore", numberText(result));
}

void ModuleJeu::showCerebrino(bool won) {
    debugLog("[_data] Show Cerebrino");
    dispatch("showCerebrino", won ? "true" : "false");
}

void ModuleJeu::playSound(const std::string& sound) {
    dispatch("playSound", sound);
}

void ModuleJeu::playSoundLoop(const std::string& sound) {
    dispatch("playSoundLoop", sound);
}

void ModuleJeu::stopSoundLoop(const std::string& sound) {
    dispatch("stopSoundLoop", sound);
}

ClipPtr ModuleJeu::pose(ClipPtr objet, Point ecran) const {
    objet->setScale(ZOOM);
    objet->moveTo(ecran);
    return objet;
}

} // namespace rv
