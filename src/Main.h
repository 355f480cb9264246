#pragma once

#include "runtime/all.h"

namespace rv {

class Accueil;
class Cerebrino;
class Credits;
class Fin;
class Intro;
class Leaderboard;
class Params;
class Pause;
class Popup;
class PopupPseudo;
class Quitter;

/// The application: starts its services, owns its screens and moves between them.
class Main : public Actor {
public:
    Main();
    ~Main() override;
    std::string className() const override { return name; }

    /// Starts everything; called once, when this object is on the stage.
    void ready();
    /// Builds the background and the first screens, once the texts have been read.
    void init();

    // Shortcuts for tools and tests, to be called right after `ready`.
    /// Ends the splash at once, on the home menu.
    void sauteIntro();
    /// Goes straight into a run, locked or not. Throws when the module can't be loaded.
    void demarreJeu(int index, int level);

    // Navigation. Closing what is already closed, or closing, does nothing.
    void lanceParams();
    void quitteParams();
    void lanceCredits();
    void quitteCredits();
    void quitter();
    void quitterNON();
    void goHome();
    void finJeu();
    void rejouer();
    void retourMenu();
    void goBack();
    void setEcran(const std::string& ecran);

    // Overlays, which leave `ECRAN` as it is.
    /// `n` is 0 for the brain total, and a game's index + 1 for that game.
    void showLeaderBoard(int n, const std::string& board);
    void closeLeaderboard();
    void showPopupPseudo();
    void closePopupPseudo();
    void showCerebrino(bool won);
    void pauseAppli();
    void quittePause();

    /// Shows an object above all others but the pause overlay, which must stay within reach.
    void addOnTop(NodePtr object);

    /// "ACCUEIL", "PARAMS", "CREDITS", "QUIT", "JEU_ACCUEIL", "JEU" or "FIN".
    std::string ECRAN = "ACCUEIL";
    Signal<std::string> ecranChange;
    ClipPtr BG;

    // Made once and kept.
    std::shared_ptr<Accueil> _eAccueil;
    std::shared_ptr<Cerebrino> _cerebrino;
    // Null while absent.
    std::shared_ptr<Intro> _eIntro;
    std::shared_ptr<Params> _eParams;
    std::shared_ptr<Credits> _eCredits;
    std::shared_ptr<Quitter> _eQuitter;
    std::shared_ptr<Fin> _eFin;
    std::shared_ptr<Pause> _ePause;
    std::shared_ptr<Leaderboard> _leaderBoard;
    std::shared_ptr<PopupPseudo> _popupPseudo;
    /// The last message pop-up.
    std::shared_ptr<Popup> _popup;

private:
    void dessineFond();
    void FadeOutIntro();
    void finIntro();
    void montreAccueil();
    void animAccueil();
    Tween ouvrePage(const std::string& ecran, const ClipPtr& page, double depuisX);
    template <class Page>
    void fermePage(std::shared_ptr<Page>& page);
    template <class Screen>
    void drop(std::shared_ptr<Screen>& screen);
    void onUncaughtError(const std::exception& error) const;

    Tween etapeIntro_;
};

} // namespace rv
