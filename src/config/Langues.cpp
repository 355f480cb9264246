/*
 * Loads the language tables and draws random lines from them. `init` must come first, since
 * `newLangue` and `initLangue` go through `_M`. `newLangue` empties the lists and has `XMLLangues`
 * fill them; `initLangue` then passes the texts to the screens.
 */
#include "config/Langues.h"

#include "Main.h"
#include "config/Config.h"
#include "data/XMLLangues.h"
#include "screens/Accueil.h"
#include "screens/Params.h"

namespace rv {

namespace {

constexpr double CHANCE_INSULTE = 0.7;

std::string auHasard(const Langues::Lignes& lignes) {
    return lignes.empty() ? "" : pick(lignes);
}

std::string moquerie(const Langues::Lignes& polies, const Langues::Lignes& insultes) {
    const std::string polie = auHasard(polies);
    // With `INSULTES` on, about 7 draws in 10 come from the insults; an empty insult list then
    // gives an empty text, not the polite one.
    return Config::INSULTES && chance(CHANCE_INSULTE) ? auHasard(insultes) : polie;
}

} // namespace

void Langues::init(Main& main) {
    _M = &main;
    // Texts are emptied in place, because the header's references point at these very strings.
    for (auto& [id, texte] : textes)
        texte.clear();
}

void Langues::newLangue(bool refresh) {
    // Without this, the lines of the previous language would still be in the lists.
    for (Lignes* lignes : {&tabAccueil, &tabLose, &tabLoseInsultes, &tabWin, &tabFinLose,
                           &tabFinLoseInsultes, &tabFinMedium, &tabFinWin, &TAB_JEUX_TITRE})
        lignes->clear();
    XMLLangues(*_M).chargeLangue(Config::LANGUE, refresh);
}

void Langues::initLangue() {
    _M->_eAccueil->initLangues();
    // The settings page exists only while it is open, unlike the home menu, which must already be
    // there.
    if (_M->_eParams)
        _M->_eParams->initLangue();
}

std::string Langues::getRandomAccueil() {
    return auHasard(tabAccueil);
}

std::string Langues::getRandomLose() {
    return moquerie(tabLose, tabLoseInsultes);
}

std::string Langues::getRandomWin() {
    return auHasard(tabWin);
}

std::string Langues::getRandomLoseFin() {
    return moquerie(tabFinLose, tabFinLoseInsultes);
}

std::string Langues::getRandomMediumFin() {
    return auHasard(tabFinMedium);
}

std::string Langues::getRandomWinFin() {
    return auHasard(tabFinWin);
}

std::string Langues::ligne(const Lignes& lignes, std::size_t index) {
    return index < lignes.size() ? lignes[index] : "";
}

} // namespace rv
