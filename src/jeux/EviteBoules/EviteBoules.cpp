// Turn a ring of planets with a slider, to keep them all clear of the missiles.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int LOOKS = 6;
// In degrees. A new ball tries to stay this far from the others, for as many draws as the next
// constant allows.
constexpr double ECART_MIN = 15;
constexpr int TIRAGES_MAX = 100;
// From this score on, a missile has one chance in two of flying a curve; below it, they fly
// straight.
constexpr int SCORE_COURBES = 10;

// Shared, so that a delayed call can still use a ball that the star has already taken off the
// list.
struct Orbite {
    ClipPtr clip;
    /// In degrees, never brought back into one turn.
    double angle = 0;
    double radius = 0;
    /// The size: the bigger the ball, the slower it turns.
    double acc = 1;
    /// Whether it can be hit yet.
    bool ok = false;
};
using OrbitePtr = std::shared_ptr<Orbite>;

struct Mechant {
    ClipPtr clip;
    /// Frames since its last puff.
    int fumee = 0;
};

// The knob alone turns the balls: `moteur` reads its place at each tick, while delayed calls that
// book one another bring in the balls, the missiles and the stars.
class EviteBoules : public ModuleJeu {
private:
    int bilan() const override { return score; }

    void demarre() override {
        tabOrbites.clear();
        tabMechants.clear();
        _move = false;
        clip("bg")->setSize(SW, SH);
        pose(clip("decor"), centreEcran());
        pose(clip("ligne"), {SW / 2.0, 8.5 * STEPY});
        curseur = pose(clip("curseur"), {SW / 2.0, 8.5 * STEPY});
        pose(clip("affScore"), centreEcran())->setWidth(4 * STEPX);
        afficheScore(0);
        // This ball can be hit after 0.5 + 3 seconds, just before the first missile sets off at 4.
        prochaineOrbite = delayedCall(0.5, [this] { lanceOrbite(); });
        prochainMechant = delayedCall(4, [this] { lanceMechant(); });
        attendEtoile();
        commenceJeu();
        // `fume` uses this container without a test, so it must be there before the first tick.
        contFumee = addDecor(std::make_shared<Clip>());
    }

    /// What flies over the slider or the star must not take their touches.
    ClipPtr addDecor(ClipPtr objet) {
        objet->takesInput = objet->childrenTakeInput = false;
        return addChild(std::move(objet));
    }

    void branche() override {
        ecoute.on(stage().ticked, [this] { moteur(); });
        ecoute.on(curseur->pressed, [this] {
            // The return to the centre may still be under way, and would pull the knob against the
            // finger.
            killTweensOf(curseur);
            _move = true;
        });
        // On the stage, since the finger may have slid off the knob by the time it lifts.
        ecoute.on(stage().released, [this] {
            _move = false;
            tween(curseur, 0.3).x(SW / 2.0);
        });
    }

    void afficheScore(int points) {
        score = points;
        field("affScore.texte")->setText(score);
        saveScore(score);
    }

    void moteur() {
        if (_move)
            curseur->x = std::clamp<double>(globalToLocal(stage().pointer()).x, STEPX, 9 * STEPX);
        // In degrees a frame for a ball of size 1: a knob 120 * ZOOM pixels right of the centre
        // gives 2, and a ball whose `acc` is 0.8 then turns by 2 / 0.8 = 2.5.
        const double speed = (curseur->x - SW / 2.0) / (60 * ZOOM);
        fume();
        for (const OrbitePtr& orbite : tabOrbites) {
            if (const ClipPtr mechant = mechantContre(*orbite)) {
                explose(*orbite, mechant);
                // One hit ends the run; going on could blow up a second ball and start a second
                // ending.
                return;
            }
            moveOrbite(*orbite, speed);
        }
    }

    // A missile leaves a puff every 6 frames. A puff starts at 0.5 alpha and loses 0.02 a frame,
    // so it lasts about 25 frames and some four trail behind each missile.
    void fume() {
        for (Mechant& mechant : tabMechants) {
            if (++mechant.fumee < 6)
                continue;
            mechant.fumee = 0;
            const ClipPtr fumee = contFumee->addChild(make("Fumee"));
            fumee->moveTo(mechant.clip->position());
            fumee->setScale(0.2 * ZOOM);
            fumee->alpha = 0.5;
        }
        for (const ClipPtr& fumee : contFumee->clips()) {
            fumee->setScale(fumee->scaleX + 0.03 * ZOOM);
            fumee->alpha -= 0.02;
            if (fumee->alpha <= 0)
                fumee->removeFromParent();
        }
    }

