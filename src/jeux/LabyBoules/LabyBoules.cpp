// Two balls waltz around one centre, and must dodge the walls that come at them.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// Radius of the balls' circle, level 1 first. The length of this table also sets the last level,
// so a new maze needs an entry here.
constexpr std::array tabRayon{40, 30, 20, 20, 40, 30, 30, 40, 20, 30};
/// Degrees a frame.
constexpr int speedRot = 3;
constexpr double ALPHA_REPOS = 0.6;
/// A maze starts one of its moving parts by an event of that part's name.
constexpr std::array PARTIES_MOBILES{"p1", "p2", "p3"};

// A try goes from `newLevel` through `lance` to `perd` or `gagne`, and the maze's reset leads back
// to `newLevel`. `ecoute` holds the maze's events for the whole run, `essai` the buttons and frame
// loop of one try. `commenceJeu` isn't called, so a pause leaves those listeners on and `moteur`
// tests `_PAUSE` itself.
class LabyBoules : public ModuleJeu {
public:
    void PAUSEGAME() override {
        ModuleJeu::PAUSEGAME();
        // The base class pauses tweens and delayed calls; the maze moves by clip timelines, which
        // are stopped by hand.
        figeLaby();
    }

    void UNPAUSEGAME() override {
        ModuleJeu::UNPAUSEGAME();
        for (const ClipPtr& partie : enMouvement)
            partie->play();
    }

private:
    struct Boule {
        ClipPtr clip;
        int angle = 0;
    };

    void demarre() override {
        jeu = addChild(make("JeuLabyBoules"));
        jeu->setScale(SH / 480.0);
        jeu->moveTo(centreEcran());
        levels = jeu->clip("levels");
        btLeft = jeu->clip("btLeft");
        btRight = jeu->clip("btRight");
        level = levelInit;
        stage().quality = Quality::Medium;

        ecoute.on(levels->event("newLevel"), [this] { newLevel(); });
        ecoute.on(levels->event("gagne"), [this] { gagne(); });
        // `laby` is read when the event fires, so these listeners, set once, serve each level's
        // maze.
        for (const char* nom : PARTIES_MOBILES)
            ecoute.on(levels->event(nom), [this, nom] { anime(laby->clip(nom)); });
        newLevel();
    }

    void newLevel() {
        rayon = tabRayon.at(level - 1);
        // Half a turn apart, and `tourne` adds the same step to both, so they stay opposite.
        boules = {{{jeu->clip("r1"), -180}, {jeu->clip("r2"), 0}}};
        levels->gotoAndStop(format("l{}", level));
        laby = levels->clip("mcLaby.laby");
        placeBoules();
        humeur("danse");
        // `finEssai` takes the release listeners off, so a button held at the end of a try would
        // otherwise still count as held.
        _left = _right = false;
        btLeft->alpha = btRight->alpha = ALPHA_REPOS;
        delayedCall(0.5, [this] { lance(); });
    }

    void lance() {
        ecouteBouton(*btLeft, _left);
        ecouteBouton(*btRight, _right);
        essai.on(stage().ticked, [this] { moteur(); });
        anime(levels->clip("mcLaby"));
    }

    void ecouteBouton(Clip& bouton, bool& tenu) {
        // Captured by reference: the flag is a field, and `KILL` clears `essai` before it lets go
        // of the buttons.
        essai.on(bouton.pressed, [&tenu] { tenu = true; });
        essai.on(bouton.released, [&tenu, &bouton] {
            tenu = false;
            bouton.alpha = ALPHA_REPOS;
        });
    }

    /// Sets a piece of the maze going, now or when the pause ends.
    void anime(const ClipPtr& partie) {
        enMouvement.push_back(partie);
        if (!_PAUSE)
            partie->play();
    }

    void figeLaby() {
        for (const ClipPtr& partie : enMouvement)
            partie->stop();
    }

    void moteur() {
        if (_PAUSE)
            return;
        // Placed before the turn is applied, so the hit test below sees the balls where they are
        // drawn, and a turn shows one frame later.
        placeBoules();
        if (_left || _right)
            tourne();
        if (std::ranges::any_of(boules, [this](const Boule& b) {
                return laby->hitsShape(b.clip->localToGlobal());
            }))
            perd();
    }

    void placeBoules() {
        for (const Boule& boule : boules) {
            // With a radius of 40, angles -180 and 0 give (-40, 0) and (40, 0).
            boule.clip->moveTo(Point::polar(rayon, toRadians(boule.angle)));
            boule.clip->rotation = boule.angle;
        }
        levels->clip("ruban")->rotation = boules.back().angle;
    }

    void tourne() {
        for (Boule& boule : boules)
            boule.angle += _left ? -speedRot : speedRot;
        btLeft->alpha = _left ? 1 : ALPHA_REPOS;
        btRight->alpha = _left ? ALPHA_REPOS : 1;
    }

    void humeur(std::string_view label) {
        for (const Boule& boule : boules)
            boule.clip->clip("visage")->gotoAndPlay(label);
    }

    void finEssai() {
        essai.clear();
        figeLaby();
        // Emptied so that a resume between two tries doesn't set the old maze going again.
        enMouvement.clear();
    }

    void perd() {
        finEssai();
        playSound("lose1");
        humeur("perd");
        tween(laby, 0.5).tint(0xFF0000, 0.5);
        showCerebrino(false);
        relance();
    }

    void gagne() {
        finEssai();
        playSound("bonus1");
        humeur("gagne");
        if (level == std::ssize(tabRayon)) {
            delayedCall(2.5, [this] {
                KILL();
                endGame(level);
            });
            return;
        }
        // Raised first: winning level 3 saves 4, and `newLevel` then reads the new value.
        saveScore(++level);
        showCerebrino(true);
        relance();
    }

    /// The transition ends by calling `newLevel`.
    void relance() {
        delayedCall(2, [this] { levels->gotoAndPlay("reset"); });
    }

    void KILL() override {
        finEssai();
        ecoute.clear();
        // A pending `lance` or reset would otherwise run on the clips cleared below.
        killAllTweens();
        removeChild(std::exchange(jeu, nullptr));
        levels = laby = btLeft = btRight = nullptr;
        boules = {};
    }

    ClipPtr jeu, levels, laby, btLeft, btRight;
    std::array<Boule, 2> boules;
    int rayon = 0;
    bool _left = false, _right = false;
    /// The maze and those of its parts that have started: they play unless the game is paused.
    std::vector<ClipPtr> enMouvement;
    /// The listeners of the try under way.
    Listeners essai;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::LabyBoules)
