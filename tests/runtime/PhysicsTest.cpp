/*
 * Steps a small physics world frame by frame and checks bodies, contacts, joints and defaults by
 * their visible results. The fixture puts the world in a container on the stage, with a wide
 * floor; the world advances with the stage's ticks, so wait() drives it. World units have y
 * pointing down, and clips show them at 30 pixels a unit. Several handlers change or drop the
 * world in mid-step, and the frame must still end properly.
 */
#include "RuntimeFixture.h"
#include "runtime/physics/World.h"

namespace rv {
namespace {

struct Physics : RuntimeTest {
    // The members below are set up in order before this body runs, so the floor is in place when
    // the world starts.
    Physics() { world->start(); }

    const Library art =
        artOf("<symbol id='Skin'><rect x='-5' y='-5' width='10' height='10'/></symbol>");
    ClipPtr container = stage().addNew();
    WorldPtr world = std::make_shared<World>(container, art);
    BodyPtr floor = world->addBox({.x = 0, .y = 1, .width = 20, .density = 0});
};

TEST_F(Physics, AVelocitySetAtAContactActsInThatStep) {
    const BodyPtr ball = world->addCircle({.x = 0, .y = -1});
    listeners.on(world->contactAdded, [&](const Contact& contact) {
        EXPECT_TRUE(contact.between(ball, floor) && contact.between(floor, ball));
        EXPECT_NEAR(contact.position.y, 0.5, 0.05);
        ball->setVelocity({0, -10});
        heard.push_back("add");
    });
    double top = 0;
    for (int frame = 0; frame < 70; ++frame, wait(1))
        top = std::min(top, ball->y());
    EXPECT_THAT(heard, ElementsAre("add"));
    EXPECT_NEAR(top, -2.5, 0.2);
    EXPECT_EQ(ball->userData->y, ball->y() * 30);
}

TEST_F(Physics, AContactHandlerMayStopMoveAndDestroyAndTheFrameStillEnds) {
    const BodyPtr ball = world->addCircle({.x = 0, .y = 0.1});
    listeners.on(world->contactAdded, [&] {
        world->stop();
        floor->setX(7);
        ball->destroy();
    });
    // The destroyed ball still has its clip when stepped fires and loses it only afterwards. The
    // stop lets this one frame finish, so a single word is heard.
    listeners.on(world->stepped,
                 [&] { heard.push_back(ball->userData->parent() ? "drawn" : "gone"); });
    wait(3);
    EXPECT_THAT(heard, ElementsAre("drawn"));
    EXPECT_THAT(container->clips(), ElementsAre(floor->userData));
    EXPECT_EQ(floor->userData->x, 210);
    ball->setX(1);
    EXPECT_EQ(ball->x(), 0);
}

TEST_F(Physics, AHandlerMayDropTheWorld) {
    const BodyPtr box = world->addBox({.x = 0, .y = 0.1});
    listeners.on(world->contactAdded, [&] { world.reset(); });
    wait(2);
    box->setVelocity({1, 1});
    EXPECT_THAT(container->children(), IsEmpty());
    EXPECT_EQ(stage().ticked.listenerCount(), 0u);
}

TEST_F(Physics, ABodyMovedBeyondTheBoundsTakesNoFurtherPartAndWakesWhatSleptOnIt) {
    const BodyPtr sleeper = world->addBox({.x = 0, .y = 0}), stray = world->addBox({});
    wait(120);
    floor->setX(50); // still within the bounds, but no longer under the sleeper
    stray->place({101, 0}, 0);
    wait(60);
    EXPECT_GT(sleeper->y(), 5);
    EXPECT_TRUE(stray->outOfBounds());
    EXPECT_EQ(stray->y(), 0);
}

TEST_F(Physics, RecordsFallBackOnTheLatestDefaultThenOnThePlatforms) {
    world->setDefault({.friction = 3, .scaleSkin = false});
    EXPECT_EQ(world->addBox({.width = 2, .skin = "Skin"})->userData->width(), 10);
    // This record replaces the earlier default as a whole: friction goes back to 0.5 and the skin
    // is scaled again, to 2 × 30 = 60 pixels.
    world->setDefault({.restitution = 1});
    const BodyPtr box = world->addBox({.width = 2, .skin = "Skin"});
    EXPECT_EQ(box->userData->bounds(), Rect::of(60, 75, 60, 30));
    EXPECT_EQ(box->params.friction, 0.5);
    EXPECT_EQ(box->params.restitution, 1);
}

TEST_F(Physics, AMotorDrivesABodyToWithinTheSlopOfItsLimit) {
    const BodyPtr slider = world->addBox({.x = 0, .y = -3});
    // At speed 3 the 90 frames would carry the slider 4.5 units, so the limit at 2.5 stops it
    // first. The 30 frames back cover about 1.5 and end well short of -2.5, so the full speed can
    // be read.
    const JointPtr joint = world->addJoint({floor, slider, {1, 0}, true, -2.5, 2.5, true, 3, 50});
    wait(90);
    EXPECT_NEAR(slider->x(), joint->upperLimit(), PrismaticJoint::SLOP + 1e-4);
    EXPECT_NEAR(slider->y(), -3, 0.01);
    joint->setMotorSpeed(-3);
    wait(30);
    EXPECT_NEAR(slider->velocity().x, -3, 0.01);
    slider->destroy();
    wait(1);
    joint->setMotorSpeed(1);
}

} // namespace
} // namespace rv
