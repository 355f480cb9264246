// The falling pixel: it drifts right, goes left while a finger is held, and must touch nothing.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr double speedPixelInit = 3, speedPixelDecorInit = 2, SPEED_BOOST = 6;
/// Where the level art and its banner come in from.
constexpr double ENTREE = 300;
/// How far above the dot the last of the art must be.
constexpr double SORTIE = 200;
constexpr int PIECES = 10;

/// A piece that closes a `lenteur`-th of its gap to the dot each frame.
struct Chasseur {
    NodePtr piece;
    double lenteur;
};

class Pixel : public ModuleJeu {
private:
    /// Quitting ends play and the keys.
    void KILL() override {
        arrete();
        clavier.clear();
    }

    void demarre() override {
        level = levelInit;
        jeu = pose(clip("jeu"), centreEcran());
        clip("bg")->setSize(SW, SH);
        pixel = jeu->clip("pixel");
        god = pixel->clip("god");
        decor = jeu->clip("decor");
        murs = jeu->clip("murs");

        stage().setFocus(shared_from_this());
        clavier.on(stage().keyDown, [this] { sensPixel = -1; });
        clavier.on(stage().keyUp, [this] { sensPixel = 1; });
        newLevel();
    }

    void newLevel() {
        sensPixel = 1;
        speedPixelDecor = speedPixelDecorInit;
        speedPixel = speedPixelInit;
        decor->y = ENTREE;
        decor->gotoAndStop(level);
        finImmunite();
        pixel->clip("etoile")->gotoAndStop(1);
        pixel->gotoAndStop(1);
        pixel->rotation = 0;

        BOOST = false;
        if ((boost = decor->find("boost")))
            boost->alpha = 0.5;
        if ((etoile = decor->find("etoile")))
            etoile->visible = true;
        trouveChasseurs();

        const ClipPtr affLevel = jeu->clip("affLevel");
        affLevel->field("aff")->setText(format("Level {}", level));
        affLevel->y = ENTREE;
        tween(affLevel, 2).y(-ENTREE).ease(Ease::CubicOut);
        delayedCall(1, [this] { commenceJeu(); });
    }

    void trouveChasseurs() {
        chasseurs.clear();
        if (const NodePtr roquette = decor->find("roquette"))
            chasseurs.push_back({roquette, 20});
        for (int i = 1; i <= PIECES; ++i)
            if (const NodePtr piece = decor->find(format("p{}", i)))
                chasseurs.push_back({piece, 30.0 + 2 * i});
    }

    void branche() override {
        ecoute.on(stage().ticked, [this] { moteur(); });
        ecoute.on(stage().pressed, [this] { sensPixel = -1; });
        ecoute.on(stage().released, [this] { sensPixel = 1; });
    }

    void moteur() {
        decor->y -= speedPixelDecor;
        const double pas = sensPixel * speedPixel;
        const Point sonde = jeu->localToGlobal({pixel->x + pas, pixel->y});
        if (etoile && etoile->visible && !GOD && etoile->hitsShape(sonde))
            prendEtoile();
        for (const auto& [piece, lenteur] : chasseurs)
            piece->x += (pixel->x - piece->x) / lenteur;

        if ((!GOD && decor->hitsShape(sonde)) || murs->hitsShape(sonde)) {
            if (!boost || !pixel->overlaps(*boost))
                return perd();
            accelere();
        }
        pixel->x += pas;
        if (decor->y < pixel->y - decor->height() - SORTIE)
            gagne();
    }

    void prendEtoile() {
        etoile->visible = false;
        god->visible = GOD = true;
        playSound("bonus2");
        delayedCall(3, [this] {
            god->gotoAndStop(2);
            delayedCall(2, [this] { finImmunite(); });
        });
    }

    void finImmunite() {
        god->visible = GOD = false;
        god->gotoAndStop(1);
    }

    void accelere() {
        if (std::exchange(BOOST, true))
            return;
        playSound("bonus3");
        boost->alpha = 1;
        tween(2).value(speedPixelDecor, SPEED_BOOST);
    }

    void perd() {
        playSound("lose3");
        arrete();
        pixel->gotoAndStop(2);
        pixel->rotation = uniform(0, 360);
        recentre().delay(2);
    }

    void gagne() {
        arrete();
        playSound("bonus1");
        if (level == decor->totalFrames()) {
            clavier.clear();
            endGame(level);
            return;
        }
        ++level;
        pixel->clip("etoile")->gotoAndPlay(2);
        recentre();
        saveScore(level);
    }

    /// Slides the dot back to the middle, then starts the level.
    Tween recentre() {
        return tween(pixel, 1).x(0).then([this] { newLevel(); });
    }

    void arrete() {
        arreteJeu();
        killAllTweens();
    }

    int sensPixel = 1;
    double speedPixel = speedPixelInit, speedPixelDecor = speedPixelDecorInit;
    const bool& _JEU = jeuEnCours();
    bool GOD = false, BOOST = false;
    ClipPtr jeu, pixel, god, decor, murs;
    /// Null in a level that has none.
    NodePtr etoile, boost;
    std::vector<Chasseur> chasseurs;
    /// The keys are heard for the whole run; `ecoute` only during play.
    Listeners clavier;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Pixel)
