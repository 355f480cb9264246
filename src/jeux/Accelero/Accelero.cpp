// Tilt to draw a line through a maze, clear of its walls, before the time runs out.

#include "jeux/Inclinaison.h"
#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// The seconds allowed on each level.
constexpr std::array tpsLevel{25, 25, 35, 40, 7,  35, 60, 40, 45, 10,
                              15, 30, 30, 30, 30, 7,  13, 15, 55, 30};
// Levels count from 1, so level 20 is the last and reads `tpsLevel[19]`.
constexpr int DERNIER_LEVEL = tpsLevel.size();

// A try runs from `newLevel` to `killJeu`. Success moves `level` on and failure keeps it; either
// way `suite` waits 1.5 seconds before the next try. Clearing the last level ends the game
// instead.
class Accelero : public ModuleJeu {
    void demarre() override {
        level = levelInit;
        pose(clip("fond"), centreEcran());
        barre = clip("barre");
        pose(barre, {SW / 2.0, barre->y});
        stage().quality = Quality::Medium;
        ligne = addNew<Shape>();
        jeu = pose(addChild(make("JeuAccelero")), centreEcran());
        jeu->name = "jeu";
        crayon = pose(addChild(make("Crayon")));
        crayon->name = "crayon";
        ecoute.on(jeu->event("tirage"),
                  [](const NamedEvent& e) { varieAttente(static_cast<Clip&>(*e.target)); });
        newLevel();
    }

    /// Cuts the start marker's wait short at random, so that it doesn't blink like a clock.
    static void varieAttente(Clip& rond) {
        // One draw serves both tests: 30 % of the waits jump to "skip1", 30 % to "skip2", and the
        // other 40 % run in full.
        if (const double tirage = uniform(); tirage < 0.6)
            rond.gotoAndPlay(tirage < 0.3 ? "skip1" : "skip2");
    }

    /// Starts a try of `level`, the first or a later one.
    void newLevel() {
        inclinaison = {};
        jeu->gotoAndStop(level);
        const ClipPtr mur = jeu->clip("mur"), graf = barre->clip("graf");
        if (level == DERNIER_LEVEL)
            mur->gotoAndPlay(1);
        // Read after the jump to the level's frame, which holds that level's start marker.
        point = jeu->clip("depart")->localToGlobal();
        crayon->moveTo(point);
        crayon->gotoAndStop(1);
        ligne->clear();
        graf->scaleX = 1;
        tween(mur, 0.1).removeTint();
        tween(barre, 0.5).removeTint();
        // The shrinking bar is the clock itself: on level 5 it goes from full to empty in 7
        // seconds, and its completion loses the try.
        chrono = tween(graf, tpsLevel.at(level - 1)).scaleX(0).linear();
        chrono.then([this] { perdTemps(); });
        essai.on(stage().ticked, [this] { moteur(); });
        essai.on(stage().tilted, [this](Point mesure) {
            if (!_PAUSE)
                inclinaison.filtre(mesure);
        });
    }

    void moteur() {
        if (_PAUSE)
            return;
        traceVers(inclinaison.deplace(point, Rect::of(0, 0, SW, SH)));
        // The wall is tested first, so a tip that touches both wall and goal loses.
        if (jeu->clip("mur")->hitsShape(point))
            perd();
        else if (jeu->clip("goal.graf")->hitsShape(point))
            gagne();
    }

    void traceVers(Point suivant) {
        if (suivant != point)
            ligne->stroke(Path::line(point, suivant), {std::ceil(2 * ZOOM), {0xFFFFFF}});
        point = suivant;
        crayon->moveTo(point);
    }

    void gagne() {
        playSound("bonus1");
        tween(jeu->clip("goal.etoile"), 1).scale(1.5).alpha(0).rotation(180);
        if (level == DERNIER_LEVEL) {
            // `KILL` leaves `level` alone, so the result sent next is still 20.
            KILL();
            endGame(level);
            return;
        }
        showCerebrino(true);
        // Saves the level reached, not the one cleared: clearing level 4 saves 5.
        saveScore(++level);
        killJeu();
        crayon->gotoAndPlay("gagne");
        suite = delayedCall(1.5, [this] { newLevel(); });
    }

    void perd() {
        echoue(jeu->clip("mur"));
        showCerebrino(false);
    }

    void perdTemps() { echoue(barre); }

    void echoue(const ClipPtr& cause) {
        playSound("lose1");
        killJeu();
        tween(cause, 0.5).tint(0xFF0000, 0.7);
        crayon->gotoAndPlay("perd");
        suite = delayedCall(1.5, [this] { newLevel(); });
    }

    void killJeu() {
        // Otherwise the time could still run out during the pause that follows a win or a loss.
        chrono.kill();
        essai.clear();
    }

    void KILL() override {
        // A null `jeu` marks a game that is already torn down, which makes a second call harmless.
        if (!jeu)
            return;
        killJeu();
        // A pending `newLevel` would use the clips that are about to be set to null.
        suite.kill();
        killTweensOf({barre, jeu->clip("mur"), jeu->clip("goal.etoile")});
        ecoute.clear();
        removeChild(std::exchange(jeu, nullptr));
        removeChild(std::exchange(ligne, nullptr));
        removeChild(std::exchange(crayon, nullptr));
    }

    ClipPtr jeu, barre, crayon;
    ShapePtr ligne;
    /// The tip of the line, in screen pixels.
    Point point;
    Inclinaison inclinaison;
    Tween chrono, suite;
    /// What listens during one try.
    Listeners essai;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Accelero)
