/*
 * Drives the page that hosts the games, from choosing a level to the end screen, with spy modules
 * that log the calls they receive. A typical test opens or plays a game from a saved record, lets
 * a number of frames pass, then compares the screens in sight, the logged calls and the record
 * read back from disk. Several waits are exact to the frame, so a change in a transition's length
 * shows up here. Two modules written in place of the spy cover a start that throws and the base
 * class's own handling of pause and quit.
 */
#include "App.h"
#include "screens/Cerebrino.h"

namespace rv {

class Host : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a best stored by one test isn't seen by
    // the next.
    SavedGame saved{R"({"Pseudo": "Ada", "Accelero": 12, "Neurones": 15, "Bee": 1, "Frog": 5.5,
                        "DoubleJeu": 61234, "Memory": 40})"};
};

TEST_F(Host, ThePanelShowsTheBestAndBoundsTheChooser) {
    struct Case {
        const char *nom, *best, *start, *afterPlus, *afterMinus;
    };
    // Accelero's best of 12 is also its ceiling: three taps on plus stay at 12/20 and one on minus
    // gives 11/20. Neurones has only ten levels, so its 15 is cut to 10/10. Memory starts at 1 and
    // climbs to 3/3. The last two cases leave the level fields null, which marks a game without a
    // chooser.
    for (const Case c : {Case{"Accelero", "Best level : 12", "12/20", "12/20", "11/20"},
                         {"Neurones", "Best level : 15", "10/10", "10/10", "9/10"},
                         {"Bee", "Best level : 1", "1/20", "1/20", "1/20"},
                         {"Memory", "You used your brain at : 40 %", "1/3", "3/3", "2/3"},
                         {"Frog", "Best score : 5.5"},
                         {"DoubleJeu", "Best time : 01' 01\" 23"}}) {
        SCOPED_TRACE(c.nom);
        App app(saved);
        SpyGame& game = app.openSpy(c.nom);
        EXPECT_EQ(app.text("Jeu.champ"), c.best);
        ASSERT_EQ(app.clip("eParams")->visible, c.start != nullptr);
        if (c.start) {
            EXPECT_EQ(app.text("affLvl"), c.start);
            for (int i = 0; i < 3; ++i)
                app.tap("lvlPlus");
            EXPECT_EQ(app.text("affLvl"), c.afterPlus);
            app.tap("lvlMoins");
            EXPECT_EQ(app.text("affLvl"), c.afterMinus);
        }
        app.tapAndWait("btJouer");
        // std::stoi stops at the slash, so "11/20" reads as 11. A game without a chooser must
        // start at 1.
        EXPECT_EQ(game.levelInit, c.start ? std::stoi(c.afterMinus) : 1);
    }
}

TEST_F(Host, AGameWithoutTheChooserStartsAtLevelOneWhateverTheOneBefore) {
    App app(saved);
    SpyGame& first = app.openSpy("Accelero");
    app.tapAndWait("btJouer");
    // The level comes from the saved best of 12, so a level carried over to the next game would be
    // noticed.
    EXPECT_EQ(first.levelInit, 12);
    first.endGame(0);
    app.tapAndWait("btMenu", 160);
    EXPECT_EQ(app.playSpy("ChiffresLettres").levelInit, 1); // on the same page
}

