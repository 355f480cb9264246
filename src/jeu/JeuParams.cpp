/*
 * Sets up the start-level chooser each time the panel opens: it works out the highest level
 * allowed, then lets the two buttons step `Jeu::levelInit` within that range. `Jeu::JEU` and
 * `Jeu::ID_JEU` must already be set.
 */
#include "jeu/JeuParams.h"

#include "config/Langues.h"
#include "data/Database.h"
#include "jeu/Jeu.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

void JeuParams::initJeuParams(const Clip& accueil) {
    const FicheJeu& jeu = *Jeu::JEU;
    ecoute.clear();
    eParams = accueil.clip("eParams");
    eParams->visible = jeu.params;
    if (!jeu.params)
        return;

    // A player may start at any level reached so far; Memory's difficulties are all open.
    const int atteint = std::clamp(Database::getScore(Jeu::ID_JEU), 1, jeu.maxScore);
    // With a `maxScore` of 15, a stored 7 opens levels 1 to 7 and proposes 7. A stored 0 counts as
    // 1, which dims the chooser and leaves its buttons without listeners.
    levelMax = jeu.isMemory() ? jeu.maxScore : atteint;
    eParams->field("title")->setText(Langues::niveau + " :");
    choisit(jeu.isMemory() ? 1 : atteint);

    eParams->alpha = levelMax > 1 ? 1 : 0.5;
    if (levelMax == 1)
        return;
    for (const auto& [nom, pas] : {std::pair{"lvlMoins", -1}, {"lvlPlus", 1}}) {
        Clip* bouton = eParams->clip(nom).get();
        bouton->clip("bg")->tint = Tint();
        ecoute.on(bouton->tapped, [bouton, pas] { change(*bouton, pas); });
    }
}

void JeuParams::release() {
    ecoute.clear();
    eParams.reset();
}

void JeuParams::change(const Clip& bouton, int pas) {
    choisit(Jeu::levelInit + pas);
    Utils::flashTint(bouton.clip("bg"), Jeu::VERT, 0.5);
    SoundManager::startSound("miniclic1");
}

void JeuParams::choisit(int level) {
    // Relies on `levelMax` being set first. A step past either end keeps the level.
    Jeu::levelInit = std::clamp(level, 1, levelMax);
    eParams->field("affLvl")->setText(format("{}/{}", Jeu::levelInit, Jeu::JEU->maxScore));
}

} // namespace rv
