// Two games under one finger: it moves a paddle under one ball and tilts a plank under another.

#include "jeux/ModuleJeu.h"
#include "jeux/TimeText.h"

namespace rv {
namespace {

constexpr double gravity = 0.3, bounce = -0.8;
/// Degrees of tilt for each screen pixel between the pointer and the centre, at any zoom.
constexpr double maxRotation = 0.15;
/// A little slower than a real clock; the stored best times are counted this way.
constexpr int MS_PAR_FRAME = 16;

double gaucheOuDroite(double min, double max) {
    const int signe = randomSign();
    return signe * uniform(min, max);
}

class DoubleJeu : public ModuleJeu {
public:
    void PAUSEGAME() override {
        if (jeu)
            ModuleJeu::PAUSEGAME();
    }

    void UNPAUSEGAME() override {
        if (jeu)
            ModuleJeu::UNPAUSEGAME();
    }

private:
    int bilan() const override { return temps; }

    void demarre() override {
        const double milieu = SW / 2.0;
        const Point haut{std::trunc(milieu), 0};
        pose(clip("fond"), centreEcran());
        pose(clip("otarie"), {haut.x, 8.0 * STEPY});
        pose(clip("affScore"), {milieu, clip("affScore")->y});
        pose(clip("ligne"), {milieu, 4.0 * STEPY})->setWidth(SW);
        pad1 = pose(clip("pad1"), haut);
        pad2 = pose(clip("pad2"), haut);
        balle1 = pose(clip("balle1"), haut);
        balle2 = pose(clip("balle2"), {std::trunc(milieu + gaucheOuDroite(5, 25)), 0});
        stage().quality = Quality::Low;
        temps = 0;

        tween(pad1, 1).y(4 * STEPY);
        tween(pad2, 1).y(8 * STEPY);
        tween(balle1, 1).y(2 * STEPY);
        tween(balle2, 1).y(7 * STEPY).then([this] { init(); });
        branche();
    }

    /// The loop runs from the entry on; only play's pause takes it off.
    void branche() override {
        ecoute.on(stage().ticked, [this] { moteur(); });
    }

    void init() {
        vp = {gaucheOuDroite(1, 3), -1.5};
        v = {};
        attente = delayedCall(2, [this] { commenceJeu(); });
    }

    void moteur() {
        if (_PAUSE)
            return;
        pad1->x = globalToLocal(stage().pointer()).x;
        pad2->rotation = (SW / 2.0 - pad1->x) * maxRotation;
        if (!jeu)
            return;
        temps += MS_PAR_FRAME;
        field("affScore.affTemps")->setText(timeText(temps));
        bougeBalle1();
        bougeBalle2();
        if (balle1->y > pad1->y + pad1->height() / 2 || balle2->y > SH || balle2->x > SW ||
            balle2->x < 0)
            perd();
        else
            renvoieBalle1();
    }

    void bougeBalle1() {
        balle1->moveTo(balle1->position() + vp * ZOOM);
        const double rayon = balle1->width() / 2;
        if (balle1->x + rayon > SW || balle1->x - rayon < 0) {
            balle1->x = std::clamp(balle1->x.get(), rayon, SW - rayon);
            vp.x = -vp.x;
        }
    }

    /// The ball rebounds on the plank's axis, worked out in the plank's own directions.
    void bougeBalle2() {
        v.y += gravity;
        balle2->moveTo(balle2->position() + v * ZOOM);
        if (const Rect boite = pad2->bounds(); balle2->x <= boite.left || balle2->x >= boite.right)
            return;
        const Matrix versEcran = Matrix::rotation(pad2->rotation);
        const Matrix versPlanche = Matrix::rotation(-pad2->rotation);
        const Point place = versPlanche * (balle2->position() - pad2->position());
        const double contact = -balle2->height() / 2;
        if (place.y <= contact)
            return;
        const Point vitesse = versPlanche * v;
        balle2->moveTo(pad2->position() + versEcran * Point{place.x, contact});
        v = versEcran * Point{vitesse.x, vitesse.y * bounce};
    }

    void renvoieBalle1() {
        const double rayon = balle1->height() / 2, ecart = balle1->x - pad1->x;
        if (balle1->y - rayon < 0) {
            balle1->y = rayon;
            vp.y = -vp.y;
        } else if (balle1->y + rayon > pad1->y && std::abs(ecart) < pad1->width() / 2) {
            balle1->y = pad1->y - rayon;
            vp = {ecart / (4 * ZOOM), -(vp.y + 0.15)};
        }
    }

    void perd() {
        playSound("lose2");
        if (temps > BEST_SCORE)
            saveScore(temps);
        KILL();
        tween({balle1, balle2}, 0.5).tint(0xFF0000, 0.5);
        clip("otarie")->gotoAndPlay("perd");
        attente = delayedCall(1, [this] { endGame(temps); });
    }

    void KILL() override {
        arreteJeu();
        killTweensOf({pad1, pad2, balle1, balle2});
        attente.kill();
    }

    ClipPtr pad1, pad2, balle1, balle2;
    /// The velocities of `balle1` and `balle2`, in design pixels a frame.
    Point vp, v;
    int temps = 0;
    const bool& jeu = jeuEnCours();
    /// The start of play, or the end of the run.
    Tween attente;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::DoubleJeu)
