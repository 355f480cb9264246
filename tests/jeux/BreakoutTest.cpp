/*
 * Plays a brick breaker with a slider that moves the paddle, and checks lives, bombs, special
 * bricks, bounces and pauses. Autopilot holds the knob and, once a frame, foresees where the ball
 * and the bombs will land, weighs the possible places for the paddle and drags the knob toward the
 * best one. playUntil() repeats this until a test's condition holds. The helpers read bricks and
 * lives from the clips on show, and the expected distances rest on a vertical ball speed of 100
 * pixels a second.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Breakout";

namespace {

using testing::ElementsAre;

// How long the ball hangs at its starting place before it drops.
constexpr int DROP_FRAMES = 60;

std::vector<ClipPtr> wholeBricks(const Driver& d) {
    std::vector<ClipPtr> bricks = d.game().clip("mur")->clips();
    // A broken brick fades for a while, so anything not fully opaque is already out of play.
    std::erase_if(bricks, [](const ClipPtr& b) { return !b->visible || b->alpha < 1; });
    return bricks;
}

void slideTo(Driver& d, double knob) {
    d.move(d.game().clip("controle")->localToGlobal({knob, 0}));
}

/// Holds the slider, sends the ball at the lowest brick and keeps out of the bombs' way.
class Autopilot {
public:
    // The finger goes down here and isn't lifted, so later moves drag the knob.
    explicit Autopilot(Driver& driver) : d(driver) { d.press(d.centreOf("rond")); }

    bool playUntil(const std::function<bool()>& done) {
        // The limit of 20000 frames keeps a ball that misses the last bricks from holding up the
        // run. The condition is then asked once more, so giving up returns false.
        for (int frames = 0; frames < 20000 && !done() && !d.ended(); ++frames)
            step();
        return done();
    }

    /// When false, it goes for the bombs.
    bool careful = true;

private:
    struct Landing {
        double x, frames;
    };

    // Foresees where a thing crosses a given height. Its speed is the change since the last call,
    // so it has to be called once a frame for each thing.
    std::optional<Landing> landing(const ClipPtr& thing, double line) {
        const Point speed = thing->position() - std::exchange(seen[thing], thing->position());
        // Rising things don't land. Something seen for the first time is measured from (0, 0), so
        // its apparent jump of more than 5 pixels is thrown out too; the ball at its fastest set
        // speed, 2.2, falls 3.7 a frame.
        if (speed.y <= 0 || speed.y > 5)
            return {};
        const double frames = std::max(0.0, (line - thing->y) / speed.y);
        return Landing{thing->x + speed.x * frames, frames};
    }

    // The ball leaves at 7 pixels a second sideways for each pixel off the paddle's centre. For a
    // brick 50 across and 100 up it needs 50 a second, so the paddle's centre goes about 7 pixels
    // left of the ball.
    double aimFrom(double x) const {
        const auto bricks = wholeBricks(d);
        if (bricks.empty())
            return x;
        const Point target = bricks.back()->bounds().centre();
        return x - (target.x - x) / (pad->y - target.y - 10) * 100 / 7;
    }

    double choosePlace() {
        auto fall = landing(ball, pad->y - 4);
        // Folds the path back between 4 and 226, where the ball's centre turns round. A landing
        // foreseen at 236 becomes 216, and one at -6 becomes 14.
        if (fall) // off the side walls
            fall->x = 4 + std::abs(std::remainder(fall->x - 4, 444));
        const double half = pad->width() / 2, wish = fall ? aimFrom(fall->x) : pad->x.get();
        std::vector<Landing> threats;
        // Each bomb passes through landing() here, even those too far off to matter, which keeps
        // their last positions up to date.
        for (const ClipPtr& bomb : bombs->clips())
            if (const auto threat = landing(bomb, pad->y); threat && threat->frames < 25)
                threats.push_back(*threat);
        if (!careful && !threats.empty())
            return threats.front().x;
        double best = pad->x, lowest = INFINITY;
        // The paddle's centre can go from 18 to 214. The cheapest place wins, and of equals the
        // leftmost.
        for (double x = 18; x <= 214; x += 2) {
            double cost = std::abs(x - wish);
            // Missing the ball costs more as it comes closer: 150 at 57 frames away, 3000 at none.
            // Bombs are weighed in the same way.
            if (fall && std::abs(x - fall->x) > half - 3)
                cost += 9000 / (3 + fall->frames);
            for (const Landing& threat : threats)
                if (threat.x > std::min(x, threat.frames < 6 ? pad->x.get() : x) - half - 2 &&
                    threat.x < std::max(x, threat.frames < 6 ? pad->x.get() : x) + half + 2)
                    cost += 9000 / (3 + threat.frames);
            if (cost < lowest)
                lowest = cost, best = x;
        }
        return best;
    }

    void step() {
        constexpr double THUMB_SPEED = 10;
        // Finds out whether the slider works in reverse by comparing which side of the middle the
        // paddle and the knob are on. Close to the middle the sign says little, so the last answer
        // is kept.
        if (std::abs(knob->x) > 5 && std::abs(pad->x - 115) > 3)
            sense = (pad->x - 115) * knob->x > 0 ? 1 : -1;
        const double wanted = (choosePlace() - 115) * sense;
        // The knob moves 10 pixels a frame at most, like a thumb.
        slideTo(d, std::clamp(wanted, knob->x - THUMB_SPEED, knob->x + THUMB_SPEED));
        d.wait();
    }

    Driver& d;
    const ClipPtr ball = d.game().clip("balle"), pad = d.game().clip("pad"),
                  knob = d.game().clip("rond"), bombs = d.game().clip("bombes");
    // Where each thing was at the last call of landing().
    std::map<ClipPtr, Point> seen;
    int sense = 1;
};

// The life display has a frame for each number of lives, so the frame is the count.
int lives(const Driver& d) {
    return d.game().clip("affVies")->currentFrame();
}

TEST(Breakout, WalkthroughClearsEveryLevel) {
    constexpr std::array<std::size_t, 11> BRICKS{17, 16, 18, 20, 19, 22, 30, 40, 25, 24, 41};
    for (const Size size : SCREENS)
        for (int level = 1; level <= 11; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            EXPECT_EQ(wholeBricks(p).size(), BRICKS[level - 1]);
            EXPECT_TRUE(Autopilot(p).playUntil([&] { return p.last("playSound") == "bonus3"; }));
            p.wait(120);
            EXPECT_EQ(p.last("saveScore"), level < 11 ? std::to_string(level + 1) : "");
            EXPECT_EQ(p.last("endGame"), level < 11 ? "" : "11");
        }
}

TEST(Breakout, DoingNothingLosesThreeLivesAndEndsOnTheLevelReached) {
    Driver d({.game = GAME, .level = 7});
    ASSERT_TRUE(d.waitUntil([&] { return d.count("playSound", "lose2") == 3; }, 30000));
    d.wait(119);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_THAT(d.all("endGame"), ElementsAre("7"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false", "false", "false"));
}

TEST(Breakout, ALostLifeComesBackWithTheNextLevelAndTheMalusGoes) {
    Driver d({.game = GAME, .level = 2});
    const ClipPtr pad = d.game().clip("pad");
    Autopilot pilot(d);
    const auto padWithKnobAt = [&](double knob) {
        slideTo(d, knob);
        d.wait();
        return pad->x;
    };
    ASSERT_TRUE(pilot.playUntil([&] { return d.last("playSound") == "bonus4"; }));
    // The slider now works in reverse: the knob stops at 113 on the right and the paddle goes to
    // its far left.
    EXPECT_EQ(padWithKnobAt(150), 18);
    EXPECT_EQ(d.game().clip("rond")->x, 113);
    ASSERT_TRUE(d.waitUntil([&] { return lives(d) == 2; }, 3000));
    d.wait(179);
    EXPECT_EQ(d.game().clip("balle")->position(), (Point{115, 118}));
    d.wait(1);
    // Losing a life leaves the slider reversed; starting the next level, further down, sets it
    // right.
    EXPECT_EQ(padWithKnobAt(-113), 214);

    ASSERT_TRUE(pilot.playUntil([&] { return d.last("saveScore") == "3"; }));
    d.wait(180 + DROP_FRAMES);
    EXPECT_EQ(lives(d), 3);
    EXPECT_EQ(padWithKnobAt(-113), 18);
    EXPECT_EQ(d.quit(), 3);
}

TEST(Breakout, EachMalusReshapesTheField) {
    struct Case {
        int level, frames;
        // Where the change ends up: the field's angle in degrees, its width against its height,
        // and the paddle's scale. The first two are reached over the given frames.
        double turn, squeeze, paddle;
        double speed = 0; // the ball's, when the malus sets it
    };
    for (const Case c : {Case{1, 120, -20, 1, 1},
                         {4, 120, 20, 1, 1},
                         {5, 240, 90, 1, 1},
                         {7, 60, 0, 1, 1, 2.2},
                         {8, 60, 0, 1, 0.5, 1.5},
                         {9, 300, 0, 0.3, 1},
                         {10, 180, 90, 1, 1},
                         {11, 180, 120, 1, 0.6, 1.2}}) {
        SCOPED_TRACE(c.level);
        Driver d({.game = GAME, .level = c.level});
        // Frame 3 marks the brick that brings the malus, so play goes on until none of those is
        // whole.
        ASSERT_TRUE(Autopilot(d).playUntil(
            [&] { return std::ranges::count(wholeBricks(d), 3, &Clip::currentFrame) == 0; }));
        // The brick fades a frame late. Three frames after the hit, no other has come yet.
        d.wait(2);
        // Three frames into 120, QuadOut has done 1 - 0.975 * 0.975, about 4.9 % of the change, so
        // a turn of -20 degrees stands near -0.99.
        const double part = eased(Ease::QuadOut, 3.0 / c.frames);
        const ClipPtr field = d.game().clip("jeu");
        EXPECT_NEAR(field->rotation, c.turn * part, 1e-6);
        // Comparing the two scales leaves out any zoom they share.
        EXPECT_NEAR(field->scaleX / field->scaleY, 1 + (c.squeeze - 1) * part, 1e-6);
        EXPECT_EQ(d.game().clip("pad")->scaleX, c.paddle);
        if (c.speed) { // the ball's vertical speed is always 100 px/s, times the factor
            const double y = d.game().clip("balle")->y;
            d.wait();
            EXPECT_NEAR(std::abs(d.game().clip("balle")->y - y), c.speed * 100 / 60, 1e-6);
        }
    }
}

TEST(Breakout, AToughBrickShrugsOffHitsForATenthOfASecond) {
    Driver d({.game = GAME});
    const ClipPtr ball = d.game().clip("balle");
    ASSERT_TRUE(d.waitUntil([&] { return ball->y != 118; }));
    const ClipPtr tough = d.game().clip("mur")->clips()[1];
    ASSERT_EQ(tough->currentFrame(), 2);
    // Dropped just inside it, the falling ball has no edge to bounce off and slides through.
    ball->moveTo(tough->x + 16, tough->y + 1);
    int frames = 0;
    for (; frames < 30 && !tough->clip("fissure")->visible; ++frames) {
        d.wait();
        EXPECT_EQ(tough->currentFrame(), 1);
    }
    // The first hit counts at once and the next is taken six frames later, on the seventh.
    EXPECT_EQ(frames, 7);
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic3", "clic3"));
}

TEST(Breakout, EachSpeedBrickAddsAFifthOfTheBallsFirstSpeed) {
    Driver d({.game = GAME, .level = 3});
    const ClipPtr ball = d.game().clip("balle");
    Autopilot pilot(d);
    for (const int broken : {1, 2}) {
        ASSERT_TRUE(pilot.playUntil([&] { return d.count("playSound", "bonus4") == broken; }));
        const double y = ball->y;
        d.wait();
        // The gains add to the first speed and don't multiply: 1.2 and then 1.4 times, so 2 and
        // then 2.33 pixels a frame.
        EXPECT_NEAR(std::abs(ball->y - y), (1 + 0.2 * broken) * 100 / 60, 1e-6);
    }
}

TEST(Breakout, ABombOnThePaddleCostsOneLife) {
    Driver d({.game = GAME, .level = 6});
    Autopilot pilot(d);
    pilot.careful = false;
    ASSERT_TRUE(pilot.playUntil([&] { return lives(d) < 3; }));
    EXPECT_EQ(lives(d), 2);
    // The ball is still in play, so the life went to the bomb and not to a missed ball.
    EXPECT_LT(d.game().clip("balle")->y, 230);
    EXPECT_TRUE(d.game().clip("bombes")->clips().empty());
}

TEST(Breakout, ABallCaughtLateFromTheSideBouncesOnceAtItsAngle) {
    Driver d({.game = GAME});
    const ClipPtr ball = d.game().clip("balle"), pad = d.game().clip("pad");
    d.press(d.centreOf("rond"));
    slideTo(d, -113);
    ASSERT_TRUE(d.waitUntil([&] { return ball->y + 4 > pad->y + 3; }));
    // Puts the paddle's centre 10 pixels left of the ball. The knob's 226 pixels stand for 230 of
    // the paddle's: with the ball at 115, the knob goes to about -9.8.
    slideTo(d, (ball->x - 10) * 226 / 230 - 113);
    d.wait(2);
    const Point from = ball->position();
    d.wait(30);
    // Ten pixels off centre give 70 pixels a second sideways, so 35 in half a second, while the
    // ball climbs 50.
    EXPECT_NEAR(ball->x - from.x, 35, 0.2);
    EXPECT_NEAR(ball->y - from.y, -50, 1e-6);
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic3"));
}

TEST(Breakout, APauseHoldsTheDropAndTheBall) {
    Driver d({.game = GAME});
    const ClipPtr ball = d.game().clip("balle");
    d.wait(10);
    d.pauseFor(40);
    d.wait(DROP_FRAMES - 10);
    EXPECT_EQ(ball->y, 118);
    d.wait(6);
    d.pauseFor(40);
    d.wait(6);
    // Twelve frames of falling at 100 pixels a second make 20 pixels, from 118 to 138; the paused
    // frames add nothing.
    EXPECT_NEAR(ball->y, 138, 1e-6);
}

} // namespace
} // namespace rv
