// Drive round a two-lane track against the traffic: a tap changes lanes, a lap is a point.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// The lanes, by their semi-axes.
constexpr Point EXTERIEUR{140, 200}, INTERIEUR{117, 177};
/// An oncoming car only changes lanes when it is farther than this from the player's.
constexpr double DISTANCE_DE_COURTOISIE = 180;

constexpr std::array<double, 4> ANGLES_ENNEMIS{90, 180, 45, -45};

struct Palier {
    int tours;
    double speed;
    bool renfort = false;
};

constexpr std::array<Palier, 13> PALIERS{{
    {3, 1.2},
    {5, 0.9, true},
    {7, 1.1},
    {9, 1.2},
    {12, 0.9, true},
    {14, 1},
    {17, 1.15},
    {20, 0.95, true},
    {23, 1.1},
    {27, 1.2},
    {30, 1.3},
    {34, 1.4},
    {38, 1.6},
}};

/// By the number of oncoming cars: the width of each one's share of the draw, from the newest.
/// The first car takes what is left.
constexpr std::array<double, 4> PARTS_DU_TIRAGE{1, 0.5, 0.33, 0.25};

struct Voiture {
    ClipPtr clip;
    /// In degrees, clockwise from the right end of the track.
    double angle = 0;
    Point axes;

    /// A positive step drives clockwise.
    void roule(double pas) {
        clip->rotation = pas > 0 ? 180 + angle : angle;
        angle += pas;
        clip->moveTo(std::cos(toRadians(angle)) * axes.x, std::sin(toRadians(angle)) * axes.y);
    }
    bool touche(const Node& zone) const { return clip->clip("zs")->overlaps(zone); }
};

class Ellipse : public ModuleJeu {
public:
    int STOPJEU() override {
        range();
        return score;
    }

private:
    void demarre() override {
        score = 0;
        canScore = false;
        speed = 1;
        jeu = addChild(pose(make("JeuEllipse"), centreEcran()));
        papi = {jeu->clip("papi"), -90, EXTERIEUR};
        enPiste = 1;
        for (int i = 0; i < std::ssize(ennemis); ++i) {
            ennemis[i] = {jeu->clip(format("enn{}", i + 1)), ANGLES_ENNEMIS[i], INTERIEUR};
            ennemis[i].clip->visible = i < enPiste;
            ennemis[i].clip->alpha = i < enPiste ? 1 : 0.5;
        }
        delayedCall(2, [this] { depart(); });
    }

    void depart() {
        ecoute.on(stage().ticked, [this] { boucle(); });
        ecoute.on(stage().pressed, [this] {
            playSound("clic2");
            changeDeVoie(papi);
        });
        jeu->clip("fleche")->stop();
        jeu->clip("fleche")->visible = false;
        prevoitEcart(ennemis[0], 3);
        fermeLaLigne();
    }

    void boucle() {
        if (_PAUSE)
            return;
        const auto trafic = std::span(ennemis).first(enPiste);
        papi.roule(speed);
        for (Voiture& ennemi : trafic)
            ennemi.roule(-speed);
        const auto percute = [this](const Voiture& ennemi) {
            return ennemi.clip->alpha == 1 && papi.touche(*ennemi.clip->clip("zs"));
        };
        if (std::ranges::any_of(trafic, percute))
            accident();
        else if (canScore && papi.touche(*jeu->clip("finished")))
            compteTour();
    }

    void changeDeVoie(Voiture& voiture) {
        const Point voie = voiture.axes == EXTERIEUR ? INTERIEUR : EXTERIEUR;
        tween(0.2).value(voiture.axes.x, voie.x).value(voiture.axes.y, voie.y);
    }

    void prevoitEcart(Voiture& ennemi, double delai) {
        prochainEcart = delayedCall(delai, [this, &ennemi] {
            if (distance(ennemi.clip->position(), papi.clip->position()) <= DISTANCE_DE_COURTOISIE)
                return prevoitEcart(ennemi, 2);
            changeDeVoie(ennemi);
            Voiture& suivant = tireEnnemi();
            prevoitEcart(suivant, 3 + uniform(0, 3));
        });
    }

    Voiture& tireEnnemi() {
        const int part = static_cast<int>(uniform() / PARTS_DU_TIRAGE[enPiste - 1]);
        return ennemis[std::max(enPiste - 1 - part, 0)];
    }

    /// The car takes several frames to cross the line, and must count once.
    void fermeLaLigne() {
        canScore = false;
        delayedCall(1, [this] { canScore = true; });
    }

    void compteTour() {
        fermeLaLigne();
        jeu->field("affScore")->setText(++score);
        saveScore(score);
        playSound("bonus2");
        const auto palier = std::ranges::find(PALIERS, score, &Palier::tours);
        if (palier == PALIERS.end())
            return;
        tween(1).value(speed, palier->speed);
        if (palier->renfort)
            entreEnPiste();
    }

    void entreEnPiste() {
        playSound("bonus4");
        const ClipPtr renfort = ennemis[enPiste++].clip;
        renfort->visible = true;
        apparition = delayedCall(2, [renfort] { renfort->alpha = 1; });
    }

    void accident() {
        KILL();
        jeu->clip("crash")->moveTo(papi.clip->position());
        jeu->clip("crash")->gotoAndPlay(2);
        playSound("hurt1");
        delayedCall(2, [this] {
            range();
            endGame(score);
        });
    }

    void KILL() override {
        ecoute.clear();
        prochainEcart.kill();
        apparition.kill();
    }

    void range() {
        KILL();
        killAllTweens();
        removeChild(jeu);
    }

    int score = 0;
    bool canScore = false;
    /// Of every car, in degrees a frame.
    double speed = 1;
    ClipPtr jeu;
    Voiture papi;
    std::array<Voiture, ANGLES_ENNEMIS.size()> ennemis;
    /// How many of the oncoming cars have joined.
    int enPiste = 1;
    Tween prochainEcart, apparition;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Ellipse)
