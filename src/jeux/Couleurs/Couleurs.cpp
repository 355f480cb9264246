// The sorting game: slide the mouths off the road and back, so that each walker meets its own.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// One level's settings. It sends out `nb` times `loopColor` walkers: 3 * 3 = 9 in the first level,
// 6 * 4 = 24 in the last.
struct Niveau {
    /// Seconds from one end of a route to the other.
    double tps;
    /// Colours, each with its mouth.
    int nb;
    /// Seconds between two walkers.
    double delay;
    /// Walkers of each colour.
    int loopColor;
    // Whether each walker has an even chance of taking the second route.
    bool autreRoute = false;
};

constexpr bool AUTRE_ROUTE = true;
constexpr std::array<Niveau, 10> tabLevel{{
    {5, 3, 2, 3},
    {5, 3, 2, 3},
    {6.5, 3, 2, 5, AUTRE_ROUTE},
    {15, 5, 3, 4, AUTRE_ROUTE},
    {12, 5, 2, 3},
    {9, 3, 2, 4, AUTRE_ROUTE},
    {10, 4, 2, 4},
    {20, 5, 3, 5},
    {4, 3, 1, 8, AUTRE_ROUTE},
    {25, 6, 4, 4, AUTRE_ROUTE},
}};
constexpr int DERNIER_NIVEAU = tabLevel.size();
// The frame of the extra mouth, numbered `nbCouleurs + 1`, which matches no walker. In level 1 the
// colours are 1 to 3, so touching mouth 4 loses.
constexpr int PIEGE = 7;
// How far a mouth slides sideways from its place at x = 0.
constexpr double ECART = 45;
constexpr Point DEPART{0, -275};

// `racine` is the clip added to `jeu` and identifies the walker; `graf`, nested inside it, shows
// the colour and holds the contact area.
struct Marcheur {
    ClipPtr racine, graf;
    int couleur;
    Tween marche;
};

// An attempt starts in `initLevelCouleurs`: `lancePerso` sends out the walkers one after another
// while `moteur` checks at each tick which mouth they touch. The right mouth leads to `mange`, and
// a wrong one to `perd`, which replays the level. Both ways out go through `stopTrous`, which
// empties `ecouteEssai`, so that the next attempt can add its listeners afresh.
class Couleurs : public ModuleJeu {
public:
    void PAUSEGAME() override {
        ModuleJeu::PAUSEGAME();
        JEU = false;
    }

    void UNPAUSEGAME() override {
        ModuleJeu::UNPAUSEGAME();
        JEU = true;
    }

private:
    void demarre() override {
        level = levelInit;
        jeu = pose(clip("jeu"), centreEcran());
        pose(clip("affScore"));
        stage().quality = Quality::Medium;
        // `ecoute` lasts for the whole game, unlike `ecouteEssai`, so the blinking carries on
        // between attempts.
        ecoute.on(jeu->event("finRepos"),
                  [](const NamedEvent& e) { cligne(dynamic_cast<Clip&>(*e.target)); });
        initLevelCouleurs();
    }

    static void cligne(Clip& paupieres) {
        // A draw of 0.1 blinks once, 0.3 twice, and 0.7 goes back to the resting loop.
        const double tirage = uniform();
        paupieres.gotoAndPlay(tirage < 0.2 ? "simple" : tirage < 0.4 ? "double" : "loop");
    }

    const Niveau& niveau() const { return tabLevel.at(level - 1); }
    ClipPtr trou(int k) const { return jeu->clip(format("t{}", k)); }
    ClipPtr bouche(int k) const { return trou(k)->clip("graf"); }

    void initLevelCouleurs() {
        tabCouleurs.clear();
        jeu->gotoAndStop(format("l{}", level));
        nbCouleurs = niveau().nb;
        for (int i = 1; i <= nbCouleurs; ++i) {
            // Adds `loopColor` copies of each colour: 1 1 1 2 2 2 3 3 3 in level 1, shuffled
            // below.
            tabCouleurs.insert(tabCouleurs.end(), niveau().loopColor, i);
            const ClipPtr graf = bouche(i);
            graf->gotoAndStop(i);
            // A random starting frame keeps the mouths from moving in step.
            graf->clip("anim")->gotoAndPlay(randomInt(1, 20));
            graf->childrenTakeInput = false;
            ecouteEssai.on(trou(i)->tapped, [this, graf] { clickTrou(graf); });
        }
        // This mouth gets no tap listener, so the player cannot slide it away.
        bouche(nbCouleurs + 1)->gotoAndStop(PIEGE);
        shuffle(tabCouleurs);
        _nb = curCouleur = 0;
        _total = static_cast<int>(tabCouleurs.size());
        afficheScore();
        lancePerso();
        ecouteEssai.on(stage().ticked, [this] { moteur(); });
        JEU = true;
    }

    void afficheScore() { field("affScore.aff")->setText(format("{}/{}", _nb, _total)); }

