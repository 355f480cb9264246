#pragma once

#include "screens/Screen.h"

namespace rv {

/// The home menu: four pages of games, and the brain total.
class Accueil : public Screen {
public:
    explicit Accueil(Main& main);

    /// One display of the menu: totals, padlocks, entry animation and pending notices.
    void animeAccueil();
    void initLangues();
    /// The total, the rank bars and the padlocks from the stored bests, at once and unposted.
    void afficheScores();
    void isOldVersion();
    /// Puts the buttons back at rest after the menu was left for a game.
    void raz();
    void addListeners();
    /// Shown, and neither being left nor turning a page.
    bool disponible() const;

    // The page that was opened has closed: its button comes back up.
    void quitteParams();
    void quitteCredits();

    /// The page shown, from 1.
    int numEcran = 1;
    int SCORE_TOTAL = 0;

private:
    /// Button `n` stands for catalogue entry `n - 1`.
    ClipPtr bouton(int n) const { return clip(format("bt{}", n)); }
    bool verrouille(int n) const;
    void texteAccueil();
    void texteTotal();
    /// The stored total, and each button's rank bar and padlock from the stored bests.
    void litScores();
    /// How far the total bar reaches.
    double partDuTotal() const;
    void afficheBouton(int n);
    void animePage();
    void tournePage(int pas);
    void afficheFleches();
    void choisitJeu(int n);
    void escamote(const char* button);
    void showPopup(const std::string& text, Action onOk = {});
};

} // namespace rv