TEST_F(Host, PlayStartsTheModuleOnceWithItsRecord) {
    App app(saved, {.size = {375, 667}, .lang = "es"});
    SpyGame& game = app.openSpy("Frog");
    app.tapAndWait("btJouer", 10);
    // A second tap and a back key during the transition must neither start the module twice nor
    // cancel its start.
    app.tap("btJouer");
    app.back();
    app.wait(19);
    EXPECT_THAT(game.calls, IsEmpty());
    app.wait();
    // A step is a tenth of the side with the fraction dropped: 375 gives 37 and 667 gives 66.
    // Spanish is language 3.
    EXPECT_EQ(std::tuple(game.SW, game.SH, game.STEPX, game.STEPY, game.LANGUE, game._OS),
              std::tuple(375, 667, 37, 66, 3, 1));
    // The record holds 5.5, but the game receives 5.
    EXPECT_EQ(game.BEST_SCORE, 5);
    EXPECT_EQ(game._BG, app.main().BG);
    app.wait(60);
    EXPECT_THAT(game.calls, ElementsAre("demarre"));
    EXPECT_THAT(app.all("screen"), ElementsAre("JEU_ACCUEIL", "JEU"));
    EXPECT_EQ(app.last("music"), "Zik10");
}

TEST_F(Host, OnlyTheFirstRecordOfASelectionRaisesTheBestThatAReplayGets) {
    App app(saved);
    SpyGame& game = app.playSpy("Frog");
    // With 5.5 saved, 4 is no record, 6 is the first one and 8 is the second.
    for (const int score : {4, 6, 8})
        game.saveScore(score);
    game.endGame(9);
    // The run ended with the 9, so this later result must not be stored.
    game.endGame(20);
    EXPECT_EQ(saved.read().number("Frog"), 9);
    app.tapAndWait("btRejouer");
    EXPECT_EQ(app.text("Jeu.champ"), "Best score : 9");
    app.tapAndWait("btJouer");
    // The replay receives 6, the first record of this selection, although the panel and the disk
    // already say 9.
    EXPECT_EQ(game.BEST_SCORE, 6);
    EXPECT_THAT(game.calls, ElementsAre("demarre", "demarre"));
}

TEST_F(Host, QuittingStoresTheResultWhateverHappensToTheTweens) {
    App app(saved);
    SpyGame& game = app.playSpy("Laby");
    app.wait(30);
    EXPECT_EQ(app.main().BG->tint, Tint(0, 0.6));
    // Two requests to leave, a tap and a back key, must produce a single STOPJEU.
    app.tap("home2");
    app.back();
    for (int frame = 0; frame < 30; ++frame) {
        // Killing the tweens on each frame proves that storing the result, changing the music and
        // removing the game don't wait for one to finish.
        killAllTweens();
        app.wait();
    }
    EXPECT_THAT(game.calls, ElementsAre("demarre", "STOPJEU"));
    EXPECT_EQ(saved.read().number("Laby"), 7);
    EXPECT_EQ(app.device.sound.music, "Zik1");
    EXPECT_FALSE(game.onStage());
    app.tapAndWait("btMenu");
    EXPECT_EQ(app.main().BG->tint, Tint());
}

TEST_F(Host, AnEndDuringTheHomeButtonsSlideEndsTheRunOnce) {
    App app(saved);
    SpyGame& game = app.playSpy("Laby");
    app.tapAndWait("home2", 10);
    // The run ends with 3 while the page is already sliding away. Storing 3, not the 7 that a quit
    // spy yields, shows that the first end wins.
    game.endGame(3);
    app.wait(60);
    EXPECT_THAT(app.shown(), ElementsAre("Fin"));
    EXPECT_EQ(saved.read().number("Laby"), 3);
}

TEST_F(Host, ClosingTheApplicationStoresARunThatIsPlayingPausedOrBeingLeft) {
    // In turn the run is left playing, paused by the overlay, or already on its way out through
    // the back key. The save must stop the module once in each state.
    for (const auto before : {&Driver::activate, &Driver::deactivate, &Driver::back}) {
        const SavedGame fresh;
        App app(fresh);
        const SpyGame& game = app.playSpy("Laby");
        (app.*before)();
        Jeu::sauvePartie();
        EXPECT_EQ(fresh.read().number("Laby"), 7);
        EXPECT_THAT(game.calls, Contains("STOPJEU").Times(1));
    }
    // The last result isn't credited to the next game.
    App app(saved);
    app.playSpy("Laby").endGame(5);
    app.tapAndWait("btMenu", 160);
    app.openSpy("Bee");
    const auto best = saved.read().number("Bee");
    // Bee is open but not started. Were Laby's 5 still pending, it would replace Bee's best of 1.
    Jeu::sauvePartie();
    EXPECT_EQ(saved.read().number("Bee"), best);
}

