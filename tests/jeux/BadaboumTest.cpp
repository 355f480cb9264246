/*
 * Plays a stacking game by script and checks the sounds, saved levels and clips it leaves behind.
 * A piece swings to and fro until a tap lets it fall. Once the last piece of a level is down a bar
 * fills, then a star shows, and the next level follows. drop() turns a list of x positions into
 * taps at the right moments, and the tests then wait a known number of frames to land just before
 * or just after an event.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Badaboum";

namespace {

using testing::ElementsAre;
using Drops = std::vector<int>;

// Frames after a level's last drop: 300 for the bar, then 210 for the star. At 60 frames a second
// that is 5 s and 3.5 s.
constexpr int BAR_FRAMES = 300, STAR_FRAMES = 210;

/// Where to let each piece go, for each level.
const std::array<Drops, 21> SOLUTIONS{{
    {-50, 50, 0},
    {0, 0, 0},
    {-92, -8, 80},
    {0, -26, 30, 0},
    {0, -40, 40, 0},
    {30, 10, 50, 30},
    {60, 8, -42, -62},
    {-90, 0, 90},
    {-46, -6, -36},
    {-34, -26, -18},
    {-48, 48, 0, 0},
    {-40, -40, -40, -40},
    {-74, -74, -82, -44},
    {-44, 44, 0, 0, 0},
    {18, 12, 24, 16, 22},
    {0, 0, 0},
    {6, 8, -66, 76},
    {-16, 34, 72, -12},
    {120, 96, 120, 68},
    {-38, 34, -4, -2, 2, 0, 0},
    {-76, -76, -76, -76, -76, -76},
}};

// Null while no piece is swinging, as in the half second after a drop, so callers test it before
// reading x.
NodePtr swinging(const Driver& d) {
    return d.game().find("piece");
}

// Returns void because ASSERT_TRUE needs that. A failed wait leaves this function alone, and the
// calling test goes on to its own checks.
void drop(Driver& d, const Drops& places) {
    for (const int x : places) {
        // The first frame beyond x - 1 counts: for a place of 0, the tap comes once the piece is
        // past -1. A piece already further right is dropped at once.
        ASSERT_TRUE(d.waitUntil([&] { return swinging(d) && swinging(d)->x > x - 1; }));
        d.press({d.options.size.width / 2.0, 100});
        d.release({d.options.size.width / 2.0, 100});
    }
}

bool lost(const Driver& d) {
    return d.count("playSound", "lose1") > 0;
}

std::string levelShown(const Driver& d) {
    return d.game().field("affLevel.aff")->text();
}

TEST(Badaboum, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 21; ++level) {
            ASSERT_EQ(levelShown(p), format("Level {}/21", level));
            drop(p, SOLUTIONS[level - 1]);
            p.wait(BAR_FRAMES + STAR_FRAMES - Player::PACE);
            ASSERT_FALSE(lost(p)) << "level " << level;
            // The save names the next level, capped at the last: winning level 20 and winning
            // level 21 both give "21".
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 21)));
        }
        // 59 silent frames and then one more pin the end of the game to the 60th frame.
        p.wait(59);
        EXPECT_FALSE(p.ended());
        p.wait(1);
        EXPECT_EQ(p.last("endGame"), "21");
        EXPECT_EQ(p.count("showCerebrino", "true"), 21);
    }
}

TEST(Badaboum, LeftAloneThePieceSwingsForEver) {
    Driver d({.game = GAME, .level = 4});
    // Sampled every 60 frames, a full swing takes 240 frames and reaches 120 to either side.
    for (const double x : {0, 120, 0, -120, 0, 120, 0, -120}) {
        d.wait(60);
        EXPECT_NEAR(swinging(d)->x, x, 1e-9);
    }
    EXPECT_TRUE(d.all("playSound").empty());
    d.tap(Point{320, 100}); // the next piece swings in half a second later
    int frames = 0;
    for (; frames < 60 && !swinging(d); ++frames)
        d.wait();
    // The loop gives up at 60, so a piece that failed to come would show here as 60 instead of 30.
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(d.quit(), 4);
}

TEST(Badaboum, EveryLevelNoticesAFallWhateverTheWind) {
    for (int level = 1; level <= 21; ++level) {
        Driver d({.game = GAME, .level = level});
        const bool windToTheRight = level == 10 || level == 21;
        // The end of the swing at which pieces are dropped: 120 on levels 10, 13 and 21, -120 on
        // the others.
        const int edge = windToTheRight || level == 13 ? 120 : -120;
        for (int frame = 0; frame < 1500 && !lost(d); ++frame, d.wait())
            if (swinging(d) && std::abs(swinging(d)->x - edge) < 1)
                d.tap(Point{320, 100});
        EXPECT_TRUE(lost(d)) << "level " << level;
        EXPECT_EQ(d.count("showCerebrino", "true"), 0) << "level " << level;
    }
}

TEST(Badaboum, AFallDuringTheBarRestartsTheLevelFromItsFirstPiece) {
    Driver d({.game = GAME, .level = 2});
    const std::size_t atTheStart = d.game().clip("jeu")->children().size();
    drop(d, {0, 0, 120});
    d.tap(Point{320, 100}); // nothing is left to drop
    ASSERT_TRUE(d.waitUntil([&] { return lost(d); }));
    d.wait(89);
    // The field is still empty on the 89th frame after the loss and full again on the 90th.
    EXPECT_TRUE(d.game().clip("jeu")->children().empty());
    d.wait(1);
    EXPECT_EQ(d.game().clip("jeu")->children().size(), atTheStart);
    drop(d, SOLUTIONS[1]);
    d.wait(BAR_FRAMES);
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic1", "clic1", "clic1", "lose1", "clic1",
                                                "clic1", "clic1", "bonus3"));
    EXPECT_EQ(d.quit(), 2);
}

TEST(Badaboum, APauseHoldsAFallingPieceAndItsFallIsStillJudged) {
    Driver d({.game = GAME, .level = 2});
    drop(d, {-120});
    d.wait(40);
    // The next piece swings in after 30 frames and is last by now, so the falling one is second
    // from the end.
    const ClipPtr falling = d.game().clip("jeu")->clips().rbegin()[1];
    const Point before = falling->localToGlobal();
    d.pauseFor(300);
    EXPECT_EQ(falling->localToGlobal(), before);
    EXPECT_TRUE(d.waitUntil([&] { return lost(d); }, 90));
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic1", "lose1"));
}

TEST(Badaboum, APauseHoldsTheStopwatchWithItsBar) {
    Driver d({.game = GAME});
    drop(d, SOLUTIONS[0]);
    d.wait(30);
    const ClipPtr bar = d.game().clip("barre"), hand = d.game().clip("chrono");
    // Without a bar on show, the checks that nothing moves would prove nothing.
    ASSERT_TRUE(bar->parent()->visible);
    d.deactivate();
    const double filled = bar->scaleX;
    const Rect pointing = hand->globalBounds();
    for (int frame = 0; frame < 10; ++frame, d.wait()) {
        EXPECT_EQ(bar->scaleX, filled);
        EXPECT_EQ(hand->globalBounds(), pointing) << frame;
    }
    d.activate();
    d.tap(Point{320, 1});
    d.wait(7);
    EXPECT_GT(bar->scaleX, filled);
    EXPECT_NE(hand->globalBounds(), pointing);
}

TEST(Badaboum, ATowerThatFallsUnderTheStarCostsNeitherThisLevelNorTheNext) {
    Driver d({.game = GAME, .level = 14});
    drop(d, {-40, 26, 14, 8, 38});
    d.wait(BAR_FRAMES + STAR_FRAMES - 1);
    // One frame before the star ends, a body must already lie low in the field. Otherwise the
    // tower stood and the test would pass for the wrong reason.
    ASSERT_TRUE(std::ranges::any_of(d.game().clip("jeu")->clips(), [](const ClipPtr& body) {
        return body->y > 220 && body->y < 260;
    }));
    d.wait(30);
    EXPECT_EQ(levelShown(d), "Level 15/21");
    EXPECT_FALSE(lost(d));
}

} // namespace
} // namespace rv
