/*
 * Steers a ball through mazes whose walls vanish once it is held, and checks what touching walls,
 * stars and the goal does. Finger turns positions in the level's units into pointer moves: goTo()
 * plans a way with FloorPlan and has slide() follow it leg by leg, while flick() makes one quick
 * throw. The ball trails the finger by covering a sixth of the gap each frame, and both slide()
 * and flick() are built on that.
 */
#include "support/FloorPlan.h"
#include "support/Player.h"

namespace rv {

const char* const GAME = "Invisible";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Rect FLOOR{-160, -200, 160, 200};

/// A finger on the maze, in the level's units.
struct Finger {
    explicit Finger(Driver& driver) : d(driver), jeu(d.game().clip("jeu")) {}

    Point at(std::string_view name) const { return jeu->clip(name)->position(); }
    // Only the last sound counts, so after a loss this stays true, and slide() does nothing, until
    // another sound is played. The star's bonus4 doesn't end a try.
    bool over() const { return d.last("playSound") == "bonus3" || d.last("playSound") == "lose3"; }
    void grab() { d.press(jeu->localToGlobal(at("depart"))); }

    void slide(Point to) {
        constexpr double SPEED = 2;
        Point p = jeu->globalToLocal(stage().pointer());
        // The finger goes at most 2 units a frame and waits at `to` while the ball catches up; at
        // full speed the ball settles about 10 units behind. Stopping within 6 units starts the
        // next leg without waiting for the last bit. The ball has to be held, or it never arrives
        // and only a win or loss ends the loop.
        while (!over() && distance(at("depart"), to) > 6) {
            p = distance(p, to) < SPEED ? to : p + (to - p) * (SPEED / distance(p, to));
            d.move(jeu->localToGlobal(p));
            d.wait(1);
        }
    }

    /// Throws the ball to `to` in one frame, as a quick finger does, and holds it there.
    void flick(Point to) {
        const Point from = at("depart");
        // Six times the distance, of which the ball covers a sixth in the frame: from y = 22 to
        // -20 the finger goes to 22 - 42 * 6 = -230. Moving it back to `to` then leaves no gap, so
        // the ball rests there.
        d.move(jeu->localToGlobal(from + (to - from) * 6));
        d.wait(1);
        d.move(jeu->localToGlobal(to));
    }

    /// Studies the walls, then takes the ball to `name`.
    void goTo(std::string_view name) {
        const FloorPlan plan(*jeu->clip("mur"), *jeu, FLOOR);
        // A route from the ball to the corner of the floor would mean a gap in the outer wall,
        // through which the ball could get round the maze.
        EXPECT_THAT(plan.route(at("depart"), {FLOOR.left, FLOOR.top}), IsEmpty())
            << "the maze is open";
        for (const Point corner : plan.legs(at("depart"), at(name))) {
            EXPECT_GE(plan.room(corner), 16) << "too tight to pass from memory";
            slide(corner);
        }
    }

