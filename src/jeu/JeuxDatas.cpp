/*
 * Keeps the loaded modules, one slot per game, and opens the selected game's panel. `lanceJeu`
 * needs `Jeu::selecJeu` to have run; when `charge` throws, it logs the error and still opens the
 * panel, with a null module.
 */
#include "jeu/JeuxDatas.h"

#include "Main.h"
#include "config/Config.h"
#include "jeu/Jeu.h"
#include "net/GAStats.h"
#include "screens/Accueil.h"

namespace rv {

void JeuxDatas::init(Main& main) {
    release();
    _M = &main;
    Config::VERSION = MAX_JEUX;
}

void JeuxDatas::release() {
    LOADER_JEU.reset();
    TAB_LOADERS.fill(nullptr);
}

void JeuxDatas::lanceJeu() {
    if (_M->_eAccueil->parent()) {
        _M->_eAccueil->removeFromParent();
        _M->_eAccueil->raz();
    }
    _M->setEcran("JEU_ACCUEIL");
    GAStats::trackSpecialEvent("RUZIRAVUDORED-JEUX", Jeu::JEU->nom, "", 0);
    try {
        LOADER_JEU = charge(Jeu::ID_JEU);
    } catch (const std::exception& error) {
        LOADER_JEU.reset();
        debugLog(format("!!! {}", error.what()));
    }
    Jeu::initJeu(LOADER_JEU);
    Jeu::initCapsule();
}

std::shared_ptr<ModuleJeu> JeuxDatas::charge(int index) {
    auto& module = TAB_LOADERS.at(index);
    // The other games give up their art before this one loads its own, but their modules stay in
    // their slots.
    for (const auto& autre : TAB_LOADERS)
        if (autre && autre != module)
            autre->libereArt();
    if (!module)
        module = ModuleJeu::charge(TAB_JEUX[index].nom);
    module->chargeArt();
    return module;
}

} // namespace rv
