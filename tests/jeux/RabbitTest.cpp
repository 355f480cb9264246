#include "support/Player.h"

namespace rv {

const char* const GAME = "Rabbit";

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Le;

constexpr Point FINGER{300, 100};

/// Frames with the finger up, then frames with it down.
struct Step {
    int wait, hold;
};

// clang-format off
const std::vector<Step> ROUTES[]{
    {{12, 20}, {45, 63}},
    {{16, 42}, {20, 30}, {23, 49}, {53, 34}},
    {{12, 31}, {41, 42}, {49, 39}, {46, 37}, {61, 62}},
    {{18, 64}, {48, 34}, {18, 38}, {17, 31}, {22, 34}, {13, 30}},
    {{12, 22}, {46, 64}, {75, 17}, {48, 34}, {54, 63}},
    {{18, 52}, {8, 30}, {20, 44}, {10, 51}, {7, 65}},
    {{12, 66}, {81, 45}, {57, 52}, {69, 44}},
    {{28, 40}, {10, 41}, {9, 39}, {15, 44}, {10, 46}},
    {{12, 66}, {77, 67}, {79, 39}},
    {{18, 54}, {51, 45}, {11, 41}, {12, 42}, {54, 67}, {50, 30}},
    {{12, 36}, {53, 67}, {84, 31}, {56, 66}},
    {{18, 30}, {22, 28}, {17, 30}, {31, 39}, {6, 34}, {26, 36}, {26, 64}},
    {{12, 26}, {48, 15}, {44, 25}, {51, 47}, {60, 30}, {50, 31}},
    {{18, 45}, {15, 35}, {15, 32}, {68, 46}, {15, 47}, {7, 64}},
    {{12, 53}, {68, 41}, {52, 66}, {80, 41}, {57, 52}},
    {{18, 32}, {29, 31}, {11, 30}, {16, 44}, {17, 43}, {15, 28}, {17, 35}, {20, 32}, {13, 40}},
    {{12, 26}, {46, 31}, {129, 68}, {99, 68}},
    {{18, 32}, {20, 56}, {63, 39}, {14, 38}, {8, 46}, {7, 56}},
    {{42, 41}, {57, 40}, {52, 32}, {54, 32}, {62, 40}, {53, 54}, {72, 66}, {76, 37}},
    {{28, 42}, {7, 31}, {20, 68}, {80, 64}, {100, 63}, {49, 30}, {16, 30}, {33, 36}, {53, 47}},
};
// clang-format on

void play(Driver& d, std::span<const Step> steps) {
    for (const Step& step : steps) {
        d.wait(step.wait);
        d.press(FINGER);
        d.wait(step.hold);
        d.release(FINGER);
    }
}

void play(Driver& d, Step step) {
    play(d, {&step, 1});
}

ClipPtr rabbit(const Driver& d) {
    return d.game().clip("persoRabbit");
}

/// The first piece of that class left on the course.
ClipPtr piece(const Driver& d, std::string_view className) {
    const auto pieces = d.game().clip("jeuRabbit")->clips();
    return pieces.at(std::ranges::find(pieces, className, &Clip::className) - pieces.begin());
}

/// Waits for the try to end.
bool wins(Driver& d) {
    d.waitUntil([&] { return rabbit(d)->currentFrame() != 1; });
    return rabbit(d)->currentFrame() == 2;
}

TEST(Rabbit, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 20; ++level) {
            ASSERT_EQ(p.game().field("aff")->text(), format("Level {} / 20", level));
            play(p, ROUTES[level - 1]);
            ASSERT_TRUE(wins(p)) << "level " << level;
            p.waitUntil([&] { return p.ended() || rabbit(p)->currentFrame() == 1; });
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 20)));
        }
        EXPECT_EQ(p.all("saveScore").size(), 19u);
        EXPECT_THAT(p.all("endGame"), ElementsAre("20"));
    }
}

TEST(Rabbit, LeftAloneItNeitherWinsNorLoses) {
    for (int level = 1; level <= 20; ++level) {
        Driver d({.game = GAME, .level = level});
        d.wait(400);
        EXPECT_EQ(d.last("showCerebrino"), "") << level;
        EXPECT_EQ(d.count("playSound", "jump1") > 0, level % 2 == 0) << level;
    }
}

