/*
 * Runs tweens, delayed calls, timers and the frame loop on a scripted device, one runtime step to
 * a frame. Tweens take seconds and timers milliseconds, so the frame counts follow from the frame
 * rate, 60 unless a test changes it. Callbacks leave words in heard, whose order and timing carry
 * much of the result. The FrameLoop tests ask how long the loop may sleep, and compare a run that
 * skips idle frames with one that steps them all.
 */
#include "RuntimeFixture.h"
#include "runtime/audio/Audio.h"
#include "runtime/net/Http.h"

namespace rv {
namespace {

struct Tweening : RuntimeTest {
    ClipPtr a = square(stage(), {}), b = square(stage(), {});
};

TEST_F(Tweening, EndsOnItsFrameAndOnItsValueAtEitherFrameRate) {
    for (const auto& [rate, frames] : {std::pair{60, 30}, {4, 2}}) {
        stage().frameRate = rate;
        a->x = 0.1;
        heard.clear();
        tween(a, 0.5).x(0.3).then(note("done"));
        wait(frames / 2);
        // A tween eases out by default: at half its time three quarters of the way is done, 0.1 +
        // 0.75 × 0.2 = 0.25.
        EXPECT_DOUBLE_EQ(a->x, 0.25);
        wait(frames / 2 - 1);
        EXPECT_THAT(heard, IsEmpty());
        wait(1);
        EXPECT_EQ(a->x, 0.3);
        EXPECT_THAT(heard, ElementsAre("done"));
    }
}

TEST_F(Tweening, ANewTweenTakesOnlyItsOwnPropertiesAndOnlyOnceItStarts) {
    tween(a, 1).x(60).y(60).linear().then(note("both"));
    tween(b, 1).x(60).linear().then(note("emptied"));
    // The delay ends after 30 frames, and only then does this tween take x from the two above. The
    // one on a keeps y and still completes; the one on b has nothing left, so its action never
    // runs. The action here runs once for each target.
    tween({a, b}, 0.25).x(0).delay(0.5).then(note("late"));
    wait(29);
    EXPECT_DOUBLE_EQ(b->x, 29);
    wait(31);
    EXPECT_EQ(a->position(), (Point{0, 60}));
    EXPECT_THAT(heard, ElementsAre("late", "late", "both"));
}

TEST_F(Tweening, AFromTweenHoldsItsStartValuesThroughItsDelay) {
    a->x = 7;
    tweenFrom(a, 0.1).x(50).autoAlpha(0).tint(0xFFFFFF).delay(1);
    wait(59);
    EXPECT_EQ(a->x, 50);
    EXPECT_FALSE(a->visible);
    // The delay takes 60 frames and the movement 6, so all is over at frame 66. The clip returns
    // to the values it had before the call, such as x = 7.
    wait(7);
    EXPECT_EQ(a->x, 7);
    EXPECT_TRUE(a->visible);
    EXPECT_EQ(a->tint, Tint());
}

TEST_F(Tweening, PausingAllSparesLaterTweensAndRemembersOwnPauses) {
    Tween own = tween(a, 0.1).x(1);
    own.pause();
    delayedCall(0.1, note("before"));
    Timer timer;
    timer.once(50, note("timer"));
    pauseAllTweens();
    delayedCall(0.1, note("after"));
    wait(10);
    resumeAllTweens();
    // The first wait ran the timer after 3 frames and "after" after 6; this one gives "before" its
    // 6. The tween paused by hand is left alone when all are resumed.
    wait(10);
    EXPECT_THAT(heard, ElementsAre("timer", "after", "before"));
    EXPECT_EQ(a->x, 0);
    own.resume();
    wait(6);
    EXPECT_EQ(a->x, 1);
}

TEST_F(Tweening, ACompletionMayKillEverythingAndStartAfresh) {
    delayedCall(0.1, [&] {
        killAllTweens();
        delayedCall(0.1, note("new"));
    });
    delayedCall(0.1, note("killed"));
    // The first call runs at frame 6 and its successor is due at 12. The call noting "killed" was
    // due at 6 too, but is removed before its turn.
    wait(11);
    EXPECT_THAT(heard, IsEmpty());
    wait(1);
    EXPECT_THAT(heard, ElementsAre("new"));
}

TEST_F(Tweening, NothingOfAnActorRunsOnceItIsGone) {
    struct Busy : Actor {
        Busy(Action action, Action& handed) {
            delayedCall(0.1, action);
            ecoute.on(stage().ticked, action);
            handed = whileAlive(action);
        }
    };
    Action handed;
    // Nothing here keeps the actor once it leaves the stage, but handed still holds its wrapped
    // action, which must then do nothing.
    stage().addNew<Busy>(note("ran"), handed)->removeFromParent();
    handed();
    wait(10);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Tweening, FollowsACurveAtEvenSpeedFacingTheWay) {
    tween(a, 2).through({{30, 40}, {200, 40}}, 1.5, true).linear();
    double shortest = INFINITY, longest = 0, nearest = INFINITY;
    for (int frame = 0; frame < 120; ++frame) {
        const Point before = a->position();
        wait(1);
        const Point step = a->position() - before;
        shortest = std::min(shortest, step.length()), longest = std::max(longest, step.length());
        // The path is at least 50 + 170 long, so a step is a little over 1.8 and the nearest
        // sample can miss the point by about half of that.
        nearest = std::min(nearest, distance(a->position(), {30, 40}));
        EXPECT_NEAR(a->rotation, toDegrees(step.radians()), 6);
    }
    EXPECT_NEAR(shortest, longest, 0.02);
    EXPECT_LT(nearest, 1.1);
    EXPECT_EQ(a->position(), (Point{200, 40}));
}

TEST_F(Tweening, ChasesMovesRelativelyAndSeeks) {
    tween(a, 0.5).follow([&] { return b->position(); });
    b->x = 5;
    Tween slide = tween(b, 10).xBy(100).linear().then(note("done"));
    slide.seek(5);
    EXPECT_EQ(b->x, 55);
    wait(30);
    // In 30 frames b slides from 55 to 60, 1/6 a frame, so the tolerance lets a trail it by one
    // frame.
    EXPECT_NEAR(a->x, 60, 0.2);
    // Past the end counts as the end: the value stops at 5 + 100 and the action runs within the
    // call.
    slide.seek(11);
    EXPECT_EQ(b->x, 105);
    EXPECT_THAT(heard, ElementsAre("done"));
}

TEST_F(Tweening, AThrowLeavesAtItsVelocityAndSettlesWithinItsBounds) {
    struct Case {
        double from, velocity, rest;
    };
    // One throw comes to rest inside the bounds, one is cut off at -500, and one starts outside at
    // 40 and has to come back to 0.
    for (const auto [from, velocity, rest] :
         {Case{0, -600, -120}, {-400, -3000, -500}, {40, 0, 0}}) {
        a->y = from;
        const Tween glide = tween(a, 0).thrown(Property::Y, {velocity, 1000, -500, 0, 0.3, 10, 1});
        wait(1);
        if (velocity != 0) {
            EXPECT_NEAR((a->y - from) * 60, velocity, std::abs(velocity) * 0.1);
        }
        wait(90);
        EXPECT_FALSE(glide.active());
        EXPECT_NEAR(a->y, rest, 1e-9);
    }
}

TEST_F(Tweening, ATimerKeepsItsRhythmButNeverCatchesUp) {
    Timer timer;
    timer.every(70, note("tick"));
    killAllTweens();
    // These frames last 7000 ms, exactly 100 periods of 70. A period is 4.2 frames, so the
    // remainders must carry over; rounding each up to 5 frames would give 84 ticks.
    wait(420);
    EXPECT_EQ(heard.size(), 100u);
    stage().frameRate = 4;
    // A slow frame lasts 250 ms, over three periods, yet gives a single tick.
    wait(8);
    EXPECT_EQ(heard.size(), 108u);
    // Back at full speed, the time the slow frames lost is not made up.
    stage().frameRate = 60;
    wait(42);
    EXPECT_EQ(heard.size(), 119u);
}

TEST(FrameLoop, SleepsUntilTheFirstTimerWhenNothingMovesEveryFrame) {
    struct Held {
        Listeners listeners;
        Timer timer, other;
        ClipPtr clip;
    };
    const TemporaryFolder folder;
    std::ofstream(folder.path + "/art.svg")
        << R"(<svg><symbol id="Feu" data-play=""><g data-frame="1-2"/></symbol></svg>)";
    const Library art(folder.path);
    const auto typing = [](Held&) {
        stage().setFocus(stage().addNew<TextField>(TextStyle{.box = Point{90, 20}, .maxChars = 4}));
    };
    // The last value is the number of frames until the loop has work: 1 when something needs the
    // very next frame, none when it may sleep on. Timers are worked out ahead: 1000 ms is 60
    // frames, or 4 at 4 frames a second. A delayed call of 2 seconds still gives 1.
    const std::vector<std::tuple<std::string, std::function<void(Held&)>, std::optional<long>>>
        cases{
            {"nothing", [](Held&) {}, std::nullopt},
            {"a tween", [](Held& held) { tween(held.clip, 1).x(5); }, 1},
            {"paused tweens",
             [](Held& held) {
                 tween(held.clip, 1).x(5);
                 delayedCall(1, [] {});
                 pauseAllTweens();
             },
             std::nullopt},
            {"a delayed call", [](Held&) { delayedCall(2, [] {}); }, 1},
            {"a frame listener", [](Held& held) { held.listeners.on(stage().ticked, [] {}); }, 1},
            {"the sensor", [](Held& held) { held.listeners.on(stage().tilted, [] {}); }, 1},
            {"a playing clip", [&](Held&) { stage().addChild(art.make("Feu")); }, 1},
            {"a playing clip off the stage", [&](Held& held) { held.clip = art.make("Feu"); },
             std::nullopt},
            {"a text entry", typing, 1},
            {"a music fade", [](Held&) { audio().fadeOutMusic(0.5, [] {}); }, 1},
            {"a request", [](Held&) { http().send({"http://127.0.0.1:1/"}, [](auto&) {}); }, 1},
            {"a timer", [](Held& held) { held.timer.once(1000, [] {}); }, 60},
            {"the sooner of two",
             [](Held& held) {
                 held.timer.once(1000, [] {});
                 held.other.every(250, [] {});
             },
             15},
            {"a timer at 4 frames a second",
             [](Held& held) {
                 stage().frameRate = 4;
                 held.timer.once(1000, [] {});
             },
             4},
            {"a stopped timer",
             [](Held& held) {
                 held.timer.once(1000, [] {});
                 held.timer.stop();
             },
             std::nullopt},
        };
    for (const auto& [what, make, due] : cases) {
        ScriptedDevice device;
        Runtime runtime(device, {.storeFolder = folder.path, .quiet = true, .strict = true});
        // Declared after the runtime because it needs the stage, and because its timers and
        // listeners must go first.
        Held held{.clip = stage().addNew()};
        make(held);
        EXPECT_EQ(runtime.framesUntilDue(), due) << what;
    }
}

/// Timers, tweens, delayed calls and a change of frame rate, over ten seconds; gives what
/// happened when, and how many frames were stepped.
std::pair<std::vector<std::string>, int> busyTenSeconds(bool sleeping) {
    ScriptedDevice device;
    Runtime runtime(device, {.quiet = true, .strict = true});
    std::vector<std::string> heard;
    const ClipPtr clip = stage().addNew();
    const auto note = [&](std::string what) {
        heard.push_back(format("{} {} x={}", runtime.ticks(), what, double{clip->x}));
    };
    Timer every, once;
    every.every(700, [&] { note("every"); });
    once.once(1234, [&] {
        note("once");
        tween(clip, 0.5).x(10).then([&] {
            note("tween");
            stage().frameRate = 4;
            delayedCall(0.3, [&] {
                note("call");
                stage().frameRate = 60;
                once.once(2500, [&] { note("again"); });
            });
        });
    });
    int steps = 0;
    while (runtime.ticks() < 600) {
        // Skips to just before the frame with work, which step() then runs: with 42 frames to go,
        // 41 are skipped. The second bound makes both runs end at tick 600. The repeating timer
        // keeps something due, so value() finds a number.
        if (sleeping)
            runtime.skip(std::min(runtime.framesUntilDue().value() - 1, 599 - runtime.ticks()));
        runtime.step();
        ++steps;
    }
    return {heard, steps};
}

TEST(FrameLoop, SleepingUntilWorkIsDueGivesTheSameRunAsSteppingEveryFrame) {
    const auto [stepped, allFrames] = busyTenSeconds(false);
    const auto [slept, someFrames] = busyTenSeconds(true);
    EXPECT_EQ(slept, stepped);
    // The 700 ms timer ticks 14 times; once, tween, call and again make up the rest.
    EXPECT_EQ(stepped.size(), 18u);
    EXPECT_LT(someFrames, allFrames / 4);

    ScriptedDevice device;
    Runtime runtime(device, {.quiet = true, .strict = true});
    runtime.skip(1000);
    EXPECT_EQ(runtime.ticks(), 1000);
    delayedCall(1, [] {});
    // The delayed call wants the very next frame, so not even one may be skipped.
    EXPECT_THROW(runtime.skip(1), std::logic_error);
}

} // namespace
} // namespace rv