    /// The missile that strikes this ball, if any.
    ClipPtr mechantContre(const Orbite& orbite) const {
        // Both clips count as discs of nine tenths their width: at 40 and 20 pixels wide, they
        // touch when their centres are less than 27 apart.
        if (orbite.ok)
            for (const Mechant& mechant : tabMechants)
                if (distance(orbite.clip->position(), mechant.clip->position()) <
                    0.9 * (orbite.clip->width() + mechant.clip->width()) / 2)
                    return mechant.clip;
        return nullptr;
    }

    void moveOrbite(Orbite& orbite, double speed) const {
        // This also gives a new ball its first place, as `lanceOrbite` sets only its angle and
        // radius.
        orbite.clip->moveTo(centreEcran() + Point::polar(orbite.radius, toRadians(orbite.angle)));
        orbite.clip->rotation = orbite.angle;
        orbite.angle += speed / orbite.acc;
    }

    /// An angle apart from the other balls', unless the ring is too full to find one.
    double angleLibre() const {
        for (int tirage = 1;; ++tirage) {
            const double angle = uniform(0, 360);
            const auto gene = [&](const OrbitePtr& o) {
                return std::abs(o->angle - angle) < ECART_MIN;
            };
            // The last draw is taken untested, which bounds the loop.
            if (tirage == TIRAGES_MAX || std::ranges::none_of(tabOrbites, gene))
                return angle;
        }
    }

    void lanceOrbite() {
        const auto orbite = std::make_shared<Orbite>(addDecor(make("Orbite")));
        orbite->clip->gotoAndStop(randomInt(1, LOOKS));
        orbite->angle = angleLibre();
        orbite->acc = uniform(0.7, 1.2);
        orbite->radius = uniform(50, 90) * ZOOM;
        orbite->clip->setScale(orbite->acc * ZOOM);
        orbite->clip->alpha = 0.3;
        tabOrbites.push_back(orbite);
        // The ball grows from nothing to the scale set above, which must therefore come first.
        tweenFrom(orbite->clip, 1).scale(0).ease(Ease::ElasticOut);
        // Until then the ball is pale and `mechantContre` passes it over.
        delayedCall(3, [orbite] {
            orbite->clip->alpha = 1;
            orbite->ok = true;
        });
        prochaineOrbite = delayedCall(8, [this] { lanceOrbite(); });
    }

    /// A point on an edge of the screen, and one beyond the opposite edge.
    std::pair<Point, Point> traversee() const {
        const double w = SW, h = SH;
        if (chance(0.5)) {
            // Mirroring the coordinate aims the flight near the ring: from {x, 0} to {w - x, h +
            // 100}, the halfway point is {w / 2, h / 2 + 50}. The extra 100 takes the missile off
            // the screen before it is removed.
            const double x = uniform(0, w);
            return chance(0.5) ? std::pair{Point{x, 0}, Point{w - x, h + 100}}
                               : std::pair{Point{x, h}, Point{w - x, -100}};
        }
        const double y = uniform(0, h);
        return chance(0.5) ? std::pair{Point{0, y}, Point{w + 100, h - y}}
                           : std::pair{Point{w, y}, Point{-100, h - y}};
    }

    void lanceMechant() {
        const auto [debut, fin] = traversee();
        const ClipPtr mechant = pose(addDecor(make("Mechant")), debut);
        tabMechants.push_back({mechant});
        Tween vol = tween(mechant, uniform(2.5, 6.5));
        // A missile scores by ending its flight, so killing this tween also cancels the point.
        vol.linear().then([this, mechant] { finMechant(mechant); });
        if (score < SCORE_COURBES || chance(0.5)) {
            vol.position(fin).rotationBy(uniform(-720, 720));
        } else {
            mechant->gotoAndStop(2);
            // The curve bends round a point 75 design pixels from the centre on both axes, so
            // about 106 away, just outside the widest orbit of 90.
            vol.through(
                {centreEcran() + Point{75.0 * randomSign(), 75.0 * randomSign()} * ZOOM, fin});
        }
        prochainMechant = delayedCall(2, [this] { lanceMechant(); });
    }

