// The ladybird: it crawls on by itself and turns, one way only, while a finger is held.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// One level's settings. The speed is in units a frame and grows by `acceleration` at each frame;
// `portes` is the number of gates to cross before the goal.
struct Niveau {
    /// 1 turns to the left, -1 to the right.
    int sens;
    double speed, acceleration;
    int portes;
};

constexpr std::array<Niveau, 15> NIVEAUX{{
    {1, 1, 0, 0},
    {1, 1, 0, 0},
    {-1, 1, 0.001, 0},
    {1, 1.2, 0, 3},
    {1, 1, 0, 3},
    {-1, 1, 0, 0},
    {-1, 1, 0.001, 8},
    {-1, 1.2, 0, 0},
    {1, 1.2, 0.003, 0},
    {-1, 1, 0.003, 0},
    {-1, 1.2, 0.001, 0},
    {-1, 1, 0, 3},
    {1, 1.4, 0.001, 0},
    {-1, 1, 0, 1},
    {-1, 1, 0, 0},
}};

/// Degrees a frame.
constexpr double tourne = 4;

/// The creature's frames.
enum Allure { REPOS = 1, MARCHE, CONTENTE };

// `newLevel` reads a level's clips and `essaie` starts each attempt at it; `avance` then turns on
// the finger and the tick, which `moteur` uses to move the ladybird and test where it is. `perd`
// leads back to `essaie`, and `gagne` to the next level or the end. Both empty `ecoute`, so
// `moteur` stops until `avance` runs again.
class Coxi : public ModuleJeu {
    void demarre() override {
        stage().quality = Quality::Medium;
        level = levelInit;
        pose(clip("fond"), centreEcran());
        jeu = pose(addChild(make("jeuCoxi")), centreEcran());
        newLevel();
    }

    void newLevel() {
        jeu->gotoAndStop(format("l{}", level));
        coxi = jeu->clip("coxi");
        laby = jeu->clip("laby");
        goal = jeu->clip("goal");
        // The start is read once from the level's artwork, before the ladybird moves, so that
        // `essaie` can return to it.
        posX = coxi->x, posY = coxi->y, posR = coxi->rotation;
        essaie();
    }

    // Undoes what `perd` did to the ladybird (turned, shrunk, faded, sent to the back) and resets
    // speed, direction and gates, which change during an attempt.
    void essaie() {
        coxi->moveTo(posX, posY);
        coxi->rotation = posR;
        coxi->setScale(1);
        coxi->alpha = 1;
        coxi->gotoAndStop(REPOS);
        jeu->addChild(coxi);
        clic = false;

        const Niveau& niveau = NIVEAUX.at(level - 1);
        sens = niveau.sens;
        speed = niveau.speed;
        acceleration = niveau.acceleration;
        maxPorte = niveau.portes;
        numPorte = maxPorte > 0 ? 1 : 0;
        for (int numero = 1; numero <= maxPorte; ++numero)
            porte(numero)->visible = true;
        // The finger is not listened to during this pause.
        delayedCall(0.6, [this] { avance(); });
    }

    ClipPtr porte(int numero) const { return jeu->clip(format("z{}", numero)); }

    void avance() {
        ecoute.on(stage().pressed, [this] { clic = true; });
        ecoute.on(stage().released, [this] { clic = false; });
        ecoute.on(stage().ticked, [this] { moteur(); });
        coxi->gotoAndStop(MARCHE);
    }

    void moteur() {
        if (_PAUSE)
            return;
        // In level 3 the speed goes from 1 to 1.6 in 600 frames.
        speed += acceleration;
        coxi->moveTo(coxi->position() + Point::polar(speed, toRadians(coxi->rotation)));
        // Angles grow clockwise, so subtracting turns left when `sens` is 1. A full circle takes
        // 360 / 4 = 90 frames.
        if (clic)
            coxi->rotation -= tourne * sens;

        const Point centre = coxi->localToGlobal();
        // Tested first: off the path, the attempt is lost even over a gate or the goal.
        if (!laby->hitsShape(centre))
            perd();
        else if (numPorte > 0 && porte(numPorte)->hitsShape(centre))
            passePorte();
        else if (numPorte == 0 && goal->hitsShape(centre))
            gagne();
    }

    void passePorte() {
        porte(numPorte)->visible = false;
        // Each gate reverses the turn. With three gates `numPorte` goes 1, 2, 3, then 0, which
        // opens the goal.
        sens = -sens;
        playSound("miniclic3");
        numPorte = numPorte < maxPorte ? numPorte + 1 : 0;
    }

    void perd() {
        playSound("lose1");
        coxi->gotoAndStop(REPOS);
        // Puts the ladybird behind everything else in `jeu`, as if it fell below the path.
        jeu->addChildAt(coxi, 0);
        tween(coxi, 2).rotationBy(180).alpha(0).scale(0.2).ease(Ease::CubicOut).then([this] {
            essaie();
        });
        ecoute.clear();
        showCerebrino(false);
    }

    void gagne() {
        playSound("bonus3");
        coxi->gotoAndStop(CONTENTE);
        ecoute.clear();
        tween(goal, 1).scale(2).rotationBy(720).ease(Ease::CubicOut);
        showCerebrino(true);
        if (level < std::ssize(NIVEAUX)) {
            saveScore(++level);
            delayedCall(3, [this] { newLevel(); });
            return;
        }
        delayedCall(2.5, [this] {
            KILL();
            endGame(level);
        });
    }

    void KILL() override {
        ecoute.clear();
        // Must come before the clips are dropped, since a pending `essaie` or `avance` would use
        // them.
        killAllTweens();
        removeChild(jeu);
        jeu = coxi = laby = goal = nullptr;
    }

    double speed = 0, acceleration = 0;
    int sens = 1;
    /// A finger is held.
    bool clic = false;
    double posX = 0, posY = 0, posR = 0;
    /// The next gate to cross, 0 when none is left, and the level's last.
    int numPorte = 0, maxPorte = 0;
    ClipPtr jeu, coxi, laby, goal;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Coxi)
