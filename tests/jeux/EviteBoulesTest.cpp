/*
 * Steers a ring of balls between missiles with a knob, and checks scoring, stars, new balls and
 * the end of a run. Pilot plays for real: look() measures the missiles' speeds over one frame,
 * clearance() forecasts each knob position, and step() holds the best one. grab() has to come
 * before the first step, as moving the finger steers only while the knob is held. The rule tests
 * use idle() instead, which shrinks clips so that time can pass without a hit.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "EviteBoules";

namespace {

using testing::ElementsAre;

// Keeps the order of clips(); the tests rely on the newest clip of a kind being last.
std::vector<ClipPtr> every(const Driver& d, std::string_view className) {
    std::vector<ClipPtr> found = d.game().clips();
    std::erase_if(found, [&](const ClipPtr& clip) { return clip->className() != className; });
    return found;
}

bool hit(const Driver& d) {
    return d.last("playSound") == "hurt1";
}

/// Every sixth of a second, picks the place of the knob that keeps the balls farthest from where
/// the missiles are heading. Lets go only to tap a star.
struct Pilot {
    explicit Pilot(Driver& driver) : d(driver) {}

    // The smallest distance between a ball and a missile over the next 98 frames, if the knob is
    // held at `knob` for `heldFor` frames and then let go.
    double clearance(double knob, int heldFor) const {
        // More room than this is worth nothing extra, so that places with plenty of it tie.
        double least = 30 * game.ZOOM;
        for (const ClipPtr& ball : balls) {
            const Point arm = ball->position() - centre;
            // Degrees per frame fall as the ball grows: knob 128 with a scale equal to ZOOM gives
            // 128 / 60, about 2.13. The floor of 1 avoids a huge turn for a ball that is still
            // tiny.
            const double turn =
                toRadians(knob / 60 * game.ZOOM / std::max(ball->scaleX.get(), 1.0));
            for (int frame = 2; frame < 100; frame += 2) {
                const Point at =
                    centre +
                    Point::polar(arm.length(), arm.radians() + turn * std::min(frame, heldFor));
                // Missiles are taken to fly straight. The 0.1 a frame makes distant dangers count
                // less, as a later step can still dodge them.
                for (const auto& [from, speed] : missiles)
                    least = std::min(least, distance(at, from + speed * frame) + frame * 0.1);
            }
        }
        return least;
    }

    void look() {
        std::map<ClipPtr, Point> before;
        for (const ClipPtr& missile : every(d, "Mechant"))
            before[missile] = missile->position();
        // Speeds come from the difference over this frame, so a missile launched during it is
        // missed until the next look.
        d.wait(1);
        missiles.clear();
        for (const auto& [missile, from] : before)
            missiles.emplace_back(missile->position(), missile->position() - from);
        balls = every(d, "Orbite");
    }

    void step() {
        look();
        // Only strictly more room replaces the choice. Ties therefore go to the earlier candidate,
        // and the knob rests at 0 when that already reaches the cap.
        double best = 0, most = 0;
        for (const double knob : {0, 30, -30, 60, -60, 90, -90, 128, -128})
            for (const int heldFor : {10, 30, 100})
                if (const double room = clearance(knob, heldFor); room > most)
                    most = room, best = knob;
        const std::vector<ClipPtr> stars = every(d, "Etoile");
        // Goes for a star only when a released knob leaves full room, the star is within the
        // screen's width, and no sound has followed its arrival.
        if (best == 0 && most >= 30 * game.ZOOM && !stars.empty() &&
            d.last("playSound") == "bonus2" && std::abs(stars[0]->x - centre.x) < centre.x) {
            // One finger does everything, so it has to leave the knob to tap and then take it
            // again.
            d.release(stage().pointer());
            d.wait(Player::PACE);
            d.tap(stars[0]->position());
            d.wait(Player::PACE);
            grab();
        }
        d.move({centre.x + best * game.ZOOM, game.SH * 0.85});
        // With the frame spent in look() this makes ten, the sixth of a second between decisions.
        d.wait(9);
    }

    void grab() { d.press(d.centreOf("curseur")); }

    Driver& d;
    // Members are initialised in the order they are declared: `d` must precede `game`, and `game`
    // must precede `centre`.
    const ModuleJeu& game = d.game();
    const Point centre{game.SW / 2.0, game.SH / 2.0};
    std::vector<ClipPtr> balls;
    // Each missile's position and its movement per frame.
    std::vector<std::pair<Point, Point>> missiles;
};

TEST(EviteBoules, WalkthroughScoresThirtyAndMissilesCurveOnlyFromTen) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        Pilot pilot(p);
        pilot.grab();
        int firstCurve = 0;
        for (int score = 0; score < 30 && !hit(p); score = std::stoi(p.last("saveScore"))) {
            for (const ClipPtr& missile : every(p, "Mechant"))
                if (missile->currentFrame() == 2 && firstCurve == 0)
                    firstCurve = score;
            pilot.step();
        }
        // Stays 0 if no curving missile was seen, which fails here too.
        EXPECT_GE(firstCurve, 10);
        EXPECT_GE(p.quit(), 30);
    }
}

TEST(EviteBoules, AStillRingIsHitAndTheMissileThatStruckScores) {
    Driver d({.game = GAME});
    ASSERT_TRUE(d.waitUntil([&] { return hit(d); }, 3000));
    // One launch every 120 frames, the first at 240. A hit at frame 1000 means 880 / 120 = 7
    // launched; with 2 still flying the score is 5.
    const int launched = static_cast<int>(d.frame() - 120) / 120;
    const std::vector<ClipPtr> flying = every(d, "Mechant");
    const int score = launched - static_cast<int>(flying.size());
    EXPECT_EQ(d.last("saveScore"), std::to_string(score));
    // The extra save is the 0 at the start.
    EXPECT_EQ(d.all("saveScore").size(), score + 1u);
    d.wait(59);
    EXPECT_EQ(every(d, "Mechant"), flying);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), std::to_string(score));
}

TEST(EviteBoules, TheKnobTurnsTheRingSpringsBackAndIsHeldByAPause) {
    Driver d({.game = GAME});
    d.wait(100);
    const ClipPtr ball = every(d, "Orbite").at(0), knob = d.game().clip("curseur");
    d.press(d.centreOf("curseur"));
    // Far beyond the knob's travel, so it stops at its limit of 128, the number used below.
    d.move({639, 0});
    d.wait(1);
    const double angle = ball->rotation;
    d.wait(10);
    EXPECT_NEAR(Degrees(ball->rotation - angle), 10 * (128.0 / 60) / (ball->scaleX / 2), 1e-6);

    d.release({639, 0});
    const Point held = ball->position();
    d.pauseFor(50);
    EXPECT_EQ(ball->position(), held);
    EXPECT_EQ(ball->alpha, 0.3);
    d.wait(18);
    EXPECT_NE(ball->position(), held);
    EXPECT_EQ(knob->x, 320);
}

/// Lets time pass with balls too small to be hit.
void idle(Driver& d, int frames) {
    for (; frames > 0; --frames) {
        // Repeated before each frame, since new clips keep arriving at a size that could be hit.
        for (const char* kind : {"Orbite", "Mechant"})
            for (const ClipPtr& clip : every(d, kind))
                clip->setScale(0);
        d.wait(1);
    }
}

TEST(EviteBoules, AStarTakesTheNewestBallOnceAndTheNextComesTwentySecondsAfterItLeft) {
    Driver d({.game = GAME});
    idle(d, 1200 + 100);
    std::vector<ClipPtr> balls = every(d, "Orbite");
    ASSERT_EQ(balls.size(), 3u);
    const Point star = every(d, "Etoile").at(0)->position();
    d.tap(star);
    idle(d, 29);
    EXPECT_EQ(every(d, "Orbite"), balls);
    idle(d, 1);
    d.tap(star);
    idle(d, 60);
    balls.pop_back();
    EXPECT_EQ(every(d, "Orbite"), balls);
    // Together with the single frame below this makes 1170, so the star's 1200 began 30 frames
    // before the end of the previous wait.
    idle(d, 1200 - 31);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2", "bonus4"));
    idle(d, 1);
    EXPECT_EQ(d.last("playSound"), "bonus2");
}

TEST(EviteBoules, BallsStillJoinARingWithNoRoomLeft) {
    Driver d({.game = GAME});
    idle(d, 30 * 480);
    EXPECT_EQ(every(d, "Orbite").size(), 30u);
}

TEST(EviteBoules, ANewBallIsSafeAndTwoBallsStruckAtOnceEndTheRunOnce) {
    Driver d({.game = GAME});
    const auto strike = [&](const std::vector<ClipPtr>& balls) {
        const ClipPtr missile = every(d, "Mechant").back();
        // Otherwise its flight would carry it away from where it is put.
        killTweensOf(missile);
        missile->setScale(2);
        missile->moveTo(balls.back()->position());
        for (const ClipPtr& ball : balls)
            ball->setScale(2), ball->moveTo(missile->position());
        d.wait(1);
    };
    idle(d, 680); // the second ball came at frame 510, and is safe for three seconds
    strike({every(d, "Orbite").back()});
    EXPECT_FALSE(hit(d));
    // Brings the second ball past its 180 harmless frames, so both balls can now be struck.
    idle(d, 50);
    const int score = std::stoi(d.last("saveScore"));
    strike(every(d, "Orbite"));
    // Twice the 60 frames from hit to end, leaving time for a second ending to show up.
    d.wait(120);
    EXPECT_THAT(d.all("playSound"), ElementsAre("hurt1"));
    EXPECT_THAT(d.all("endGame"), ElementsAre(std::to_string(score + 1)));
}

} // namespace
} // namespace rv
