// What every game must do, whatever its rules. Linked into each game's tests.

#include "Tour.h"
#include "jeu/Jeu.h"
#include "runtime/data/Files.h"
#include "runtime/tween/Tweens.h"
#include "support/Player.h"
#include "support/Reference.h"

namespace rv {
namespace {

// Adds the listeners of nine stage signals and of the clock into one total, which lets a leak in
// one of them show up against a known figure.
std::size_t listenersOnTheStage() {
    const Stage& s = stage();
    return s.ticked.listenerCount() + s.tilted.listenerCount() + s.pressed.listenerCount() +
           s.released.listenerCount() + s.tapped.listenerCount() + s.moved.listenerCount() +
           s.left.listenerCount() + s.keyDown.listenerCount() + s.keyUp.listenerCount() +
           Runtime::current().clock.listenerCount();
}

// Checks the screen before each frame, so that a game which ends by itself isn't played any
// further.
void playFor(Driver& d, int frames) {
    for (; frames > 0 && d.main().ECRAN == "JEU"; --frames)
        d.monkey(1, Driver::Mischief::PlayOnly);
}

TEST(EveryGame, LeavesNothingRunningHoweverItEndsAndCanBeReplayed) {
    std::size_t shellListeners = 0;
    {
        // Without a game, the shell alone gives the number of listeners to expect later. The block
        // destroys this Driver before the next one is made.
        Driver shell;
        shell.wait(600);
        shellListeners = listenersOnTheStage();
    }
    Driver d({.game = GAME, .level = levelCount(GAME)});
    // One Driver serves all lengths, so what one run leaves behind would show in the next. The
    // multiples of 20, including 0, also go through a pause halfway and have their art freed; 1,
    // 45 and 170 do not.
    for (const int frames : {0, 1, 20, 45, 100, 170, 260, 400, 900}) {
        SCOPED_TRACE(format("after {} frames of play", frames));
        playFor(d, frames / 2);
        if (d.main().ECRAN == "JEU" && frames % 20 == 0) {
            d.deactivate();
            d.wait(3);
            d.activate();
            // Random play may leave either of two fingers down, so both are lifted before play
            // goes on.
            d.release({}, 0), d.release({}, 1);
            d.pauseFor(0);
        }
        playFor(d, frames - frames / 2);
        d.release({}, 0), d.release({}, 1);
        // The game may already have ended by itself; otherwise leaving it must lead to the same
        // end screen.
        if (d.main().ECRAN == "JEU")
            d.back();
        ASSERT_TRUE(d.waitUntil([&] { return d.main().ECRAN == "FIN"; }, 60));

        d.wait(45); // the music has changed
        const std::size_t events = d.events.size();
        d.wait(400);
        EXPECT_EQ(d.events.size(), events) << "the game still sent " << d.events.back().what;
        EXPECT_EQ(Runtime::current().tweens->activeCount(), 0u);
        EXPECT_EQ(listenersOnTheStage(), shellListeners);
        EXPECT_THAT(d.device.sound.loops, testing::IsEmpty());

        if (frames % 20 == 0) // as when another game is played in between
            Jeu::_content->libereArt();
        // Replaying goes through two buttons and must be back in play before the next round, which
        // starts from there.
        d.tap("btRejouer");
        d.wait(60);
        d.tap("btJouer");
        ASSERT_TRUE(d.waitUntil([&] { return d.main().ECRAN == "JEU"; }, 60));
    }
}

TEST(EveryGame, SurvivesRandomPlayOnEveryLevelAndAsksOnlyForSoundsThatExist) {
    constexpr std::array SIZES{PHONE, TALL_PHONE, TABLET, SMALL_PHONE};
    // At least eight runs, even for a game with few levels. The lists turn at their own pace: with
    // three levels, run 5 plays level 3 on a tall phone in Spanish with seed 6.
    const int levels = levelCount(GAME), runs = std::max(levels, 8);
    for (int run = 0; run < runs; ++run) {
        SCOPED_TRACE(format("run {}", run));
        Driver d({.game = GAME,
                  .level = 1 + run % levels,
                  .size = SIZES[run % SIZES.size()],
                  .seed = 1u + run,
                  .lang = std::array{"en", "fr", "es"}[run % 3]});
        // The first 200 steps are restricted to play, so the game is under way before the wider
        // mischief that follows the drawing.
        d.monkey(200, Driver::Mischief::PlayOnly);
        d.draw();
        d.monkey(600);
        for (const std::string& sound : d.all("playSound"))
            ASSERT_TRUE(fileExists(dataPath("assets/sons/" + sound + ".wav"))) << sound;
    }
}

TEST(EveryGame, PlaysAloneWithoutAHost) {
    ScriptedDevice device;
    device.size = SMALL_PHONE;
    Runtime runtime(device, {.quiet = true, .strict = true});
    const auto game = ModuleJeu::charge(GAME);
    // What a host handed it in an earlier run must not outlive the waiting state.
    game->injecteModuleData({.ZOOM = 2, .SW = 640, .SH = 960, .levelInit = 2, .LANGUE = 3});
    stage().addChild(game);
    game->attend();
    ASSERT_TRUE(game->enJeu());
    // The steps are a tenth of the screen: 320 / 10 = 32 and 480 / 10 = 48.
    EXPECT_EQ(std::tuple(game->SW, game->SH, game->STEPX, game->STEPY, game->ZOOM),
              std::tuple(320, 480, 32, 48, 1.0));
    EXPECT_EQ(std::tuple(game->levelInit, game->LANGUE, game->_BG), std::tuple(1, 1, nullptr));
    // Its events reach nobody, and it goes on answering a finger.
    const Point centre{160, 240};
    for (int frame = 0; frame < 120; ++frame) {
        // The finger goes down at frames 10, 40, 70 and 100 and comes up ten frames later each
        // time.
        if (frame % 30 == 10)
            stage().pointerDown(centre, 0);
        else if (frame % 30 == 20)
            stage().pointerUp(centre, 0);
        runtime.step();
    }
    EXPECT_TRUE(game->globalBounds().overlaps(Rect::of(0, 0, 320, 480)));
}

TEST(EveryGame, HasArtThatAnyViewerShows) {
    expectStandardArt(format("jeux/{}", GAME));
}

} // namespace
} // namespace rv
