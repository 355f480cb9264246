#include "support/Holds.h"

namespace rv {

const char* const GAME = "Pixel";

namespace {

using testing::ElementsAre;

constexpr int BANNER = 60, WIN_SHOWN = 60, LOSS_SHOWN = 180;
constexpr Point ANYWHERE{300, 200};

/// For each level, a way that keeps at least 14 pixels from everything.
const Holds WAYS[] = {
    {34, 67, 66, 74, 83, 83, 29, 29, 85, 63},
    {34, 69, 70, 47, 37, 59, 69, 26, 30, 54, 16, 26, 63, 72, 23, 30},
    {31, 61, 60, 70, 50, 26, 59, 81, 61, 55, 20, 23, 63, 57, 57, 57},
    {40, 80, 79, 63, 33, 42, 33, 23, 44, 22, 28, 32, 18, 38, 23, 25, 34, 17, 30, 24, 21, 33, 54},
    {41, 82, 82, 81, 66, 61, 70, 69, 68, 68, 62, 62, 28, 33},
    {36, 72, 72, 50, 56, 85, 64, 30, 15, 26, 62, 15, 16, 83, 22, 25, 83, 17, 19, 60},
    {32, 65, 65, 57, 55, 37, 14, 43, 72, 71, 71, 45, 47, 70, 61},
    {38, 76, 76, 27, 18, 57, 16, 18, 69, 81, 68, 36, 35, 32, 13, 16, 52, 73, 15, 24},
    {42, 84, 84, 14, 15, 16, 15, 14, 14, 18, 17, 83, 14, 14, 15, 15, 14, 14,
     76, 42, 14, 12, 14, 14, 12, 14, 42, 76, 13, 13, 15, 15, 14, 14, 60},
    {42, 83, 82, 25, 25, 82, 22, 22, 27, 23, 79, 17, 17,
     84, 17, 17, 83, 14, 15, 19, 17, 48, 16, 16, 43},
    {36, 71, 70, 54, 26, 37, 60, 60, 60, 36, 35, 60, 43, 35, 53, 39, 46},
    {38, 76, 76, 31, 32, 59, 50, 45, 56, 77, 72, 71, 70, 71, 68, 55, 59},
    {40, 79, 79, 24, 13, 37, 14, 36, 13, 14, 37, 15, 51, 85,
     74, 14, 13, 36, 12, 36, 13, 13, 36, 12, 36, 12, 10, 53},
    {32, 64, 63, 55, 14, 28, 48, 50, 61, 49, 27, 20, 38, 18, 23, 26, 15,
     32, 19, 19, 29, 16, 19, 24, 17, 16, 26, 12, 23, 17, 16, 29, 19},
    {38, 76, 76, 48, 17, 14, 13, 12, 12, 21, 9,  24, 12, 11, 12, 9,  31, 9,  28, 14,
     12, 10, 12, 63, 76, 73, 72, 72, 72, 79, 57, 20, 12, 27, 51, 68, 33, 31, 68, 65},
    {35, 70, 70, 44, 22, 53, 82, 84, 83, 57, 38, 63, 81, 76, 77, 82, 79, 76, 76, 63, 32, 14, 39},
};

ClipPtr part(const Driver& d, std::string_view name) {
    return d.game().clip(name);
}

/// Until just before the dot's first step.
void waitForPlay(Driver& d) {
    d.wait(BANNER - 1);
}

/// Zigzags about an x, by the keyboard, until `done` holds.
bool weave(Driver& d, double x, const std::function<bool()>& done) {
    return d.waitUntil(
        [&] {
            part(d, "pixel")->x > x ? d.keyDown(KeyEvent::SPACE) : d.keyUp(KeyEvent::SPACE);
            return done();
        },
        2000);
}

double scrollInAFrame(Driver& d) {
    const double before = part(d, "decor")->y;
    d.wait();
    return before - part(d, "decor")->y;
}

TEST(Pixel, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 16; ++level) {
            waitForPlay(p);
            playHolds(p, WAYS[level - 1], [&] { return p.count("playSound", "bonus1") == level; });
            ASSERT_EQ(p.count("playSound", "bonus1"), level);
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 16)));
            p.wait(WIN_SHOWN);
        }
        EXPECT_EQ(p.count("playSound", "lose3"), 0);
        EXPECT_EQ(p.all("saveScore").size(), 15u);
        EXPECT_EQ(p.last("endGame"), "16");
        EXPECT_EQ(stage().keyDown.listenerCount() + stage().keyUp.listenerCount(), 0u);
    }
}

