// Up to three cars on three roads: a tap on a road moves its car to the other lane.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// How a band's obstacles come: their fall in design pixels a frame, and the frames between two.
struct Cadence {
    double speed = 0;
    int max = 0;
    /// A band with no cadence has no car.
    constexpr bool ouverte() const { return max > 0; }
};

struct Level {
    /// The obstacles to clear.
    int n;
    /// The middle, right and left bands.
    Cadence bandes[3];
};

// clang-format off
constexpr std::array<Level, 19> LEVELS{{
    {5,  {{3, 90},  {},         {}}},
    {7,  {{4, 70},  {},         {}}},
    {8,  {{3, 90},  {3, 90},    {}}},
    {9,  {{4, 70},  {4, 90},    {}}},
    {9,  {{},       {6, 60},    {}}},
    {10, {{},       {4.5, 100}, {4, 90}}},
    {8,  {{},       {4, 130},   {4, 120}}},
    {10, {{5, 60},  {},         {4, 80}}},
    {7,  {{6, 60},  {},         {}}},
    {7,  {{},       {},         {6, 50}}},
    {10, {{5, 80},  {4, 80},    {4, 80}}},
    {10, {{},       {6.5, 70},  {}}},
    {10, {{6, 60},  {},         {}}},
    {10, {{},       {},         {7, 60}}},
    {10, {{5, 100}, {5, 100},   {5, 100}}},
    {14, {{5, 80},  {5, 80},    {6, 80}}},
    {14, {{5, 70},  {6, 70},    {6, 70}}},
    {20, {{6, 50},  {6, 50},    {6, 50}}},
    {50, {{7, 45},  {6, 45},    {7, 45}}},
}};
// clang-format on

/// The third of the screen that each band takes, from the left.
constexpr std::array TIERS{1, 2, 0};

struct Bande {
    /// Its place in `Level::bandes`.
    int numero = 0;
    /// Its edges and its two lanes, in screen pixels.
    double gauche = 0, droite = 0;
    int x1 = 0, x2 = 0;
    /// The sleeping street, the lit road that replaces it, and the car while there is one.
    ClipPtr rue, point, v;
    double speed = 0;
    int max = 0, compte = 0;
    /// The oldest first.
    std::vector<ClipPtr> obs;
};

class Multicar : public ModuleJeu {
    int bilan() const override { return score; }

    void demarre() override {
        score = _score = level = 0;
        route = clip("route");
        clip("bitume")->setSize(SW, SH);
        for (const int tiers : {1, 2})
            newLigne("Ligne", tiers * SW / 3.0, SH);
        for (int numero = 0; numero < std::ssize(bandes); ++numero)
            bandes[numero] = newBande(numero);
        tabBandes.clear();
        ecoute.on(stage().pressed, [this](const PointerEvent& e) { touche(e.position.x); });
        ecoute.on(stage().ticked, [this] { boucle(); });
        arrive(bandes[0]);
        pose(clip("affScore"), {SW / 2.0, 0});
    }

    ClipPtr newLigne(std::string_view classe, double x, double hauteur) {
        const ClipPtr ligne = route->addChild(pose(make(classe), {x, 0}));
        ligne->setHeight(hauteur);
        return ligne;
    }

    Bande newBande(int numero) {
        const int tiers = TIERS[numero];
        const double milieu = (2 * tiers + 1) * SW / 6.0;
        const ClipPtr point = newLigne("Ligne2", milieu, 2 * SH);
        point->visible = false;
        return {.numero = numero,
                .gauche = tiers == 0 ? -INFINITY : tiers * SW / 3.0,
                .droite = tiers == 2 ? INFINITY : (tiers + 1) * SW / 3.0,
                .x1 = (4 * tiers + 1) * SW / 12,
                .x2 = (4 * tiers + 3) * SW / 12,
                .rue = pose(clip(format("rue{}", tiers)), {milieu, SH / 2.0}),
                .point = point};
    }

    void touche(double x) {
        for (const Bande* bande : tabBandes)
            if (x > bande->gauche && x < bande->droite)
                changeDeVoie(*bande);
    }

    void changeDeVoie(const Bande& bande) {
        playSound("miniclic3");
        const bool aGauche = bande.v->x == bande.x1;
        if (!aGauche && bande.v->x != bande.x2)
            return;
        bande.v->rotation = aGauche ? 30 : -30;
        tween(bande.v, 0.5).x(aGauche ? bande.x2 : bande.x1).rotation(0);
    }

