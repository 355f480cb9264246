// Each time the screen is covered one more star sneaks in: tap the newcomer.

#include "jeux/ModuleJeu.h"
#include "runtime/data/Files.h"

namespace rv {
namespace {

/// Above this score the stars are small and may stand close together.
constexpr int SCORE_SERRE = 20;
constexpr double GRANDE = 0.15, PETITE = 0.1;
constexpr int TIRAGES_MAX = 300;
/// The side of the home button, in the bottom left corner.
constexpr double BOUTON_ACCUEIL = 44;

class FindNew : public ModuleJeu {
private:
    int bilan() const override { return score; }

    void demarre() override {
        stage().quality = Quality::Low;
        score = 0;
        pose(clip("decor"), {SW / 2.0, 1.0 * SH});
        contEtoiles = addNew();
        contEtoiles->name = "contEtoiles";
        creerMasque();
        initPartie();
        afficheScore();
    }

    void creerMasque() {
        masque = pose(addChild(make("MasqueFindNew")), centreEcran());
        masque->name = "masque";
        masque->visible = false;
        masque->clip("bg")->setMask(masque->clip("masque"));
        ecoute.on(masque->event("creerEtoile"), [this] { creerEtoile(); });
        ecoute.on(masque->event("killLdr"), [this] { killLdr(); });
    }

    void initPartie() {
        tabEtoiles.clear();
        ecoute.on(contEtoiles->tapped, [this](const PointerEvent& e) { onEtoiles(e.target); });
        creerEtoile();
    }

    void afficheScore() {
        // The last pop may still be under way, and this one must not end where that one stands.
        const ClipPtr affLevel = pose(clip("affLevel"), centreEcran());
        affLevel->alpha = 1;
        affLevel->field("aff")->setText(score);
        tweenFrom(affLevel, 0.5).scale(0.5).alpha(0).ease(Ease::ElasticOut);
    }

    void creerEtoile() {
        const bool serre = score > SCORE_SERRE;
        const ClipPtr etoile = contEtoiles->addChild(make("EtoileFindNew"));
        etoile->childrenTakeInput = false;
        etoile->rotation = uniform(0, 360);
        etoile->moveTo(placeLibre(static_cast<int>((serre ? 18 : 40) * ZOOM)));
        etoile->setScale((serre ? PETITE : GRANDE) * ZOOM);
        tabEtoiles.push_back(etoile);
        peutcliquer = true;
    }

    /// A point a margin away from the edges and every star; on a full screen, the clearest seen.
    Point placeLibre(int marge) const {
        Point meilleure = centreEcran();
        double record = 0;
        for (int tirage = 0; tirage < TIRAGES_MAX && record < marge; ++tirage) {
            const Point place{uniform(marge, SW - marge), uniform(marge, SH - marge)};
            if (const double libre = degagement(place); libre > record)
                meilleure = place, record = libre;
        }
        return meilleure;
    }

    /// The room around a point. There is none under the home button, where a tap would quit.
    double degagement(Point place) const {
        if (place.x < BOUTON_ACCUEIL * ZOOM && place.y > SH - BOUTON_ACCUEIL * ZOOM)
            return 0;
        double libre = INFINITY;
        for (const ClipPtr& etoile : tabEtoiles) {
            const Point ecart = etoile->position() - place;
            libre = std::min(libre, std::max(std::abs(ecart.x), std::abs(ecart.y)));
        }
        return libre;
    }

    void onEtoiles(const NodePtr& etoile) {
        if (!std::exchange(peutcliquer, false))
            return;
        if (etoile == tabEtoiles.back())
            gagne();
        else
            perd();
    }

    void gagne() {
        if (score == SCORE_SERRE)
            for (const ClipPtr& etoile : tabEtoiles)
                etoile->setScale(PETITE * ZOOM);
        ++score;
        afficheScore();
        saveScore(score);
        showCerebrino(true);
        playSound("bonus4");
        tween(tabEtoiles.back(), 0.5).rotationBy(360);
        delayedCall(0.5, [this] { masqueTout(); });
    }

    void perd() {
        playSound("lose2");
        tween(std::vector(tabEtoiles.begin(), tabEtoiles.end() - 1), 0.5).tint(0xE00000);
        delayedCall(2, [this] {
            KILL();
            endGame(score);
        });
    }

    void masqueTout() {
        masque->visible = true;
        const int fond = score < 3 ? 1 : score < 5 ? 2 : score < 7 ? 3 : randomInt(1, 3);
        masque->clip("bg")->gotoAndStop(fond);
        masque->clip("masque")->gotoAndPlay(format("a{}", randomInt(1, 3)));
    }

    void killLdr() {
        masque->visible = false;
        masque->clip("bg")->removeChild(std::exchange(ldr, nullptr));
        if (score > 10 && chance(0.4))
            chargeImg();
    }

    /// Reads the picture on the spot, so that none can arrive after the run.
    void chargeImg() {
        try {
            const std::string fichier = format("assets/findnew/im{}.jpg", randomInt(1, 6));
            ldr = masque->clip("bg")->addNew<Bitmap>(Image::load(dataPath(fichier)));
            ldr->name = "ldr";
            ldr->setScale(0.75);
            ldr->moveTo(-177, -288);
        } catch (const std::exception& erreur) {
            debugLog(format("!!! IMAGE FINDNEW {}", erreur.what()));
        }
    }

    void KILL() override {
        killAllTweens();
        ecoute.clear();
        removeChild(std::exchange(contEtoiles, nullptr));
        removeChild(std::exchange(masque, nullptr));
        tabEtoiles.clear();
        ldr = nullptr;
    }

    int score = 0;
    bool peutcliquer = false;
    /// The last one is the star to find.
    std::vector<ClipPtr> tabEtoiles;
    ClipPtr contEtoiles, masque;
    /// The picture on the cover, if it carries one.
    NodePtr ldr;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::FindNew)
