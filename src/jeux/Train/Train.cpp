// Trains run along the lines of a rail map; the player sets the switches and stops trains so that
// none crashes. The map widens and the traffic thickens as the score grows.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// The rails in the art are drawn on the curves that this gives.
constexpr double COURBURE = 1.5;
/// How far from the centre of the map the outer lines run.
constexpr double DEMI_CARTE = 240;
// killTrain() tries the clips s1 to s14 inside caches, so this must match the art.
constexpr int CACHES = 14;

struct Ligne {
    /// The frame that each switch on the way must show.
    std::vector<std::pair<const char*, int>> aiguillages;
    std::vector<Point> points;
    // The travel time at speed 1: at speed 1.2, a line of 15 takes 12.5 seconds.
    double secondes;
};

// clang-format off
const std::array<Ligne, 7> LIGNES{{
    {{{"c1", 1}, {"c2", 1}},
     {{-68, -189}, {-25, -43}, {72, 45}, {178, 152}}, 15},
    {{{"c3", 1}, {"c1", 2}, {"c4", 1}, {"c7", 1}},
     {{66, -208}, {43, -97}, {-12, 8}, {-35, 216}}, 15},
    {{{"c1", 3}},
     {{-168, 0}, {-64, 12}, {52, -17}, {190, 0}}, 13},
    {{{"c8", 1}, {"c2", 2}, {"c3", 2}, {"c9", 1}},
     {{-234, -377}, {-138, -155}, {75, -170}, {232, -428}}, 15},
    {{{"c4", 2}, {"c6", 1}},
     {{90, 388}, {82, 266}, {-51, 153}, {-227, 105}}, 12},
    {{{"c7", 2}, {"c6", 2}, {"c5", 2}},
     {{231, -68}, {169, 144}, {20, 286}, {-217, 341}}, 15},
    {{{"c8", 2}, {"c9", 2}},
     {{-225, -10}, {-126, -337}, {83, -388}, {232, -130}}, 15},
}};
// clang-format on

/// The traffic from a score on.
struct Cadence {
    // The row takes effect when the score equals this, and holds until the next row's score.
    int score;
    double delai, speed;
};

constexpr std::array<Cadence, 10> CADENCES{{
    {0, 5, 1.2},
    {4, 3.5, 1.2},
    {8, 4, 0.9},
    {23, 4, 1},
    {30, 4.5, 0.9},
    {38, 4, 1},
    {45, 4, 1.1},
    {55, 3.5, 1.15},
    {65, 3, 1.15},
    {75, 3, 1.2},
}};

struct Convoi {
    ClipPtr wagon, zone;
    // Numbered from 1, unlike the index into lignes.
    int ligne;
    bool _reversed;
    Tween trajet;
};

// Once the instructions are closed, lanceTrain() keeps itself going, verifie() looks for a crash
// on each tick, and touche() handles taps. The score moves only when a train reaches the end of
// its line, and that arrival also sets the pace and opens new lines.
class Train : public ModuleJeu {
    int bilan() const override { return score; }

    void demarre() override {
        // A working copy, because allongeLignes() rewrites two of the lines and a new game needs
        // the short ones back.
        lignes = LIGNES;
        score = 0;
        // Needs the score at 0: that row gives the first train its speed and delay.
        regleCadence();
        TAB_LIGNES = {1, 2, 3};
        TAB_TRAINS.clear();
        stage().quality = Quality::Medium;
        jeu = clip("jeu");
        jeu->setScale(SH / 480.0);
        jeu->moveTo(centreEcran());
        // A switch may lie under the score.
        const ClipPtr affScore = pose(clip("affScore"));
        affScore->takesInput = affScore->childrenTakeInput = false;
        parcours = jeu->clip("parcours");
        parcours->setScale(1.5);
        parcours->visible = false;
        montreConsigne();
    }

    void montreConsigne() {
        const ClipPtr consigne = jeu->clip("consigne");
        consigne->gotoAndPlay(1);
        consigne->clip("title")->gotoAndStop(LANGUE);
        ecoute.on(consigne->clip("btClose")->tapped, [this] { fermeConsigne(); });
    }

    void fermeConsigne() {
        playSound("clic2");
        const ClipPtr consigne = jeu->clip("consigne");
        consigne->stop();
        consigne->visible = false;
        parcours->visible = true;
        // Drops the button's listener, so from here on ecoute holds only those of the running
        // game.
        ecoute.clear();
        ecoute.on(stage().ticked, [this] { verifie(); });
        ecoute.on(jeu->pressed, [this](const PointerEvent& e) { touche(*e.target); });
        lanceTrain();
    }

    void lanceTrain() {
        const int numero = pick(TAB_LIGNES);
        bool reversed = chance(0.5);
        // Trains that share a line all run the same way, so two of them can't meet head-on along
        // it.
        for (const Convoi& autre : TAB_TRAINS)
            if (autre.ligne == numero)
                reversed = autre._reversed;
        const Ligne& ligne = lignes[numero - 1];
        std::vector<Point> points = ligne.points;
        if (reversed)
            std::ranges::reverse(points);

        const ClipPtr wagon = parcours->addChild(make("Wagon"));
        wagon->name = "t";
        wagon->moveTo(points.front());
        wagon->rotation = Route(Path::through(points, COURBURE)).heading(0);
        // The wagon already stands on the first point, so the route starts at the second. The
        // speed is read here, so a later change of pace leaves this train's time alone.
        const Tween trajet = tween(wagon, ligne.secondes / speed)
                                 .through({points.begin() + 1, points.end()}, COURBURE, true)
                                 .linear()
                                 .then([this, wagon] { killTrain(wagon); });
        TAB_TRAINS.push_back({wagon, wagon->clip("zone"), numero, reversed, trajet});
        // Adding the covers again after the wagon keeps them in front of it.
        parcours->addChild(parcours->clip("caches"));
        // The delay is read at each start, so a new pace shows only after the wait already
        // running.
        delayedCall(delai, [this] { lanceTrain(); });
    }

