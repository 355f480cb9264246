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

    /// Looks at the screen once, as a person does no more than ten times a second, and plays the
    /// frames until the next look. The upper ball is sent back toward the middle at each catch, so
    /// that the plank is nearly level then; in between the finger leans toward the lower ball.
    void glance() {
        // A quick finger: a catch near a side is over before the plank has thrown its ball.
        constexpr double FINGER_SPEED = 24, LEAN = 90;
        const Point low = at("balle2"), roll = (low - std::exchange(lastLow, low)) / GLANCE;
        const double lean = std::clamp((1.5 * low.x + 60 * roll.x) / d.game().ZOOM, -LEAN, LEAN);
        // The upper ball keeps to straight lines: what it did since the last look tells its
        // speed, unless it has bounced meanwhile, which the reckoning of its path then shows.
        const Point high = at("balle1");
        if (distance(high, ball.p) > 0.01)
            ball = {high, (high - lastHigh) / GLANCE};
        lastHigh = high;
        const auto [landsIn, landing] = fall(ball);
        const double catchAt = landing + aimBack(landing, ball.v.y);
        for (int frame = 1; frame <= GLANCE; ++frame) {
            const bool catching = landsIn >= frame &&
                                  landsIn - frame <= std::abs(catchAt - finger) / FINGER_SPEED + 2;
            hold(finger +
                 std::clamp((catching ? catchAt : lean) - finger, -FINGER_SPEED, FINGER_SPEED));
            d.wait(1);
            advance(ball, finger);
        }
    }

    struct Flight {
        Point p, v;
    };

    /// One frame of the upper ball as the game moves it, off the sides, the top and the paddle
    /// (at `paddle`, or nowhere); says whether it has come down to the paddle's height.
    bool advance(Flight& f, double paddle = INFINITY) const {
        const double radius = d.game().clip("balle1")->width() / 2 / d.game().ZOOM;
        const double side = d.game().SW / 2.0 / d.game().ZOOM - radius, floor = at("pad1").y;
        const double half = d.game().clip("pad1")->width() / 2 / d.game().ZOOM;
        f.p = f.p + f.v;
        if (std::abs(f.p.x) > side) {
            f.p.x = std::copysign(side, f.p.x);
            f.v.x = -f.v.x;
        }
        if (f.p.y - radius < 0) {
            f.p.y = radius;
            f.v.y = -f.v.y;
        } else if (f.p.y + radius > floor) {
            if (std::abs(f.p.x - paddle) < half) {
                f.p.y = floor - radius;
                f.v = {(f.p.x - paddle) / 4, -(f.v.y + 0.15)};
            }
            return true;
        }
        return false;
    }

    /// When and where the upper ball next comes down to the paddle.
    std::pair<int, double> fall(Flight f) const {
        for (int frame = 1; frame < 1000; ++frame)
            if (advance(f))
                return {frame, f.p.x};
        return {1000, 0};
    }

    /// How far beside the landing ball to hold the paddle, so that its next landing is near the
    /// middle: it leaves sideways at a quarter of the gap, for the frames of its next flight.
    double aimBack(double landing, double fallSpeed) const {
        const double radius = d.game().clip("balle1")->width() / 2 / d.game().ZOOM;
        const double flight = 2 * (at("pad1").y - 2 * radius) / (std::abs(fallSpeed) + 0.15);
        const double half = d.game().clip("pad1")->width() / 2 / d.game().ZOOM;
        return std::clamp(4 * landing / flight, -0.6 * half, 0.6 * half);
    }

    static constexpr int GLANCE = Player::PACE;
    Driver& d;
    double finger = 0;
    Point lastHigh = at("balle1"), lastLow = at("balle2");
    Flight ball{lastHigh, {}};
};

bool lost(const Driver& d) {
    return !d.last("playSound").empty();
}

TEST(DoubleJeu, WalkthroughLastsFortySeconds) {
    for (const Size size : {PHONE, TABLET, TALL_PHONE}) {
        Player p({.game = GAME, .size = size});
        p.press({size.width / 2.0, size.height * 0.6});
        p.wait(START);
        Juggler juggler(p);
        while (p.frame() < START + 2600 && !lost(p))
            juggler.glance();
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

TEST(DoubleJeu, AFingerHeldStillAtTheMiddleNeverLastsFortySeconds) {
    // The seeds on which a wider paddle let a still finger last longest.
    for (const auto& [size, seed] : {std::pair{PHONE, 28},
                                     {TABLET, 4},
                                     {TALL_PHONE, 6},
                                     {TALL_PHONE, 15},
                                     {TALL_PHONE, 18},
                                     {TALL_PHONE, 39}}) {
        Driver d({.game = GAME, .size = size, .seed = static_cast<std::uint64_t>(seed)});
        d.press({size.width / 2.0, size.height * 0.6});
        d.waitUntil([&] { return lost(d); }, START + 2500);
        EXPECT_LT(d.quit(), 40000) << size.width << "x" << size.height << ", seed " << seed;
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

TEST(DoubleJeu, ALevelPlankSendsItsBallBackToTwoThirdsOfItsFall) {
    Driver d({.game = GAME});
    Juggler juggler(d);
    juggler.hold(0);
    d.wait(START);
    const double top = juggler.at("balle2").y;
    double low = top, high = top;
    bool rising = false;
    for (int frame = 0; frame < 120 && !lost(d); ++frame, d.wait()) {
        const double y = juggler.at("balle2").y;
        if (rising && y > high)
            break; // at the top of its bounce
        rising |= y < low;
        (rising ? high : low) = y;
    }
    ASSERT_FALSE(lost(d));
    EXPECT_NEAR((low - high) / (low - top), 0.64, 0.03); // 0.8 of its speed back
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
