/*
 * Plays the snake game through a simulated finger and checks its steps, growth, bonuses and
 * endings frame by frame. The helpers read the board back from the clips of jeu: wayTo searches it
 * for a free path, step slides the finger to the chosen button and runs frames until the head
 * moves, and eatUntil repeats this until a given score is saved. The finger must already be down
 * when the stepping helpers are called, because a move without it does not steer. Times are in
 * frames, sixty to the second.
 */
#include "support/Player.h"

#include <deque>

namespace rv {

const char* const GAME = "Snake";

namespace {

using testing::ElementsAre;

// Both are in frames: 15 is the opening step of 250 ms, 1800 the thirty seconds without a bonus
// before one appears.
constexpr int FIRST_STEP = 15, BONUS_WAIT = 1800;
// Each entry is a quarter turn on from the one before, and the head's frames 1 to 4 follow the
// same order. The tail test relies on both when it adds quarters to an index.
constexpr std::array<std::pair<const char*, Point>, 4> WAYS{
    {{"droite", {10, 0}}, {"bas", {0, 10}}, {"gauche", {-10, 0}}, {"haut", {0, -10}}}};

std::vector<ClipPtr> onBoard(const Driver& d, std::string_view className) {
    std::vector<ClipPtr> found = d.game().clip("jeu")->clips();
    std::erase_if(found, [&](const ClipPtr& clip) { return clip->className() != className; });
    return found;
}

ClipPtr head(const Driver& d) {
    // The head is the cell with the lowest frame, so at least one Cell must be on the board.
    return std::ranges::min(onBoard(d, "Cell"), {}, &Clip::currentFrame);
}

/// The button that starts the shortest free way to a cell, going round the clips of `shunned`.
const char* wayTo(const Driver& d, Point target, std::string_view shunned = "Cell") {
    // Breadth-first search: occupied cells count as seen from the start, so no path enters them,
    // the head's own cell included.
    std::set<std::pair<double, double>> seen;
    for (const std::string_view className : {std::string_view("Cell"), shunned})
        for (const ClipPtr& clip : onBoard(d, className))
            seen.emplace(clip->x, clip->y);
    // If the target cannot be reached, the answer is the first button toward the cell found last,
    // which keeps the snake moving; a boxed-in head gets droite.
    const char* anyWay = "droite";
    for (std::deque<std::pair<Point, const char*>> open{{head(d)->position(), nullptr}};
         !open.empty(); open.pop_front())
        for (const auto& [button, step] : WAYS) {
            const Point to = open.front().first + step;
            if (!Rect{-110, -110, 100, 100}.contains(to) || !seen.emplace(to.x, to.y).second)
                continue;
            // A path carries only its first button, the one to press now. The head's entry has
            // none, so its neighbours take the button that leads to them.
            anyWay = open.front().second ? open.front().second : button;
            if (to == target)
                return anyWay;
            open.emplace_back(to, anyWay);
        }
    return anyWay;
}

/// Slides the held finger to a button, and gives the frames until the snake's next step.
int step(Driver& d, const char* button) {
    const Point from = head(d)->position();
    const long start = d.frame();
    d.move(d.centreOf(button));
    // The end of the run is awaited too, because a fatal step leaves the head where it was.
    d.waitUntil([&] { return head(d)->position() != from || d.ended(); });
    return static_cast<int>(d.frame() - start);
}

int stepToward(Driver& d, std::string_view className) {
    return step(d, wayTo(d, onBoard(d, className).at(0)->position()));
}

void eatUntil(Driver& d, int score) {
    // The match is exact: a score that has already been passed would keep the snake eating until
    // the run ends.
    while (d.last("saveScore") != std::to_string(score) && !d.ended())
        stepToward(d, "Food");
}

double turnPerFrame(Driver& d) {
    const double before = d.game().clip("jeu")->rotation;
    d.wait(1);
    return Degrees(d.game().clip("jeu")->rotation - before);
}

TEST(Snake, WalkthroughReachesTheTopRankOnAFasterTurningBobbingBoard) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        const ClipPtr board = p.game().clip("jeu");
        const double rest = board->y;
        p.press(p.centreOf("droite"));
        eatUntil(p, 14);
        EXPECT_EQ(board->y, rest);
        eatUntil(p, 15);
        // Fifteen foods have taken 5 x 10 ms off the opening 250 ms, and 200 ms is 12 frames.
        EXPECT_EQ(stepToward(p, "Food"), 12) << "200 ms a step";
        // Thirteen moves of a quarter: the twelve frames of this step and one before it.
        EXPECT_EQ(board->y, rest + 13 * 0.25);
        eatUntil(p, 20);
        EXPECT_NEAR(board->y, rest, p.game().STEPY / 2.0 + 0.25);
        // Five cells at the start and one more for each food.
        EXPECT_EQ(onBoard(p, "Cell").size(), 25u);
        EXPECT_EQ(p.game().field("affScore.aff")->text(), "20");
        EXPECT_EQ(p.count("playSound", "bonus1"), 20);
        p.release(stage().pointer());
        ASSERT_TRUE(p.waitUntil([&] { return p.ended(); }));
        EXPECT_EQ(p.last("endGame"), "20");
    }
}

