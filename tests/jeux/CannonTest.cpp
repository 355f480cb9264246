/*
 * Plays the scrolling game through a test driver and judges it by the events it sends and the
 * clips left on stage. Pilot plans one way through the decor, then repeatedly picks arrow keys by
 * simulating choices against walls, bullets and cannons until the level is won or a life is lost.
 * Other tests idle, tilt the device or move clips by hand to pin down timing, collisions and
 * restarts. Lost lives are counted from sound events, so the count runs on for as long as one
 * Driver lives.
 */
#include "support/Arrows.h"
#include "support/FloorPlan.h"

namespace rv {

const char* const GAME = "Cannon";

namespace {

using testing::ElementsAre;

std::vector<ClipPtr> onField(const Driver& d, std::string_view className) {
    std::vector<ClipPtr> found = d.game().clip("jeu")->clips();
    std::erase_if(found, [&](const ClipPtr& clip) { return clip->className() != className; });
    return found;
}

int livesLost(const Driver& d) {
    return d.count("playSound", "hurt1");
}

/// Follows a way through the decor with the arrow keys and sidesteps the bullets in flight.
class Pilot {
public:
    // The members build on one another: area needs decor, plan needs area and way needs plan, so
    // their declaration order must stay. The area is in the decor's own coordinates. Its top lies
    // 560 beyond the decor's height rounded up to a multiple of 4: a height of 1001 gives 1004,
    // hence -1564.
    explicit Pilot(Driver& driver)
        : d(driver), ball(d.game().clip("balle")),
          decor(d.game().clip("decors")), area{-104, -std::ceil(decor->height() / 4) * 4 - 560, 104,
                                               480},
          plan(*decor, *decor, area), way(plan.route({0, 400}, {0, area.top})) {}

    void playLevel() {
        ASSERT_FALSE(way.empty()) << "no way through on a tall phone";
        const int level = decor->currentFrame();
        // A lost life stops the loop as well, so the caller's check reports the failure at once
        // instead of playing on.
        const auto over = [&] {
            return decor->currentFrame() > level || d.ended() || livesLost(d);
        };
        while (!over()) {
            const Point keys = choose();
            // One choice is held for PACE frames, the same span that danger() gives to its first
            // move.
            for (int frame = 0; frame < Player::PACE && !over(); ++frame)
                arrows.play(d, keys);
        }
    }

private:
    static constexpr int HORIZON = 42;
    struct Threat {
        Point at, step;
        double reach, weight;
    };

    // Relies on a way that isn't empty, which playLevel() asserts first. Threats are rebuilt at
    // each choice because bullets and cannons come and go.
    Point choose() {
        threats.clear();
        for (const ClipPtr& enn : onField(d, "Enn"))
            if (distance(enn->position(), ball->position()) < 150)
                threats.push_back(
                    {enn->position(), Point::polar(1.5, toRadians(enn->rotation)), 22, 3000});
        // Cannons get a step of one unit down a frame, the same scroll that danger() applies to
        // the decor.
        for (const ClipPtr& canon : onField(d, "Canon"))
            threats.push_back({canon->position(), {0, 1}, 55, 200});
        // Some way ahead along the route, but never higher than the middle of the screen.
        const Point scroll{0, decor->y + HORIZON}, here = ball->position() - decor->position();
        auto ahead = std::ranges::min_element(way, {}, [&](Point p) { return distance(p, here); });
        for (int steps = 0; steps < 20 && ahead + 1 != way.end() && ahead->y + scroll.y > 0;
             ++steps)
            ++ahead;
        target = {ahead->x, std::max(ahead->y + scroll.y, 0.0)};
        // A first move is worth as much as its best follow-up, so a move that looks poor by itself
        // can win if a good second one exists.
        return std::ranges::min(Arrows::CHOICES, {}, [&](Point first) {
            double least = INFINITY;
            for (const Point second : Arrows::CHOICES)
                least = std::min(least, danger(first, second));
            return least;
        });
    }

    // Adds up the cost of holding one choice for PACE frames, another for twice as long, and then
    // nothing. The copy of the arrows keeps the trial from changing the keys really held. Every
    // third frame is scored, 14 in all. Room of 10 costs 6 * 16 = 96, and a bullet 11 away, half
    // its reach, costs 0.25 * 3000 = 750, so bullets outweigh walls and the pull of the target.
    double danger(Point first, Point second) const {
        const auto squared = [](double x) { return x > 0 ? x * x : 0; };
        Arrows trial = arrows;
        Point p = ball->position();
        double total = 0;
        for (int t = 1; t <= HORIZON; ++t) {
            p += trial.hold(t <= Player::PACE ? first : t <= 3 * Player::PACE ? second : Point{});
            if (t % 3)
                continue;
            const double room = plan.room({p.x, p.y - decor->y - t});
            total += 6 * squared(14 - room) + squared(std::abs(p.y) - 215);
            for (const Threat& threat : threats)
                total += squared(1 - distance(p, threat.at + threat.step * t) / threat.reach) *
                         threat.weight;
        }
        return total + 3 * distance(p, target);
    }

    Driver& d;
    const ClipPtr ball, decor;
    const Rect area;
    const FloorPlan plan;
    const std::vector<Point> way;
    Arrows arrows;
    std::vector<Threat> threats;
    Point target;
};

TEST(Cannon, WalkthroughWinsEveryLevelByTheArrowKeysWithoutLosingALife) {
    for (const Size size : SCREENS)
        for (int level = 1; level <= 15; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            Pilot(p).playLevel();
            EXPECT_EQ(livesLost(p), 0);
            // Winning level 14 saves 15 and so does winning level 15, which ends the run instead
            // of leading to another level.
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 15)));
            EXPECT_EQ(p.last("showCerebrino"), level < 15 ? "true" : "");
            EXPECT_EQ(p.last("endGame"), level < 15 ? "" : "15");
        }
}