    void lancePerso() {
        const ClipPtr racine = jeu->addChild(make("Perso"));
        racine->moveTo(DEPART);
        racine->gotoAndStop(level);
        // A passing walker must not take a tap meant for a mouth.
        racine->takesInput = racine->childrenTakeInput = false;

        const ClipPtr perso = racine->clip("perso");
        const bool autre = niveau().autreRoute && chance(0.5);
        if (autre)
            perso->gotoAndStop("autre");
        // The walk is the clip's own timeline, run at an even pace to the end label of the chosen
        // route.
        const Tween marche = tween(perso, niveau().tps).frame(autre ? "fin2" : "fin").linear();

        const ClipPtr graf = perso->clip("graf");
        const int couleur = tabCouleurs[curCouleur++];
        graf->gotoAndStop(couleur);
        tabPersos.push_back({racine, graf, couleur, marche});
        // The last walker schedules no other. The handle is kept so that `perd` can cancel the
        // next departure.
        if (curCouleur < _total)
            prochain = delayedCall(niveau().delay, [this] { lancePerso(); });
    }

    void clickTrou(const ClipPtr& graf) {
        if (!JEU)
            return;
        playSound("miniclic3");
        // A tap during a slide finds x away from 0 and so sends the mouth back to 0.
        tween(graf, 0.2).x(graf->x == 0 ? ECART : 0);
    }

    /// The number of the first mouth that a walker touches, or 0.
    int rencontre(const Marcheur& marcheur) const {
        const ClipPtr zs = marcheur.graf->clip("zs");
        for (int k = 1; k <= nbCouleurs + 1; ++k)
            if (zs->overlaps(*bouche(k)->clip("zs")))
                return k;
        return 0;
    }

    void moteur() {
        // Goes through a copy, because `mange` erases from `tabPersos` during the loop. After a
        // loss it stops at once, so that `perd` runs only once.
        for (Marcheur& marcheur : std::vector(tabPersos))
            if (const int k = rencontre(marcheur); k == marcheur.couleur)
                mange(marcheur);
            else if (k != 0)
                return perd(marcheur);
    }

    void mange(Marcheur& marcheur) {
        marcheur.marche.kill();
        jeu->removeChild(marcheur.racine);
        // `marcheur` belongs to the copy made in `moteur`, so it stays valid while the list
        // changes.
        std::erase_if(tabPersos, [&](const Marcheur& m) { return m.racine == marcheur.racine; });
        bouche(marcheur.couleur)->clip("miam")->gotoAndPlay("croque");
        ++_nb;
        afficheScore();
        playSound("bonus4");
        // Counts walkers eaten, not sent out, so the level is won only when the last one has
        // reached its mouth.
        if (_nb == _total) {
            stopTrous();
            delayedCall(1, [this] { newLevel(); });
        }
    }

    void perd(const Marcheur& egare) {
        const ClipPtr perdu = egare.graf->clip("perdu");
        perdu->visible = true;
        perdu->play();
        playSound("lose2");
        stopTrous();
        // Without this, a new walker would set off while the others stand still.
        prochain.kill();
        for (Marcheur& marcheur : tabPersos) {
            marcheur.marche.kill();
            marcheur.graf->clip("pas")->stop();
        }
        // The lost walker shows for 1.5 seconds, then the road stays empty for half a second
        // before the same level starts again.
        delayedCall(1.5, [this] {
            retirePersos();
            delayedCall(0.5, [this] { initLevelCouleurs(); });
        });
    }

    void stopTrous() {
        JEU = false;
        // Drops the taps and the `moteur` tick together, so no further meeting is counted.
        ecouteEssai.clear();
        for (int i = 1; i <= nbCouleurs; ++i)
            bouche(i)->clip("anim")->gotoAndStop(1);
    }

    void retirePersos() {
        for (const Marcheur& marcheur : std::exchange(tabPersos, {}))
            jeu->removeChild(marcheur.racine);
    }

    void newLevel() {
        if (level == DERNIER_NIVEAU) {
            ecoute.clear();
            return endGame(level);
        }
        saveScore(++level);
        initLevelCouleurs();
        playSound("bonus1");
    }

    void KILL() override {
        JEU = false;
        retirePersos();
        killAllTweens();
        ecouteEssai.clear();
        ecoute.clear();
    }

    ClipPtr jeu;
    int nbCouleurs = 0, curCouleur = 0, _total = 0, _nb = 0;
    /// The walkers' colours, in the order in which they set off.
    std::vector<int> tabCouleurs;
    // Walkers now on the road; it must be empty when an attempt starts.
    std::vector<Marcheur> tabPersos;
    /// Whether the mouths answer taps.
    bool JEU = false;
    Tween prochain;
    /// The mouths' taps and the meeting test, for the length of one attempt.
    Listeners ecouteEssai;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Couleurs)