TEST(Snake, EveryThirdFoodShortensTheStepByTenMillisecondsDownToFifty) {
    Driver d({.game = GAME});
    d.press(d.centreOf("droite"));
    for (const auto& [score, ms] : {std::pair{0, 250}, {3, 240}, {57, 60}, {60, 50}, {63, 50}}) {
        if (score > 0)
            eatUntil(d, score);
        int frames = 0;
        for (int steps = 0; steps < 10; ++steps)
            frames += stepToward(d, "Food");
        ASSERT_FALSE(d.ended());
        // Ten steps of ms milliseconds last ms * 10 / 1000 * 60 frames. At 240 ms a step is 14.4
        // frames, which shows in a sum of 144 but not in a single step.
        EXPECT_NEAR(frames, ms * 0.6, 1) << score;
    }
}

TEST(Snake, LeftAloneItHitsTheWallAndTheRunEndsASecondLater) {
    Driver d({.game = GAME});
    // The head starts at x = -70, so 17 steps bring it to 100 and the 18th, on frame 270, meets
    // the wall.
    d.wait(18 * FIRST_STEP - 1);
    EXPECT_THAT(d.all("playSound"), testing::Not(testing::Contains("lose1")));
    d.wait(1);
    EXPECT_EQ(d.last("playSound"), "lose1");
    EXPECT_EQ(head(d)->position(), (Point{100, -110}));
    d.wait(59);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_THAT(d.all("endGame"), ElementsAre("0"));
}

TEST(Snake, OnlyRightAnglesTurnItYetTwoBetweenStepsBiteTheNeck) {
    Driver d({.game = GAME});
    for (const auto& one : WAYS)
        for (const auto& other : WAYS)
            EXPECT_EQ(d.locate(one.first)->overlaps(*d.locate(other.first)), &one == &other);
    d.move(d.centreOf("bas")); // not held
    d.wait(1);
    // The snake is heading right, so left would be a reversal: it is refused without a click and
    // the head goes on to -60.
    d.press(d.centreOf("gauche"));
    step(d, "gauche");
    EXPECT_EQ(head(d)->position(), (Point{-60, -110}));
    EXPECT_EQ(d.count("playSound", "miniclic3"), 0);

    d.move(d.centreOf("bas"));
    d.wait(3);
    EXPECT_EQ(d.locate("bas")->alpha, 0.5);
    // Down has been accepted but no step taken yet, so left is a right angle from it and is
    // accepted as well. The step then goes straight back into the neck.
    d.move(d.centreOf("gauche"));
    d.wait(FIRST_STEP - 3);
    EXPECT_EQ(d.locate("bas")->alpha, 1);
    EXPECT_EQ(d.count("playSound", "miniclic3"), 2);
    EXPECT_EQ(d.last("playSound"), "lose1");
    EXPECT_EQ(d.quit(), 0);
    // Longer than the second that a crash takes to end the run: after quitting, that end must not
    // arrive.
    d.wait(90);
    EXPECT_FALSE(d.ended());
}

