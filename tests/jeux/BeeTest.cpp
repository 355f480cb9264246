/*
 * Guides a bee through a corridor by dragging a handle, and checks how each level is won, lost,
 * retried and paused. Finger does the playing: it asks a FloorPlan for a route in the corridor's
 * own coordinates, then turns that route into finger positions frame by frame. Levels whose player
 * has a z1 clip are steered like a joystick with a turning stick, through thread(); the others go
 * through fly(). A sound marks the end of a try, so the loops run until one is heard.
 */
#include "support/FloorPlan.h"
#include "support/Player.h"

namespace rv {

const char* const GAME = "Bee";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// JOYSTICK is where the handle springs back to on the stick levels. BELOW is how far under the bee
// the finger stays in the plain mode.
constexpr Point JOYSTICK{0, 120}, BELOW{0, 240};
// From the middle of the stick to either end, in pixels.
constexpr double HALF_STICK = 30;

/// Everything that isn't the corridor.
struct Outside : Node {
    explicit Outside(const Node& of) : corridor(of) {}
    std::string className() const override { return "Outside"; }
    // True wherever the corridor's shape doesn't cover the point. The corridor is held by
    // reference and has to outlive this node.
    bool containsLocal(Point screen) const override { return !corridor.hitsShape(screen); }
    const Node& corridor;
};

/// A finger on the handle of the level on show.
struct Finger {
    explicit Finger(Driver& driver) : d(driver) {}

    // Levels are silent until they are won or lost, so the first sound of either kind ends the
    // try.
    bool over() const { return !d.last("playSound").empty(); }
    void grab() { d.press(handle->localToGlobal()); }
    void hold(Point at, int frames = 1) {
        d.move(jeu->localToGlobal(at));
        d.wait(frames);
    }
    // Routes are kept in the corridor's coordinates, so they stay good while the corridor itself
    // turns or slides.
    Point inCorridor(const Node& node) const { return mur->globalToLocal(node.localToGlobal()); }
    FloorPlan study() const { return {Outside(*mur), *mur, mur->boundsIn(*mur).grown(8)}; }

    /// Leads the bee at an easy pixel a frame, with a finger that stays on the smallest screen.
    void fly(int level) {
        // The route is worked out once, from where the bee stands now.
        const Route way(Path::polyline(study().route(inCorridor(*player), inCorridor(*goal))));
        const Point rest = handle->position(), start = player->position();
        for (double gone = 0; !over(); ++gone) {
            // The matrix is read again on each frame, so the aim follows a moving corridor. On a
            // route 300 long, frame 150 aims at the halfway point, and from frame 300 on the aim
            // stays at the goal.
            const Point aim = mur->matrix() * way.at(std::min(gone / way.length(), 1.0));
            const Point trip = aim - start;
            // Undoes the level's way of steering. On level 11 the bee goes twice as far as the
            // finger, so the finger makes half the trip; on 15 it goes the opposite way; on 18
            // across and down change places; elsewhere the finger keeps 240 below the bee.
            const Point at = level == 11   ? rest + trip / 2
                             : level == 15 ? aim * -1
                             : level == 18 ? rest + Point{trip.y, trip.x}
                                           : aim + BELOW;
            ASSERT_TRUE(Rect::of(-145, 0, 290, 230).contains(at));
            hold(at);
        }
    }

