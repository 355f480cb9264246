/*
 * Plays the maze game by tilt and by arrow keys, and checks its timing to the frame. For each
 * level `Pilot` gets a list of straight legs, planned from the walls or written down where the
 * walls move, and steers the pen along them until a sound tells that the try is over. Legs and
 * walls are in the coordinates of the clip `jeu`, while the pen and the pushes are on the screen,
 * so the pilot converts between the two. The other tests set a tilt directly and count the frames
 * of a win, a crash, a pause and a timeout.
 */
#include "support/Arrows.h"
#include "support/FloorPlan.h"

namespace rv {

const char* const GAME = "Accelero";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Bounds the floor plan. Its top left corner also serves as a point outside the maze, which no
// route from the start may reach.
constexpr Rect SHEET{-160, -200, 160, 200};

Point pen(const Driver& d) {
    return d.game().clip("crayon")->position();
}

/// A straight stretch, begun once moving walls show a given frame.
struct Leg {
    Point to;
    // 0 means that the leg starts without waiting.
    int wallFrame = 0;
};

const std::vector<Leg> PAST_THE_MOVING_WALLS{
    {{-88, 164}},      {{-2, 164}, 70}, {{110, 164}, 190},  {{110, 46}},  {{70, 48}},
    {{-112, 48}, 160}, {{-118, -24}},   {{-118, -150}, 70}, {{20, -150}}, {{118, -150}, 220}};

/// Steers the pen along straight legs, and changes its mind ten times a second at most.
class Pilot {
public:
    enum class Hand { Tilt, Keys };

    Pilot(Driver& driver, Hand chosen) : d(driver), hand(chosen), jeu(d.game().clip("jeu")) {}

    void playLevel() {
        const ClipPtr mur = jeu->clip("mur");
        const Point start = jeu->clip("depart")->position();
        const FloorPlan plan(*mur, *jeu, SHEET);
        EXPECT_THAT(plan.route(start, {SHEET.left, SHEET.top}), IsEmpty()) << "the maze is open";
        std::vector<Leg> legs = PAST_THE_MOVING_WALLS;
        // Walls that stand still let the plan find the corners itself; it can't foresee moving
        // ones, hence the fixed list.
        if (!mur->isPlaying()) {
            legs.clear();
            for (const Point corner : plan.legs(start, jeu->clip("goal")->position()))
                legs.push_back({corner});
        }
        Point from = start;
        for (const Leg& leg : legs) {
            // Holds the pen at the start of the leg until the walls are within 3 frames of the one
            // wanted.
            while (leg.wallFrame && std::abs(mur->currentFrame() - leg.wallFrame) > 3 && !over())
                steer(from);
            // Within 7 units counts as arrived, since the pen glides and seldom stops on the spot.
            while (!over() && distance(here(), leg.to) > 7)
                steer(aim(from, leg.to));
            from = leg.to;
        }
    }

private:
    // A win and a loss both play a sound, so the first one recorded ends the steering.
    bool over() const { return !d.last("playSound").empty(); }
    Point here() const { return jeu->globalToLocal(pen(d)); }

    /// A little further along the leg.
    Point aim(Point from, Point to) const {
        // The target lies on the leg, 32 units nearer its end than the pen, which also draws a
        // strayed pen back to the line. With 60 of 100 units left, `left` is 28 and the target is
        // 72 along. Below 32 it is the end itself.
        const double left = std::max(distance(here(), to) - 32, 0.0);
        return to + (from - to) * (left / distance(from, to));
    }

    void steer(Point target) {
        const Point gap = jeu->localToGlobal(target) - pen(d);
        if (hand == Hand::Tilt) {
            const Point push = gap / 480;
            // The tilt grows with the gap, 120 pixels giving 0.25, and is capped at a length of
            // 0.5. Its x is reversed, because a negative tilt moves the pen right.
            d.tilt(Point{-push.x, push.y} * std::min(1.0, 0.5 / push.length()));
            d.waitUntil([&] { return over(); }, Player::PACE);
            return;
        }
        // Tries each choice on a copy of the keys' state, held for `PACE` frames and then let go
        // up to frame 40, and takes the one whose glide ends nearest the target.
        const Point keys = std::ranges::min(Arrows::CHOICES, {}, [&](Point choice) {
            Arrows trial = arrows;
            Point glide;
            for (int frame = 0; frame < 40; ++frame)
                glide += trial.hold(frame < Player::PACE ? choice : Point{});
            return distance(glide, gap);
        });
        for (int frame = 0; frame < Player::PACE && !over(); ++frame)
            arrows.play(d, keys);
    }