    void boucle() {
        if (_PAUSE)
            return;
        // A copy: a point may open a band, which starts at the next frame.
        for (Bande* bande : std::vector(tabBandes)) {
            if (bande->max > 0 && ++bande->compte > bande->max)
                lanceObstacle(*bande);
            avanceObstacles(*bande);
            defile(*bande);
        }
    }

    void lanceObstacle(Bande& bande) {
        bande.compte = 0;
        const bool aGauche = chance(0.5);
        // On top of everything, the score included: what falls must never be hidden.
        const ClipPtr obstacle = addChild(pose(make("Obstacle")));
        obstacle->x = aGauche ? bande.x1 : bande.x2;
        obstacle->scaleX = aGauche ? ZOOM : -ZOOM;
        bande.obs.push_back(obstacle);
    }

    void avanceObstacles(Bande& bande) {
        for (auto i = std::ssize(bande.obs) - 1; i >= 0; --i) {
            const ClipPtr obstacle = bande.obs[i];
            obstacle->y += bande.speed * ZOOM;
            if (obstacle->y > SH + obstacle->height()) {
                removeChild(obstacle);
                bande.obs.erase(bande.obs.begin() + i);
                marque();
            } else if (bande.v->alpha == 1 && bande.v->clip("zs")->overlaps(*obstacle)) {
                accident(bande.v);
            }
        }
    }

    void defile(const Bande& bande) const {
        if (bande.point->y + bande.speed * ZOOM > SH)
            bande.point->y = 0;
        bande.point->y += bande.speed * ZOOM;
    }

    void marque() {
        playSound("bonus4");
        saveScore(++score);
        field("affScore.aff")->setText(score);
        if (++_score < LEVELS[level].n)
            return;
        _score = 0;
        if (level + 1 < std::ssize(LEVELS))
            levelSuivant();
    }

    void levelSuivant() {
        ++level;
        for (Bande& bande : bandes) {
            const Cadence avant = LEVELS[level - 1].bandes[bande.numero];
            const Cadence apres = LEVELS[level].bandes[bande.numero];
            bande.max = apres.max;
            if (avant.ouverte() && apres.ouverte())
                tween(1).value(bande.speed, apres.speed);
            else if (apres.ouverte())
                arrive(bande);
            else if (avant.ouverte())
                tween(bande.v, 2).alpha(0).then([this, &bande] { ferme(bande); });
        }
    }

    void arrive(Bande& bande) {
        playSound("bonus2");
        const int voie = bande.numero == 0 ? bande.x2 : bande.x1;
        bande.v = route->addChild(pose(make("Voiture"), {1.0 * voie, 9 * SH / 10.0}));
        bande.v->name = format("V{}", bande.numero + 1);
        bande.v->gotoAndStop(bande.numero + 1);
        tweenFrom(bande.v, 0.5).scale(0.5).alpha(0).ease(Ease::ElasticOut);
        const Cadence cadence = LEVELS[level].bandes[bande.numero];
        bande.speed = cadence.speed, bande.max = cadence.max, bande.compte = 0;
        bande.point->visible = true;
        bande.rue->visible = false;
        tabBandes.push_back(&bande);
    }

    void ferme(Bande& bande) {
        route->removeChild(std::exchange(bande.v, nullptr));
        for (const ClipPtr& obstacle : std::exchange(bande.obs, {}))
            removeChild(obstacle);
        bande.point->visible = false;
        bande.rue->visible = true;
        std::erase(tabBandes, &bande);
    }

    void accident(const ClipPtr& voiture) {
        playSound("hurt1");
        arrete();
        tween(voiture, 0.5).tint(0xFF0000, 0.5);
        delayedCall(2, [this] {
            KILL();
            endGame(score);
        });
    }

    void arrete() {
        ecoute.clear();
        killAllTweens();
    }

    void KILL() override {
        arrete();
        route->removeChildren();
        for (Bande& bande : bandes)
            for (const ClipPtr& obstacle : std::exchange(bande.obs, {}))
                removeChild(obstacle);
        tabBandes.clear();
    }

    /// The obstacles cleared in the run, and since the current level began.
    int score = 0, _score = 0;
    ClipPtr route;
    std::array<Bande, 3> bandes;
    /// The bands that have a car, in the order in which the cars came.
    std::vector<Bande*> tabBandes;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Multicar)
