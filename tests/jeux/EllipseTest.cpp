/*
 * Races on a two-lane elliptical track against oncoming cars, and checks pace, newcomers, lane
 * changes and collisions. reach() and gapTo() turn clip positions and rotations into a lane and a
 * distance along the track. drive() uses both on each pass to decide on a tap, and driveToLap()
 * runs it until a lap is saved. Tests that must see what happens within drive()'s own waits listen
 * to the stage's tick instead.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Ellipse";

namespace {

using testing::ElementsAre;

constexpr int COUNTDOWN = 120;

ClipPtr oncoming(const Driver& d, int n) {
    return d.game().clip(format("enn{}", n));
}

/// 1 on the outer lane, about 0.86 on the inner one.
double reach(const Node& car) {
    // Scales the outer ellipse, with half-axes 140 and 200, to a unit circle. The inner lane's 117
    // and 177 give 0.84 to 0.89, depending on the place.
    return Point{car.x / 140, car.y / 200}.length();
}

bool outside(const Node& car) {
    // Halfway between the lanes, so a car in the middle of a change belongs to the nearer one.
    return reach(car) > 0.93;
}

/// The degrees of track between the player and a car that comes toward it.
double gapTo(const Driver& d, const Node& car) {
    // Rotations half a turn apart mean the cars are level: 190 against 10 gives 1080, hence 0. The
    // 720 keeps the dividend positive, as fmod() takes its sign.
    return std::fmod(car.rotation - d.game().clip("papi")->rotation + 180 + 720, 360);
}

bool crashed(const Driver& d) {
    return d.count("playSound", "hurt1") > 0;
}

/// Watches the next solid car, and taps to be in the other lane, or in the same for `rammed`.
void drive(Driver& d, const std::function<bool()>& until, int rammed = 0) {
    // Ends at a crash as well as on `until`, so callers have to check which of the two happened.
    const ClipPtr papi = d.game().clip("papi");
    while (!until() && !crashed(d)) {
        d.wait();
        int next = 1;
        // The 8 degrees keep a car that is just being passed in view: a gap of 355 becomes 3, the
        // nearest, instead of the farthest.
        const auto ahead = [&](int n) { return std::fmod(gapTo(d, *oncoming(d, n)) + 8, 360); };
        for (int n = 2; n <= 4; ++n)
            if (oncoming(d, n)->visible && (oncoming(d, n)->alpha == 1 || n == rammed) &&
                ahead(n) < ahead(next))
                next = n;
        // Cars to avoid call for a tap when the lanes match, the rammed one when they differ.
        const bool sameLane = outside(*oncoming(d, next)) == outside(*papi);
        if (ahead(next) < 55 && sameLane != (next == rammed)) {
            d.tap(Point{300, 300});
            // Lets the change finish, since another tap during it would turn the car back. `until`
            // isn't looked at meanwhile, so drive() may stop up to 12 frames late.
            d.wait(12);
        }
    }
}

void driveToLap(Driver& d, int lap) {
    drive(d, [&] { return d.last("saveScore") == std::to_string(lap); });
    // A failed ASSERT leaves only this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // as well.
    ASSERT_FALSE(crashed(d)) << "after lap " << d.last("saveScore");
}

TEST(Ellipse, WalkthroughReachesTheTopRankAsThePaceChangesAndCarsJoin) {
    // The lap to reach, the degrees car 1 then covers per frame, and how many cars have joined by
    // that time.
    struct Stint {
        int lap;
        double speed;
        int joined;
    };
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        p.wait(COUNTDOWN);
        for (const auto& [lap, speed, joined] : {Stint{2, 1, 0},
                                                 {4, 1.2, 0},
                                                 {6, 0.9, 1},
                                                 {11, 1.2, 1},
                                                 {13, 0.9, 2},
                                                 {19, 1.15, 2},
                                                 {21, 0.95, 3}}) {
            ASSERT_NO_FATAL_FAILURE(driveToLap(p, lap));
            const double before = oncoming(p, 1)->rotation;
            p.wait();
            EXPECT_NEAR(Degrees(before - oncoming(p, 1)->rotation), speed, 1e-6) << lap;
            EXPECT_EQ(p.count("playSound", "bonus4"), joined);
        }
        EXPECT_EQ(p.game().field("affScore")->text(), "21");
        // With a condition that stays false only a crash ends the drive, and car 4, the last to
        // join, is the one aimed at.
        drive(
            p, [] { return false; }, 4);
        EXPECT_LT(distance(oncoming(p, 4)->position(), p.game().clip("crash")->position()), 25);
        EXPECT_EQ(p.quit(), std::stoi(p.last("saveScore")));
        // Longer than the 120 frames from crash to end, to show that quitting cancels that end.
        p.wait(200);
        EXPECT_FALSE(p.ended());
    }
}

TEST(Ellipse, DoingNothingEndsInACrash) {
    Driver d({.game = GAME});
    ASSERT_TRUE(d.waitUntil([&] { return crashed(d); }, 1200));
    d.wait(119);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_THAT(d.last("endGame"), testing::AnyOf("0", "1"));
}

TEST(Ellipse, ACarThatHasJustJoinedIsHarmlessForTwoSeconds) {
    Driver d({.game = GAME});
    d.wait(COUNTDOWN);
    ASSERT_NO_FATAL_FAILURE(driveToLap(d, 12));
    const long joined = d.frame();
    bool metIt = false;
    const ClipPtr ghost = oncoming(d, 3), papi = d.game().clip("papi");
    Listeners watch;
    // Checked on every tick, because the cars may overlap during the 12 frames in which drive()
    // doesn't ask its condition.
    watch.on(stage().ticked, [&] { metIt |= papi->clip("zs")->overlaps(*ghost->clip("zs")); });
    drive(
        d, [&] { return metIt || ghost->alpha == 1; }, 3);
    EXPECT_TRUE(metIt);
    // Without `rammed` the ghost is ignored until its alpha is 1, so only the solid cars are
    // dodged.
    drive(d, [&] { return ghost->alpha == 1; });
    EXPECT_FALSE(crashed(d));
    // The tolerance is the 12 frames by which drive() can overshoot.
    EXPECT_NEAR(d.frame() - joined, 120, 12);
}

TEST(Ellipse, OncomingCarsOnlyChangeLanesFarFromThePlayer) {
    Driver d({.game = GAME, .seed = 3});
    d.wait(COUNTDOWN + 1);
    const ClipPtr car = oncoming(d, 1), papi = d.game().clip("papi");
    int changes = 0;
    bool wasOutside = true, lane = outside(*car);
    long lastChange = d.frame();
    Listeners watch;
    watch.on(stage().ticked, [&] {
        // Stricter than outside(): it turns false as the car starts to leave the outer lane, which
        // is when the distance matters. The first departure isn't held to that distance.
        const bool isOutside = reach(*car) > 1 - 1e-9;
        if (std::exchange(wasOutside, isOutside) && !isOutside && changes++ > 0) {
            EXPECT_GT(distance(car->position(), papi->position()), 170);
        }
        if (outside(*car) != lane) { // at least three seconds apart
            lane = !lane;
            EXPECT_GE(d.frame() - std::exchange(lastChange, d.frame()), 170);
        }
    });
    driveToLap(d, 15);
    // Without enough changes the checks in the listener would pass without having tested much.
    EXPECT_GT(changes, 3);
}

TEST(Ellipse, TapsCountOnceTheRaceIsOnAndASecondOneTurnsBack) {
    Driver d({.game = GAME});
    const ClipPtr papi = d.game().clip("papi");
    d.tap(Point{300, 300});
    d.wait(COUNTDOWN + 5);
    d.tap(Point{300, 300});
    // Half of a 12-frame change, so the next tap comes while the car is between lanes.
    d.wait(6);
    d.tap(Point{300, 300});
    d.wait(12);
    EXPECT_DOUBLE_EQ(reach(*papi), 1);

    const Point before = papi->position();
    d.pauseFor(100);
    EXPECT_EQ(papi->position(), before);
    // The test sends no tap of its own after the pause, yet the car ends up inside: pauseFor()
    // sets off a change that plays only once the game runs again.
    d.wait(12);
    EXPECT_FALSE(outside(*papi));
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic2", "clic2", "clic2"));
}

TEST(Ellipse, CarsInDifferentLanesNeverTouch) {
    Driver d({.game = GAME});
    const ClipPtr papi = d.game().clip("papi"), car = oncoming(d, 1);
    const auto place = [](Node& node, double angle, Point axes) {
        node.moveTo(std::cos(toRadians(angle)) * axes.x, std::sin(toRadians(angle)) * axes.y);
        node.rotation = angle;
    };
    // Tries 91 angles with 65 offsets each; steps of 0.25 are exact in binary, so 8 itself is
    // included.
    for (int angle = 0; angle <= 90; ++angle)
        for (double offset = -8; offset <= 8; offset += 0.25) {
            place(*papi, angle, {140, 200});
            place(*car, angle + offset, {117, 177});
            ASSERT_FALSE(papi->clip("zs")->overlaps(*car->clip("zs"))) << angle;
        }
}

} // namespace
} // namespace rv
