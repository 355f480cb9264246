/*
 * Plays the fifteen levels of Coxi a frame at a time and checks the sounds, scores and clips the
 * game leaves behind. WAYS holds one list of timings per level; playHolds() turns a list into
 * presses until its condition comes true. The tests share the frame counts below, since a press
 * made before the creature moves doesn't count. One test wins the levels in a row, and the others
 * start at a chosen level to look at falls, gates and pauses.
 */
#include "support/Holds.h"

namespace rv {

// The pointer itself is const, which gives GAME internal linkage, so each test file can define its
// own in the same namespace.
const char* const GAME = "Coxi";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The creature takes its first step on the frame after these.
constexpr int AT_REST = 35;
// Frames from a fall to the creature's return, from a win to the next level, and from the last win
// to the end of the game.
constexpr int FALL = 120, WIN_SHOWN = 180, LAST_WIN_SHOWN = 150;
constexpr Point ANYWHERE{300, 200};

const Holds WAYS[] = {
    {254, 21, 104, 22},
    {146, 71, 152, 18},
    {126, 26, 144, 18, 120, 25},
    {142, 23, 64, 22, 132, 23, 56, 21, 132, 21, 52, 22},
    {86, 26, 60, 59, 92, 69, 148, 51, 128, 19, 36, 69, 92, 67},
    {178, 67, 100, 79, 120, 16, 84, 20},
    {110, 43, 76, 43, 68, 44, 64, 46, 60, 44, 60, 42, 36, 23, 8, 65, 76, 69, 20, 19},
    {202, 13, 80, 15, 88, 16, 168, 10, 72, 18, 32, 11, 20, 8},
    {18, 26, 32, 17, 56, 17, 32, 19, 48, 10, 52, 14, 36, 18, 40, 9},
    {146, 68, 96, 68, 68, 21, 44, 22},
    {14, 81, 68, 21},
    {130, 19, 104, 72, 152, 15, 44, 9, 152, 22, 280, 69, 104, 24},
    {46, 8, 52, 62, 68, 14, 20, 13, 64, 63, 64},
    {186, 33, 128, 67, 100, 20, 28, 15, 160, 10, 20, 56, 216, 32, 124, 67, 104, 25, 36, 10},
    {138, 75, 136, 63, 212, 8, 20, 24, 80, 8, 136, 62, 132, 74},
};

ClipPtr part(const Driver& d, std::string_view name) {
    return d.game().clip(name);
}

bool fell(const Driver& d) {
    // Looks at the latest sound only, so it turns false again as soon as another one plays.
    return d.last("playSound") == "lose1";
}

/// The degrees that five frames of holding turn the creature by.
double turnOfAHold(Driver& d) {
    const double before = part(d, "coxi")->rotation;
    d.press(ANYWHERE);
    d.wait(5);
    d.release(ANYWHERE);
    // Rounding drops floating-point noise, so that tests can compare with exactly 20 or -20, which
    // is 4 degrees a frame.
    return std::round(Degrees(part(d, "coxi")->rotation - before));
}

TEST(Coxi, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 15; ++level) {
            p.wait(AT_REST);
            // One Player goes through all the levels, so the count of wins is cumulative and has
            // to equal the level number.
            playHolds(p, WAYS[level - 1], [&] { return p.count("playSound", "bonus3") == level; });
            ASSERT_EQ(p.count("showCerebrino", "true"), level);
            // The level to resume at is saved, capped at 15. Winning the last level saves nothing
            // new, hence 14 saves below.
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 15)));
            // After the last win this stops one frame short, to pin the end of the game to frame
            // 150 exactly.
            p.wait(level < 15 ? WIN_SHOWN : LAST_WIN_SHOWN - 1);
        }
        EXPECT_FALSE(p.ended());
        p.wait();
        EXPECT_EQ(p.last("endGame"), "15");
        EXPECT_EQ(p.all("saveScore").size(), 14u);
        EXPECT_EQ(p.count("playSound", "miniclic3"), 3 + 3 + 8 + 3 + 1);
        EXPECT_EQ(p.count("playSound", "lose1"), 0);
    }
}

TEST(Coxi, LeftAloneItFallsOffEveryTrackAndStartsAgain) {
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        Driver d({.game = GAME, .level = level});
        const ClipPtr coxi = part(d, "coxi");
        const Matrix start = coxi->matrix();
        d.press(ANYWHERE); // too early to count
        ASSERT_TRUE(d.waitUntil([&] { return fell(d); }));
        EXPECT_GT(d.frame(), 80) << "no time to react";
        EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
        // While it falls the creature is first among its siblings; the restart must make it last
        // again.
        EXPECT_EQ(coxi->parent()->children().front(), coxi);
        d.wait(FALL);
        EXPECT_EQ(coxi->matrix(), start);
        EXPECT_EQ(coxi->alpha, 1);
        EXPECT_EQ(coxi->parent()->children().back(), coxi);
        EXPECT_EQ(d.quit(), level);
    }
}

TEST(Coxi, AGateReversesTheTurnUntilTheNextTry) {
    Driver d({.game = GAME, .level = 4});
    d.wait(AT_REST);
    // The holds stop once the gate vanishes, so the rest of this level's way isn't played.
    playHolds(d, WAYS[3], [&] { return !part(d, "z1")->visible; });
    EXPECT_EQ(turnOfAHold(d), 20);
    ASSERT_TRUE(d.waitUntil([&] { return fell(d); }));
    // One frame beyond the rest, because a press during it would be ignored.
    d.wait(FALL + AT_REST + 1);
    EXPECT_TRUE(part(d, "z1")->visible);
    EXPECT_EQ(turnOfAHold(d), -20);
}

TEST(Coxi, LaterGatesAndTheGoalWaitTheirTurn) {
    // Straight ahead of the start lies the second gate of one level, and the goal of another.
    for (const auto& [level, name] : {std::pair{5, "z2"}, {12, "goal"}}) {
        Driver d({.game = GAME, .level = level});
        ASSERT_TRUE(d.waitUntil(
            [&] { return part(d, name)->hitsShape(part(d, "coxi")->localToGlobal()); }));
        d.wait(10);
        EXPECT_TRUE(part(d, name)->visible);
        EXPECT_THAT(d.all("playSound"), IsEmpty());
    }
}

TEST(Coxi, APauseStopsItAndItsAcceleration) {
    Driver d({.game = GAME, .level = 10});
    const ClipPtr coxi = part(d, "coxi");
    const Point start = coxi->position();
    d.pauseFor(60);
    d.wait(AT_REST + 20);
    d.pauseFor(60);
    d.wait(30);
    // Of the 85 unpaused frames 35 are rest, leaving 50 of motion. Frame k covers 1 + 0.003k, so
    // the sum is 50 + 0.003 * 1275 = 53.825. Movement or acceleration during a pause would make it
    // longer.
    EXPECT_NEAR(distance(coxi->position(), start), 50 + 0.003 * (50 * 51 / 2), 1e-9);
}

} // namespace
} // namespace rv
