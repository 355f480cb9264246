// Bubbles show a run of numbers or letters, then go blank: tap them in order, from memory.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int CHIFFRES = 1, LETTRES = 2;
constexpr int DERNIERE_SERIE = 26;

// The kind of symbol and the number of bubbles of each set.
constexpr std::array<int, DERNIERE_SERIE> ordre{1, 1, 1, 2, 1, 2, 1, 1, 2, 1, 2, 1, 2,
                                                1, 2, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1};
constexpr std::array<int, DERNIERE_SERIE> difficulte{
    2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 9, 9, 10, 10, 10, 11, 12, 13, 14, 14, 14};

constexpr double GAIN = 0.2, PERTE = 0.1;
/// Sums of tenths drift: 0.4 less three tenths would otherwise count as more than one tenth.
constexpr double ARRONDI = 1e-9;
constexpr Color VERT = 0x00FF00, ROUGE = 0xFF0000;

class ChiffresLettres : public ModuleJeu {
private:
    int bilan() const override { return score; }

    void demarre() override {
        stage().quality = Quality::Low;
        tabPos.clear();
        for (int colonne = 1; colonne <= 6; ++colonne)
            for (int ligne = 1; ligne <= 8; ++ligne)
                tabPos.push_back({colonne * SW / 7.0, ligne * SH / 9.0});
        pose(clip("decor"), {SW / 2.0, 1.0 * SH});
        pose(clip("barre"), {SW / 2.0, clip("barre")->y});
        affGagne = pose(clip("affGagne"), centreEcran());
        vie = clip("barre.graf");
        vie->scaleX = 0;
        JEU = true;
        maxNum = 1;
        temps = 1.5;
        score = 0;
        newPartie();
    }

    void newPartie() {
        tabBulles.clear();
        initPartie();
    }

    void initPartie() {
        aTrouver = 0;
        affGagne->visible = false;
        numTab = ordre[maxNum - 1];
        alea = maxNum < 8 ? 0 : randomBelow(numTab == CHIFFRES ? 50 : 5);
        creerBulles();
        delayedCall(temps, [this] { retourne(); });
    }

    std::string symbole(int rang) const {
        return numTab == LETTRES ? std::string(1, static_cast<char>('A' + rang))
                                 : std::to_string(rang + 1);
    }

    void creerBulles() {
        std::vector<Point> libres = tabPos;
        for (int numero = 0; numero < difficulte[maxNum - 1]; ++numero) {
            const ClipPtr bulle = pose(addChild(make("Bulle")), takeRandom(libres));
            bulle->field("bg.champ")->setText(symbole(alea + numero));
            bulle->clip("graf")->visible = false;
            tabBulles.push_back(bulle);
        }
    }

    void retourne() {
        for (int numero = 0; const ClipPtr& bulle : tabBulles) {
            bulle->clip("bg")->visible = false;
            bulle->clip("graf")->visible = true;
            ecoute.on(bulle->tapped, [this, numero] { verif(numero); });
            ++numero;
        }
    }

    void verif(int numero) {
        if (!JEU)
            return;
        if (numero == aTrouver)
            trouve(tabBulles[numero]);
        else
            rate(tabBulles[numero]);
    }

    void trouve(const ClipPtr& bulle) {
        ++score;
        ecoute.off(bulle->tapped);
        // The bubble is drawn beside its origin: it moves as it shrinks, so that it shrinks about
        // what the player sees.
        const Point vu = bulle->clip("graf")->position() * static_cast<double>(bulle->scaleX);
        tween(bulle, 0.4).scale(0).alpha(0).position(bulle->position() + vu).then([bulle] {
            bulle->removeFromParent();
        });
        if (bulle == tabBulles.back())
            return gagne();
        playSound("miniclic1");
        ++aTrouver;
    }

    void gagne() {
        playSound("bonus2");
        affGagne->field("champ")->setText(format("Bravo !\nScore : {}", score));
        affGagne->visible = true;
        affGagne->alpha = 0;
        tween(affGagne, 0.5).alpha(1);
        delayedCall(1.5, [this] { newPartie(); });
        maxNum = std::min(maxNum + 1, DERNIERE_SERIE);
        temps += maxNum * 0.05;
        showCerebrino(true);
        if (vie->scaleX < 1 - ARRONDI)
            tween(vie, 0.1).tint(VERT, 0.5).then([this, cible = std::min(vie->scaleX + GAIN, 1.0)] {
                tween(vie, 0.6).scaleX(cible).removeTint();
            });
    }

    void rate(const ClipPtr& bulle) {
        playSound("lose3");
        if (vie->scaleX <= PERTE + ARRONDI) {
            vie->scaleX = 0;
            return fin();
        }
        tween(vie, 0.4).scaleX(vie->scaleX - PERTE);
        showCerebrino(false);
        rougit(vie, 0.3);
        rougit(bulle, 1);
    }

    void rougit(const ClipPtr& objet, double retour) {
        tween(objet, 0.1).tint(ROUGE, 0.5).then([this, objet, retour] {
            tween(objet, retour).removeTint();
        });
    }

    void fin() {
        saveScore(score);
        KILL();
        delayedCall(1, [this] { endGame(score); });
    }

    void KILL() override {
        ecoute.clear();
        for (const ClipPtr& bulle : std::exchange(tabBulles, {}))
            bulle->removeFromParent();
        killAllTweens();
        JEU = false;
    }

    bool JEU = false;
    /// The number of the set, from 1, and the seconds for which its symbols show.
    int maxNum = 1;
    double temps = 1.5;
    /// The set's kind of symbol, and how many of them come before its first.
    int numTab = CHIFFRES, alea = 0;
    int score = 0, aTrouver = 0;
    std::vector<Point> tabPos;
    /// In the order in which they must be tapped.
    std::vector<ClipPtr> tabBulles;
    /// The life bar's fill: its horizontal scale is the life left.
    ClipPtr vie;
    ClipPtr affGagne;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::ChiffresLettres)