    /// Takes an end of the stick to `target` along the middle of the corridor, waiting wherever
    /// going on would bring an end near an edge.
    void thread(const Node& target, double spin) {
        // The search moves in steps of two frames and gives up after 800 of them, or 1600 frames.
        constexpr int BEAT = 2, LAST_BEAT = 800;
        const FloorPlan plan = study();
        const std::vector<Point> way = plan.route(inCorridor(*player), inCorridor(target));
        // Places already tried at a given beat. Without it the search would go over the same dead
        // ends again and again.
        std::set<std::pair<std::size_t, int>> tried;
        std::vector<Point> stops;
        // Searches depth first over route point and beat. The stick's angle depends on the beat
        // alone: at a spin of 0.8, beat 25 is 50 frames on and 40 degrees further. A pair fails
        // when either end of the stick has less than 8 of room.
        const std::function<bool(std::size_t, int)> reaches = [&](std::size_t at, int beat) {
            const Point arm =
                Point::polar(HALF_STICK, toRadians(player->rotation + spin * BEAT * beat));
            if (beat > LAST_BEAT || !tried.emplace(at, beat).second ||
                std::min(plan.room(way[at] + arm), plan.room(way[at] - arm)) < 8)
                return false;
            const bool there = target.hitsShape(mur->localToGlobal(way[at] + arm)) ||
                               target.hitsShape(mur->localToGlobal(way[at] - arm));
            // Going on is tried before waiting, so the bee waits where moving ahead leads nowhere.
            // At the last point, going on means staying there.
            if (!there && !reaches(std::min(at + 1, way.size() - 1), beat + 1) &&
                !reaches(at, beat + 1))
                return false;
            // Filled while the calls return, so the last stop comes first and the list is used
            // from its back.
            stops.push_back(way[at]);
            return true;
        };
        ASSERT_TRUE(!way.empty() && reaches(0, 0));
        // The first pop drops the point where the bee already is.
        for (stops.pop_back(); !stops.empty() && !over(); stops.pop_back())
            hold(JOYSTICK + (stops.back() - inCorridor(*player)) * 15 / BEAT, BEAT);
    }

    void win(int level) {
        grab();
        const NodePtr marker = mur->find("reverse");
        if (!player->has("z1"))
            return fly(level);
        // Touching the marker reverses the spin, so the second search has to reckon with -0.8.
        if (marker)
            thread(*marker, 0.8);
        thread(*goal, marker ? -0.8 : 0.8);
    }

    Driver& d;
    // Members are initialised in this order: d before jeu, jeu before its clips, and mur before
    // goal.
    const ClipPtr jeu = d.game().clip("jeu"), handle = jeu->clip("depart"), mur = jeu->clip("mur"),
                  player = jeu->clip("player"), goal = mur->clip("goal");
};

TEST(Bee, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS)
        for (int level = 1; level <= 20; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            Finger finger(p);
            finger.win(level);
            EXPECT_THAT(p.all("playSound"), ElementsAre("bonus1"));
            // The last level saves nothing and shows no cerebrino; the end of the game, 120 frames
            // later, reports "20".
            EXPECT_EQ(p.last("saveScore"), level < 20 ? std::to_string(level + 1) : "");
            EXPECT_EQ(p.last("showCerebrino"), level < 20 ? "true" : "");
            p.wait(120);
            EXPECT_EQ(p.last("endGame"), level < 20 ? "" : "20");
            EXPECT_EQ(finger.jeu->currentFrame(), std::min(level + 1, 20));
        }
}

// This also turns every corridor and stick about its start, where a retry finds it at any angle.
TEST(Bee, LeftAloneEveryLevelRunsOutOfTimeAndNoSooner) {
    constexpr std::array SECONDS{20, 20, 20, 20, 20, 30, 30, 20, 15, 20,
                                 20, 20, 30, 20, 30, 20, 30, 50, 20, 90};
    for (int level = 1; level <= 20; ++level) {
        Driver d({.game = GAME, .level = level});
        // Level 1 has 20 s: silent through frame 1198, lost by frame 1200.
        d.wait(SECONDS[level - 1] * 60 - 2);
        EXPECT_THAT(d.all("playSound"), IsEmpty()) << level;
        d.wait(2);
        EXPECT_THAT(d.all("playSound"), ElementsAre("lose3")) << level;
        EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
    }
}