TEST(Rabbit, TheCrouchSetsTheJump) {
    for (const auto& [hold, speed] : {std::pair{0, 4.0}, {20, 5.0}, {100, 10.0}}) {
        Driver d({.game = GAME});
        const ClipPtr goal = piece(d, "RabbitBarreFin");
        const Point from{goal->x, rabbit(d)->y};
        play(d, {0, hold});
        d.wait(1);
        d.tap(FINGER); // no second jump in the air
        d.wait(1);
        EXPECT_NEAR(from.x - goal->x, speed, 1e-6);
        EXPECT_NEAR(from.y - rabbit(d)->y, 2 * speed - 0.9, 1e-6);
    }
}

TEST(Rabbit, ARottenPlankDropsItAndTheLevelStartsOver) {
    Driver d({.game = GAME, .level = 5});
    const ClipPtr plank = piece(d, "RabbitBarre2");
    play(d, {0, 32});
    ASSERT_TRUE(d.waitUntil([&] { return plank->clip("planche")->x != 0; }));
    const double y = rabbit(d)->y;
    d.wait(125);
    EXPECT_EQ(rabbit(d)->y, y);
    d.wait(2);
    d.tap(FINGER); // too late
    d.wait(60);
    EXPECT_THAT(d.all("playSound"), ElementsAre("jump1", "lose2"));
    d.wait(90);
    EXPECT_EQ(rabbit(d)->currentFrame(), 1);
    EXPECT_EQ(piece(d, "RabbitBarre2")->x, 5);
    EXPECT_EQ(d.quit(), 5);
}

TEST(Rabbit, ACloudGivesOneBounce) {
    Driver d({.game = GAME, .level = 4});
    play(d, {26, 32});
    double drop = 0;
    for (int frame = 0; frame < 600 && rabbit(d)->currentFrame() == 1; ++frame) {
        const double y = rabbit(d)->y;
        d.wait();
        drop = rabbit(d)->y - y;
    }
    EXPECT_THAT(d.all("playSound"), ElementsAre("jump1", "jump1", "lose2"));
    // It falls at most 8 px a tick, after that tick's pull, and is lost once below 350.
    EXPECT_NEAR(drop, 8.3, 1e-9);
    EXPECT_THAT(rabbit(d)->y, AllOf(Gt(350), Le(358.3)));
}

TEST(Rabbit, AMovingBarBearsOnlyOnItsPlankAndStopsUnderTheRabbit) {
    for (const auto& [wait, caught] : {std::pair{60, true}, {0, false}}) {
        Driver d({.game = GAME, .level = 7});
        const ClipPtr plank = piece(d, "RabbitBarre4")->clip("planche");
        play(d, {wait, 48});
        d.wait(60);
        const double x = plank->x;
        d.wait(60);
        EXPECT_EQ(d.last("showCerebrino"), caught ? "" : "false");
        EXPECT_TRUE(!caught || plank->x == x);
    }
}

TEST(Rabbit, AHazardLosesTheTry) {
    Driver d({.game = GAME, .level = 9});
    play(d, {0, 26});
    EXPECT_FALSE(wins(d));
    EXPECT_LT(rabbit(d)->y, 110);
    EXPECT_FALSE(piece(d, "RabbitMalus5")->clip("graf")->isPlaying());
}

TEST(Rabbit, APauseHoldsEverythingAndLetsGoOfTheFinger) {
    Driver d({.game = GAME, .level = 8});
    const ClipPtr wasp = piece(d, "RabbitMalus1");
    d.press(FINGER);
    d.wait(5);
    const Rect before = wasp->globalBounds(), rabbitBefore = rabbit(d)->globalBounds();
    d.deactivate();
    d.release(FINGER);
    d.wait(100);
    EXPECT_EQ(wasp->globalBounds(), before);
    EXPECT_EQ(rabbit(d)->globalBounds(), rabbitBefore);
    d.pauseFor(0);
    d.wait(20);
    const double x = wasp->x;
    d.wait(20);
    EXPECT_EQ(wasp->x, x);
    EXPECT_NE(wasp->globalBounds().top, before.top);
}

TEST(Rabbit, TheNextLevelCountsTwoSecondsAfterAWin) {
    for (const auto& [frames, result] : {std::pair{60, 1}, {121, 2}}) {
        Driver d({.game = GAME});
        play(d, ROUTES[0]);
        ASSERT_TRUE(wins(d));
        d.wait(frames);
        EXPECT_EQ(d.quit(), result);
    }
}

} // namespace
} // namespace rv
