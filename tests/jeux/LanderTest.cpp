/*
 * Flies the Lander game with simulated fingers and keys, and checks its landings, fuel, camera and
 * sounds. FLIGHTS holds a route for each level; flyLevel waits for a full tank before each leg and
 * hands the leg to a Pilot. The pilot's fly loop measures the speed from one frame to the next and
 * lets steer or approach choose which buttons to hold. Positions are in the lander's own units,
 * with y growing downwards and a resting lander 20 above its pad.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Lander";

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Frames to let pass after a level opens before its state is read, and frames a crash stays on
// show before the level starts again.
constexpr int LEVEL_SHOWN = 18, OUTCOME_SHOWN = 120;

/// The points to fly past, then the pad to land on.
struct Leg {
    std::vector<Point> via;
    const char* pad = "goal";
};

// Indexed by level - 1. A leg sets out from the pad where the one before it ended, so their order
// matters; the last one keeps the default pad, the goal.
const std::vector<Leg> FLIGHTS[] = {
    {{{{-60, 60}}}},
    {{{{-90, -30}, {0, -75}, {80, -40}}}},
    {{{{-80, -160}, {50, -140}}}},
    {{{{-70, 95}, {60, 85}, {88, -20}, {50, -120}}}},
    {{{{-85, 30}, {0, 5}}}},
    {{{{-350, 20}, {0, -40}, {280, -20}}}},
    {{{{-630, 30}, {-420, -30}, {-130, 0}}, "fuel1"}, {{{30, 50}, {260, -75}, {480, 0}}}},
    {{{{-500, -20}, {-385, -85}, {-310, 10}, {-240, 95}, {-180, 30}, {-150, -70}, {-60, -80}},
      "fuel1"},
     {{{70, 80}, {200, 100}, {270, 40}, {310, -80}, {420, -90}}}},
    {{{{-530, 10}, {-200, 10}}, "fuel1"},
     {{{-60, 20}, {150, 0}}, "fuel2"},
     {{{270, 10}, {470, 0}}}},
    {{{{-330, 100}, {-140, 88}, {50, 105}, {240, 85}}, "fuel1"},
     {{{340, -20}, {290, -110}, {60, -112}, {-60, -135}, {-250, -120}}}},
    {{{{-60, -530}, {70, -490}, {75, -370}, {-65, -270}, {-80, -150}}, "fuel1"},
     {{{-50, -30}, {75, 20}, {75, 160}, {-70, 250}, {-85, 380}}}},
    {{{{0, 330}, {55, 150}, {55, 30}, {0, -15}}, "fuel1"},
     {{{-30, -150}, {-60, -400}, {-55, -530}, {10, -570}}}},
    {{{{-380, 310}, {-270, 210}, {-170, 70}, {-100, -50}}, "fuel1"},
     {{{50, -110}, {220, -230}, {290, -370}, {360, -405}}}},
    {{{{-370, 365}, {-200, 380}, {0, 350}, {200, 375}}, "fuel1"},
     {{{400, 300}, {438, 200}, {422, 0}, {448, -200}, {440, -370}}, "fuel2"},
     {{{290, -405}, {100, -420}, {-100, -392}, {-280, -395}, {-355, -300}}, "fuel3"},
     {{{-330, -215}, {-230, -180}, {-210, -30}, {-170, 50}, {-80, 15}}}},
    {{{{-450, -170}, {-370, -130}, {-340, -20}, {-335, 120}, {-230, 260}}, "fuel1"},
     {{{40, 300}, {220, 275}, {325, 140}, {345, -20}, {390, -110}}}},
    {{{{-550, -548}, {-430, -558}, {-300, -495}, {-170, -565}, {-20, -522}}, "fuel1"},
     {{{160, -510}, {300, -538}, {435, -480}, {490, -340}, {448, -200}, {505, -70}}, "fuel2"},
     {{{480, 0}, {360, -5}, {240, -65}, {110, 12}, {-30, -38}, {-160, 15}}, "fuel3"},
     {{{-320, 40},
       {-425, 50},
       {-490, 170},
       {-448, 300},
       {-455, 410},
       {-340, 482},
       {-200, 445},
       {-90, 485}}}},
};

ClipPtr part(const Driver& d, std::string_view name) {
    return d.game().clip(name);
}

double fuel(const Driver& d) {
    return part(d, "affFuel.barre")->scaleX;
}

bool wrecked(const Driver& d) {
    // The lander is whole on frame 1, and a later frame means it broke.
    return part(d, "lander")->currentFrame() > 1;
}

/// Flies as a careful person does: in bursts of the engine, one finger on each button.
class Pilot {
public:
    explicit Pilot(Player& player, double tilt = 0)
        : landingTilt(tilt), p(player), lander(part(p, "lander")) {}

    /// Whether it ends standing on the leg's pad.
    bool fly(const Leg& leg) {
        const ClipPtr pad = part(p, leg.pad), hearts = lander->clip("coeur");
        std::size_t next = 0;
        bool landed = false;
        Point speed;
        // Gives up after 3000 frames or as soon as the lander breaks, and both return false.
        for (int frame = 0; frame < 3000 && !landed && lander->currentFrame() == 1; ++frame) {
            const Point at = lander->position();
            // Coming within 42 units counts as passing a point. Once the list runs out, the
            // approach to the pad takes over.
            if (next < leg.via.size() && distance(at, leg.via[next]) < 42)
                ++next;
            if (next < leg.via.size())
                steer((leg.via[next] - at) * (CRUISE / distance(at, leg.via[next])), speed);
            else
                approach(pad->position() - Point{0, 20} - at, speed);
            p.wait();
            speed = lander->position() - at;
            // The goal is recognised by its hearts, which start to play, and a fuel pad by a
            // lander at rest exactly 20 above it.
            landed = hearts->isPlaying() || (speed == Point{} && lander->y == pad->y - 20);
        }
        // Lifts the fingers, because the next leg gets a new Pilot whose held starts out all false
        // and must agree with the buttons.
        for (const int button : {LEFT, RIGHT, THRUST})
            hold(button, false);
        return landed;
    }

private:
    enum { LEFT, RIGHT, THRUST };
    static constexpr double CRUISE = 0.85;
    /// The rotation it touches down with.
    const double landingTilt;

    void approach(Point gap, Point speed) {
        // Until it is within 26 units sideways, the lander makes for a height 45 above its resting
        // place: with 55 across and 90 down to go, it wants 0.5 both ways. Over the pad, the
        // wanted fall slows from 0.7 to 0.2 as the gap shrinks from 91 to 26.
        const bool above = std::abs(gap.x) < 26;
        const Point wanted{std::clamp(gap.x / 110, -CRUISE, CRUISE),
                           above ? std::clamp(gap.y / 130, 0.2, 0.7)
                                 : std::clamp((gap.y - 45) / 90, -0.4, 0.6)};
        // The last 14 units are for levelling out, or for taking on landingTilt.
        steer(wanted, speed, above && gap.y < 14 ? 0 : 28);
    }

    void steer(Point wanted, Point speed, double mostTilt = 28) {
        // The fingers stay as they are until the player is ready. As fly calls this each frame,
        // the choice is then made from fresh values.
        if (!p.ready())
            return;
        // Touching down at a set tilt takes a finer hand than cruising does.
        const bool exact = mostTilt == 0 && landingTilt != 0;
        // Asks for 55 degrees of tilt per unit of missing sideways speed, within mostTilt; turn is
        // what is left to rotate. Wanting 0.85 at a speed of 0.25 gives 33, cut to 28, so at
        // rotation 10 turn is 18.
        const double turn =
            (exact ? landingTilt : std::clamp((wanted.x - speed.x) * 55, -mostTilt, mostTilt)) -
            lander->rotation;
        // A turn button goes down beyond start and comes up within keep. The gap between the two
        // stops it from flickering.
        const double start = exact ? 0.5 : 4, keep = exact ? 0.5 : 1;
        // The engine has such a gap too: for a wanted fall of 0.2 it starts above 0.35 and stops
        // at 0. A finger that moves ends the chain, so one call moves at most one, the engine's
        // first. LEFT and RIGHT each wait for the other to be up.
        if (!hold(THRUST, speed.y > wanted.y + (held[THRUST] ? -0.2 : 0.15)) &&
            !hold(LEFT, !held[RIGHT] && turn < -(held[LEFT] ? keep : start)))
            hold(RIGHT, !held[LEFT] && turn > (held[RIGHT] ? keep : start));
    }

    /// Whether a finger had to move.
    bool hold(int button, bool down) {
        // Stores the new state while comparing the old one, so asking for what is already so moves
        // no finger.
        if (std::exchange(held[button], down) == down)
            return false;
        const Point at = p.centreOf(format("bt{}", button + 1));
        // The button's index doubles as the finger's id, which lets all three be down at once.
        down ? p.press(at, button) : p.release(at, button);
        return true;
    }

    // Must stay declared before lander, whose initializer reads it.
    Player& p;
    const ClipPtr lander;
    std::array<bool, 3> held{};
};

bool flyLevel(Player& p, int level) {
    // Stops at the first leg that fails, so no later leg is flown from the wrong place. The wait
    // for a full tank is also what refuels the lander on a fuel pad.
    return std::ranges::all_of(FLIGHTS[level - 1], [&](const Leg& leg) {
        p.waitUntil([&] { return fuel(p) >= 1; });
        return Pilot(p).fly(leg);
    });
}

TEST(Lander, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 16; ++level) {
            p.wait(LEVEL_SHOWN);
            // The pilot is blind to meteorites, and tries again when one hits.
            for (int tries = part(p, "decor")->has("graf") ? 25 : 1; !flyLevel(p, level);) {
                // With 25 tries, the 25th failed flight brings the count to 0 and fails the test;
                // with one, the first does.
                ASSERT_GT(--tries, 0) << "level " << level;
                p.waitUntil([&] { return !wrecked(p); });
            }
            ASSERT_TRUE(p.waitUntil([&] { return p.ended() || p.game().level > level; }));
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 16)));
        }
        // Level 16 adds no save of its own, so the last one, 16, dates from winning level 15.
        EXPECT_EQ(p.all("saveScore").size(), 15u);
        EXPECT_EQ(p.last("endGame"), "16");
    }
}

TEST(Lander, EveryLevelStartsAtRestInATerrainThatFillsTheScreen) {
    const Size tallest{320, 712};
    for (int level = 1; level <= 16; ++level) {
        SCOPED_TRACE(level);
        Driver d({.game = GAME, .level = level, .size = tallest});
        const Point start = part(d, "lander")->position();
        const Rect terrain = part(d, "decor")->bounds();
        EXPECT_EQ(terrain.centre(), Point{});
        d.wait(400);
        EXPECT_EQ(part(d, "lander")->position(), start);
        EXPECT_THAT(d.all("playSound"), IsEmpty());
        EXPECT_EQ(part(d, "decor")->bounds(), terrain) << "a meteorite shakes the camera";

        const Rect screen = Rect::of(0, 0, tallest.width, tallest.height);
        EXPECT_TRUE(part(d, "decor")->globalBounds().contains(screen));
        EXPECT_TRUE(screen.contains(part(d, "lander")->localToGlobal()));
        // An offset from the screen's centre shows that the camera has moved the layer along that
        // axis to reach the lander.
        const Point scroll = part(d, "jeuLander")->position() - screen.centre();
        EXPECT_EQ(scroll.x != 0, level >= 6 && level != 11 && level != 12);
        EXPECT_EQ(scroll.y != 0, level >= 11);
    }
}

TEST(Lander, NothingThatMattersStartsUnderTheGaugeOrTheButtons) {
    // A thumb on a button also hides what lies just beside it.
    constexpr double THUMB = 12;
    for (const Size size : {SMALL_PHONE, PHONE, TABLET, TALL_PHONE, Size{320, 712}}) {
        for (int level = 1; level <= 16; ++level) {
            SCOPED_TRACE(format("{}x{}, level {}", size.width, size.height, level));
            Driver d({.game = GAME, .level = level, .size = size});
            d.wait(LEVEL_SHOWN); // the camera has found the lander
            const Rect screen = Rect::of(0, 0, size.width, size.height);
            // Global bounds are in screen units, so the thumb's width is scaled to match.
            const double margin = THUMB * d.game().ZOOM;
            std::vector<Rect> covers;
            for (const char* hud : {"affLevel", "affFuel", "bt1", "bt2", "bt3", "home2"})
                covers.push_back(d.locate(hud)->globalBounds().grown(margin) & screen);

            // The lander stands on its start pad, and the meteorites set out from inside the rock.
            const ClipPtr field = part(d, "jeuLander");
            for (const char* pad : {"start", "goal", "fuel1", "fuel2", "fuel3"}) {
                if (!field->has(pad))
                    continue;
                const Rect box = field->clip(pad)->globalBounds();
                for (const Rect& cover : covers)
                    EXPECT_FALSE(box.overlaps(cover)) << pad;
            }
        }
    }
}

TEST(Lander, TheStartPadTakesOnlyASlowUprightLanding) {
    struct Hop {
        int thrust, turn;
        bool crashes;
        int down; // frames from the last key's release until it rests or breaks
    };
    for (const Hop hop :
         {Hop{28, 0, false, 53}, {40, 0, true, 112}, {0, 4, false, 1}, {0, 5, true, 0}}) {
        SCOPED_TRACE(format("thrust {}, turn {}", hop.thrust, hop.turn));
        Driver d({.game = GAME});
        d.wait(LEVEL_SHOWN);
        const ClipPtr lander = part(d, "lander");
        for (const auto& [key, frames] :
             {std::pair{KeyEvent::UP, hop.thrust}, {KeyEvent::LEFT, hop.turn}}) {
            d.keyDown(key);
            // A count of 0 lets no frame run between press and release, so each hop tests one key
            // alone.
            d.wait(frames);
            d.keyUp(key);
        }
        int frames = 0;
        // Ends after a frame without movement, and counts that frame: a lander still on its pad
        // gives 1, and one already broken at the release gives 0.
        for (Point was{}; frames < 200 && !wrecked(d) && lander->position() != was; ++frames) {
            was = lander->position();
            d.wait();
        }
        EXPECT_EQ(wrecked(d), hop.crashes);
        EXPECT_EQ(frames, hop.down);
    }
}

TEST(Lander, TheGoalTakesALandingTiltedUnderSevenDegrees) {
    for (const auto& [tilt, wins] : {std::pair{6.0, true}, {7.0, false}}) {
        SCOPED_TRACE(tilt);
        Player p({.game = GAME});
        p.wait(LEVEL_SHOWN);
        EXPECT_EQ(Pilot(p, tilt).fly(FLIGHTS[0][0]), wins);
        // Exact equality is possible because the pilot turns to within half a degree and a held
        // button turns the lander one degree a frame.
        EXPECT_EQ(part(p, "lander")->rotation, tilt);
        EXPECT_EQ(p.last("playSound"), wins ? "bonus1" : "lose1");
    }
}

TEST(Lander, FlyingAwayIsACrashAndTheLevelStartsAgainWithAFullTank) {
    Driver d({.game = GAME, .level = 2});
    d.wait(LEVEL_SHOWN);
    const ClipPtr lander = part(d, "lander");
    const Point start = lander->position();
    d.keyDown(KeyEvent::UP);
    d.wait(100);
    // Thrust burns 0.00115 a frame, so 100 frames take 0.115.
    EXPECT_NEAR(fuel(d), 0.885, 1e-9);
    ASSERT_TRUE(d.waitUntil([&] { return wrecked(d); }));
    // Allows 100 to 105 units beyond the top edge of the terrain, which is centred on 0.
    EXPECT_NEAR(lander->y, -part(d, "decor")->height() / 2 - 102.5, 2.5);
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose1"));
    EXPECT_THAT(d.device.sound.loops, IsEmpty());

    d.wait(OUTCOME_SHOWN - 1);
    EXPECT_TRUE(wrecked(d));
    d.wait(30); // the key is still down, but counts no more
    EXPECT_EQ(lander->position(), start);
    EXPECT_EQ(fuel(d), 1);
    EXPECT_EQ(d.quit(), 2);
}

TEST(Lander, AFuelPadFillsTheTankInAboutFourSecondsFromEmpty) {
    Player p({.game = GAME, .level = 7});
    p.wait(LEVEL_SHOWN);
    ASSERT_TRUE(Pilot(p).fly(FLIGHTS[6][0]));
    const double landedWith = fuel(p);
    ASSERT_LT(landedWith, 0.8);
    int frames = 0;
    for (; fuel(p) < 1 && frames < 400; ++frames)
        p.wait();
    // The tank gains 1 / 217.4, about 0.0046, a frame, so landing with 0.5 means about 109 frames.
    // The last gain can pass 1 by less than that, which the limit of 1.005 allows for.
    EXPECT_NEAR(frames, (1 - landedWith) * 217.4, 1);
    p.wait(30);
    EXPECT_LT(fuel(p), 1.005) << "a full tank takes no more";
    EXPECT_EQ(part(p, "lander")->y, part(p, "fuel1")->y - 20);
}

TEST(Lander, AnEmptyTankGivesNoThrust) {
    Driver d({.game = GAME});
    d.wait(LEVEL_SHOWN);
    const ClipPtr lander = part(d, "lander");
    for (double before = lander->y; fuel(d) > 0; d.wait()) {
        ASSERT_FALSE(wrecked(d));
        const double speed = lander->y - before;
        before = lander->y;
        // Looks 100 frames ahead and fires if that would be below height 0. At -30, falling 0.5 a
        // frame leads to 20, so the engine runs; falling 0.2 leads to -10, so it rests.
        lander->y + 100 * speed > 0 ? d.keyDown(KeyEvent::UP) : d.keyUp(KeyEvent::UP); // hovers
    }
    EXPECT_EQ(part(d, "barre")->currentFrame(), 2);
    d.keyDown(KeyEvent::UP);
    d.wait();
    EXPECT_FALSE(part(d, "flamme")->visible);
    EXPECT_THAT(d.device.sound.loops, testing::SizeIs(1));
    EXPECT_TRUE(d.waitUntil([&] { return wrecked(d); }, 200));
    EXPECT_GT(lander->y, 100);
}

TEST(Lander, FingersActTogetherAndAPauseKeepsThemHeld) {
    Driver d({.game = GAME, .level = 5});
    d.wait(LEVEL_SHOWN);
    const ClipPtr lander = part(d, "lander"), meteorite = part(d, "graf");
    d.press(d.centreOf("bt3"), 1);
    d.press(d.centreOf("bt2"), 2);
    d.wait(20);
    d.move({320, 300}, 2); // sliding off lets go
    d.wait(10);
    EXPECT_EQ(lander->rotation, 20);

    // The tuple copies its values, so before stays a snapshot while the clips move on.
    const auto state = [&] { return std::tuple{lander->y, meteorite->y, fuel(d)}; };
    const auto before = state();
    d.deactivate();
    d.release(d.centreOf("bt3"), 1);
    d.pauseFor(30);
    EXPECT_EQ(state(), before);
    d.wait(10);
    // Thrust ran for 20 + 10 frames before the pause and 10 after it, although its finger was
    // lifted while the game was inactive.
    EXPECT_NEAR(fuel(d), 1 - 40 * 0.00115, 1e-9);
    EXPECT_LT(meteorite->y, std::get<1>(before));
    EXPECT_EQ(d.quit(), 5);
    EXPECT_THAT(d.device.sound.loops, IsEmpty());
}

} // namespace
} // namespace rv
