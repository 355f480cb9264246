/*
 * Rolls a ball to a goal by tilting the device, past red walls that cost the try. A tilt stays in
 * force until the next one is set. roll() plays a level from its list of marks, choosing arrow
 * keys from the ball's position and speed, while other tests set a tilt directly and compare the
 * movement with worked-out distances. The first new sound after the start of a try tells that it
 * is over.
 */
#include "runtime/device/SdlDevice.h"
#include "support/Player.h"

namespace rv {

const char* const GAME = "Bouli";

namespace {

using testing::ElementsAre;

/// A point in design pixels, to roll through or else to lean toward for some frames.
struct Mark {
    double x, y;
    // Zero means roll on until the ball is within 10 pixels. Otherwise the ball leans toward the
    // point for this long: {-25, -134, 42} leans for 42 frames, wherever that takes it.
    int frames = 0;
};
using Marks = std::vector<Mark>;

/// The way to each level's goal.
const std::array<Marks, 15> ROUTES{{
    {{-80, 0}},
    {{114, -140}, {114, -60}, {-114, -45}, {-114, 35}, {114, 50}, {114, 140}},
    {{-20, -110}, {66, -50}, {70, -10}, {50, 70}},
    {{110, -140}, {110, -10}, {-110, -10}, {-110, 125}},
    {{-10, -172}, {30, -140}, {30, -100}, {-30, -15}, {30, 80}, {30, 153}},
    {{0, -125}, {63, -125}, {63, -25}, {30, 0}, {-63, 10}, {-63, 105}, {90, 105}},
    {{96, -70}, {96, 70}, {40, 95}, {0, 80}},
    {{-86, -150}, {-86, -100}, {-43, -55}, {-43, -25}, {0, 15}, {0, 45}, {43, 85}, {43, 125}},
    {{116, -166}, {116, 146}, {-116, 146}, {-116, -92}, {42, -92}, {42, 74}, {-36, 74}},
    {{108, -160}, {108, -90}, {40, -30}, {-50, 50}, {-66, 100}, {-100, 132}},
    {{-52, -134},
     {-25, -134, 42},
     {-52, -20},
     {0, -28},
     {56, -24},
     {52, 8},
     {25, 8, 42},
     {52, 130}},
    {{-40, -140},
     {60, -108},
     {88, -70},
     {50, -34},
     {-60, -4},
     {-82, 28},
     {-50, 62},
     {60, 96},
     {90, 128},
     {60, 154}},
    {{-124, -150},
     {-124, -150, 108},
     {-124, -80},
     {-124, -80, 36},
     {-124, -30},
     {0, -10},
     {124, 16},
     {124, 140}},
    {{60, -150}, {110, -100}, {110, 70}, {40, 96}, {-30, 92}, {-80, 125}},
    {{116, -166},
     {116, -70},
     {80, -28},
     {-70, -26},
     {-110, -32},
     {-110, 40},
     {-60, 56},
     {-12, 56},
     {26, 26},
     {80, 26},
     {116, 60},
     {112, 136},
     {-20, 146},
     {-80, 148}},
}};

// Signs of the device's reading: x is negative with the right edge down, y positive with the
// bottom edge down. Code that aims in screen directions therefore flips x.
constexpr Point RIGHT_EDGE_DOWN{-1, 0}, BOTTOM_EDGE_DOWN{0, 1};

// Null between a win and the building of the next level.
NodePtr ball(const Driver& d) {
    return d.game().find("balle");
}

// Passing the number of sounds already heard lets one driver play several tries.
bool tryIsOver(const Driver& d, std::size_t soundsBefore = 0) {
    return d.all("playSound").size() > soundsBefore;
}

/// Steers with the arrow keys alone, changing them ten times a second at most.
void roll(Driver& d, Marks marks) {
    // Top speed in pixels a second, the distance at which a mark counts as reached, and the lack
    // of speed that is let pass without a key.
    constexpr double SPEED = 45, NEAR = 10, SLACK = 5;
    // The last two levels pull the ball against the tilt, so the keys are reversed there.
    const double sense = d.game().level >= 14 ? -1 : 1;
    const std::size_t sounds = d.all("playSound").size();
    const NodePtr rolling = ball(d);
    const Point goal = d.game().clip("goal")->position();
    // The goal becomes the last mark, with up to 900 frames to touch it. The list is passed by
    // value, so ROUTES stays as it is.
    marks.push_back({goal.x, goal.y, 900});
    Point reading, speed;
    const auto key = [&](double lack) { return lack > SLACK ? sense : lack < -SLACK ? -sense : 0; };
    const auto leanToward = [&](Point target) {
        const Point way = target - rolling->position();
        // Far away this asks for 45 pixels a second; within 22.5 pixels it asks for twice the
        // distance, so 20 a second at 10 pixels. On the mark itself it comes to zero.
        const Point wanted = way * std::min(2.0, SPEED / way.length());
        // Speed that the present tilt is still about to give, reckoned as 40 pixels a second per
        // g. Taking it off lets the keys go before the ball is too fast.
        const Point coming = Point{-reading.x, reading.y} * sense * 40;
        const Point lack = wanted - speed - coming;
        for (int frame = 0; frame < Player::PACE; ++frame) {
            const Point from = rolling->position();
            // The reading builds on the one before, so it is worked out anew on each frame while
            // the keys stay the same.
            d.tilt(reading = tiltFromKeys(reading, {key(lack.x), key(lack.y)}));
            d.wait();
            speed = (rolling->position() - from) * 60;
        }
    };
    for (const Mark& mark : marks) {
        const Point target{mark.x, mark.y};
        const auto leanFor = [&](int frames, double within) {
            for (; frames > 0 && !tryIsOver(d, sounds) &&
                   distance(target, rolling->position()) > within;
                 frames -= Player::PACE)
                leanToward(target);
        };
        // With a distance of 0 the ball leans for the whole time, even when it is on the mark.
        mark.frames > 0 ? leanFor(mark.frames, 0) : leanFor(900, NEAR);
    }
    // Levels the device, so that what a test does next doesn't start with a leftover tilt.
    d.tilt({});
}

std::vector<Point> places(const Driver& d) {
    std::vector<Point> all;
    for (const ClipPtr& body : d.game().clip("jeuBouli")->clips())
        all.push_back(body->position());
    return all;
}

void expectPlaces(const Driver& d, const std::vector<Point>& expected) {
    const std::vector<Point> found = places(d);
    // Stops here on a different count, as the loop below indexes both lists.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_LT(distance(found[i], expected[i]), 0.01) << "child " << i;
}

TEST(Bouli, WalkthroughWinsEveryLevelWithTheArrowKeys) {
    for (const Size size : SCREENS)
        for (int level = 1; level <= 15; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            // Loose pieces fall asleep under a player who hesitates: win both ways.
            p.wait(size == PHONE ? 0 : 90);
            roll(p, ROUTES[level - 1]);
            EXPECT_THAT(p.all("playSound"), ElementsAre("bonus3"));
            // Unlike a save that names the next level, this one holds the level just won.
            EXPECT_EQ(p.last("saveScore"), std::to_string(level));
            p.wait(120);
            EXPECT_EQ(p.last("endGame"), level == 15 ? "15" : "");
        }
}

TEST(Bouli, NoLevelIsWonFlatNorAfterTheSecondByOneSteadyTilt) {
    for (int level = 1; level <= 15; ++level)
        for (const Point tilt : {Point{}, {0, 0.4}, {0.3, 0.3}, {-0.3, 0.3}}) {
            Driver d({.game = GAME, .level = level});
            d.tilt(tilt * (level >= 14 ? -1 : 1));
            d.wait(tilt == Point{} ? 60 : 900);
            // A steady tilt may win levels 1 and 2, so there only the flat device is checked.
            if (level > 2 || tilt == Point{}) {
                EXPECT_EQ(d.last("saveScore"), "") << "level " << level;
            }
        }
}

TEST(Bouli, TiltPullsAt450PixelsPerGAndBackwardsOnTheLastTwoLevels) {
    for (const auto& [level, sense] : {std::pair{13, 1}, {14, -1}, {15, -1}}) {
        Driver d({.game = GAME, .level = level});
        const Point from = ball(d)->position();
        d.tilt(RIGHT_EDGE_DOWN + BOTTOM_EDGE_DOWN * 0.5);
        d.wait(11); // the first step still has no gravity
        // Eleven frames give ten pulls, and the distances add up as 1 + 2 + ... + 10 = 55 parts of
        // 450/3600 pixel: 6.875 pixels across and half of that down.
        const double fall = sense * 450.0 * 55 / 3600;
        EXPECT_NEAR(ball(d)->x - from.x, fall, 0.01);
        EXPECT_NEAR(ball(d)->y - from.y, fall / 2, 0.01);
    }
}

TEST(Bouli, TheEdgesOfATallScreenHoldTheBallInEveryCorner) {
    Driver d({.game = GAME, .size = TALL_PHONE});
    // Neighbouring corners differ in one direction, so the ball follows one edge at a time.
    for (const Point corner : {Point{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
        d.tilt({-corner.x, corner.y});
        d.wait(300);
        EXPECT_NEAR(ball(d)->x, corner.x * 141, 1);
        EXPECT_NEAR(ball(d)->y, corner.y * 327.7, 1);
    }
}

TEST(Bouli, RedFreezesTheWorldOnceThenPutsEverythingBack) {
    Driver d({.game = GAME, .level = 10});
    const std::vector<Point> start = places(d);
    for (int turn = 0; turn < 60 && !tryIsOver(d); ++turn) {
        // A strong tilt that turns by one radian at each go, until the ball runs into something
        // red.
        d.tilt(Point::polar(0.8, turn));
        d.waitUntil([&] { return tryIsOver(d); }, 90);
    }
    const std::vector<Point> frozen = places(d);
    d.tilt({});
    d.wait(50);
    d.pauseFor(20);
    // With the 50 frames before the pause this makes 119, and the 20 paused ones don't count. The
    // places must match exactly, as nothing may move.
    d.wait(69);
    EXPECT_EQ(places(d), frozen);
    EXPECT_EQ(ball(d)->tint, Tint(0xFF0000, 0.5));
    d.wait(30);
    expectPlaces(d, start);
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose1"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
}

TEST(Bouli, TwoRedWallsTouchedAtOnceAreOneLoss) {
    Driver d({.game = GAME, .level = 7});
    const Point toTheCorner = Point{-132, -184} - ball(d)->position();
    // Points the pull straight at the corner, so the ball meets both walls together.
    d.tilt(Point{-toTheCorner.x, toTheCorner.y} / 150);
    d.wait(100);
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose1"));
}

TEST(Bouli, TheLastLevelsPiecesDontJostleTheNextOnes) {
    const std::vector<Point> fresh = places(Driver({.game = GAME, .level = 10}));
    Driver d({.game = GAME, .level = 9});
    roll(d, ROUTES[8]);
    // The next level is built 120 frames after a win. Ten more give leftover bodies time to push
    // the new ones.
    d.wait(130);
    expectPlaces(d, fresh);
}

TEST(Bouli, APauseHoldsTheBallAndKeepsItsSpeed) {
    Driver d({.game = GAME});
    d.tilt(RIGHT_EDGE_DOWN);
    d.wait(11);
    d.tilt({});
    d.wait(1);
    const double before = ball(d)->x;
    d.pauseFor(40);
    d.wait(10);
    // A tilt acts one step late, both when set and when levelled, so twelve frames hold eleven
    // pulls: 82.5 pixels a second, or 13.75 pixels in ten frames.
    EXPECT_NEAR(ball(d)->x - before, 450.0 * 11 / 60 * 10 / 60, 0.01);
}

TEST(Bouli, QuittingGivesTheLevelJustWonUntilTheNextIsBuilt) {
    // Thirty frames after the win the ball is gone and quitting gives 3; at 120 the next level
    // stands and gives 4.
    for (const auto& [frames, result] : {std::pair{30, 3}, {120, 4}}) {
        Driver d({.game = GAME, .level = 3});
        roll(d, ROUTES[2]);
        d.wait(frames);
        EXPECT_EQ(ball(d) != nullptr, result == 4);
        EXPECT_EQ(d.quit(), result);
    }
}

} // namespace
} // namespace rv
