/*
 * Turns a ball round the centre of a moving maze with two buttons, replaying a recorded dance of
 * holds for each level. dance() waits for the maze to reach the frame of each hold, so the
 * recordings depend on the maze's own frames and not on elapsed time, and they survive pauses. The
 * other tests check the layout, the restart after a loss, the buttons, and that nested parts stay
 * in step with the maze.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "LabyBoules";

namespace {

using testing::ElementsAre;

// Frames the maze stands still before it runs, and frames from a win or loss to the next start:
// 120 with the maze stopped, then 12 of transition.
constexpr int START_WAIT = 30, RESTART_WAIT = 120 + 12;

/// A button held from a frame of the maze: the right one, or the left for a negative length.
struct Hold {
    // {198, -19} presses the left button on maze frame 198 and lets go 19 frames later, at 217.
    // Holds must be in order and must not overlap, because dance() finishes one before it waits
    // for the next.
    int from, frames;
};

struct Dance {
    // The ball's distance from the centre at the start, and the maze frame on which the level is
    // won.
    int radius, lastFrame;
    std::vector<Hold> holds;
};

const std::array<Dance, 10> DANCES{{
    {40, 1075, {{198, -19}, {343, 102}, {719, -7}, {892, 29}}},
    {30,
     1751,
     {{106, 20},
      {273, -7},
      {425, 7},
      {558, -7},
      {652, 7},
      {773, -7},
      {952, 11},
      {1152, -11},
      {1267, 8},
      {1391, -7},
      {1526, 7},
      {1643, -8}}},
    {20,
     1655,
     {{204, -20},
      {322, 7},
      {445, -34},
      {635, 33},
      {800, -7},
      {906, 103},
      {1145, -7},
      {1247, 7},
      {1329, -7},
      {1471, 7},
      {1565, -7}}},
    {20, 596, {{74, -19}, {151, 8}, {215, -8}, {286, 8}, {362, -38}, {492, 38}}},
    {40, 741, {{127, -153}, {419, 127}, {679, -8}}},
    {30, 1479, {{82, -20}, {432, 7}, {615, -8}, {945, 8}, {1353, -33}}},
    {30,
     1655,
     {{187, -25},
      {308, 7},
      {445, -24},
      {645, 24},
      {788, -7},
      {883, 7},
      {1052, -8},
      {1147, 7},
      {1235, -7},
      {1323, 7},
      {1459, -7},
      {1553, 7}}},
    {40, 596, {{57, -26}, {142, 7}, {206, -7}, {277, 7}, {373, -21}, {504, 20}}},
    {20,
     1423,
     {{81, -22},
      {202, 9},
      {331, -40},
      {496, 16},
      {645, 30},
      {828, -40},
      {1028, 23},
      {1186, 7},
      {1327, -16}}},
    {30, 1556, {{165, 25}, {657, -79}, {1021, 19}, {1149, -19}, {1353, 28}, {1448, -20}}},
}};

ClipPtr maze(const Driver& d) {
    return d.game().clip("mcLaby");
}

bool failed(const Driver& d) {
    // Counts over the whole life of the driver, so after one loss this stays true even when the
    // level has restarted.
    return d.count("playSound", "lose1") > 0;
}

/// Plays a level from its first frame to its last, with `between` after every hold.
void dance(
    Driver& d, int level, const Action& between = [] {}) {
    const auto& [radius, lastFrame, holds] = DANCES[level - 1];
    const ClipPtr walls = maze(d);
    const auto reach = [&](int frame) {
        // Gives up on a loss or after 2000 frames, more than the longest dance needs with its
        // starting wait. The result isn't looked at here; the checks at the end of dance() catch
        // both cases.
        d.waitUntil([&] { return walls->currentFrame() >= frame || failed(d); }, 2000);
    };
    EXPECT_EQ(d.game().clip("r2")->position(), (Point{1.0 * radius, 0}));
    for (const Hold& hold : holds) {
        const Point button = d.centreOf(hold.frames < 0 ? "btLeft" : "btRight");
        reach(hold.from);
        d.press(button);
        d.wait(std::abs(hold.frames));
        d.release(button);
        between();
    }
    reach(lastFrame);
    ASSERT_FALSE(failed(d)) << "level " << level << ", frame " << walls->currentFrame();
    ASSERT_EQ(d.last("playSound"), "bonus1");
    EXPECT_EQ(walls->currentFrame(), lastFrame);
}

TEST(LabyBoules, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (const char* button : {"btLeft", "btRight"}) {
            const Rect box = p.locate(button)->globalBounds();
            EXPECT_TRUE(Rect::of(0, 0, size.width, size.height).contains(box));
            EXPECT_FALSE(box.overlaps(p.locate("home2")->globalBounds()));
        }
        for (int level = 1; level <= 10; ++level) {
            ASSERT_NO_FATAL_FAILURE(dance(p, level));
            p.wait(RESTART_WAIT);
        }
        EXPECT_FALSE(p.ended());
        // The last win takes 150 frames to end the game, 18 more than a restart.
        p.wait(150 - RESTART_WAIT);
        EXPECT_THAT(p.all("saveScore"), ElementsAre("2", "3", "4", "5", "6", "7", "8", "9", "10"));
        EXPECT_EQ(p.count("showCerebrino", "true"), 9);
        EXPECT_EQ(p.last("endGame"), "10");
    }
}

/// Whether a wall of the maze lies anywhere in the box, looked at pixel by pixel of the design.
bool wallIn(const Driver& d, const Rect& box, double pixel) {
    const Node& walls = *maze(d)->clip("laby");
    for (double y = box.top; y <= box.bottom; y += pixel)
        for (double x = box.left; x <= box.right; x += pixel)
            if (walls.hitsShape({x, y}))
                return true;
    return false;
}

TEST(LabyBoules, TheLevelNumberMeetsNoWallWhileTheLevelStarts) {
    for (const Size size : {SMALL_PHONE, PHONE, TALL_PHONE})
        for (int level = 1; level <= 10; ++level) {
            Driver d({.game = GAME, .level = level, .size = size});
            const NodePtr label = d.game().find("niveau");
            // From the still maze to a second into the dance, while the number is being read.
            int frame = 0;
            // Looks every 5 frames and stops at the first wall under the label. A clear run leaves
            // the loop at 95, past the 90 checked below; any earlier stop keeps the frame at which
            // they met.
            while (frame <= START_WAIT + 60 &&
                   !wallIn(d, label->globalBounds(), size.height / 480.0))
                d.wait(5), frame += 5;
            EXPECT_GT(frame, START_WAIT + 60)
                << size.width << "x" << size.height << ", level " << level << ", frame " << frame;
        }
}

TEST(LabyBoules, StandingStillFailsEveryLevelWhichThenStartsAfresh) {
    for (int level = 1; level <= 10; ++level) {
        Driver d({.game = GAME, .level = level});
        ASSERT_TRUE(d.waitUntil([&] { return failed(d); })) << level;
        const int frame = maze(d)->currentFrame();
        d.wait(119);
        EXPECT_EQ(maze(d)->currentFrame(), frame);
        EXPECT_EQ(maze(d)->clip("laby")->tint, Tint(0xFF0000, 0.5));
        d.wait(RESTART_WAIT - 119);
        EXPECT_EQ(maze(d)->currentFrame(), 1);
        EXPECT_EQ(maze(d)->clip("laby")->tint, Tint());
        EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
        EXPECT_EQ(d.quit(), level);
    }
}

TEST(LabyBoules, AButtonReleasedElsewhereStaysHeldAndLeftWins) {
    Driver d({.game = GAME});
    const ClipPtr ball = d.game().clip("r2");
    d.wait(START_WAIT);
    EXPECT_EQ(maze(d)->currentFrame(), 1) << "the maze waits half a second";
    d.press(d.centreOf("btRight"));
    // Let go away from the button, the press isn't ended, so the right turn goes on until the left
    // button takes over.
    d.release({320, 100});
    d.wait(31); // a turn shows one frame late
    EXPECT_EQ(maze(d)->currentFrame(), 32) << "then runs a frame a frame";
    // At 3 degrees a frame, 31 frames show 30 turns because of the late one: 90 degrees, which
    // takes the ball from (40, 0) to (0, 40).
    EXPECT_NEAR(distance(ball->position(), {0, 40}), 0, 1e-9);
    d.press(d.centreOf("btLeft"));
    d.wait(11);
    // The late right turn still comes first and makes 93; ten turns to the left then give 93 - 30
    // = 63.
    EXPECT_EQ(ball->rotation, 63);
    EXPECT_EQ(d.locate("btLeft")->alpha, 1);
    EXPECT_EQ(d.locate("btRight")->alpha, 0.6);
}

TEST(LabyBoules, PausesKeepTheMovingPartsInStepWithTheMaze) {
    Driver d({.game = GAME, .level = 10});
    dance(d, 10, [&] {
        const int frame = maze(d)->currentFrame();
        d.pauseFor(25);
        EXPECT_EQ(maze(d)->currentFrame(), frame);
    });
    for (const auto& [name, start] : {std::pair{"p1", 87}, {"p2", 286}, {"p3", 511}}) {
        const ClipPtr part = maze(d)->clip(name);
        // Frames are counted from zero here: the dance ends on maze frame 1556, hence 1555. p1
        // shows its first frame on maze frame 88 and has run 1468 frames since, looping over its
        // own length.
        EXPECT_EQ(part->currentFrame(), (1555 - start) % part->totalFrames() + 1) << name;
    }
}

TEST(LabyBoules, ALevelThatStartsDuringAPauseRunsOnceThePauseEnds) {
    Driver d({.game = GAME});
    d.waitUntil([&] { return failed(d); });
    d.wait(125); // into the transition, which a pause doesn't stop
    d.pauseFor(40);
    EXPECT_EQ(maze(d)->currentFrame(), 1);
    // The starting wait isn't added after the pause: ten frames take the maze straight from 1 to
    // 11.
    d.wait(10);
    EXPECT_EQ(maze(d)->currentFrame(), 11);
}

} // namespace
} // namespace rv
