// A one-button platformer: the hero walks and turns at walls by himself, a touch makes him jump.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int DERNIER_LEVEL = 15;
constexpr double LARGEUR = 320, HAUTEUR = 480;

/// The hero shrinks as the levels grow.
struct Groupe {
    // The last level that uses this row.
    int jusquAu;
    int frame;
    // `hW` is the width of the body that is probed, so half of it serves as the radius around the
    // hero's position.
    double _scale, hW;
    Point depart;
    double gravity;
    int jump_power;
    // Speeds are per frame, in units before ZOOM. `max_yspeed` limits the fall, not the rise.
    double speed, max_yspeed;
    double decorY, decorScale;
};

// Rows must go by rising `jusquAu`, as the first that fits is taken, and the last must reach
// DERNIER_LEVEL, or the search would find nothing to dereference.
constexpr std::array<Groupe, 3> tabLevel{{
    {2, 1, 1, 33, {285, 445}, 0.6, 11, 4, 10, 460, 2},
    {5, 1, 0.75, 24, {285, 445}, 0.65, 10, 3, 12, 465, 1.75},
    {DERNIER_LEVEL, 2, 1, 15, {300, 460}, 0.7, 9, 2.5, 10, 470, 2},
}};

struct Nuage {
    ClipPtr clip;
    double vitesse = 0;

    // Drifts left until the cloud is wholly out of view, then brings it back from the right with a
    // new size, height, speed and opacity.
    void derive() {
        clip->x -= vitesse;
        if (clip->x >= -clip->width() / 2)
            return;
        clip->x = LARGEUR + clip->width();
        clip->setScale(uniform(0.3, 1));
        clip->y = uniform(0, HAUTEUR);
        vitesse = uniform(0.1, 0.4);
        clip->alpha = uniform(0.1, 1);
    }
};

class Jump : public ModuleJeu {
private:
    void demarre() override {
        stage().quality = Quality::Low;
        yspeed = 0;
        jumping = false;
        sensX = -1;
        newX = newY = 0;
        level = levelInit;
        jeu = pose(clip("jeu"), centreEcran() - Point{LARGEUR, HAUTEUR} * ZOOM / 2);
        sol = jeu->clip("sol");
        perso = jeu->clip("perso");
        medaillon = jeu->clip("medaillon");
        pose(clip("affScore"));
        if (_BG)
            tween(_BG, 0.5).tint(0x6699FF, 0.1);
        initLevel();
        nuages = {{{jeu->clip("n1"), 0.3}, {jeu->clip("n2"), 0.5}}};
    }

    void initLevel() {
        // Level 3, for example, fails the first row's limit of 2 and takes the second row, which
        // serves up to 5.
        groupe =
            *std::ranges::find_if(tabLevel, [&](const Groupe& g) { return level <= g.jusquAu; });
        // The frame is set before `goal` and `pic` are looked up, as both belong to the level's
        // own ground. `pic` may be null, which `boucle` allows for.
        sol->gotoAndStop(level);
        goal = sol->clip("goal");
        pic = sol->find("pic");
        perso->gotoAndStop(groupe.frame);
        perso->setScale(groupe._scale);
        for (const char* nom : {"p1", "p2", "p3", "p4"}) {
            const ClipPtr decor = jeu->clip(nom);
            decor->moveTo(uniform(15, 300), groupe.decorY);
            decor->setScale(groupe.decorScale);
        }
        field("affScore.aff")->setText(format("Level {}", level));
        startLevel();
    }

    /// The direction, the vertical speed and the jump carry over from the try before.
    void startLevel() {
        if (perso->has("marche"))
            perso->clip("marche")->play();
        goal->visible = perso->visible = true;
        medaillon->visible = false;
        perso->moveTo(groupe.depart);
        perso->alpha = 1;
        commenceJeu();
    }

    void branche() override {
        ecoute.on(stage().ticked, [this] { boucle(); });
        ecoute.on(stage().pressed, [this] { saute(); });
    }

    /// Only a jump forbids another, so he may still jump once after walking off an edge.
    void saute() {
        if (jumping)
            return;
        // Added to the current speed, not set. In the first group a jump from the ground starts at
        // -11, but one made while falling at 10 leaves just -1.
        yspeed -= groupe.jump_power;
        jumping = true;
        perso->clip("graf")->gotoAndStop(2);
        playSound("jump1");
    }