    Driver& d;
    const Hand hand;
    const ClipPtr jeu;
    Arrows arrows;
};

TEST(Accelero, WalkthroughWinsEveryLevelByAGentleTiltAndByTheArrowKeys) {
    using enum Pilot::Hand;
    for (const auto& [size, hand] : {std::pair{PHONE, Tilt}, {TALL_PHONE, Tilt}, {PHONE, Keys}})
        for (int level = 1; level <= 20; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            const ClipPtr bar = p.game().clip("barre.graf");
            Pilot(p, hand).playLevel();
            EXPECT_EQ(p.last("playSound"), "bonus1") << (hand == Keys ? "by keys" : "by tilt");
            EXPECT_GT(bar->scaleX, 0.2) << "too little time to spare";
            // Winning level 5 saves "6"; level 20 has no next level, so it ends the game with 20
            // instead.
            EXPECT_EQ(p.last("saveScore"), level < 20 ? std::to_string(level + 1) : "");
            EXPECT_EQ(p.last("showCerebrino"), level < 20 ? "true" : "");
            EXPECT_EQ(p.last("endGame"), level < 20 ? "" : "20");
        }
}

TEST(Accelero, AWinLeadsToTheNextLevelWhichIsAlreadyTheResult) {
    // The next level appears on the 90th frame after the win, but leaving earlier already gives it
    // as the result.
    for (const int frames : {89, 90}) {
        Driver d({.game = GAME, .level = 5});
        Pilot(d, Pilot::Hand::Tilt).playLevel();
        d.wait(frames);
        EXPECT_EQ(d.game().clip("jeu")->currentFrame(), frames < 90 ? 5 : 6);
        EXPECT_EQ(d.quit(), 6);
    }
}

TEST(Accelero, TheFilteredTiltMovesThePenInScreenPixels) {
    for (const Size size : SCREENS) {
        Driver d({.game = GAME, .size = size});
        const Point start = pen(d);
        d.tilt({-0.4, -0.2});
        d.wait(2);
        // The filter lets the speed build up: 1 pixel in the first frame, 1.9 in the second, the
        // same on every screen size.
        EXPECT_NEAR(pen(d).x - start.x, 1 + 1.9, 1e-9);
        EXPECT_NEAR(pen(d).y - start.y, -0.5 - 0.95, 1e-9);
    }
}

TEST(Accelero, AFullTiltNeverJumpsAWall) {
    for (int level = 1; level <= 20; ++level)
        for (const Point tilt : {Point{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            Driver d({.game = GAME, .level = level});
            d.tilt(tilt);
            d.wait(60);
            // A pen that had leapt over a wall could leave the maze in silence; a single sound
            // shows that the try ended there.
            EXPECT_THAT(d.all("playSound"), testing::SizeIs(1)) << "level " << level;
        }
}

TEST(Accelero, AWallEndsTheTryAndTheRetryStartsAtRest) {
    Driver d({.game = GAME, .level = 20});
    const Point start = pen(d);
    const ClipPtr mur = d.game().clip("mur");
    d.tilt({0.5, 0});
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose1"; }));
    const Point crash = pen(d);
    // Levelled now, so that a pen that moves in the retry can only do so from speed left over.
    d.tilt({});
    d.wait(89);
    EXPECT_EQ(pen(d), crash);
    EXPECT_EQ(mur->tint, Tint(0xFF0000, 0.7));
    d.wait(1);
    EXPECT_EQ(mur->currentFrame(), 1);
    d.wait(6);
    EXPECT_EQ(pen(d), start);
    EXPECT_EQ(mur->tint.get().amount, 0);
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
}

TEST(Accelero, DoingNothingRunsOutOfTimeAndAPauseCostsNone) {
    Driver d({.game = GAME, .level = 5});
    const Point start = pen(d);
    d.wait(100);
    // Neither this tilt nor the 60 frames after it may count, as the game is paused before a frame
    // runs.
    d.tilt({1, 1});
    d.deactivate();
    d.wait(60);
    d.tilt({});
    d.pauseFor(0);
    const ClipPtr bar = d.game().clip("barre.graf");
    // 100 of 420 frames are spent, so 320 remain.
    EXPECT_NEAR(bar->scaleX, 320.0 / 420, 0.01);
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose1"; }, 321));
    EXPECT_EQ(pen(d), start);
    d.wait(90);
    EXPECT_EQ(bar->scaleX, 1);
    // Running out of time, unlike hitting a wall, doesn't call `showCerebrino`.
    EXPECT_THAT(d.all("showCerebrino"), IsEmpty());
    EXPECT_EQ(d.quit(), 5);
}

} // namespace
} // namespace rv