TEST_F(Host, WithoutAModuleOnlyTheHomeButtonWorks) {
    App app(saved);
    app.openSpy("Bee");
    // With no module on the page, a tap on play must leave ECRAN where it was.
    Jeu::initJeu(nullptr);
    app.tapAndWait("btJouer");
    EXPECT_EQ(app.main().ECRAN, "JEU_ACCUEIL");
    app.tapAndWait("Jeu.home");
    EXPECT_THAT(app.shown(), ElementsAre("Accueil"));
}

TEST_F(Host, AModuleThatFailsToStartIsDroppedAndTheMenuComesBack) {
    struct Broken : SpyGame {
        void demarre() override {
            // Listening before the throw checks the clean-up: if the host kept the failed module
            // connected, the next tick would fail the test.
            ecoute.on(stage().ticked, [] { FAIL() << "it still runs"; });
            throw std::runtime_error("no levels");
        }
    };
    App app(saved);
    JeuxDatas::TAB_LOADERS[JeuxDatas::indexOf("Bee")] = std::make_shared<Broken>();
    app.open("Bee");
    // The exception travels out through the call that runs the frames, and the application must
    // still be usable afterwards.
    EXPECT_THROW(app.tapAndWait("btJouer"), std::runtime_error);
    app.wait(130);
    EXPECT_THAT(app.shown(), ElementsAre("Accueil"));
    EXPECT_THAT(app.playSpy("Laby").calls, ElementsAre("demarre"));
}

TEST_F(Host, ThePauseOverlayHoldsTheGameUntilItIsTapped) {
    App app(saved);
    SpyGame& game = app.playSpy("Bee");
    app.deactivate();
    // A repeated deactivation must not pause twice, and neither coming back to the front nor the
    // back key may lift the overlay.
    app.deactivate();
    app.activate();
    app.back();
    EXPECT_EQ(stage().frameRate, 4);
    EXPECT_THAT(app.shown(), ElementsAre("Jeu", "Pause"));
    // The tap is aimed at the home button but lands on the overlay above it, so the game resumes
    // and no STOPJEU is logged.
    app.tap("home2");
    EXPECT_EQ(stage().frameRate, 60);
    EXPECT_THAT(game.calls, ElementsAre("demarre", "PAUSEGAME", "UNPAUSEGAME"));
}

TEST_F(Host, ThePauseOverlayStaysOnTopOfTheMascotAndOfTheEndScreen) {
    App app(saved);
    SpyGame& game = app.playSpy("Bee");
    app.deactivate();
    app.main()._cerebrino->showCerebrino(true);
    EXPECT_EQ(app.main().children().back()->name, "Pause");
    // The game ends behind the overlay, so the end screen has to slip in underneath it.
    game.endGame(2);
    app.wait(4);
    EXPECT_THAT(app.shown(), ElementsAre("Fin", "Pause"));
    // This tap only removes the overlay. The end screen stays, because its menu button never
    // received it.
    app.tapAndWait("btMenu");
    EXPECT_THAT(app.shown(), ElementsAre("Fin"));
    EXPECT_EQ(stage().frameRate, 60);
}

/// A game whose play is a frame counter, and whose run leaves a call pending.
class Counter : public ModuleJeu {
public:
    int frames = 0;
    bool called = false;
    void stopPlaying() { arreteJeu(); }

private:
    void demarre() override {
        // This is the result that quitting must hand back, as the test below expects.
        level = 4;
        commenceJeu();
        delayedCall(5, [this] { called = true; });
    }
    // Connects the play listener, and must run again on resume. If the pause had not disconnected
    // the earlier listener, frames would grow by two a frame.
    void branche() override {
        ecoute.on(stage().ticked, [this] { ++frames; });
    }
};

