// The shell game: watch the cups being shuffled, then find the one that hides the thing shown.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

struct Niveau {
    /// Seconds that a swap takes, and of rest before each.
    double speed, delayMelange;
    /// One less than the number of swaps.
    int maxMelange;
    // Each round then moves two separate pairs, which takes at least four cups.
    bool deuxPaires = false;
};

constexpr bool DEUX_PAIRES = true;
// Row 0 is level 1. The first row has a maxMelange of 5 and so makes six swaps.
constexpr std::array<Niveau, 20> NIVEAUX{{
    {0.8, 0.5, 5},
    {0.6, 0.4, 7},
    {0.5, 0.2, 8},
    {0.8, 0.3, 4},
    {0.7, 0.25, 6},
    {0.5, 0.05, 7},
    {0.4, 0.2, 10},
    {0.6, 0.2, 10},
    {0.6, 0.4, 3, DEUX_PAIRES},
    {0.4, 0.1, 10},
    {0.8, 0.5, 3},
    {0.6, 0.25, 8},
    {0.5, 0.3, 3, DEUX_PAIRES},
    {0.8, 0.4, 2, DEUX_PAIRES},
    {0.7, 0.3, 4, DEUX_PAIRES},
    {0.5, 0.25, 6},
    {0.5, 0.25, 5, DEUX_PAIRES},
    {0.5, 0.25, 2, DEUX_PAIRES},
    {0.4, 0.2, 8},
    {0.45, 0.35, 8, DEUX_PAIRES},
}};
constexpr int DERNIER_NIVEAU = NIVEAUX.size();

// A cup's frames.
constexpr int FERME = 1, LEVE = 2;

// What is needed to build a cup again on each try: where it stands and the class of its clip.
struct Gobelet {
    Point place;
    std::string nom;
};

// Each level's frame serves as a plan: initBonnetoLevel records its cups and removes them, and
// initPartieBonneto builds fresh ones for each try. After the tap on btOK, newMelange and melange
// call each other in turn until the rounds are done, then demande asks for a class name and reveal
// judges the cup tapped.
class Bonneto : public ModuleJeu {
    void demarre() override {
        level = levelInit;
        JEU = pose(addChild(make("jeuBonneto")), centreEcran());
        btOK = JEU->clip("btOK");
        btOK->childrenTakeInput = false;
        tabGob.clear();
        clip("bg")->setSize(SW, SH);
        pose(clip("affLevel"));
        pose(clip("filet"), centreEcran());
        newLevelBonneto();
    }

    void newLevelBonneto() {
        field("affLevel.aff")->setText(format("Level {}/{}", level, DERNIER_NIVEAU));
        JEU->gotoAndStop(format("l{}", level));
        initBonnetoLevel();
    }

    void initBonnetoLevel() {
        TAB_GOBELETS_INIT.clear();
        for (const ClipPtr& enfant : JEU->clips())
            if (enfant != btOK) {
                TAB_GOBELETS_INIT.push_back({enfant->position(), enfant->className()});
                JEU->removeChild(enfant);
            }
        // The order matters: the last clip recorded becomes the front of tabGob, the cup that
        // melange moves first.
        std::ranges::reverse(TAB_GOBELETS_INIT);
        niveau = NIVEAUX.at(level - 1);
        initPartieBonneto();
    }

    // Entered for a new level and after a loss. It appends to tabGob, so debarrasse must have
    // emptied it, and it fades in JEU, which debarrasse left at alpha 0.
    void initPartieBonneto() {
        tween(JEU, 0.5).alpha(1);
        compteMelange = 0;
        TAB_A_TROUVER.clear();
        for (const auto& [place, nom] : TAB_GOBELETS_INIT) {
            const ClipPtr gobelet = tabGob.emplace_back(JEU->addChild(make(nom)));
            gobelet->moveTo(place);
            gobelet->childrenTakeInput = false;
            // An empty cup is shuffled and can be tapped, but its name must stay out of the list
            // that demande picks from.
            if (nom != "bonnetoVide")
                TAB_A_TROUVER.push_back(nom);
        }
        updateTween();
        montreGobelets(LEVE);
        btOK->gotoAndStop(1);
        btOK->alpha = 0;
        tween(btOK, 0.5).alpha(1);
        ecoute.on(btOK->tapped, [this] { startBonneto(); });
    }

    /// A cup lower on the screen is drawn in front.
    void updateTween() {
        // Sorts a copy, because melange relies on the order of tabGob for its first move. Adding
        // the cups again from the top of the screen down leaves the lowest in front.
        std::vector<ClipPtr> ordre = tabGob;
        std::ranges::stable_sort(ordre, {}, [](const ClipPtr& gobelet) { return gobelet->y; });
        for (const ClipPtr& gobelet : ordre)
            JEU->addChild(gobelet);
    }

    void montreGobelets(int image) {
        for (const ClipPtr& gobelet : tabGob)
            gobelet->gotoAndStop(image);
    }

