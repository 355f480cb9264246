// Tilt to steer a ball up a scrolling strait, between its banks and the cannons' shots.

#include "jeux/Inclinaison.h"
#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// `gagne` ends the game after this level. `CANONS` has entries for levels 1 to 15, so adding a
// level means changing both.
constexpr int DERNIER_LEVEL = 15;
/// Half the field's height, which always fills the screen's.
constexpr double MAX_Y = 240;
// Where `rejoue` puts the ball back: 100 units below the centre of the screen, which is the origin
// of `jeu`.
constexpr Point REPRISE{0, 100};

// One cannon of a level: made `secondes` after the level starts, at `x` from the field's centre
// line, it comes down `speed` units a frame.
struct Arrivee {
    int level;
    double secondes, x, speed;
    /// Frames between two shots.
    int tir;
};

// clang-format off
constexpr Arrivee CANONS[]{
    {1, 0, 0, 1, 50},
    {2, 0, 100, 1, 50}, {2, 2, -100, 1, 50},
    {3, 0, 120, 1, 50}, {3, 0, -120, 1, 50},
    {4, 1, 0, 1, 60}, {4, 3.5, 0, 1, 60},
    {5, 1, 0, 1, 50}, {5, 4, 0, 1, 50},
    {6, 0, 0, 0.8, 30}, {6, 2, -100, 0.8, 30}, {6, 2, 100, 0.8, 30}, {6, 4, 0, 0.8, 30},
    {7, 3, 25, 1, 50},
    {8, 0, 0, 1, 30}, {8, 4, 0, 1, 30},
    {9, 0, -100, 1, 60}, {9, 0, 100, 1, 60},
    {10, 3, -100, 1, 50}, {10, 3, 100, 1, 50}, {10, 5, 0, 1, 50},
    {11, 2.5, -30, 1, 50}, {11, 4.5, 50, 1, 50},
    {12, 0, 0, 1, 60}, {12, 4, 0, 1, 60},
    {13, 0, 150, 1, 60}, {13, 1.5, -120, 1, 70}, {13, 3, 120, 1, 70}, {13, 4.5, -120, 1, 70},
    {14, 0, 0, 1, 60}, {14, 5, -100, 1, 70}, {14, 8, 0, 1, 70}, {14, 12, 0, 1, 50},
    {15, 0, -80, 1, 60}, {15, 0, 80, 1, 60}, {15, 5, 150, 1, 70}, {15, 8, 0, 1, 70},
    {15, 12, 0, 1, 50},
};
// clang-format on

struct Canon {
    ClipPtr clip;
    double speed;
    int tir;
    /// Frames since the last shot.
    int shot = 0;
};

// At each tick `moteur` moves the ball, the bullets, the cannons and then the banks. A level ends
// in `gagne`, which goes straight on to the next with the listeners still in place, or in `meurt`,
// which stops everything and two seconds later replays the level or ends the game. Ball, bullets
// and cannons share the coordinates of `jeu`, with y growing downwards.
class Cannon : public ModuleJeu {
    void demarre() override {
        const double echelle = SH / (2 * MAX_Y);
        VIES = 3;
        // Dividing by the scale makes the field exactly as wide as the screen: with SW 640 and SH
        // 960, the scale is 2 and `_maxX` is 160.
        _maxX = 0.5 * SW / echelle;
        level = levelInit;
        jeu = clip("jeu");
        for (const ClipPtr& plan : {clip("mer"), jeu}) {
            plan->setScale(echelle);
            plan->moveTo(centreEcran());
        }
        decors = jeu->clip("decors");
        balle = jeu->clip("balle");
        mcVies = pose(clip("mcVies"), centreEcran() * 2);
        affLevel = pose(clip("affLevel"), centreEcran());
        stage().quality = Quality::Medium;
        initCannonGame();
    }

    // Adds listeners without clearing any, so `ecoute` must be empty: it is at the start, and
    // `rejoue` calls `KILL` first.
    void initCannonGame() {
        newLevel();
        ecoute.on(stage().tilted, [this](Point mesure) {
            if (!_PAUSE)
                inclinaison.filtre(mesure);
        });
        ecoute.on(stage().ticked, [this] { moteur(); });
    }

    void newLevel() {
        playSound("bonus3");
        saveScore(level);
        affLevel->field("aff")->setText(level);
        tweenFrom(affLevel, 0.5).scale(0.5).alpha(0).ease(Ease::ElasticOut);
        decors->gotoAndStop(level);
        decors->y = -MAX_Y;
        DECORS_DONE = false;
        CANONS_MAX = CANONS_TOTAL = 0;
        inclinaison = {};
        initGameCannon();
        if (level != levelInit)
            showCerebrino(true);
    }

    void initGameCannon() {
        for (const Arrivee& arrivee : CANONS) {
            if (arrivee.level != level)
                continue;
            // Cannons due at once are made here; the others go through `plusTard`, so that a death
            // cancels those still to come.
            if (arrivee.secondes == 0)
                newCannon(arrivee);
            else
                plusTard(arrivee.secondes, [this, arrivee] { newCannon(arrivee); });
        }
    }

