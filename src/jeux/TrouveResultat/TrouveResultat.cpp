// Tap the key that answers the prompt before its time drains away.

#include "jeux/ModuleJeu.h"
#include "jeux/TrouveResultat/Symboles.h"

namespace rv {
namespace {

constexpr int TOUCHES_AU_DEPART = 8, maxTouches = 20;
constexpr int LEVEL_CHIFFRES = 7, LEVEL_ACCENTS = 15, LEVEL_ENIGMES = 15;
constexpr Point HORS_ECRAN{0, -300};

/// The time given to one kind of prompt, which shortens with each use.
struct Chrono {
    int ms = 0, plancher = 0;

    // Gives the present time and shortens the next one by 80 ms while ms is above plancher: 3500
    // gives 3.5 seconds, then 3.42.
    double prendSecondes() { return std::exchange(ms, ms > plancher ? ms - 80 : ms) / 1000.0; }
};

bool contient(const Symboles& liste, const std::string& symbole) {
    return std::ranges::find(liste, symbole) != liste.end();
}

// Each round runs from choisitQuestion() through lanceChrono() to a tap or the end of the time. A
// right answer turns the key over and starts the next round from questionSuivante(); a wrong one
// or a late one goes to termine(). Every symbol in play is either in tabPioche or on a key, never
// both.
class TrouveResultat : public ModuleJeu {
    int bilan() const override { return score; }

    void demarre() override {
        stage().quality = Quality::Low;
        level = 1;
        score = 0;
        pose(clip("fond"), centreEcran());
        jeu = pose(addChild(make("JeuTrouve")), centreEcran());
        jeu->name = "jeu";
        resultat = jeu->clip("resultat");
        masque = resultat->clip("masque");
        pose(clip("affScore"))->field("aff")->setText(score);
        tScore = jeu->clip("tScore");
        tScore->visible = tScore->takesInput = tScore->childrenTakeInput = false;
        tpsChronoNormal = {3500, 1800};
        tpsChronoLent = {4000, 2000};
        tabPioche = tabMAJ;
        // Must be empty before distribue(), since its size tells which key comes next.
        tabSoluces.clear();
        ecouteTouches();
        distribue();
        choisitQuestion();
        delayedCall(1, [this] { lanceChrono(); });
    }

    // Indexes start at 0 and clip names at 1: index 0 is t1.
    ClipPtr touche(std::size_t index) const { return jeu->clip(format("t{}", index + 1)); }

    void distribue() {
        // With its children shut off from input, a key is itself the target of a tap, which
        // ecouteTouches() relies on.
        for (int i = 0; i < maxTouches; ++i)
            touche(i)->visible = touche(i)->childrenTakeInput = false;
        for (int i = 1; i <= TOUCHES_AU_DEPART; ++i)
            ajouteTouche().rotation(uniform(0, 360)).alpha(0).delay(i / 10.0);
    }

    /// Shows the next key, and gives its flight.
    Tween ajouteTouche() {
        // The size is read before the new symbol goes in: with 8 keys in use, it gives index 8,
        // the clip t9.
        const ClipPtr nouvelle = touche(tabSoluces.size());
        nouvelle->field("aff")->setText(tabSoluces.emplace_back(takeRandom(tabPioche)));
        nouvelle->visible = true;
        return tweenFrom(nouvelle, 0.5).position(HORS_ECRAN);
    }

    void choisitQuestion() {
        // Drawn from the shown keys, so the answer can always be tapped.
        aTrouver = pick(tabSoluces);
        // From LEVEL_ENIGMES on, about half the prompts are indirect. Accented symbols are always
        // shown as they are, since the tables below are indexed by digit or plain letter only.
        const bool lente =
            level >= LEVEL_ENIGMES && !chance(0.5) && !contient(tabAccents, aTrouver);
        std::string texte, enigme;
        if (!lente)
            texte = aTrouver;
        else if (contient(tabChiffres, aTrouver))
            texte = pick(tabCalc.at(aTrouver[0] - '1'));
        else
            enigme = tabAlpha.at(aTrouver[0] - 'A');
        // Both fields are set each time, so that the one not in use loses the last prompt's text.
        resultat->field("aff")->setText(texte);
        resultat->field("aff2")->setText(enigme);
        tpsChrono = (lente ? tpsChronoLent : tpsChronoNormal).prendSecondes();
    }

