#include "support/Player.h"

namespace rv {

const char* const GAME = "Plateforme";

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Le;

/// For each level, the frames at which to tap.
const std::vector<std::vector<int>> TAPS{
    {96},
    {137, 251},
    {122, 300, 424},
    {162},
    {238, 652, 826},
    {210, 618, 724},
    {188, 311},
    {96, 349, 505, 653},
    {208, 356, 492},
    {124, 548, 724, 884, 1082, 1319, 1585, 1985, 2169},
    {113, 183, 260},
    {156, 282, 387},
    {122, 257, 332},
    {367, 497, 695, 793},
    {96, 219, 333},
    {130, 220, 292, 380},
    {96, 354, 558, 692},
    {167, 233, 307},
    {121, 229, 344, 479, 882, 986},
    {69, 242, 387, 591, 687, 787},
};

constexpr Point FINGER{300, 300};

/// Taps at these frames from now.
void tapAt(Driver& d, const std::vector<int>& frames) {
    const long start = d.frame();
    for (const int frame : frames) {
        d.wait(static_cast<int>(start + frame - d.frame()));
        d.press(FINGER);
        d.release(FINGER);
    }
}

bool hear(Driver& d, const char* sound, int frames = 300) {
    return d.waitUntil([&] { return d.last("playSound") == sound; }, frames);
}

ClipPtr world(const Driver& d) {
    return d.game().clip("jeuPlateforme");
}

/// Where the goal, the platforms and the player stand.
std::vector<Point> layout(const Driver& d) {
    std::vector<Point> all;
    for (const ClipPtr& clip : world(d)->clips())
        all.push_back(clip->position());
    return all;
}

TEST(Plateforme, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS)
        for (int level = 1; level <= 20; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            tapAt(p, TAPS.at(level - 1));
            EXPECT_TRUE(hear(p, "bonus3"));
            EXPECT_THAT(p.all("saveScore"), ElementsAre(std::to_string(std::min(level + 1, 20))));
            p.wait(119);
            EXPECT_FALSE(p.ended());
            p.wait();
            EXPECT_EQ(p.last("endGame"), level < 20 ? "" : "20");
        }
}

TEST(Plateforme, DoingNothingWinsNoLevel) {
    for (int level = 1; level <= 20; ++level) {
        Driver d({.game = GAME, .level = level, .size = TALL_PHONE});
        EXPECT_FALSE(hear(d, "bonus3", 500)) << level;
    }
}

TEST(Plateforme, AJumpSpendsItsPlatformAndAFallBuildsTheSameLevelAgain) {
    Driver d({.game = GAME, .level = 5});
    d.wait(200);
    const std::vector<Point> firstTry = layout(d);
    const ClipPtr player = world(d)->clips().back();
    tapAt(d, {110, 120}); // the ferry is away, and the second tap comes in mid-air
    ASSERT_TRUE(hear(d, "lose2"));
    EXPECT_THAT(d.all("playSound"), ElementsAre("jump2", "lose2"));
    // Lost as it drops below half the screen's height, in the world's pixels; its skin shows
    // where it stood a step before.
    EXPECT_THAT(player->y, AllOf(Gt(480 - 16), Le(480)));
    d.wait(59 + 200);
    const std::vector<Point> secondTry = layout(d);
    ASSERT_EQ(secondTry.size(), firstTry.size());
    for (std::size_t i = 0; i < firstTry.size(); ++i)
        EXPECT_LT(distance(secondTry[i], firstTry[i]), 2) << i;
    EXPECT_EQ(d.quit(), 4);
}

TEST(Plateforme, APauseHoldsFerriesAndLifts) {
    Driver d({.game = GAME, .level = 5});
    d.wait(30);
    const std::vector<Point> before = layout(d);
    d.deactivate();
    d.wait(60);
    EXPECT_EQ(layout(d), before);
}

TEST(Plateforme, TheViewFollowsTheClimbAndComesBackAfterAFall) {
    Driver d({.game = GAME, .level = 10});
    tapAt(d, {30});
    d.wait(30);
    EXPECT_EQ(world(d)->y, 480 + 50 * 2);
    ASSERT_TRUE(hear(d, "lose2"));
    d.wait(60);
    EXPECT_EQ(world(d)->y, 480);
}

TEST(Plateforme, BouncingOutOfTheWorldIsAFall) {
    Driver d({.game = GAME, .level = 17});
    tapAt(d, {30});
    const ClipPtr player = world(d)->clips().back();
    ASSERT_TRUE(hear(d, "lose2", 3000));
    EXPECT_LT(player->y, -2900);
}

TEST(Plateforme, QuittingJustAfterAGoalCountsThatLevel) {
    for (const int level : {5, 20}) {
        Driver d({.game = GAME, .level = level});
        tapAt(d, TAPS.at(level - 1));
        ASSERT_TRUE(hear(d, "bonus3"));
        EXPECT_EQ(d.quit(), level);
    }
}

} // namespace
} // namespace rv