    // `explose` calls this too, so the missile that ends the run also counts for a point.
    void finMechant(const ClipPtr& mechant) {
        afficheScore(score + 1);
        removeChild(mechant);
        std::erase_if(tabMechants, [&](const Mechant& m) { return m.clip == mechant; });
    }

    void attendEtoile() {
        prochaineEtoile = delayedCall(20, [this] { lanceEtoile(); });
    }

    void lanceEtoile() {
        playSound("bonus2");
        etoile = addChild(make("Etoile"));
        etoile->setScale(0.12 * ZOOM);
        etoile->alpha = 0.5;
        etoile->y = uniform(0, SH / 2.0);
        etoile->x = chance(0.5) ? -20 : SW + 20;
        // The goal mirrors the start: -20 leads to SW + 20, and SW + 20 to -20.
        tween(etoile, 5)
            .position({SW - etoile->x, uniform(0, SH / 2.0)})
            .rotationBy(360)
            .linear()
            .then([this] { finEtoile(); });
        ecouteEtoile.on(etoile->tapped, [this] { attrapeEtoile(); });
    }

    void attrapeEtoile() {
        // One star takes one ball, so further taps are dropped. The flight must stop too, or its
        // end would remove the star during the animation below.
        ecouteEtoile.clear();
        killTweensOf(etoile);
        playSound("bonus4");
        tween(etoile, 1)
            .scale(0.2 * ZOOM)
            .alpha(1)
            .rotationBy(360)
            .ease(Ease::ElasticOut)
            .then([this] { finEtoile(); });
        if (tabOrbites.empty())
            return;
        const OrbitePtr derniere = tabOrbites.back();
        // The ball is erased by identity, not from the back of the list, because a newer one may
        // join during this half second.
        tweenFrom(derniere->clip, 0.5).tint(0xFFFFFF).then([this, derniere] {
            removeChild(derniere->clip);
            std::erase(tabOrbites, derniere);
        });
    }

    void finEtoile() {
        killEtoile();
        attendEtoile();
    }

    void killEtoile() {
        ecouteEtoile.clear();
        if (etoile)
            killTweensOf(etoile);
        removeChild(std::exchange(etoile, nullptr));
    }

    void explose(const Orbite& orbite, const ClipPtr& mechant) {
        // This must come before `finMechant`, which takes the missile off the list: its flight
        // would then go on and could score a second time.
        fige();
        playSound("hurt1");
        orbite.clip->gotoAndPlay("explose");
        finMechant(mechant);
        delayedCall(1, [this] {
            KILL();
            endGame(score);
        });
    }

    // Stops play but leaves the balls and missiles in view for the explosion. After a hit it runs
    // twice, here and again through `KILL`.
    void fige() {
        arreteJeu();
        for (const Mechant& mechant : tabMechants)
            killTweensOf(mechant.clip);
        removeChild(contFumee);
        killEtoile();
        for (Tween* prochain : {&prochaineOrbite, &prochainMechant, &prochaineEtoile})
            prochain->kill();
        killTweensOf(curseur);
    }

    void KILL() override {
        fige();
        for (const Mechant& mechant : std::exchange(tabMechants, {}))
            removeChild(mechant.clip);
        for (const OrbitePtr& orbite : std::exchange(tabOrbites, {}))
            removeChild(orbite->clip);
        // Ends what `fige` leaves running, such as the white flash whose end would remove a ball.
        killAllTweens();
    }

    int score = 0;
    /// Whether the knob is held.
    bool _move = false;
    const bool& JEU = jeuEnCours();
    /// Oldest first.
    std::vector<OrbitePtr> tabOrbites;
    std::vector<Mechant> tabMechants;
    ClipPtr curseur, contFumee, etoile;
    Tween prochaineOrbite, prochainMechant, prochaineEtoile;
    // Kept apart from `ecoute`, so that dropping the star's listener leaves the knob's in place.
    Listeners ecouteEtoile;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::EviteBoules)