TEST(Snake, TheCellThatTheTailIsLeavingIsDeadly) {
    Driver d({.game = GAME});
    d.press(d.centreOf("droite"));
    eatUntil(d, 1);
    while (head(d)->position() != Point{} && !d.ended())
        step(d, wayTo(d, {}));
    ASSERT_EQ(onBoard(d, "Cell").size(), 6u);
    const int facing = head(d)->currentFrame() - 1;
    // Facing right from (0, 0), five steps straighten the six cells up to (50, 0). One down and
    // two left put the head at (30, 10) and the tail at (30, 0), so the next turn enters the cell
    // that the tail would leave in that very step.
    for (const int quarters : {0, 0, 0, 0, 0, 1, 2, 2})
        step(d, WAYS[(facing + quarters) % 4].first);
    EXPECT_FALSE(d.ended());
    const Point before = head(d)->position();
    step(d, WAYS[(facing + 3) % 4].first);
    EXPECT_EQ(head(d)->position(), before);
    EXPECT_EQ(d.last("endGame"), "1");
}

TEST(Snake, TheBonusExpiresOrElseRightsTheBoardAndReversesIt) {
    Driver d({.game = GAME});
    const long start = d.frame();
    const auto circleUntil = [&](bool bonusShown) {
        // Shuttles between two points on either side of the middle, going round the bonus so as
        // not to eat it. The board is looked at once a step, hence the tolerance of FIRST_STEP.
        while (onBoard(d, "BonusSnake").empty() == bonusShown && !d.ended())
            step(d, wayTo(d, head(d)->x > 0 ? Point{-30, 30} : Point{30, -30}, "BonusSnake"));
        return static_cast<double>(d.frame() - start);
    };
    d.press(d.centreOf("droite"));
    eatUntil(d, 2);
    EXPECT_NEAR(turnPerFrame(d), -0.03, 1e-9);
    EXPECT_NEAR(circleUntil(true), BONUS_WAIT, FIRST_STEP);
    EXPECT_NEAR(circleUntil(false), BONUS_WAIT + 480, FIRST_STEP);
    EXPECT_NEAR(circleUntil(true), 2 * BONUS_WAIT + 480, FIRST_STEP);
    EXPECT_EQ(d.count("playSound", "bonus3"), 2);
    // Each bonus lives a fifth of a second less than the one before, down to four seconds.
    for (int lifetime = 468; lifetime >= 216; lifetime -= 12) {
        const double shown = static_cast<double>(d.frame() - start);
        const double gone = circleUntil(false);
        // The last two rounds, 228 and 216, fall below the floor and must still last 240 frames.
        EXPECT_NEAR(gone - shown, std::max(lifetime, 240), FIRST_STEP) << lifetime;
        EXPECT_NEAR(circleUntil(true) - gone, BONUS_WAIT, FIRST_STEP);
    }

    // The loop above ended with a bonus just shown, so there is one to chase.
    while (!onBoard(d, "BonusSnake").empty() && !d.ended())
        stepToward(d, "BonusSnake");
    ASSERT_EQ(d.last("playSound"), "bonus2");
    for (int steps = 0; steps < 5; ++steps)
        stepToward(d, "Food");
    EXPECT_EQ(d.game().clip("jeu")->rotation, 0);
    eatUntil(d, std::stoi(d.last("saveScore")) + 1);
    EXPECT_NEAR(turnPerFrame(d), 0.015, 1e-9);
}

TEST(Snake, CrawlsOnAndCrashesBehindThePauseOverlay) {
    Driver d({.game = GAME});
    d.deactivate();
    // Here a step of 250 ms takes one frame: 18 to the wall, then 4 for the second before the end.
    d.wait(18 + 4); // at four frames a second
    EXPECT_EQ(d.last("endGame"), "0");
}

} // namespace
} // namespace rv