TEST_F(Host, TheBaseHoldsPlayThroughAPauseAndTearsTheRunDownOnQuit) {
    App app(saved);
    const auto game = std::make_shared<Counter>();
    JeuxDatas::TAB_LOADERS[JeuxDatas::indexOf("Bee")] = game;
    app.open("Bee");
    app.tapAndWait("btJouer", App::SLIDE);
    const int before = game->frames;
    app.wait(10);
    EXPECT_EQ(game->frames, before + 10);
    app.pauseFor(8);
    EXPECT_EQ(game->frames, before + 10); // nothing heard behind the overlay
    app.wait(10);
    EXPECT_EQ(game->frames, before + 20); // heard again, and once a frame
    game->stopPlaying();
    app.pauseFor(2);
    app.wait(10);
    EXPECT_EQ(game->frames, before + 20); // a resume doesn't start stopped play again
    EXPECT_EQ(app.quit(), 4);
    // At 60 frames a second this outlasts the five-second call left pending by demarre, which the
    // quit must have cancelled.
    app.wait(400);
    EXPECT_FALSE(game->called);
}

TEST_F(Host, AGameThatStartsUnderTheOverlayIsPausedAndAStoppedOneIsLeftAlone) {
    App app(saved);
    SpyGame& game = app.openSpy("Bee");
    app.tap("btJouer");
    // The application goes to the background before the module has started, so PAUSEGAME has to
    // follow demarre instead of being lost.
    app.pauseFor(4);
    app.tap("home2");
    // Home was tapped just before, so this pause meets a game that is stopping and must add no
    // second PAUSEGAME.
    app.pauseFor(1);
    EXPECT_THAT(game.calls, ElementsAre("demarre", "PAUSEGAME", "UNPAUSEGAME", "STOPJEU"));
}

TEST_F(Host, TheMascotComesByChanceAndAlwaysLeaves) {
    App app(saved);
    SpyGame& game = app.playSpy("Bee");
    Cerebrino& mascot = *app.main()._cerebrino;
    // Out of 1000 tries he should show about 220 times after a win and 120 after a loss. The
    // margin of 35 is over two and a half standard deviations, which are about 13 and 10.
    for (const auto& [won, expected] : {std::pair{true, 220}, {false, 120}}) {
        int showings = 0;
        for (int i = 0; i < 1000; ++i) {
            game.showCerebrino(won);
            showings += mascot.isVisible;
            // With his tweens gone he must still hide within 32 frames, or the next try would
            // count the same showing again.
            killAllTweens();
            ASSERT_TRUE(app.waitUntil([&] { return !mascot.isVisible; }, 32));
        }
        EXPECT_NEAR(showings, expected, 35);
    }
}

TEST_F(Host, TheMascotSaysOneLineAndLeavesSoonerWhenTapped) {
    App app(saved);
    app.playSpy("Bee");
    Cerebrino& mascot = *app.main()._cerebrino;
    mascot.showCerebrino(true);
    app.wait(30);
    // A request while he is already out is ignored: the bubble keeps its winning line and his time
    // isn't extended.
    mascot.showCerebrino(false);
    EXPECT_THAT(Langues::tabWin, Contains(app.text("affBulle")));
    // 30 and 119 frames make 149, the last at which he is still there; he is gone at 150.
    app.wait(119);
    EXPECT_TRUE(mascot.isVisible);
    app.wait();
    EXPECT_FALSE(mascot.isVisible);

    mascot.showCerebrino(false);
    app.wait(30);
    // Tapped after 30 frames, he is gone 30 later, well before the 150 of an untouched showing.
    app.tapAndWait("tete", 30);
    EXPECT_FALSE(mascot.isVisible);
}

} // namespace rv
