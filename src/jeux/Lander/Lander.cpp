// The lunar lander: fly through the cave on one tank and touch down gently on the goal pad.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int totalLevelsLander = 16;
constexpr double maxSpeedX = 5, maxSpeedY = 5;
constexpr double puiss = 0.023, MAX_POWER = 0.1, DECAY = 0.02;
// Negative because `pilote` subtracts it: with the engine off, `speedY` grows by 0.025 a tick,
// downwards.
constexpr double gravite = -0.025;
constexpr double _rot = 1;
constexpr int maxEtoiles = 50;
/// How far the lander may stray beyond the terrain.
constexpr double MARGE = 100;
/// From a pad up to the centre of a lander that stands on it.
constexpr double HAUTEUR_POSE = 20;

/// Where the lander feels the terrain. They don't turn with it.
constexpr std::array<Point, 8> tabPoints{
    {{0, -15}, {-15, 0}, {15, 0}, {0, 15}, {-10, -10}, {10, -10}, {10, 10}, {-10, 10}}};

/// A landing must stay under both.
struct Limites {
    double chute, pente;
};
constexpr Limites SUR_PISTE{0.8, 5}, SUR_GOAL{1, 7};

// Levels 1 to 5 stay still, 6 to 10 scroll sideways, 11 and 12 up and down, and 13 onwards both
// ways.
constexpr bool defileEnX(int level) {
    return (level >= 6 && level <= 10) || level >= 13;
}

constexpr bool defileEnY(int level) {
    return level >= 11;
}

/// A held control, with its key and its button.
struct Commande {
    int touche;
    ClipPtr bouton;
    bool tenue = false;

    void tiens(bool oui) {
        tenue = oui;
        bouton->alpha = oui ? 1 : 0.5;
    }
};

// `demarre` builds the screen once per run, `newLevel` finds the level's clips and `decolle`
// starts each try. From there `moteur` runs on every tick until `crash` or `gagne` stops play; a
// delayed call then leads back to `decolle` or on to `suite`. Keys and fingers set the three
// `Commande` flags, which `pilote` turns into rotation, thrust and speed.
class Lander : public ModuleJeu {
public:
    int STOPJEU() override {
        coupeSon();
        KILL();
        return level;
    }

private:
    void demarre() override {
        level = levelInit;
        stage().multiTouch = true;
        sonFuel = false;
        jeuLander = pose(clip("jeuLander"), centreEcran());
        pose(clip("affLevel"));
        barre = pose(clip("affFuel"))->clip("barre");
        gauche = {KeyEvent::LEFT, bouton("BtLander", "bt1", 5.5)};
        droite = {KeyEvent::RIGHT, bouton("BtLander", "bt2", 8)};
        haut = {KeyEvent::UP, bouton("BtLanderUp", "bt3", 3)};
        droite.bouton->scaleX = -ZOOM;

        const ClipPtr bg = pose(clip("bg"), centreEcran());
        for (int i = 0; i < maxEtoiles; ++i) {
            tabEtoiles.push_back(bg->addChild(make("EtoileLander")));
            placeEtoile(*tabEtoiles.back(), uniform(-230, 230));
        }
        newLevel();
    }

    ClipPtr bouton(std::string_view classe, std::string nom, double colonne) {
        const ClipPtr bt = pose(addChild(make(classe)), {STEPX * colonne, STEPY * 10.0});
        bt->name = std::move(nom);
        bt->alpha = 0.5;
        // Makes the button itself the target of the event, which is what `auDoigt` compares with.
        bt->childrenTakeInput = false;
        return bt;
    }

    std::array<Commande*, 3> commandes() { return {&gauche, &droite, &haut}; }

    void newLevel() {
        jeuLander->moveTo(centreEcran());
        field("affLevel.aff")->setText(format("Level {} / {}", level, totalLevelsLander));
        jeuLander->gotoAndStop(format("l{}", level));
        lander = jeuLander->clip("lander");
        flamme = lander->clip("flamme");
        decor = jeuLander->clip("decor");
        start = jeuLander->clip("start");
        goal = jeuLander->clip("goal");
        pompes.clear();
        for (const char* nom : {"fuel1", "fuel2", "fuel3"})
            if (jeuLander->has(nom))
                pompes.push_back(jeuLander->clip(nom));
        delayedCall(0.3, [this] {
            // Read before the lander first moves, since `decolle` puts it back here at each try.
            initX = lander->x, initY = lander->y;
            decolle();
        });
    }