    void killTrain(const ClipPtr& wagon) {
        // Taken out of the list first, so that verifie() no longer counts a train that has
        // arrived.
        std::erase_if(TAB_TRAINS, [&](const Convoi& train) { return train.wagon == wagon; });
        for (int numero = 1; numero <= CACHES; ++numero) {
            const ClipPtr cache = parcours->clip(format("caches.s{}", numero));
            // The wagon must still be on the map for this test, so it is removed only after the
            // loop. The first cover that it touches flashes white.
            if (cache->overlaps(*wagon->clip("zone"))) {
                cache->tint = {0xFFFFFF, 1};
                tween(cache, 0.5).removeTint();
                break;
            }
        }
        wagon->removeFromParent();
        gagne();
    }

    // The score rises by exactly 1 per train, so the tests for equality here and in regleCadence()
    // each hit their value once.
    void gagne() {
        field("affScore.aff")->setText(++score);
        playSound("bonus2");
        regleCadence();
        if (score == 4)
            allongeLignes();
        else if (score == 8)
            elargit(0.8, 0.84, {4, 5});
        else if (score == 30)
            elargit(echelleFinale(), 0.7, {6, 7});
    }

    // Between two rows nothing changes: at a score of 5 the row for 4 still holds, with 3.5 and
    // 1.2.
    void regleCadence() {
        for (const Cadence& cadence : CADENCES)
            if (cadence.score == score)
                delai = cadence.delai, speed = cadence.speed;
    }

    void allongeLignes() {
        lignes[0].points = {{-64, -300}, {-46, -74}, {73, 47}, {167, 144}, {220, 320}};
        lignes[1].points = {{61, -318}, {55, -126}, {-18, 23}, {-39, 217}, {-70, 330}, {-181, 411}};
        // The longer curves don't lie quite on the short ones.
        parcours->clip("voies")->gotoAndStop(2);
    }

    /// A very tall screen zooms out further, or trains would reach the outer switches unseen.
    double echelleFinale() const { return std::min(0.55, SW / 2.0 / jeu->scaleX / DEMI_CARTE); }

    // The new lines can be drawn at once, while the zoom still runs. At a score of 30 the map
    // scale is at most 0.55: with SW at 400 and jeu at scale 2, 400 / 2 / 2 / 240 gives about
    // 0.42.
    void elargit(double carte, double fond, std::initializer_list<int> nouvelles) {
        tween(parcours, 1).scale(carte);
        tween(jeu->clip("bg"), 1.5).scale(fond);
        TAB_LIGNES.insert(TAB_LIGNES.end(), nouvelles);
    }

    // Trains come before switches, so a tap on a train standing over a switch stops the train and
    // leaves the switch alone.
    void touche(Node& cible) {
        for (Convoi& train : TAB_TRAINS)
            if (cible.isInside(*train.wagon)) {
                playSound("miniclic3");
                return train.trajet.paused() ? train.trajet.resume() : train.trajet.pause();
            }
        for (const ClipPtr& aiguillage : parcours->clip("aiguillages")->clips())
            if (cible.isInside(*aiguillage)) {
                playSound("miniclic2");
                // Goes to the next frame and wraps after the last: with three frames, 2 gives 3,
                // and 3 gives 3 % 3 + 1 = 1.
                aiguillage->gotoAndStop(aiguillage->currentFrame() % aiguillage->totalFrames() + 1);
                return;
            }
    }

    void verifie() {
        for (const Convoi& train : TAB_TRAINS)
            if (deraille(train) || percute(train))
                return perd(train);
    }

    bool deraille(const Convoi& train) const {
        return std::ranges::any_of(lignes[train.ligne - 1].aiguillages, [&](const auto& besoin) {
            const ClipPtr aiguillage = parcours->clip(besoin.first);
            return aiguillage->currentFrame() != besoin.second && train.zone->overlaps(*aiguillage);
        });
    }

    // Compares addresses, since a train's zone would overlap itself. A stopped train stays in the
    // list and can still be hit.
    bool percute(const Convoi& train) const {
        return std::ranges::any_of(TAB_TRAINS, [&](const Convoi& autre) {
            return &autre != &train && train.zone->overlaps(*autre.zone);
        });
    }

    // Clearing the listeners ends the checks and the taps, so a game is lost only once. The tint
    // has to start after killAllTweens(), which would stop it.
    void perd(const Convoi& train) {
        playSound("lose3");
        ecoute.clear();
        killAllTweens();
        tween(train.wagon, 0.1).tint(0xFF0000);
        delayedCall(1, [this] { endGame(score); });
    }

    void KILL() override {
        ecoute.clear();
        killAllTweens();
        TAB_TRAINS.clear();
        parcours->removeChildren();
    }

    std::array<Ligne, 7> lignes;
    /// The numbers of the lines in use.
    std::vector<int> TAB_LIGNES;
    /// In the order in which they started.
    std::vector<Convoi> TAB_TRAINS;
    double speed = 1, delai = 0;
    int score = 0;
    ClipPtr jeu, parcours;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Train)