    void startBonneto() {
        playSound("miniclic1");
        // Drops the tap on btOK, so a second tap can't start another shuffle over this one.
        ecoute.clear();
        btOK->gotoAndStop(2);
        tween(btOK, 0.5).alpha(0).delay(0.5);
        montreGobelets(FERME);
        newMelange();
    }

    void newMelange() {
        // Tested before the count goes up: with a maxMelange of 3, rounds start at counts 0, 1, 2
        // and 3, and the call at 4 goes to demande.
        if (compteMelange > niveau.maxMelange)
            return demande();
        ++compteMelange;
        delayedCall(niveau.delayMelange, [this] { melange(); });
    }

    void melange() {
        std::vector<ClipPtr> libres = tabGob;
        // The first round moves the front cup of tabGob; later ones draw at random. Taking it out
        // of libres keeps it from being drawn as its own partner.
        const ClipPtr a = compteMelange == 1 ? libres.front() : pick(libres);
        std::erase(libres, a);
        // One motion alone carries the redraw and the call to newMelange, so the next round is
        // scheduled once however many cups move.
        tourne(a, takeRandom(libres), 0).onUpdate([this] { updateTween(); }).then([this] {
            newMelange();
        });
        if (niveau.deuxPaires) {
            // The second pair is drawn from the cups left and starts delayMelange later. With 0.6
            // and 0.4 it moves from 0.4 to 1.0 seconds, and the next round also starts at 1.0.
            const ClipPtr c = takeRandom(libres);
            tourne(c, takeRandom(libres), niveau.delayMelange);
        }
    }

    /// Two cups trade places along opposite arcs. Gives the motion of `b`.
    Tween tourne(const ClipPtr& a, const ClipPtr& b, double attente) {
        // The detour is half the gap long, turned 36 degrees off the straight line. For cups at
        // (0, 0) and (100, 0) it is about (40, -29), so one passes by (40, -29) and the other by
        // (60, 29), and they don't meet in the middle.
        const Point ecart = b->position() - a->position();
        const Point detour = Point::polar(ecart.length() / 2, ecart.radians() - PI / 5);
        const auto glisse = [&](const ClipPtr& gobelet, Point par, Point vers) {
            return tween(gobelet, niveau.speed)
                .through({par, vers})
                .delay(attente)
                .ease(Ease::CubicOut);
        };
        glisse(a, a->position() + detour, b->position());
        return glisse(b, b->position() - detour, a->position());
    }

    void demande() {
        // The callback holds a plain reference to the cup. tabGob keeps the cup alive, and reveal
        // clears these listeners before debarrasse lets it go.
        for (const ClipPtr& gobelet : tabGob)
            ecoute.on(gobelet->tapped, [this, &choisi = *gobelet] { reveal(choisi); });
        _soluce = pick(TAB_A_TROUVER);
        btOK->gotoAndStop(_soluce);
        tween(btOK, 0.5).alpha(1);
    }

    // Clearing the listeners first makes the first tap final. Class names are compared, so any cup
    // of the class asked for wins. The last level skips gagne, which would raise level past the
    // end of NIVEAUX.
    void reveal(Clip& gobelet) {
        ecoute.clear();
        gobelet.gotoAndStop(LEVE);
        if (gobelet.className() != _soluce)
            perd();
        else if (level < DERNIER_NIVEAU)
            gagne();
        else
            delayedCall(2, [this] { endGame(STOPJEU()); });
    }

    void gagne() {
        showCerebrino(true);
        playSound("bonus2");
        saveScore(++level);
        const ClipPtr etoiles = btOK->clip("etoiles");
        etoiles->alpha = 1;
        etoiles->gotoAndPlay(1);
        delayedCall(2, [this] { debarrasse().then([this] { newLevelBonneto(); }); });
    }

    // Shows what every cup held, then replays the same level from TAB_GOBELETS_INIT. The plan
    // can't be read again from JEU, as its clips were removed.
    void perd() {
        showCerebrino(false);
        playSound("lose3");
        delayedCall(0.8, [this] { montreGobelets(LEVE); });
        delayedCall(3, [this] { debarrasse().then([this] { initPartieBonneto(); }); });
    }

    /// Clears the table and gives its fade.
    Tween debarrasse() {
        for (const ClipPtr& gobelet : std::exchange(tabGob, {}))
            JEU->removeChild(gobelet);
        return tween(JEU, 0.5).alpha(0);
    }

    void KILL() override {
        ecoute.clear();
        removeChild(JEU);
        killAllTweens();
    }

    ClipPtr JEU, btOK;
    Niveau niveau{};
    std::vector<Gobelet> TAB_GOBELETS_INIT;
    std::vector<ClipPtr> tabGob;
    /// One class name for each cup that hides something.
    std::vector<std::string> TAB_A_TROUVER;
    // The class name to find, which is also the frame of btOK that shows it.
    std::string _soluce;
    int compteMelange = 0;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Bonneto)