    void decolle() {
        // A release during the wait after a crash or a win goes unheard, so the controls are let
        // go here.
        for (Commande* commande : commandes())
            commande->tiens(false);
        lander->rotation = 0;
        lander->gotoAndStop(1);
        lander->moveTo(initX, initY);
        setFuel(1);
        jeuLander->moveTo(centreEcran());
        power = speedX = speedY = 0;
        // `arrete` kills the meteorites' tweens along with the rest, so each try has to launch
        // them anew.
        for (const ClipPtr& piece : decor->clips())
            if (piece->className() == "MeteoriteLander")
                lanceMeteorite(piece->clip("graf"));
        commenceJeu();
    }

    void lanceMeteorite(const ClipPtr& graf) {
        graf->moveTo(0, 0);
        graf->gotoAndStop(randomInt(1, graf->totalFrames()));
        const double duree = uniform(3, 6);
        // Each flight launches the next one, with a new look and pace, until `killAllTweens`
        // breaks the chain.
        tween(graf, duree).y(-450).rotation(uniform(0, 360)).linear().then([this, graf] {
            lanceMeteorite(graf);
        });
    }

    void branche() override {
        ecoute.on(stage().ticked, [this] { moteur(); });
        ecoute.on(stage().keyDown, [this](const KeyEvent& e) { auClavier(e, true); });
        ecoute.on(stage().keyUp, [this](const KeyEvent& e) { auClavier(e, false); });
        ecoute.on(stage().pressed, [this](const PointerEvent& e) { auDoigt(e, true); });
        ecoute.on(stage().released, [this](const PointerEvent& e) { auDoigt(e, false); });
        // A finger that slides off counts as a release, or the control would stay held.
        ecoute.on(stage().left, [this](const PointerEvent& e) { auDoigt(e, false); });
    }

    void auClavier(const KeyEvent& event, bool tenue) {
        for (Commande* commande : commandes())
            if (commande->touche == event.code)
                actionne(*commande, tenue);
    }

    void auDoigt(const PointerEvent& event, bool tenue) {
        for (Commande* commande : commandes())
            if (commande->bouton == event.target)
                actionne(*commande, tenue);
    }

    void actionne(Commande& commande, bool tenue) {
        commande.tiens(tenue);
        if (&commande != &haut)
            return;
        if (!tenue)
            coupeSon();
        else if (!std::exchange(sonFuel, true))
            playSoundLoop("loop1");
    }

    void coupeSon() {
        stopSoundLoop("loop1");
        sonFuel = false;
    }

    void moteur() {
        const Rect terrain = decor->bounds();
        // The terrain is taken as centred on the origin: one 480 high lets y go to 340 either way.
        if (std::abs(lander->y) > terrain.height() / 2 + MARGE ||
            std::abs(lander->x) > terrain.width() / 2 + MARGE)
            return crash();
        if (defileEnX(level))
            jeuLander->x = camera(lander->x, terrain.width(), SW);
        if (defileEnY(level))
            jeuLander->y = camera(lander->y, terrain.height(), SH);
        pilote();

        if (descendSur(*start)) {
            if (!enDouceur(SUR_PISTE))
                return crash();
            // Gravity gives a standing lander 0.025 again each tick, which passes as a soft
            // landing and is cleared here, so it stays put.
            speedX = speedY = 0;
        }
        for (const ClipPtr& pompe : pompes)
            if (descendSur(*pompe)) {
                if (!enDouceur(SUR_PISTE))
                    return crash();
                ravitaille(*pompe);
            }
        if (touche(*goal))
            return enDouceur(SUR_GOAL) ? gagne() : crash();
        if (heurteDecor())
            return crash();

        lander->x += speedX;
        lander->y += speedY;
        bougeEtoiles();
    }

    /// Along one axis, the field's place that centres the lander without showing past the terrain.
    double camera(double position, double terrain, int ecran) const {
        // How far the field may shift from the centre. With a terrain of 800, `ZOOM` 1 and a
        // screen of 320 it is 240: a lander at 100 puts the field at 60, and one at 300 puts it at
        // -80 instead of -140. The floor of 0 centres a small terrain and keeps the bounds of the
        // clamp in order.
        const double course = std::max(terrain * ZOOM - ecran, 0.0) / 2;
        return ecran / 2.0 - std::clamp(position * ZOOM, -course, course);
    }

