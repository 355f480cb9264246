// Steer a bee, or a spinning stick, along a corridor without touching its edges.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// How the handle steers the bee.
enum class Mode { normal, reverse, x2, xy };

struct Level {
    // Chooses the branch of moteur: the spinning stick and its joystick when true, the bee that
    // follows the handle when false. On a kuru level, mode and tourne have no effect.
    bool kuru = false;
    Mode mode = Mode::normal;
    /// The corridor's turn, in degrees a frame.
    double tourne = 0;
    double temps = 20;
};

// Row 0 is level 1. What a row leaves out keeps its default, so an empty row is a bee that follows
// the handle for 20 seconds in a corridor that doesn't turn.
constexpr std::array<Level, 20> tabLevels{{
    {},
    {},
    {.kuru = true},
    {},
    {.kuru = true},
    {.temps = 30},
    {.tourne = 0.1, .temps = 30},
    {.kuru = true},
    {.temps = 15},
    {.kuru = true},
    {.mode = Mode::x2},
    {.kuru = true},
    {.tourne = -1, .temps = 30},
    {.kuru = true},
    {.mode = Mode::reverse, .temps = 30},
    {},
    {.kuru = true, .temps = 30},
    {.mode = Mode::xy, .temps = 50},
    {.kuru = true},
    {.tourne = 0.3, .temps = 90},
}};
constexpr int DERNIER_LEVEL = tabLevels.size();

/// Where the edges are felt for, around the bee's centre: in screen pixels at any zoom.
constexpr double radius = 4;
constexpr std::array<Point, 4> SONDES{{{-radius, 0}, {radius, 0}, {0, -radius}, {0, radius}}};
/// The bee flies this far from the finger, which would otherwise hide it.
constexpr Point AU_DESSUS{0, -240};
constexpr Point CENTRE_JOYSTICK{0, 120};
constexpr double kuruRotationOrigin = 0.8;
constexpr int REPOS = 1, VOL = 2;

Point positionEntiere(const Node& objet) {
    return {std::trunc(objet.x), std::trunc(objet.y)};
}

// entreLevel fetches a level's clips, newLevel starts the timer and the listeners, and moteur
// moves and tests everything on each tick until touche or gagne. Both call killJeu to end the try;
// two seconds later recommence retries the level, or entreLevel opens the next one.
class Bee : public ModuleJeu {
    void demarre() override {
        level = levelInit;
        clip("bg")->setSize(SW, SH);
        barre = pose(clip("timer"), {SW / 2.0, 0})->clip("barre");
        stage().quality = Quality::Low;
        jeu = pose(addChild(make("JeuBee")), centreEcran());
        jeu->name = "jeu";
        addChild(clip("timer")); // the level's scenery fills the screen
        entreLevel();
    }

    const Level& regles() const { return tabLevels.at(level - 1); }

    // The clips are fetched after the jump to the level's frame, and their places are recorded
    // before a try can move them, since recommence puts them back there. goal and reverse are
    // inside mur, so they scroll and turn with it.
    void entreLevel() {
        jeu->gotoAndStop(format("level{}", level));
        depart = jeu->clip("depart");
        mur = jeu->clip("mur");
        player = jeu->clip("player");
        goal = mur->clip("goal");
        reverse = mur->find("reverse");
        departStart = positionEntiere(*depart);
        murStart = positionEntiere(*mur);
        indicStart = positionEntiere(*player);
        newLevel();
    }

    /// The corridor and the stick keep the angle at which the try was lost.
    void recommence() {
        mur->moveTo(murStart);
        player->moveTo(indicStart);
        depart->moveTo(departStart);
        // testeKuru hides the marker once it has served, so a new try has to show it again.
        if (reverse)
            reverse->visible = true;
        newLevel();
    }

    // Serves first tries and retries alike. It adds listeners to ecoute without clearing it, so
    // killJeu must have run since the last call, or moteur would run twice a tick.
    void newLevel() {
        goal->gotoAndPlay(1);
        suit = false;
        if (regles().kuru)
            kuruRotation = kuruRotationOrigin;
        else
            player->gotoAndStop(REPOS);
        mur->takesInput = mur->childrenTakeInput = false;
        tween(mur, 0.1).removeTint();
        barre->scaleX = 1;
        // Running out of time loses the try just as an edge does. killJeu ends this tween, so a
        // finished try can't be lost again to the clock.
        tween(barre, regles().temps).scaleX(0).linear().then([this] { touche(); });
        ecoute.on(depart->pressed, [this] { suit = true; });
        ecoute.on(released, [this] { suit = false; });
        ecoute.on(stage().ticked, [this] { moteur(); });
    }

