// The pairs game: turn two cards at a time and find every pair in as few turns as possible.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

struct Difficulte {
    int paires;
    int colonnes;
    double echelle;
    Point premiere, pas;
};

constexpr std::array<Difficulte, 3> DIFFICULTES{{
    {10, 4, 1.36, {-102, -163}, {68, 82}},
    {15, 5, 1.13, {-108, -171}, {56, 68}},
    {21, 6, 1, {-125, -180}, {50, 60}},
}};

class Carte : public Actor {
public:
    Carte(const Library& art, int sonMotif)
        : motif(sonMotif), face(addChild(art.make("carteGraf"))),
          dos(addChild(art.make("carteBg"))) {
        name = "carte";
        childrenTakeInput = false;
        face->clip("spr")->gotoAndStop(motif);
        face->visible = false;
        face->scaleX = 0;
    }

    /// Face down, and not turning.
    bool cachee() const { return dos->scaleX == 1; }
    void montre() { tourne(dos, face, 0.2); }
    void cache() { tourne(face, dos, 0.1); }

    const int motif;

private:
    void tourne(const ClipPtr& dessus, const ClipPtr& dessous, double demiTour) {
        tween(dessus, demiTour).scaleX(0).then([dessus] { dessus->visible = false; });
        dessous->visible = true;
        tween(dessous, demiTour).scaleX(1).delay(demiTour);
    }

    const ClipPtr face, dos;
};

using CartePtr = std::shared_ptr<Carte>;

class Memory : public ModuleJeu {
public:
    // Nothing here is against the clock, so a pause has nothing to stop.
    void PAUSEGAME() override {}
    void UNPAUSEGAME() override {}

    int STOPJEU() override {
        _score = 0;
        KILL();
        return _score;
    }

private:
    void demarre() override {
        stage().quality = Quality::Low;
        const Difficulte& difficulte = DIFFICULTES.at(levelInit - 1);
        totalCartes = difficulte.paires;
        clics = score = _score = 0;
        carte1 = carte2 = 0;
        choix1 = choix2 = 1;
        CP1 = CP2 = nullptr;
        jeu = pose(addNew(), {SW / 2.0, SH / 2.0 - SH / 18.0});
        jeu->name = "jeu";
        pose(clip("tapis"), jeu->position());
        etincelles = pose(addNew(), jeu->position());
        etincelles->takesInput = etincelles->childrenTakeInput = false;
        distribue();
        etale(difficulte);
    }

    /// Not a full shuffle: every second card takes the lowest motif left. Stored bests were won
    /// on this deal.
    void distribue() {
        std::vector<int> pioche;
        for (int motif = 1; motif <= totalCartes; ++motif)
            pioche.insert(pioche.end(), 2, motif);
        tableau_alea.clear();
        while (!pioche.empty()) {
            tableau_alea.push_back(takeRandom(pioche));
            tableau_alea.push_back(pioche.front());
            pioche.erase(pioche.begin());
        }
    }

    void etale(const Difficulte& d) {
        for (int k = 1; k <= 2 * totalCartes; ++k) {
            const CartePtr carte = jeu->addNew<Carte>(art(), tableau_alea[k - 1]);
            const int colonne = (k - 1) % d.colonnes, ligne = (k - 1) / d.colonnes;
            carte->setScale(d.echelle);
            carte->moveTo(d.premiere + Point{colonne * d.pas.x, ligne * d.pas.y});
            tweenFrom(carte, 0.5).position({}).rotation(uniform(0, 360)).delay(0.5 + k / 20.0);
            ecoute.on(carte->tapped, [this, k] { touche(k); });
            tabCartes.push_back(carte);
        }
    }

    void touche(int k) {
        const CartePtr carte = tabCartes[k - 1];
        // The back only starts to shrink at the next frame, hence the test on the first card.
        if (!carte->cachee() || CP2 || k == carte1)
            return;
        ++clics;
        carte->montre();
        if (carte2) {
            tabCartes[carte1 - 1]->cache();
            tabCartes[carte2 - 1]->cache();
            carte1 = carte2 = 0;
        }
        if (!carte1) {
            carte1 = k, choix1 = carte->motif, CP1 = carte;
            playSound("miniclic1");
            return;
        }
        carte2 = k, choix2 = carte->motif, CP2 = carte;
        if (choix1 == choix2)
            paireTrouvee();
        else
            paireManquee();
    }

    void paireTrouvee() {
        tween({CP1, CP2}, 0.5).tint(0x000000, 0.5).ease(Ease::CubicOut);
        fetePaire();
        ecoute.off(CP1->tapped);
        ecoute.off(CP2->tapped);
        carte1 = carte2 = 0;
        CP1 = CP2 = nullptr;
        ++score;
        showCerebrino(true);
        playSound("bonus2");
        if (score == totalCartes)
            delayedCall(1, [this] { termine(); });
    }

    void fetePaire() {
        etincelles->removeChildren();
        for (const CartePtr& carte : {CP1, CP2}) {
            const ClipPtr bravo = etincelles->addChild(make("Bravo"));
            bravo->moveTo(carte->position());
            bravo->setScale(carte->scaleX);
        }
    }

    void paireManquee() {
        playSound("miniclic1");
        delayedCall(0.5, [this] {
            CP2 = nullptr;
            showCerebrino(false);
        });
    }

    void termine() {
        KILL();
        // The order of the operations decides the rounding, and so the boards' results.
        _score = static_cast<int>(totalCartes / (clics / 2.0) * (100.0 * levelInit / 3) * 1.2);
        endGame(_score);
    }

    void KILL() override {
        ecoute.clear();
        removeChild(std::exchange(jeu, nullptr));
        removeChild(std::exchange(etincelles, nullptr));
        tabCartes.clear();
        CP1 = CP2 = nullptr;
        killAllTweens();
    }

    int totalCartes = 0, clics = 0, score = 0, _score = 0;
    /// The numbers of this attempt's cards, 0 for none, and their motifs.
    int carte1 = 0, carte2 = 0, choix1 = 1, choix2 = 1;
    /// While `CP2` is set, a missed pair is being shown and taps are refused.
    CartePtr CP1, CP2;
    std::vector<int> tableau_alea;
    std::vector<CartePtr> tabCartes;
    ClipPtr jeu, etincelles;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Memory)