    void pilote() {
        flamme->visible = haut.tenue && fuelLander > 0;
        if (flamme->visible) {
            power = std::min(power + puiss, MAX_POWER);
            // 0.00115 a tick, so a full tank burns for 870 ticks.
            setFuel(fuelLander - puiss / 20);
        }
        lander->rotation += (droite.tenue - gauche.tenue) * _rot;
        // Once `power` is 0 or less, the next tick without thrust sets it to exactly 0, the value
        // `touche` waits for.
        power = power > 0 ? power - DECAY : 0;

        const double angle = toRadians(lander->rotation);
        // Angle 0 points up and y grows downwards: upright at a power of 0.08, `speedY` changes by
        // -0.055 a tick.
        speedX = std::clamp(speedX + power * std::sin(angle), -maxSpeedX, maxSpeedX);
        speedY = std::clamp(speedY - (gravite + power * std::cos(angle)), -maxSpeedY, maxSpeedY);
    }

    void setFuel(double fuel) {
        fuelLander = fuel;
        barre->scaleX = fuel;
        barre->gotoAndStop(fuel < 0.25 ? 2 : 1);
    }

    /// Pads only count once the engine has died down.
    bool touche(const Clip& piste) const {
        return power == 0 && lander->clip("z1")->overlaps(piste);
    }

    bool descendSur(const Clip& piste) const { return speedY > 0 && touche(piste); }

    // The limits are strict: falling at exactly 0.8 onto the start pad is a crash. Sideways speed
    // plays no part.
    bool enDouceur(Limites limites) const {
        return speedY < limites.chute && std::abs(lander->rotation) < limites.pente;
    }

    void ravitaille(const Clip& pompe) {
        speedX = speedY = 0;
        lander->y = pompe.y - HAUTEUR_POSE;
        if (std::exchange(sonFuel, false))
            playSound("bonus3");
        // Four times the rate of burning: an empty tank fills in 218 ticks. The last step may pass
        // 1 by less than 0.0046.
        if (fuelLander < 1)
            setFuel(fuelLander + puiss / 5);
    }

    bool heurteDecor() const {
        return std::ranges::any_of(tabPoints, [this](Point sonde) {
            return decor->hitsShape(jeuLander->localToGlobal(lander->position() + sonde));
        });
    }

    /// A star's alpha is also its speed, so the faint ones seem far away.
    static void placeEtoile(Clip& etoile, double x) {
        etoile.moveTo(x, uniform(-340, 340));
        etoile.alpha = uniform(0.1, 1);
    }

    void bougeEtoiles() {
        // Stars are reused: one that leaves on the left comes back on the right with a new height
        // and alpha.
        for (const ClipPtr& etoile : tabEtoiles)
            if ((etoile->x -= etoile->alpha) < -240)
                placeEtoile(*etoile, 250);
    }

    void crash() {
        coupeSon();
        playSound("lose1");
        // Has to come before the delayed call, which it would kill too.
        arrete();
        flamme->visible = false;
        lander->gotoAndPlay(2);
        delayedCall(2, [this] { decolle(); });
    }

    void gagne() {
        coupeSon();
        playSound("bonus1");
        arrete();
        lander->clip("coeur")->gotoAndPlay(2);
        tween(lander, 0.2).rotation(0).y(goal->y - HAUTEUR_POSE);
        delayedCall(2, [this] { suite(); });
    }

    void suite() {
        if (level == totalLevelsLander) {
            KILL();
            endGame(level);
            return;
        }
        saveScore(++level);
        newLevel();
    }

    void arrete() {
        arreteJeu();
        killAllTweens();
    }

    void KILL() override {
        arrete();
        for (const Commande* commande : commandes())
            removeChild(commande->bouton);
        // The exchange leaves the list empty, so `demarre` starts the next run with no old stars
        // in it.
        for (const ClipPtr& etoile : std::exchange(tabEtoiles, {}))
            etoile->removeFromParent();
    }

    const bool& _JEU = jeuEnCours();
    /// The engine's loop is sounding.
    bool sonFuel = false;
    // Speeds are in field units a tick; `fuelLander` is a share of the tank, 1 when full.
    double speedX = 0, speedY = 0, power = 0, fuelLander = 1;
    double initX = 0, initY = 0;
    Commande gauche{}, droite{}, haut{};
    ClipPtr jeuLander, barre, lander, flamme, decor, start, goal;
    std::vector<ClipPtr> pompes, tabEtoiles;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Lander)
