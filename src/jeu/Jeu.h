#pragma once

#include "jeu/JeuxDatas.h"
#include "jeux/ModuleJeu.h"

namespace rv {

/// The game host: shows the intro panel, starts the module, answers it and ends its run.
class Jeu {
public:
    /// The colour that the panel's buttons flash with.
    static constexpr Color VERT = 0xA0C90B;

    static void init(Main& main);
    static void release();

    static void selecJeu(int n);
    /// Makes a module wait for play. With null, the panel's play button does nothing.
    static void initJeu(std::shared_ptr<ModuleJeu> module);
    static void initCapsule();
    /// Starts the module at `levelInit`.
    static void goJeu();

    // The panel's home button and the in-game one. Each acts only while its button listens.
    static void onHome();
    static void onHome2();

    /// The application is closing: a run counts as if it had been left by the home button.
    static void sauvePartie();

    // These reach a module only between its start and its stop.
    static void PAUSE();
    static void UNPAUSE();

    static inline const FicheJeu* JEU = nullptr;
    static inline int ID_JEU = 0;
    /// The stored best when the game was selected, raised at most once by "saveScore".
    static inline double BEST_SCORE = 0;
    static inline bool showHighScore = false;
    static inline double USER_SCORE = 0;
    static inline int levelInit = 1;
    static inline ModuleData MODULEDATA;

    static inline ClipPtr _Capsule, MODULE_HOLDER;
    static inline std::shared_ptr<ModuleJeu> _content;

private:
    static void ecouteModule();
    static void onSaveScore(double score);
    static std::string ligneBest();
    static void placeBoutons();
    static void onLeaderboard();
    static void onJouer();
    static void quittePanneau();
    static void glisse(const ClipPtr& bouton, double x);
    static void onModuleAdded();
    /// Back to the menu from a module that failed to start: half set up, it can't even be stopped.
    static void abandonne();
    static void goHome2();
    static void removeCapsuleAndGame();

    static inline Main* _M = nullptr;
    static inline int homeX = 0, homeY = 0;
    static constexpr int home2X = 0;
    /// The module has started, and has neither ended nor been stopped.
    static inline bool enCours = false;
    static inline Listeners boutons, evenements;
    // Timers rather than the tweens' completions, since a game may kill or pause every tween.
    static inline Timer suite, finTeinte;
};

} // namespace rv