TEST(Cannon, EveryDecorStartsClearAndLeavesNoWayRoundOnATablet) {
    const Driver d({.game = GAME});
    const ClipPtr decor = d.game().art().make("Decors");
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        decor->gotoAndStop(level);
        // The decor stands on its own origin: its bottom edge is at y 0 and the rest lies at
        // negative y.
        EXPECT_NEAR(decor->bounds().bottom, 0, 1);
        EXPECT_FALSE(decor->hitsShape({0, -40}) || decor->hitsShape({180, -1}));
        for (const double x : {-179, 179})
            EXPECT_TRUE(decor->hitsShape({x, -decor->height() / 2}));
    }
}

TEST(Cannon, DoingNothingWinsNoLevelEvenWhereCannonsStandOffANarrowScreen) {
    for (int level = 1; level <= 15; ++level) {
        Driver d({.game = GAME, .level = level, .size = TALL_PHONE});
        d.waitUntil([&] { return livesLost(d) > 0; }, 1500);
        EXPECT_THAT(d.all("saveScore"), ElementsAre(std::to_string(level)));
        EXPECT_EQ(livesLost(d), 1) << "level " << level;
    }
}

TEST(Cannon, DoingNothingCostsThreeLivesAndEndsTheRunTwoSecondsLater) {
    Driver d({.game = GAME, .level = 6});
    ASSERT_TRUE(d.waitUntil([&] { return livesLost(d) == 3; }, 2000));
    // The clip of lives shows frame 1 with none lost, hence frame 4 after three.
    EXPECT_EQ(d.game().clip("mcVies")->currentFrame(), 4);
    d.wait(119);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "6");
    EXPECT_THAT(d.all("saveScore"), ElementsAre("6", "6", "6"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false", "false", "false"));
}

TEST(Cannon, CannonsKeepTheirScheduleThroughAPauseAndAimAtTheBall) {
    Driver d({.game = GAME, .level = 2});
    d.wait(60);
    // The tilt is set just before the pause and cleared before play resumes, so a ball that moved
    // meanwhile would no longer be at {0, 100}, where the shot below is aimed.
    d.tilt({1, 1});
    d.deactivate();
    d.wait(60);
    d.tilt({});
    d.pauseFor(0);
    ASSERT_TRUE(d.waitUntil([&] { return onField(d, "Canon").size() == 2; }));
    const auto canons = onField(d, "Canon");
    EXPECT_EQ(canons[0]->position(), (Point{100, -170}));
    EXPECT_EQ(canons[1]->position(), (Point{-100, -289}));
    EXPECT_EQ(d.count("playSound", "miniclic3"), 2);

    const ClipPtr shot = onField(d, "Enn").back();
    const Point muzzle{100, -190}, line = Point{0, 100} - muzzle;
    // The bullet has flown 20 frames at 1.5, so 30 units along a line about 306.8 long. That puts
    // it near {90.2, -161.6}.
    EXPECT_NEAR(distance(shot->position(), muzzle + line * (20 * 1.5 / line.length())), 0, 1e-6);
}

TEST(Cannon, TheBallSlidesAlongTheEdgesOfTheField) {
    Driver d({.game = GAME, .size = TALL_PHONE});
    d.tilt({-0.2, 0.1});
    d.wait(120);
    const Point corner = d.game().clip("balle")->localToGlobal();
    EXPECT_TRUE(Rect(1055, 2325, 1080, 2340).contains(corner)) << corner.x << ", " << corner.y;
}

TEST(Cannon, BulletsAndDecorInOneFrameCostOneLifeAndTheLevelRestartsClean) {
    Driver d({.game = GAME, .level = 6});
    d.wait(130);
    const ClipPtr ball = d.game().clip("balle");
    ball->moveTo(155, -220);
    ASSERT_TRUE(d.game().clip("decors")->hitsShape(ball->localToGlobal()));
    ASSERT_GE(onField(d, "Enn").size(), 2u);
    // With the ball already inside the decor, two or more bullets on top of it make several hits
    // fall in one frame.
    for (const ClipPtr& enn : onField(d, "Enn"))
        enn->moveTo(ball->position());
    d.wait(120);
    EXPECT_EQ(onField(d, "Canon").size(), 3u) << "the last cannon is called off";
    d.wait(1);
    EXPECT_EQ(livesLost(d), 1);
    EXPECT_EQ(ball->position(), (Point{0, 100}));
    EXPECT_EQ(ball->currentFrame(), 1);
    EXPECT_EQ(onField(d, "Canon").size() + onField(d, "Enn").size(), 1u);
    EXPECT_EQ(d.quit(), 6);
}

TEST(Cannon, ABulletInTheLastFrameOfALevelIsOnlyALoss) {
    Driver d({.game = GAME, .level = 1});
    const ClipPtr ball = d.game().clip("balle"), decor = d.game().clip("decors");
    d.wait(50);
    const ClipPtr enn = onField(d, "Enn").at(0);
    enn->moveTo(ball->position());
    onField(d, "Canon").at(0)->y = 250;
    // The decor's bottom is its origin, so this puts its top edge at 240, at the lower end of the
    // field, in the same frame as the bullet's hit. Quitting must then give 1, not 2.
    decor->y = 240 + decor->height();
    d.wait(1);
    EXPECT_EQ(livesLost(d), 1);
    EXPECT_EQ(d.quit(), 1);
}

} // namespace
} // namespace rv
