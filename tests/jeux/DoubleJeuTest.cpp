#include "support/Player.h"

namespace rv {

const char* const GAME = "DoubleJeu";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The entry, then the wait: play begins on this frame.
constexpr int START = 180;

/// Watches both balls, in design pixels from the middle of the screen.
struct Juggler {
    explicit Juggler(Driver& driver) : d(driver) {}

    Point at(std::string_view name) const {
        const Point p = d.game().clip(name)->position();
        return Point{p.x - d.game().SW / 2.0, p.y} / d.game().ZOOM;
    }
    void hold(double x) {
        finger = x;
        d.move({d.game().SW / 2.0 + x * d.game().ZOOM, d.game().SH * 0.6});
    }

    /// Leans toward the lower ball, and leaves that just long enough to catch the upper one.
    void step() {
        constexpr double FINGER_SPEED = 8, REACH = 15;
        const Point high = at("balle1"), low = at("balle2");
        const Point fall = high - std::exchange(lastHigh, high);
        const Point roll = low - std::exchange(lastLow, low);
        double aim = std::clamp((0.5 * low.x + 30 * roll.x) / d.game().ZOOM, -60.0, 60.0);
        if (const double frames = (at("pad1").y - 12 - high.y) / fall.y;
            fall.y > 0 && frames < 16) {
            double landing = high.x + fall.x * frames;
            if (std::abs(landing) > 148)
                landing = std::copysign(296, landing) - landing;
            const double inward = landing * 0.75;
            aim = std::clamp(aim, inward - REACH, inward + REACH);
        }
        hold(finger + std::clamp(aim - finger, -FINGER_SPEED, FINGER_SPEED));
        d.wait(1);
    }

    Driver& d;
    double finger = 0;
    Point lastHigh = at("balle1"), lastLow = at("balle2");
};

bool lost(const Driver& d) {
    return !d.last("playSound").empty();
}

TEST(DoubleJeu, WalkthroughLastsFortySeconds) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        Juggler juggler(p);
        p.press({size.width / 2.0, size.height * 0.6});
        p.wait(START);
        for (int frame = 0; frame < 2500 && !lost(p); ++frame)
            juggler.step();
        EXPECT_GE(p.quit(), 40000);
    }
}

TEST(DoubleJeu, AStillFingerLosesAndOnlyABetterTimeIsSaved) {
    const TemporaryFolder store;
    for (const bool first : {true, false}) {
        Driver d({.game = GAME, .store = store.path});
        Juggler(d).hold(0);
        ASSERT_TRUE(d.waitUntil([&] { return lost(d); }, 2000));
        d.wait(59);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.game().clip("balle2")->tint, Tint(0xFF0000, 0.5));
        d.wait(1);
        ASSERT_TRUE(d.ended());
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose2"));
        EXPECT_EQ(d.last("saveScore"), first ? d.last("endGame") : "");
    }
}

TEST(DoubleJeu, ThePlankTiltsByScreenPixelsAndRollsItsBallOffTheSide) {
    for (const Size size : SCREENS) {
        Driver d({.game = GAME, .size = size});
        d.move({size.width / 2.0 - 100, 0});
        d.wait(1);
        EXPECT_DOUBLE_EQ(d.game().clip("pad2")->rotation, 15);
        ASSERT_TRUE(d.waitUntil([&] { return lost(d); }, START + 100));
        EXPECT_GT(d.game().clip("balle2")->x, size.width);
        const std::string time = d.last("saveScore");
        EXPECT_EQ(std::to_string(d.quit()), time);
        d.wait(90);
        EXPECT_FALSE(d.ended());
    }
}

TEST(DoubleJeu, ThePaddleSendsItsBallBackFasterAndToTheSideItLandedOn) {
    Driver d({.game = GAME});
    Juggler juggler(d);
    juggler.hold(0);
    const double rest = 192 - 12;
    ASSERT_TRUE(d.waitUntil([&] { return juggler.at("balle1").y > rest - 1.5; }));
    const Point before = juggler.at("balle1");
    juggler.hold(before.x * 0.8);
    d.wait(1);
    const Point landed = juggler.at("balle1");
    d.wait(1);
    EXPECT_NEAR(landed.y, rest, 1e-6);
    EXPECT_NEAR(juggler.at("balle1").y - landed.y, -1.65, 1e-6);
    EXPECT_NEAR(juggler.at("balle1").x - landed.x, (landed.x - juggler.finger) / 4, 1e-6);
}

TEST(DoubleJeu, TheClockCountsSixteenAFrameAndAPauseHoldsItOnlyOncePlayHasBegun) {
    Driver d({.game = GAME});
    const auto clock = [&] { return d.game().field("affTemps")->text(); };
    Juggler(d).hold(0);
    d.wait(START + 59);
    EXPECT_EQ(clock(), "00' 00\" 96");
    d.pauseFor(100);
    EXPECT_EQ(clock(), "00' 00\" 96");
    d.wait(5);
    EXPECT_EQ(clock(), "00' 01\" 04");
}

TEST(DoubleJeu, PlayBeginsBehindAnEarlyPause) {
    Driver d({.game = GAME});
    Juggler(d).hold(0);
    d.pauseFor(20);
    EXPECT_THAT(d.all("playSound"), IsEmpty());
    EXPECT_GT(d.quit(), 0);
}

} // namespace
} // namespace rv
