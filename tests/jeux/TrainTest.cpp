/*
 * Runs the train game, partly with a scripted signalman who steers it to fifty points, partly in
 * short runs that check crashes, switches and pauses. Timetable watches the map on each tick and
 * records where and when trains start and how long they move. Signalman owns one and, frame by
 * frame, grants the switches to trains and then makes at most one tap. The walkthrough finally
 * compares the recorded runs with the expected gaps, speeds and lines. The tests tap btClose first
 * when they need traffic, since no train starts before that.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Train";

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsSubsetOf;
using testing::IsSupersetOf;

ClipPtr map(const Driver& d) {
    return d.game().clip("parcours");
}

std::vector<ClipPtr> trains(const Driver& d) {
    std::vector<ClipPtr> found = map(d)->clips();
    std::erase_if(found, [](const ClipPtr& clip) { return clip->name != "t"; });
    return found;
}

int score(const Driver& d) {
    return std::stoi(d.game().field("affScore.aff")->text());
}

/// How far off a train's heading something lies, in degrees.
double bearing(const Clip& train, const Clip& other) {
    const double direction = toDegrees((other.position() - train.position()).radians());
    // Zero is dead ahead and 180 right behind, so callers read more than 90 as lying behind the
    // train.
    return std::abs(Degrees(direction - train.rotation));
}

bool ahead(const Clip& train, const Clip& other, double reach) {
    return distance(train.position(), other.position()) < reach && bearing(train, other) < 30;
}

struct Terminus {
    int line;
    bool longer;
};

/// The line whose path, short or lengthened, ends at a point; line 0 when none does.
Terminus terminusAt(Point at) {
    static const std::vector<std::tuple<int, bool, Point>> ends{
        {1, false, {-68, -189}}, {1, false, {178, 152}},   {1, true, {-64, -300}},
        {1, true, {220, 320}},   {2, false, {66, -208}},   {2, false, {-35, 216}},
        {2, true, {61, -318}},   {2, true, {-181, 411}},   {3, false, {-168, 0}},
        {3, false, {190, 0}},    {4, false, {-234, -377}}, {4, false, {232, -428}},
        {5, false, {90, 388}},   {5, false, {-227, 105}},  {6, false, {231, -68}},
        {6, false, {-217, 341}}, {7, false, {-225, -10}},  {7, false, {232, -130}}};
    for (const auto& [line, longer, end] : ends)
        if (distance(at, end) < 3)
            return {line, longer};
    return {0, false};
}

/// When each train starts, with the score then, and how many frames it moves on its way home.
class Timetable {
public:
    struct Run {
        ClipPtr train;
        long start;
        int score;
        Terminus from;
        // Frames in which the train stood still are left out, so holding it at a switch does not
        // distort its measured speed.
        int moving = 0;
        Point last;
        bool home = false;
    };

    explicit Timetable(const Driver& d) {
        // Trains already on the map are noted at once, not a tick late. The callback keeps this
        // object's address and a reference to the driver, so the object must stay in place and the
        // driver must outlive it.
        note(d);
        listeners.on(stage().ticked, [this, &d] { note(d); });
    }

    std::vector<Run> runs;

private:
    void note(const Driver& d) {
        const std::vector<ClipPtr> now = trains(d);
        for (Run& run : runs) {
            if (run.home)
                continue;
            // A train that has left the map counts as home. That last frame is added to moving
            // without looking at the position.
            run.home = std::ranges::find(now, run.train) == now.end();
            if (run.home || run.train->position() != run.last)
                ++run.moving;
            run.last = run.train->position();
        }
        for (const ClipPtr& train : now)
            if (std::ranges::none_of(runs, [&](const Run& run) { return run.train == train; }))
                runs.push_back({train, d.frame(), score(d), terminusAt(train->position()), 0,
                                train->position()});
    }

    Listeners listeners;
};

/// Gives each switch to one train at a time, turns its bridge toward that train, and holds the
/// others. It knows nothing of the lines, so it also shows that the bridges are drawn truly.
class Signalman {
public:
    Timetable timetable;

    explicit Signalman(Player& player) : timetable(player), p(player) {
        for (const ClipPtr& shown : map(p)->clip("aiguillages")->clips()) {
            // The angles come from a separate model, because stepping the live switch through its
            // frames would change the game. Entry i of bridges belongs to frame i + 1.
            const ClipPtr model = p.game().art().make("Parcours")->clip(shown->name);
            Switch& s = switches.emplace_back(shown);
            for (int frame = 1; frame <= model->totalFrames(); ++frame) {
                model->gotoAndStop(frame);
                s.bridges.push_back(model->clip("pont")->rotation);
            }
        }
    }

    bool workUntil(int points) {
        // Gives up after a crash or at frame 30'000, about 500 seconds. The frame count is that of
        // the whole run, so successive calls share the limit.
        while (score(p) < points && p.frame() < 30'000 && p.last("playSound") != "lose3") {
            p.wait(1);
            // The switches are all assigned before anything is tapped, because mustWait goes by
            // who owns them now.
            for (Switch& s : switches)
                assign(s);
            if (p.ready())
                act();
        }
        return score(p) >= points;
    }

private:
    struct Switch {
        ClipPtr clip;
        std::vector<double> bridges;
        // The one train that may use the switch; null while it is free.
        ClipPtr owner;
        // The frame to bring the switch to, counted from 1. It matters only while there is an
        // owner.
        int wanted = 1;
    };

    void assign(Switch& s) const {
        const auto away = [&](const ClipPtr& t) {
            return distance(t->position(), s.clip->position());
        };
        // The switch is released only when the train is both well past it and heading away.
        // Distance alone would free it while the train was still approaching from up to 105 away.
        if (s.owner && away(s.owner) > 52 && bearing(*s.owner, *s.clip) > 90)
            s.owner = nullptr;
        // An owner that is still on the map keeps the switch, even if another train is nearer. One
        // that has been removed loses it.
        if (s.owner && s.owner->parent())
            return;
        s.owner = nullptr;
        // The nearest train heading for the switch gets it. The reach of 105 exceeds the 80 at
        // which mustWait stops a train, so a switch is granted before its owner would have to
        // halt.
        for (const ClipPtr& train : trains(p))
            if (ahead(*train, *s.clip, 105) && (!s.owner || away(train) < away(s.owner)))
                s.owner = train;
        if (!s.owner)
            return;
        const double way = (s.clip->position() - s.owner->position()).radians();
        const auto skew = [&](double bridge) {
            // The sine treats a bridge and its half turn as the same track. For a way of 170
            // degrees, a bridge at 0 gives 0.17 and one at 90 gives 0.98, so the first is chosen.
            return std::abs(std::sin(toRadians(bridge) - way));
        };
        s.wanted = 1 + (std::ranges::min_element(s.bridges, {}, skew) - s.bridges.begin());
    }

    bool mustWait(const ClipPtr& train) const {
        return std::ranges::any_of(switches,
                                   [&](const Switch& s) {
                                       // A train stops short of a switch that is not its own.
                                       return s.owner != train && ahead(*train, *s.clip, 80);
                                   }) ||
               std::ranges::any_of(held, [&](const ClipPtr& other) {
                   // It also queues behind a held train, but only one that faces away from it; a
                   // held train facing it does not count.
                   return other != train && ahead(*train, *other, 70) &&
                          bearing(*other, *train) > 90;
               });
    }

    bool tap(const ClipPtr& clip) {
        const Point at = clip->localToGlobal();
        // The tap goes ahead only if the clip's centre is on the screen and nothing else covers
        // it. The result lets act record only the taps that were really made.
        const NodePtr under = stage().pick(at);
        const Size screen = p.options.size;
        if (!Rect::of(0, 0, screen.width, screen.height).contains(at) || !under ||
            !under->isInside(*clip))
            return false;
        p.tap(at);
        return true;
    }

    void act() {
        // Stopping comes first, since a train that runs on may crash while a switch is being
        // turned. Tapping a train toggles it, so held must change only along with a successful
        // tap, or stops and starts would be swapped.
        for (const ClipPtr& train : trains(p))
            if (!held.contains(train) && mustWait(train) && tap(train))
                return void(held.insert(train));
        // One tap turns a switch by one position, so reaching the wanted frame may take several
        // calls.
        for (const Switch& s : switches)
            if (s.owner && s.clip->currentFrame() != s.wanted && tap(s.clip))
                return;
        // Trains set off again only when there is nothing left to stop or turn in this frame.
        for (const ClipPtr& train : trains(p))
            if (held.contains(train) && !mustWait(train) && tap(train))
                return void(held.erase(train));
    }

    Player& p;
    std::vector<Switch> switches;
    std::set<ClipPtr> held;
};

TEST(Train, WalkthroughEarnsTheTopRank) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        p.tap("btClose");
        Signalman signalman(p);
        ASSERT_TRUE(signalman.workUntil(8));
        EXPECT_EQ(map(p)->scaleX, 1.5);
        ASSERT_TRUE(signalman.workUntil(30));
        EXPECT_EQ(map(p)->scaleX, 0.8);
        ASSERT_TRUE(signalman.workUntil(50));
        for (const ClipPtr& shown : map(p)->clip("aiguillages")->clips())
            EXPECT_TRUE(Rect::of(0, 0, size.width, size.height).contains(shown->globalBounds()))
                << shown->name;
        EXPECT_EQ(map(p)->scaleX == 0.55, size == PHONE);
        EXPECT_EQ(p.count("playSound", "bonus2"), 50);

        // The traffic that each score brings: the gap to the next train, the speed, the lines.
        const auto delai = [](int points) {
            // In seconds, chosen by the score at which the previous train started.
            return points < 4 ? 5 : points < 8 ? 3.5 : points < 30 ? 4 : points < 38 ? 4.5 : 4;
        };
        const auto speed = [](int points) {
            return points < 8    ? 1.2
                   : points < 23 ? 0.9
                   : points < 30 ? 1
                   : points < 38 ? 0.9
                   : points < 45 ? 1
                                 : 1.1;
        };
        const std::array seconds{15, 15, 13, 15, 12, 15, 15};
        std::array<std::set<int>, 3> lines;
        const auto& runs = signalman.timetable.runs;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const Timetable::Run& run = runs[i];
            const int line = run.from.line;
            SCOPED_TRACE(format("train {} at score {} on line {}", i, run.score, line));
            ASSERT_NE(line, 0);
            EXPECT_EQ(run.from.longer, line <= 2 && run.score >= 4);
            // The two comparisons add up to a stage: 0 below score 8, 1 from 8 to 29, 2 from 30
            // on.
            lines[(run.score >= 8) + (run.score >= 30)].insert(line);
            if (i > 0) {
                EXPECT_NEAR(run.start - runs[i - 1].start, 60 * delai(runs[i - 1].score), 1);
            }
            // Trains still under way when the score was reached have no full journey to measure.
            if (run.home) {
                EXPECT_NEAR(run.moving, 60 * seconds[line - 1] / speed(run.score), 2);
            }
        }
        EXPECT_THAT(lines[0], ElementsAre(1, 2, 3));
        EXPECT_THAT(lines[1], AllOf(IsSupersetOf({4, 5}), IsSubsetOf({1, 2, 3, 4, 5})));
        EXPECT_THAT(lines[2], IsSupersetOf({6, 7}));
        EXPECT_EQ(p.quit(), 50);
    }
}

TEST(Train, NothingRunsBeforeTheInstructionsAreClosed) {
    Driver d({.game = GAME, .lang = "es"});
    d.wait(600);
    EXPECT_EQ(d.game().clip("title")->currentFrame(), 3);
    EXPECT_TRUE(trains(d).empty());
    EXPECT_EQ(d.quit(), 0);
}

TEST(Train, LeftAloneATrainCrashesOnTheFirstSwitchSetAgainstIt) {
    Driver d({.game = GAME});
    d.tap("btClose");
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose3"; }, 3000));
    const auto wreck = trains(d);
    const Point at = wreck.back()->position();
    // After the crash a tap on a switch must have no effect: no click follows lose3 and the trains
    // stay put until the run ends on the 60th frame.
    d.tap("c1");
    d.wait(59);
    EXPECT_EQ(d.last("playSound"), "lose3");
    EXPECT_EQ(wreck.back()->position(), at);
    // Red marks exactly the trains whose zone touches the switch; any others keep their colour.
    for (const ClipPtr& train : wreck)
        EXPECT_EQ(train->tint == Tint(0xFF0000, 1),
                  train->clip("zone")->overlaps(*map(d)->clip("c1")));
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), std::to_string(score(d)));
}

TEST(Train, ASwitchCyclesThroughItsPositions) {
    Driver d({.game = GAME});
    d.tap("btClose");
    // The switch starts at frame 1, so the third tap brings it back round.
    for (const int frame : {2, 3, 1}) {
        d.tap("c1");
        EXPECT_EQ(map(d)->clip("c1")->currentFrame(), frame);
    }
    EXPECT_THAT(d.all("playSound"), ElementsAre("clic2", "miniclic2", "miniclic2", "miniclic2"));
}

TEST(Train, EveryPositionOfASwitchShowsOneBridgeAndBuffersOnTheOtherWays) {
    Driver d({.game = GAME});
    const ClipPtr map = d.game().art().make("Parcours");
    // The bridge's yellow and the buffers' red, in a close picture of the turntable.
    const auto colours = [](const Clip& turntable) {
        // Read from the right: the turntable's origin moves to zero, is enlarged three times and
        // lands in the middle of the 150 by 150 picture.
        const Matrix view = Matrix::translation({75, 75}) * Matrix::scaling(3, 3) *
                            Matrix::translation(turntable.position() * -1);
        const Image image = Renderer::snapshot(turntable, view, {150, 150}, 0);
        return std::pair{std::ranges::count(image.pixels, 0xFFFFC833u),
                         std::ranges::count(image.pixels, 0xFFF2594Bu)};
    };
    for (const ClipPtr& turntable : map->clip("aiguillages")->clips()) {
        const auto [bridge, buffers] = colours(*turntable);
        // Without these minimums, a bridge or buffer missing from every frame would pass, since
        // zero equals zero below.
        ASSERT_GT(bridge, 1000) << turntable->name;
        ASSERT_GT(buffers, 100) << turntable->name;
        for (int frame = 2; frame <= turntable->totalFrames(); ++frame) {
            turntable->gotoAndStop(frame);
            const auto [shownBridge, shownBuffers] = colours(*turntable);
            EXPECT_NEAR(shownBridge, bridge, bridge / 10) << turntable->name << " " << frame;
            EXPECT_NEAR(shownBuffers, buffers, buffers / 5) << turntable->name << " " << frame;
        }
    }
}

/// Closes the instructions and stops the first train as it nears the centre.
ClipPtr stopFirstTrain(Driver& d) {
    d.tap("btClose");
    const ClipPtr first = trains(d).front();
    d.waitUntil([&] { return first->position().length() < 85; });
    d.tap(first->localToGlobal());
    return first;
}

TEST(Train, AStoppedTrainStaysStoppedThroughAPause) {
    Driver d({.game = GAME});
    const ClipPtr train = stopFirstTrain(d);
    const Point at = train->position();
    d.pauseFor(600);
    d.wait(20);
    // The pause of 600 frames is twice the opening gap of five seconds, so a second train would be
    // here if the pause counted.
    EXPECT_THAT(trains(d), ElementsAre(train));
    EXPECT_EQ(train->position(), at);
    d.tap(train->localToGlobal());
    d.wait(1);
    EXPECT_NE(train->position(), at);
    // One click for the stop and one for the restart.
    EXPECT_EQ(d.count("playSound", "miniclic3"), 2);
}

TEST(Train, TheNextTrainOnALineRunsTheSameWayAndIntoAStoppedOne) {
    int followed = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        Driver d({.game = GAME, .seed = seed});
        const ClipPtr first = stopFirstTrain(d);
        d.waitUntil([&] { return d.last("playSound") == "lose3"; });
        const ClipPtr second = trains(d).at(1);
        // The second train may crash elsewhere, on a switch for instance; such a seed says nothing
        // about following.
        if (!second->clip("zone")->overlaps(*first->clip("zone")))
            continue;
        ++followed;
        // The second train lies almost straight behind the first, so it came from the same end of
        // the line.
        EXPECT_GT(bearing(*first, *second), 150) << seed;
        EXPECT_EQ(d.last("playSound"), "lose3") << seed;
    }
    // Keeps the test from passing when hardly any seed reaches the checks above.
    EXPECT_GE(followed, 5);
}

} // namespace
} // namespace rv