    void newCannon(const Arrivee& arrivee) {
        const ClipPtr canon = jeu->addChild(make("Canon"));
        // The quick-firing cannons have their own frame: 30 frames between shots gives frame 2, 50
        // gives frame 1.
        canon->gotoAndStop(arrivee.tir > 30 ? 1 : 2);
        canon->moveTo(arrivee.x, -MAX_Y - 50);
        TAB_CAN.push_back({canon, arrivee.speed, arrivee.tir});
        ++CANONS_MAX;
    }

    Rect terrain() const { return {-_maxX, -MAX_Y, _maxX, MAX_Y}; }

    void moteur() {
        if (_PAUSE)
            return;
        balle->moveTo(inclinaison.deplace(balle->position(), terrain()));
        if (moveEnn()) {
            meurt();
            // Going on could find the ball on a bank as well, and cost a second life in the same
            // frame.
            return;
        }
        moveCan();
        decors->y += 1;
        // From -240, the banks' origin must pass 240 by their own height: 1000 units of banks take
        // 1481 frames.
        DECORS_DONE |= decors->y > MAX_Y + decors->height();
        // Equal counts are not enough: both are 0 until the first cannon is made, which takes 3
        // seconds in level 7.
        if (DECORS_DONE && CANONS_TOTAL == CANONS_MAX)
            gagne();
        else if (decors->hitsShape(balle->localToGlobal()))
            meurt();
    }

    /// Says whether a bullet has hit the ball.
    bool moveEnn() {
        const ClipPtr zs = balle->clip("zs");
        bool touche = false;
        for (const ClipPtr& enn : TAB_ENN) {
            enn->moveTo(enn->position() + Point::polar(1.5, toRadians(enn->rotation)));
            touche |= enn->overlaps(*zs);
            // This also drops shots fired from above the field: in level 6 the first leaves from y
            // = -290 + 30 * 0.8 = -266 and goes at the next tick.
            if (!terrain().contains(enn->position()))
                enn->removeFromParent();
        }
        // Done after the loop, since erasing inside it would invalidate its iterators.
        std::erase_if(TAB_ENN, [](const ClipPtr& enn) { return !enn->parent(); });
        return touche;
    }

    void moveCan() {
        for (Canon& canon : TAB_CAN) {
            canon.clip->y += canon.speed;
            // A cannon waits `tir` frames before its first shot too: at speed 1 with `tir` 50, it
            // fires at y = -240, then at -190.
            if (++canon.shot == canon.tir) {
                canon.shot = 0;
                lanceBoule(*canon.clip);
            }
            if (canon.clip->y > MAX_Y + 10) {
                canon.clip->removeFromParent();
                ++CANONS_TOTAL;
            }
        }
        std::erase_if(TAB_CAN, [](const Canon& canon) { return !canon.clip->parent(); });
    }

    void lanceBoule(const Clip& canon) {
        playSound("miniclic3");
        const ClipPtr enn = TAB_ENN.emplace_back(jeu->addChild(make("Enn")));
        enn->moveTo(canon.position());
        // Aimed once, at the ball's present place. `moveEnn` keeps to this angle, so the bullet
        // flies straight on.
        enn->rotation = toDegrees((balle->position() - canon.position()).radians());
        canon.clip("fut")->gotoAndPlay("feu");
    }

    void gagne() {
        if (level == DERNIER_LEVEL) {
            termine();
            return;
        }
        ++level;
        newLevel();
    }

    void meurt() {
        playSound("hurt1");
        // Must come before the `plusTard` below, whose call it would otherwise cancel.
        arrete();
        balle->gotoAndPlay(2);
        showCerebrino(false);
        mcVies->gotoAndStop(mcVies->currentFrame() + 1);
        --VIES;
        plusTard(2, [this] { VIES > 0 ? rejoue() : termine(); });
    }

    void rejoue() {
        balle->moveTo(REPRISE);
        balle->gotoAndStop(1);
        // Must come before `initCannonGame`, or it would remove the new attempt's cannons and
        // listeners.
        KILL();
        initCannonGame();
    }

    void termine() {
        KILL();
        endGame(level);
    }

    /// A delayed call that `arrete` cancels.
    void plusTard(double secondes, Action action) {
        enAttente.push_back(delayedCall(secondes, std::move(action)));
    }

    void arrete() {
        for (Tween& appel : std::exchange(enAttente, {}))
            appel.kill();
        ecoute.clear();
    }

    void KILL() override {
        arrete();
        for (const ClipPtr& enn : std::exchange(TAB_ENN, {}))
            enn->removeFromParent();
        for (const Canon& canon : std::exchange(TAB_CAN, {}))
            canon.clip->removeFromParent();
    }

    ClipPtr jeu, decors, balle, mcVies, affLevel;
    int VIES = 3;
    /// Half the field's width.
    double _maxX = 0;
    std::vector<Canon> TAB_CAN;
    std::vector<ClipPtr> TAB_ENN;
    // Set when the banks have scrolled away, and kept until `newLevel` while the last cannons
    // leave.
    bool DECORS_DONE = false;
    /// This level's cannons: those made so far, and those that have left the field.
    int CANONS_MAX = 0, CANONS_TOTAL = 0;
    Inclinaison inclinaison;
    std::vector<Tween> enAttente;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Cannon)
