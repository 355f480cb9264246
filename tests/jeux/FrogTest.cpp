/*
 * Plays the frog's river crossing with a simulated finger and checks speeds, sounds, scores and
 * endings to the frame. The helpers read the frog, the pads and the net from the running game;
 * hop() waits on timeToJump(), aims with jumpToward() and is repeated by hopUpTo() until a pad
 * with the wanted sign is next. A landing is recognised by a change in the last saved score, so
 * hop() relies on each landing saving a new one.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Frog";

namespace {

using testing::ElementsAre;

ClipPtr frogOf(const Driver& d) {
    return d.game().clip("frog");
}

std::vector<ClipPtr> pads(const Driver& d) {
    return d.game().clip("nenus")->clips();
}

bool lost(const Driver& d) {
    return d.count("playSound", "lose1") > 0;
}

bool shows(const ClipPtr& pad, const char* sign) {
    return pad->clip(sign)->visible;
}

// A drag of 700 across stands for a full turn, so the finger moves by the angle the frog still
// lacks: a quarter turn takes 175. The release comes where the pointer already is and so adds no
// turn.
void jumpToward(Driver& d, Point way) {
    const Point finger{d.game().SW / 2.0, d.game().SH / 2.0};
    d.press(finger);
    const double turn = Degrees(toDegrees(way.radians()) - frogOf(d)->rotation);
    d.move(finger + Point{turn / 360 * 700, 0});
    d.release(stage().pointer());
}

/// The nearest pad upstream of the frog's.
ClipPtr nextPad(const Driver& d) {
    // y grows downwards, so among the pads more than 40 design pixels above the frog the greatest
    // y is the nearest. The result stays null when no pad lies that far up.
    ClipPtr next;
    for (const ClipPtr& pad : pads(d))
        if (pad->y < frogOf(d)->y - 40 * d.game().ZOOM && (!next || pad->y > next->y))
            next = pad;
    return next;
}

/// The frog drifts down to a fraction of the screen, unless its pad sinks or the net is near.
bool timeToJump(const Driver& d, double depth) {
    const ClipPtr frog = frogOf(d), next = nextPad(d);
    const double zoom = d.game().ZOOM;
    const bool sinking = std::ranges::any_of(pads(d), [&](const ClipPtr& pad) {
        return pad->alpha < 0.4 && pad->hitsShape(frog->position());
    });
    const bool chased = std::abs(d.game().clip("filet")->y - frog->y) < 60 * zoom;
    return next && next->y > 0 && (sinking || chased || frog->y > depth * d.game().SH);
}

/// Takes half a second or more to aim, jumps to the next pad and returns on the landing.
void hop(Driver& d, double depth = 0.5) {
    d.wait(24);
    // A loss ends the wait too, so a caught frog is reported at once with its last score. Past
    // both checks timeToJump() has held, which means that nextPad() isn't null below.
    ASSERT_TRUE(d.waitUntil([&] { return lost(d) || timeToJump(d, depth); }));
    ASSERT_FALSE(lost(d)) << "at " << d.last("saveScore");
    const std::string before = d.last("saveScore");
    jumpToward(d, nextPad(d)->position() - frogOf(d)->position());
    ASSERT_TRUE(d.waitUntil([&] { return d.last("saveScore") != before; }, 120)) << before;
}

/// Hops until the next pad has this sign, and gives that pad.
ClipPtr hopUpTo(Driver& d, const char* sign) {
    // A fatal failure inside hop() only leaves hop(), so the loop has to ask for it or it would go
    // on without end. The pad returned is still ahead: one more hop() lands on it.
    while (!testing::Test::HasFatalFailure()) {
        d.wait(12); // the frog settles on its pad
        if (const ClipPtr pad = nextPad(d); pad && shows(pad, sign))
            return pad;
        hop(d);
    }
    throw std::runtime_error(format("no pad came with a {}", sign));
}

/// In design pixels a frame.
double current(Driver& d) {
    const ClipPtr pad = nextPad(d);
    const double before = pad->y;
    d.wait();
    return (pad->y - before) / d.game().ZOOM;
}

TEST(Frog, WalkthroughReachesTheTopRankAsTheRiverQuickens) {
    // The river gains 0.16 at scores 3, 7, 12, 18 and 25, and the entries for 2 and 6 pin the
    // speed just before a step. At 7 two steps give 0.75 + 2 * 0.16 = 1.07.
    const std::map<int, double> CURRENTS{{2, 0.75},  {3, 0.91},  {6, 0.91}, {7, 1.07},
                                         {12, 1.23}, {18, 1.39}, {25, 1.55}};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int score = 1; score <= 30; ++score) {
            ASSERT_NO_FATAL_FAILURE(hop(p));
            if (CURRENTS.contains(score)) {
                EXPECT_NEAR(current(p), CURRENTS.at(score), 1e-9) << score;
            }
            const auto flowers =
                std::ranges::count_if(pads(p), [](const ClipPtr& n) { return shows(n, "fleur"); });
            EXPECT_LE(flowers, score > 7 ? 1 : 0);
        }
        EXPECT_EQ(p.game().field("aff")->text(), "30");
        ASSERT_TRUE(p.waitUntil([&] { return p.ended(); }));
        EXPECT_EQ(p.last("endGame"), "30");
    }
}

TEST(Frog, TheNetCatchesAFrogThatSitsStill) {
    Driver d({.game = GAME});
    d.wait(210);
    EXPECT_FALSE(lost(d));
    d.wait(1);
    EXPECT_EQ(d.game().clip("filet")->currentFrame(), 2);
    d.tap(Point{300, 300});
    d.wait(89);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "0");
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose1"));
}

TEST(Frog, AJumpCannotBeSteeredAndAMissEndsBeyondTheEdge) {
    Driver d({.game = GAME});
    jumpToward(d, {1, 0});
    EXPECT_NEAR(current(d), 0.75 * 2.5, 1e-9);
    // This second drag comes in mid-jump and must change nothing: the frog still leaves on the
    // right, with a single jump1 heard.
    jumpToward(d, {-1, 0});
    ASSERT_TRUE(d.waitUntil([&] { return lost(d); }, 60));
    EXPECT_GT(frogOf(d)->globalBounds().left, PHONE.width);
    EXPECT_THAT(d.all("playSound"), ElementsAre("jump1", "lose1"));
    d.wait(59);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "0");
}

TEST(Frog, ARedPadDrownsTheFrogThatStaysOnIt) {
    Player p({.game = GAME, .size = TALL_PHONE});
    const ClipPtr red = hopUpTo(p, "rouge");
    hop(p);
    EXPECT_EQ(p.last("playSound"), "bonus1");
    const long landed = p.frame();
    ASSERT_TRUE(p.waitUntil([&] { return red->alpha == 0; }, 120));
    // Two steps of the river, at landings 3 and 7, have cut its two seconds to 1.8.
    EXPECT_EQ(p.last("saveScore"), "8");
    EXPECT_EQ(p.frame() - landed, 108);
    EXPECT_TRUE(lost(p));
    EXPECT_FALSE(frogOf(p)->visible);
}

TEST(Frog, APadThatLeavesWhileSinkingComesBackSolid) {
    Player p({.game = GAME});
    int caughtSinking = 0;
    std::map<ClipPtr, double> alphas;
    Listeners watch;
    watch.on(stage().ticked, [&] {
        for (const ClipPtr& pad : pads(p)) {
            // Each tick compares a pad with its alpha one tick earlier. A pad at or above the top
            // edge that was partly faded a tick ago was caught sinking, and must be solid already.
            // A pad seen for the first time reads 0 from the map and isn't counted.
            const double before = std::exchange(alphas[pad], pad->alpha);
            if (pad->y > 0)
                continue;
            caughtSinking += before > 0 && before < 1;
            ASSERT_EQ(pad->alpha, 1);
        }
    });
    while (caughtSinking == 0)
        ASSERT_NO_FATAL_FAILURE(hop(p, 0.85));
    p.wait(2);
}

TEST(Frog, AStarPushesTheNetBackAndAFlowerSwellsThePads) {
    Player p({.game = GAME});
    const ClipPtr star = hopUpTo(p, "etoile"), net = p.game().clip("filet");
    hop(p);
    const double netY = net->y;
    p.wait(30);
    // The net is pushed 96 down but not past 1060: from 900 it goes to 996, from 1000 only to
    // 1060.
    EXPECT_NEAR(net->y, std::min(netY + 96, 1060.0), 2);
    EXPECT_FALSE(shows(star, "etoile"));

    const ClipPtr flower = hopUpTo(p, "fleur");
    hop(p);
    const ClipPtr other = nextPad(p);
    const double scale = other->scaleX;
    p.wait(30);
    EXPECT_DOUBLE_EQ(other->scaleX, 1.5 * scale);
    EXPECT_FALSE(shows(flower, "fleur"));
}

TEST(Frog, APauseHoldsTheRiverAndTheTapThatEndsItJumps) {
    Driver d({.game = GAME});
    d.pauseFor(300);
    EXPECT_EQ(frogOf(d)->position(), (Point{320, 480}));
    EXPECT_THAT(d.all("playSound"), ElementsAre("jump1"));
}

} // namespace
} // namespace rv