    void lanceChrono() {
        // Without this, the drain of an earlier prompt could still end in tempsEcoule().
        killTweensOf(masque);
        masque->scaleY = 1;
        tween(masque, tpsChrono).scaleY(0).linear().then([this] { tempsEcoule(); });
    }

    void ecouteTouches() {
        ecoute.on(jeu->tapped, [this](const PointerEvent& tap) {
            for (std::size_t i = 0; i < tabSoluces.size(); ++i)
                if (tap.target == touche(i))
                    return tabSoluces[i] == aTrouver ? bonneReponse(i) : mauvaiseReponse(i);
        });
    }

    // Ends the round: no time-out and no second tap can come while the key turns over or the game
    // closes.
    void stopQuestion() {
        killTweensOf(masque);
        ecoute.clear();
    }

    void bonneReponse(std::size_t index) {
        // The mask shrinks from 1 to 0, so the points follow the time left: at 0.67 the answer
        // earns 6, and below 0.1 nothing.
        marque(static_cast<int>(masque->scaleY * 10));
        ++level;
        playSound("bonus2");
        // One more key at levels 3, 6, 9 and so on: from 8 keys, the twentieth comes at level 36.
        if (level % 3 == 0 && tabSoluces.size() < maxTouches)
            ajouteTouche();
        // The level rises by 1 at a time, so each set of symbols joins the pool just once.
        if (level == LEVEL_CHIFFRES)
            tabPioche.insert(tabPioche.end(), tabChiffres.begin(), tabChiffres.end());
        if (level == LEVEL_ACCENTS)
            tabPioche.insert(tabPioche.end(), tabAccents.begin(), tabAccents.end());
        stopQuestion();
        // The symbol is swapped while the key has no width, and questionSuivante() then widens it
        // again.
        tween(touche(index), 0.3).scaleX(0).then([this, index] { questionSuivante(index); });
    }

    void marque(int points) {
        tScore->field("aff")->setText(format("+{}", points));
        tScore->visible = true;
        tScore->y = -25;
        tween(tScore, 1).y(-45).then([this] { tScore->visible = false; });
        tween(resultat, 0.3).alpha(0);
        score += points;
        field("affScore.aff")->setText(score);
        saveScore(score);
    }

    void questionSuivante(std::size_t index) {
        const ClipPtr toucheClicked = touche(index);
        // Drawn before the found symbol goes back, so that it can't be asked twice running.
        tabSoluces[index] = takeRandom(tabPioche);
        tabPioche.push_back(aTrouver);
        toucheClicked->field("aff")->setText(tabSoluces[index]);
        if (level > 24)
            resultat->rotation = uniform(0, 360);
        tween(resultat, 0.3).alpha(1);
        // The prompt sets tpsChrono, which lanceChrono() reads, so it has to come first.
        choisitQuestion();
        lanceChrono();
        ecouteTouches();
        if (level > 20 && chance(0.5))
            toucheClicked->rotation = uniform(0, 360);
        tween(toucheClicked, 0.3).scaleX(1);
    }

    void mauvaiseReponse(std::size_t index) {
        playSound("lose1");
        stopQuestion();
        clip("hibou")->gotoAndPlay("perd");
        // termine() stops all tweens, so it waits until the key has turned red.
        tween(touche(index)->clip("bg"), 0.5).tint(0xFF0000).then([this] { termine(); });
    }

    void tempsEcoule() {
        playSound("lose1");
        stopQuestion();
        clip("hibou")->gotoAndPlay("perd");
        // Called before the tint below, which its killAllTweens() would otherwise stop.
        termine();
        tween(resultat->clip("bg"), 0.5).alpha(0.5).tint(0xFF0000);
    }

    void termine() {
        killAllTweens();
        delayedCall(1, [this] {
            KILL();
            endGame(score);
        });
    }

    void KILL() override {
        stopQuestion();
        removeChild(std::exchange(jeu, nullptr));
        killAllTweens();
    }

    ClipPtr jeu, resultat, masque, tScore;
    int score = 0;
    /// The symbols that are on no key, and those on the shown keys, in the keys' order.
    Symboles tabPioche, tabSoluces;
    std::string aTrouver;
    Chrono tpsChronoNormal, tpsChronoLent;
    /// The seconds of the present prompt.
    double tpsChrono = 0;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::TrouveResultat)