    // Works out the next position, tests it, pushes it out of the ground and only then moves the
    // hero. The goal comes before the spikes, so touching both wins. A win or a loss returns early
    // and leaves the hero where he was last drawn.
    void boucle() {
        avance();
        if (rencontre(*goal))
            return gagne();
        if (pic && rencontre(*pic))
            return perd();
        sortDuSol();
        perso->moveTo(jeu->globalToLocal({1.0 * newX, 1.0 * newY}));
        for (Nuage& nuage : nuages)
            nuage.derive();
    }

    void avance() {
        yspeed = std::min(yspeed + groupe.gravity, groupe.max_yspeed);
        // `newX` and `newY` still hold the last frame's position here. With ground under the feet,
        // the gravity just added is cancelled, so it doesn't build up while he walks.
        if (!jumping && touche(*sol, {0, groupe.hW / 2}))
            yspeed = 0;
        // The trip through the clip's units may leave a whole pixel a hair short of itself.
        constexpr double MARGE = 1e-6;
        const Point suivant = perso->localToGlobal() + Point{sensX * groupe.speed, yspeed} * ZOOM;
        newX = static_cast<int>(suivant.x + MARGE);
        newY = static_cast<int>(suivant.y + MARGE);
    }

    /// Probes the art at an offset from the position being worked out.
    bool touche(const Node& dessin, Point sonde) const {
        return dessin.hitsShape(Point{1.0 * newX, 1.0 * newY} + sonde * ZOOM);
    }

    // Feels both sides one unit beyond the body, and the feet. The head isn't probed, so something
    // touched from below alone doesn't count.
    bool rencontre(const Node& dessin) const {
        const double rayon = groupe.hW / 2;
        return touche(dessin, {-rayon - 1, 0}) || touche(dessin, {rayon + 1, 0}) ||
               touche(dessin, {0, rayon});
    }

    // Moves the position one pixel at a time until each probe is clear: feet, head, left, then
    // right. The loop bodies run only on contact. The feet are probed one unit short of the
    // radius, so he rests slightly in the ground and `avance` still feels it.
    void sortDuSol() {
        const double rayon = groupe.hW / 2;
        for (; touche(*sol, {0, rayon - 1}); --newY)
            atterrit();
        // A bump of the head ends the rise but leaves `jumping` set, so he can't jump again before
        // landing.
        for (; touche(*sol, {0, -rayon}); ++newY)
            yspeed = 0;
        for (; touche(*sol, {-rayon - 1, 0}); ++newX)
            tourne(1);
        for (; touche(*sol, {rayon, 0}); --newX)
            tourne(-1);
    }

    void atterrit() {
        yspeed = 0;
        jumping = false;
        perso->clip("graf")->gotoAndStop(1);
    }

    // The art faces left at a positive scale, hence the minus sign: turning right in the second
    // group gives a scaleX of -0.75.
    void tourne(int sens) {
        sensX = sens;
        perso->scaleX = -sens * groupe._scale;
    }

    // The level goes up at once, but `groupe` and the ground change three seconds later, in
    // `initLevel`.
    void gagne() {
        arreteJeu();
        playSound("bonus1");
        goal->visible = false;
        montreMedaillon(1);
        medaillon->clip("yeux")->gotoAndPlay(2);
        if (level < DERNIER_LEVEL) {
            ++level;
            delayedCall(3, [this] { initLevel(); });
        } else {
            delayedCall(3, [this] { endGame(level); });
        }
    }

    void perd() {
        playSound("lose1");
        arreteJeu();
        if (perso->has("marche"))
            perso->clip("marche")->stop();
        delayedCall(0.3, [this] {
            montreMedaillon(2);
            medaillon->clip("goutte")->gotoAndPlay(1);
            // Goes back to `startLevel`, not `initLevel`, so the same level restarts with its
            // scenery where it was.
            delayedCall(2, [this] { startLevel(); });
        });
    }

    // Appears where the hero was last drawn and grows from nothing, mirrored when he was heading
    // left.
    void montreMedaillon(int frame) {
        perso->visible = false;
        medaillon->visible = true;
        medaillon->gotoAndStop(frame);
        medaillon->moveTo(perso->position());
        medaillon->setScale(0);
        tween(medaillon, 1).scaleX(sensX).scaleY(1).ease(Ease::ElasticOut);
    }

    Groupe groupe{};
    double yspeed = 0;
    bool jumping = false;
    /// The walker is live: its frame loop and the touch are heard.
    const bool& JEU = jeuEnCours();
    // -1 when he walks left, 1 when he walks right.
    int sensX = -1;
    /// In whole screen pixels.
    int newX = 0, newY = 0;
    ClipPtr jeu, sol, goal, perso, medaillon;
    NodePtr pic;
    std::array<Nuage, 2> nuages;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Jump)