TEST(Pixel, LeftAloneItHitsTheWallAndStartsAgain) {
    Driver d({.game = GAME, .level = 3});
    d.wait(30);
    d.press(ANYWHERE); // too early to count
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose3"; }));
    EXPECT_EQ(part(d, "pixel")->x, 147);
    d.wait(LOSS_SHOWN - 1);
    EXPECT_EQ(part(d, "pixel")->currentFrame(), 2);
    d.wait();
    EXPECT_EQ(part(d, "pixel")->currentFrame(), 1);
    EXPECT_EQ(part(d, "pixel")->x, 0);
    EXPECT_EQ(part(d, "decor")->y, 300);
    EXPECT_EQ(d.quit(), 3);
}

TEST(Pixel, HittingTheWallOnTheLastFrameIsOnlyALoss) {
    int lastFrames = 0;
    for (const int level : {1, 2, 3}) {
        Driver d({.game = GAME, .level = level});
        const ClipPtr pixel = part(d, "pixel"), decor = part(d, "decor");
        const auto ahead = [&] { return decor->y - (pixel->y - decor->height() - 200); };
        const auto framesLeft = [&] { return std::floor(ahead() / 2) + 1; };
        waitForPlay(d);
        playHolds(d, WAYS[level - 1], [&] { return ahead() < 200; });
        // Arrives at the wall with the end of the level, or one frame before it.
        while (d.all("playSound").empty()) {
            pixel->x + 3 * framesLeft() > 153 ? d.keyDown(0) : d.keyUp(0);
            d.wait();
        }
        lastFrames += ahead() < 0;
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose3"));
        EXPECT_EQ(d.quit(), level);
    }
    EXPECT_GT(lastFrames, 0);
}

TEST(Pixel, TheStarShieldsFromTheArtForFiveSecondsOfPlayButNotFromTheWalls) {
    Driver d({.game = GAME, .level = 5});
    const ClipPtr halo = part(d, "god");
    const auto takeTheStar = [&] {
        waitForPlay(d);
        playHolds(d, WAYS[4], [&] { return halo->visible; });
        EXPECT_FALSE(part(d, "decor.etoile")->visible);
    };
    takeTheStar();
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose3"; }, 100));
    EXPECT_EQ(part(d, "pixel")->x, 147);
    d.wait(LOSS_SHOWN);

    takeTheStar();
    const double taken = part(d, "decor")->y;
    d.pauseFor(40);
    weave(d, 0, [&] { return halo->currentFrame() == 2; });
    EXPECT_NEAR(taken - part(d, "decor")->y, 2 * 180, 2);
    weave(d, 0, [&] { return !halo->visible; });
    EXPECT_NEAR(taken - part(d, "decor")->y, 2 * 300, 2);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2", "lose3", "bonus2"));
}

TEST(Pixel, TheBoostTriplesTheSpeedUntilTheTryEnds) {
    Driver d({.game = GAME, .level = 7});
    ASSERT_TRUE(weave(d, 0, [&] { return d.last("playSound") == "bonus3"; }));
    const long boosted = d.frame();
    weave(d, 0, [&] { return d.frame() == boosted + 120; });
    EXPECT_DOUBLE_EQ(scrollInAFrame(d), 6);
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose3"; }));
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus3", "lose3"));
    d.wait(LOSS_SHOWN + BANNER);
    EXPECT_EQ(scrollInAFrame(d), 2);
    EXPECT_EQ(part(d, "boost")->alpha, 0.5);
}

TEST(Pixel, HomingPiecesCloseInAtTheirOwnPace) {
    for (const auto& [level, name, divisor] :
         {std::tuple{8, "roquette", 20}, {16, "p1", 32}, {16, "p10", 50}}) {
        Driver d({.game = GAME, .level = level});
        d.wait(BANNER + 20);
        const double dot = part(d, "pixel")->x, before = part(d, name)->x;
        d.wait();
        EXPECT_DOUBLE_EQ(part(d, name)->x, before + (dot - before) / divisor) << name;
    }
}

} // namespace
} // namespace rv