TEST(Bee, EachModeSteersItsOwnWayAndOnlyWhileTheHandleIsHeld) {
    for (const auto& [level, trip] :
         {std::pair{1, Point{12, 6}}, {11, {24, 12}}, {15, {-12, -6}}, {18, {6, 12}}}) {
        SCOPED_TRACE(level);
        Driver d({.game = GAME, .level = level});
        Finger finger(d);
        const Point start = finger.player->position();
        finger.grab();
        finger.hold(finger.handle->position() + Point{12, 6});
        EXPECT_EQ(finger.player->currentFrame(), 2);
        EXPECT_NEAR(finger.player->rotation, toDegrees(trip.radians()), 1e-6);
        d.release(stage().pointer());
        d.wait(30);
        // One held frame covers a sixth of the trip, (2, 1) on level 1. Thirty more frames with
        // the finger up add nothing.
        EXPECT_EQ(finger.player->position(), start + trip / 6);
        finger.grab();
        d.wait(90);
        // Grabbing again without moving completes the trip, so the handle has stayed where it was
        // let go.
        EXPECT_NEAR(distance(finger.player->position(), start + trip), 0, 1e-3);
        EXPECT_EQ(finger.player->currentFrame(), 1);
    }
}

TEST(Bee, AnEdgeIsFeltFourScreenPixelsAwayAtAnyZoom) {
    for (const Size size : SCREENS) {
        Driver d({.game = GAME, .size = size});
        Finger finger(d);
        const Point edge = finger.handle->position() + Point{-31, 0};
        finger.grab();
        for (const auto& [gap, sound] : {std::pair{4.5, ""}, {3.5, "lose3"}}) {
            // Dividing by the zoom turns screen pixels into game pixels, which makes the gap the
            // same on each screen. The 60 frames let the bee settle.
            finger.hold(edge + Point{gap / d.game().ZOOM, 0}, 60);
            EXPECT_EQ(d.last("playSound"), sound);
        }
    }
}

TEST(Bee, ARetryBringsBackTheMarkerAndTheSpinButKeepsTheAngle) {
    Driver d({.game = GAME, .level = 12});
    Finger finger(d);
    const Point start = finger.mur->position();
    const ClipPtr marker = finger.mur->clip("reverse");
    // Each call uses up a frame.
    const auto spin = [&] {
        const double before = finger.player->rotation;
        d.wait(1);
        return Degrees(finger.player->rotation - before);
    };
    finger.grab();
    finger.hold(JOYSTICK + Point{0, -30});
    d.release(stage().pointer());
    d.wait(5);
    // An offset of 30 for one frame is 2 pixels. The corridor slides down while the stick holds
    // its place, and it stops once the finger is up.
    EXPECT_EQ(finger.mur->position(), (start + Point{0, 2}));
    EXPECT_EQ(finger.handle->position(), JOYSTICK);

    finger.grab();
    finger.thread(*marker, 0.8);
    EXPECT_FALSE(marker->visible);
    EXPECT_NEAR(spin(), -0.8, 1e-9);
    // Pushes sideways at 4 pixels a frame until an edge is met.
    finger.hold(JOYSTICK + Point{60, 0});
    ASSERT_TRUE(d.waitUntil([&] { return finger.over(); }));
    const double angle = finger.player->rotation;
    d.wait(119);
    EXPECT_EQ(finger.mur->tint, Tint(0xFF0000, 0.7));
    d.wait(1);
    // The angle survives the retry, give or take one frame's spin of 0.8.
    EXPECT_NEAR(Degrees(finger.player->rotation - angle), 0, 0.81);
    d.wait(10);
    EXPECT_EQ(finger.mur->position(), start);
    EXPECT_TRUE(marker->visible && finger.mur->tint.get().amount == 0);
    EXPECT_NEAR(spin(), 0.8, 1e-9);
    EXPECT_EQ(d.quit(), 12);
}

TEST(Bee, APauseHoldsTheCorridorAndTheClockAndQuittingAfterAWinCountsIt) {
    Driver d({.game = GAME, .level = 13});
    Finger finger(d);
    const ClipPtr bar = d.game().clip("barre");
    d.wait(100);
    const std::pair<double, double> before{finger.mur->rotation, bar->scaleX};
    d.pauseFor(200);
    EXPECT_EQ(before, (std::pair<double, double>{finger.mur->rotation, bar->scaleX}));
    d.wait(30);
    EXPECT_LT(bar->scaleX, before.second);
    finger.win(13);
    // The win counts at once, without waiting for level 14 to be shown.
    EXPECT_EQ(d.quit(), 14);
}

} // namespace
} // namespace rv
