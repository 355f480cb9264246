#include "RuntimeFixture.h"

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
    EXPECT_NEAR(a->x, 60, 0.2);
    slide.seek(11);
    EXPECT_EQ(b->x, 105);
    EXPECT_THAT(heard, ElementsAre("done"));
}

TEST_F(Tweening, AThrowLeavesAtItsVelocityAndSettlesWithinItsBounds) {
    struct Case {
        double from, velocity, rest;
    };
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
    wait(420);
    EXPECT_EQ(heard.size(), 100u);
    stage().frameRate = 4;
    wait(8);
    EXPECT_EQ(heard.size(), 108u);
    // Back at full speed, the time the slow frames lost is not made up.
    stage().frameRate = 60;
    wait(42);
    EXPECT_EQ(heard.size(), 119u);
}

} // namespace
} // namespace rv