    // Has to stay above jeu: members are initialised in the order they are declared, and jeu is
    // found through d.
    Driver& d;
    const ClipPtr jeu;
};

TEST(Invisible, WalkthroughWinsEveryLevelPastEveryStar) {
    const std::map<int, int> STARS{{6, 1},  {10, 1}, {11, 1}, {12, 1},
                                   {15, 3}, {16, 1}, {19, 2}, {20, 1}};
    for (const Size size : SCREENS)
        for (int level = 1; level <= 20; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            Finger finger(p);
            finger.grab();
            finger.goTo("goal");
            EXPECT_EQ(p.last("playSound"), "bonus3");
            EXPECT_EQ(p.count("playSound", "bonus4"), STARS.contains(level) ? STARS.at(level) : 0);
            EXPECT_EQ(p.last("saveScore"), level < 20 ? std::to_string(level + 1) : "");
            EXPECT_EQ(p.last("showCerebrino"), level < 20 ? "true" : "");
            p.wait(89);
            EXPECT_EQ(finger.jeu->clip("mur")->alpha, 1);
            EXPECT_FALSE(p.ended());
            p.wait(1);
            EXPECT_EQ(p.last("endGame"), level < 20 ? "" : "20");
            EXPECT_EQ(finger.jeu->currentFrame(), std::min(level + 1, 20));
        }
}

TEST(Invisible, OnlyAHeldBallMovesASixthOfTheWayAndItsTrailFades) {
    Driver d({.game = GAME, .level = 3});
    const ClipPtr jeu = d.game().clip("jeu"), ball = jeu->clip("depart"), mur = jeu->clip("mur");
    const Point start = ball->localToGlobal(), aside = start + Point{120, 0};
    const std::size_t pieces = jeu->children().size();
    // The press lands 120 pixels beside the ball, so it must neither move it nor hide the walls,
    // however long it lasts.
    d.press(aside);
    d.wait(300);
    d.release(aside);
    EXPECT_EQ(ball->localToGlobal(), start);
    EXPECT_EQ(mur->alpha, 1);

    d.press(start);
    d.move(aside);
    d.wait(1);
    EXPECT_EQ(jeu->children().size(), pieces + 1);
    d.release(aside);
    d.wait(18);
    EXPECT_EQ(jeu->children().size(), pieces + 1); // a trail lasts twenty frames
    d.wait(2);
    // One frame of the 120 pixel gap was covered before the release, 120 / 6 = 20, and nothing
    // since.
    EXPECT_EQ(ball->localToGlobal(), (start + Point{20, 0}));
    EXPECT_EQ(jeu->children().size(), pieces);
    EXPECT_EQ(mur->alpha, 0);
    EXPECT_THAT(d.all("playSound"), IsEmpty());
    EXPECT_EQ(d.quit(), 3);
}

TEST(Invisible, WallsAreFeltSevenAndAHalfScreenPixelsAwayAtAnyZoom) {
    for (const Size size : SCREENS) {
        Driver d({.game = GAME, .size = size});
        Finger finger(d);
        const Point wall = finger.jeu->localToGlobal({136, finger.at("depart").y});
        finger.grab();
        // The gap is in screen pixels although the wall's place is scaled with the level. Sixty
        // frames leave (5/6)^60 of the way, under a hundredth of a pixel on 300, so the ball has
        // as good as reached the finger when the sound is checked.
        for (const auto& [gap, sound] : {std::pair{8, ""}, {7, "lose3"}}) {
            d.move(wall - Point{1.0 * gap, 0});
            d.wait(60);
            EXPECT_EQ(d.last("playSound"), sound);
        }
    }
}

TEST(Invisible, AFlickIsFeltAllAlongItsWaySoThatNoWallIsJumped) {
    for (const Size size : SCREENS) {
        Driver d({.game = GAME, .size = size});
        Finger finger(d);
        finger.grab();
        finger.flick({0, 120});
        d.wait(30);
        EXPECT_THAT(d.all("playSound"), IsEmpty()) << "open floor";
        finger.slide({0, 22});
        // Over the middle wall, to open floor between it and the goal.
        finger.flick({0, -20});
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose3"));
        // The ball is shown where it met the wall, not on the floor beyond it.
        const Point ball = finger.jeu->clip("depart")->localToGlobal();
        const ClipPtr mur = finger.jeu->clip("mur");
        // Looks 8 pixels to each side of the ball, just over the distance at which a wall is felt.
        EXPECT_TRUE(std::ranges::any_of(std::array<Point, 4>{{{-8, 0}, {8, 0}, {0, -8}, {0, 8}}},
                                        [&](Point p) { return mur->hitsShape(ball + p); }));
        d.wait(60);
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose3"));
    }
}

TEST(Invisible, AStarShowsTheWallsOnceAndComesBackAfterAFailedTry) {
    Driver d({.game = GAME, .level = 6});
    Finger finger(d);
    const ClipPtr mur = finger.jeu->clip("mur"), star = finger.jeu->clip("etoile1");
    const Point start = finger.at("depart");
    finger.grab();
    finger.goTo("etoile1");
    EXPECT_FALSE(star->visible);
    EXPECT_GT(mur->alpha, 0.3);
    d.wait(52); // 1.3 s after the star was taken, 25 frames before the slide ended
    EXPECT_GT(mur->alpha, 0);
    d.wait(1);
    EXPECT_EQ(mur->alpha, 0);

    finger.slide({-160, 0});
    d.wait(89);
    EXPECT_EQ(mur->tint, Tint(0xFF0000, 0.7));
    d.wait(20);
    EXPECT_EQ(finger.at("depart"), start);
    EXPECT_TRUE(star->visible && mur->alpha == 1 && mur->tint.get().amount == 0);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus4", "lose3"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
}

TEST(Invisible, AWallTouchedOnTheGoalOrOnAStarIsOnlyALoss) {
    for (const char* prize : {"goal", "etoile1"}) {
        Driver d({.game = GAME, .level = 6});
        const ClipPtr jeu = d.game().clip("jeu");
        // Ball and prize are put on the same spot against a wall, so both are touched at once. The
        // loss must win: no bonus sound is heard and the level stays 6.
        for (const char* name : {"depart", prize})
            jeu->clip(name)->moveTo(145, 0);
        d.wait(89);
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose3"));
        EXPECT_EQ(d.quit(), 6);
    }
}

TEST(Invisible, APauseHoldsTheRetryBack) {
    Driver d({.game = GAME});
    Finger finger(d);
    const Point start = finger.at("depart");
    finger.grab();
    finger.slide({-160, start.y});
    d.release({});
    d.pauseFor(40);
    EXPECT_NE(finger.at("depart"), start);
    d.wait(90);
    EXPECT_EQ(finger.at("depart"), start);
}

} // namespace
} // namespace rv