    void moteur() {
        if (_PAUSE)
            return;
        if (suit)
            depart->moveTo(jeu->globalToLocal(stage().pointer()));
        if (regles().kuru) {
            defile();
            testeKuru();
        } else {
            // A released bee stays put but is still tested below, so a turning corridor can catch
            // it.
            if (suit)
                voleVers(ptIndic());
            mur->rotation += regles().tourne;
            testeBee();
        }
    }

    // With the start at (0, 200) and the handle at (10, 200), normal aims at (10, -40) and x2 at
    // (20, -40). xy swaps the two axes of the handle's travel. reverse ignores the start and
    // mirrors the handle through the origin of jeu: (50, 120) gives (-50, -120).
    Point ptIndic() const {
        const Point main = depart->position(), course = main - departStart;
        switch (regles().mode) {
        case Mode::reverse:
            return main * -1;
        case Mode::x2:
            return departStart + course * 2 + AU_DESSUS;
        case Mode::xy:
            return departStart + Point{course.y, course.x} + AU_DESSUS;
        case Mode::normal:
            break;
        }
        return main + AU_DESSUS;
    }

    // Covers a sixth of the remaining way each frame, so the bee slows as it nears: 60 pixels away
    // it moves 10, then about 8.3.
    void voleVers(Point cible) {
        const Point pas = (cible - player->position()) / 6;
        player->moveTo(player->position() + pas);
        player->gotoAndStop(std::abs(pas.x) + std::abs(pas.y) < 0.1 ? REPOS : VOL);
        if (const Point reste = cible - player->position(); reste.x != 0 && reste.y != 0)
            player->rotation = toDegrees(reste.radians());
    }

    // The goal is tested first, so a bee whose centre is in the zone wins even if one of the
    // probes is off the corridor.
    void testeBee() {
        const Point centre = player->localToGlobal();
        if (goal->clip("zone")->hitsShape(centre))
            gagne();
        else if (!std::ranges::all_of(SONDES, [&](Point p) { return mur->hitsShape(centre + p); }))
            touche();
    }

    /// The stick stays where it is: the handle is a joystick that scrolls the corridor.
    void defile() {
        if (!suit)
            depart->moveTo(CENTRE_JOYSTICK);
        // The corridor moves against the handle: held 30 pixels right of centre, it slides 2
        // pixels left each frame. At the centre it stands still.
        mur->moveTo(mur->position() - (depart->position() - CENTRE_JOYSTICK) / 15);
    }

    void testeKuru() {
        player->rotation += kuruRotation;
        const Point z1 = player->clip("z1")->localToGlobal();
        const Point z2 = player->clip("z2")->localToGlobal();
        if (goal->hitsShape(z1) || goal->hitsShape(z2)) {
            gagne();
        } else if (!mur->hitsShape(z1) || !mur->hitsShape(z2)) {
            touche();
        } else if (reverse && reverse->visible &&
                   (reverse->hitsShape(z1) || reverse->hitsShape(z2))) {
            // Hiding the marker makes it work once a try; otherwise it would act again on each
            // frame of contact.
            reverse->visible = false;
            kuruRotation = -kuruRotationOrigin;
        }
    }

    void touche() {
        playSound("lose3");
        killJeu();
        // Must follow killJeu, which kills the tweens of mur and would take this tint with them.
        tween(mur, 0.5).tint(0xFF0000, 0.7);
        delayedCall(2, [this] { recommence(); });
        showCerebrino(false);
    }

    void gagne() {
        killJeu();
        playSound("bonus1");
        tween(goal, 1).scale(2).rotation(360).ease(Ease::ElasticOut);
        if (level == DERNIER_LEVEL) {
            delayedCall(1.5, [this] {
                KILL();
                endGame(level);
            });
            return;
        }
        // The level goes up before the save, so the score is the level reached. entreLevel then
        // reads the new value.
        saveScore(++level);
        delayedCall(2, [this] { entreLevel(); });
        showCerebrino(true);
    }

    void killJeu() {
        suit = false;
        killTweensOf({mur, barre});
        ecoute.clear();
    }

    void KILL() override {
        killJeu();
        removeChild(std::exchange(jeu, nullptr));
        killAllTweens();
    }

    ClipPtr jeu, depart, mur, player, goal, barre;
    /// The marker that reverses the stick's spin, on the levels that have one.
    NodePtr reverse;
    Point departStart, murStart, indicStart;
    /// Whether the handle is held.
    bool suit = false;
    // Degrees added to the stick each frame; the sign gives the direction of the spin.
    double kuruRotation = 0;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Bee)
