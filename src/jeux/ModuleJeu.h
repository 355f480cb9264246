#pragma once

#include "runtime/all.h"

namespace rv {

class World;

/// The start record that the host hands to a game.
struct ModuleData {
    ClipPtr _BG;
    double BEST_SCORE = 0;
    double ZOOM = 1;
    int SW = 320, SH = 480;
    double STEPX = 32, STEPY = 48;
    int levelInit = 1;
    int LANGUE = 1;
    std::shared_ptr<World> _SIM;
    int _OS = 0;
};

/// The root of every game. One object serves all the runs of a game, so `demarre` sets every
/// field afresh, and a run leaves nothing running when it ends.
class ModuleJeu : public Actor {
public:
    static constexpr std::array EVENTS{"endGame",   "saveScore",     "showCerebrino",
                                       "playSound", "playSoundLoop", "stopSoundLoop"};

    /// Loads `jeux/<nom>.so` and its art, and gives the game in its waiting state. Throws, naming
    /// the file, when it can't.
    static std::shared_ptr<ModuleJeu> charge(const std::string& nom);
    /// A game that isn't being played gives up its art and last scene, most of what it weighs.
    void libereArt();
    /// Reads the art again if it was given up. Throws as `charge` does.
    void chargeArt();
    std::string className() const override { return name; }

    int levelInit = 1;
    int level = 0;
    double ZOOM = 1;
    int SW = 320, SH = 480, STEPX = 32, STEPY = 48;
    int LANGUE = 1;
    double BEST_SCORE = 0;
    ClipPtr _BG;
    bool _PAUSE = false;
    std::shared_ptr<World> _SIM;
    int _OS = 0;

    /// The waiting state: restores the defaults. A game that sits directly on the stage has no
    /// host and starts playing at once.
    void attend();
    void injecteModuleData(const ModuleData& data);
    /// The playing state: the art's clip named after the game is made anew, then `demarre` runs.
    void joue();
    bool enJeu() const { return enJeu_; }

    /// By default: pauses or resumes every tween and delayed call and the world, and sets `_PAUSE`.
    /// While play runs, a pause also takes its listeners off and the resume puts them back.
    virtual void PAUSEGAME();
    virtual void UNPAUSEGAME();
    /// The player quits: by default `KILL` tears the run down and `bilan` is recorded.
    virtual int STOPJEU();

    // The host answers inside these calls: after `endGame` the game is off the display.
    void endGame(double result);
    void saveScore(double result);
    void showCerebrino(bool won);
    void playSound(const std::string& sound);
    void playSoundLoop(const std::string& sound);
    void stopSoundLoop(const std::string& sound);

    const Library& art() const { return *art_; }

protected:
    /// The game's set-up.
    virtual void demarre() = 0;
    /// The run's teardown: by default play stops and every tween and delayed call is killed.
    virtual void KILL();
    /// What a quit run records: the level being played, unless the game counts otherwise.
    virtual int bilan() const { return level; }

    /// Play runs from `commenceJeu` to `arreteJeu`. Meanwhile what `branche` puts on `ecoute`
    /// (the frame loop and the input that drives it) is heard, except during a pause: the
    /// pause takes it off and the resume calls `branche` again.
    void commenceJeu();
    void arreteJeu();
    /// A game keeps its own name for this flag as a view: `const bool& _JEU = jeuEnCours();`.
    const bool& jeuEnCours() const { return jeuEnCours_; }
    virtual void branche() {}

    /// A new clip of this game's art.
    ClipPtr make(std::string_view className) const { return art().make(className); }
    Point centreEcran() const { return {SW / 2.0, SH / 2.0}; }
    /// Scales a clip by `ZOOM`, puts it at a point of the screen and gives it back.
    ClipPtr pose(ClipPtr objet, Point ecran = {}) const;

private:
    std::unique_ptr<Library> art_;
    bool sansArt_ = false, enJeu_ = false, jeuEnCours_ = false;
};

} // namespace rv

/// Makes `Game` the root class of the module file.
#define MODULE_JEU(Game)                                                                           \
    extern "C" [[gnu::visibility("default")]] rv::ModuleJeu* creeModuleJeu() {                     \
        return new Game;                                                                           \
    }
