/*
 * Plays the maze game Laby from outside, by taps and keys, and checks what it shows, sounds and
 * reports. wayTo plans a route on its own copy of the level's art, so the running game is
 * untouched until walk carries the plan out. Each step names its direction and the wall set that
 * must be showing, which is all walk needs to switch sets on the way. A plan starts from where the
 * rabbit stands, so the tests plan again after moving it.
 */
#include "support/Player.h"

#include <deque>

namespace rv {

const char* const GAME = "Laby";

namespace {

using testing::ElementsAre;

constexpr int STEP_FRAMES = 19, WIN_FRAMES = 120;
// Seconds allowed on each level, indexed by level - 1.
constexpr std::array SECONDS{30, 40, 30, 30, 25, 30, 40, 50, 50, 40, 33, 45, 30, 90, 50};

struct Way {
    const char* arrow;
    int key;
    Point unit;
};

// The order settles which of two equally short routes wayTo returns, and the star test takes the
// way left as WAYS[3].
constexpr std::array<Way, 4> WAYS{{{"haut", KeyEvent::UP, {0, -1}},
                                   {"droite", KeyEvent::RIGHT, {1, 0}},
                                   {"bas", KeyEvent::DOWN, {0, 1}},
                                   {"gauche", KeyEvent::LEFT, {-1, 0}}}};

/// A step, and a set of walls that lets it through.
struct Step {
    const Way* way;
    int walls;
};

ClipPtr part(const Driver& d, std::string_view name) {
    return d.game().clip("laby")->clip(name);
}

/// The shortest way from the rabbit to a piece, worked out on a copy of the level.
std::vector<Step> wayTo(const Driver& d, std::string_view piece) {
    const int level = d.game().level;
    const double length = std::set{1, 2, 5, 6, 13}.contains(level) ? 40 : 20;
    const ClipPtr copy = d.game().art().make("Niveaux");
    copy->gotoAndStop(format("l{}", level));
    const ClipPtr walls = copy->clip("mur");

    std::set<std::pair<double, double>> seen;
    // Breadth first: routes leave the queue in order of length, so the first to reach the piece
    // has the fewest steps. The pop sits in the loop header so that continue performs it too.
    for (std::deque<std::pair<Point, std::vector<Step>>> open{{part(d, "perso")->position(), {}}};
         !open.empty(); open.pop_front()) {
        // References into a deque survive emplace_back, so both stay valid while the loop below
        // adds to the same queue.
        const auto& [at, steps] = open.front();
        if (at == part(d, piece)->position())
            return steps;
        // Without this stop, a gap in the outer wall would let the search spread for ever.
        if (!walls->bounds().contains(at))
            throw std::runtime_error("the maze has a way out");
        if (!seen.emplace(at.x, at.y).second)
            continue;
        for (const Way& way : WAYS)
            for (int tried = 0; tried < walls->totalFrames(); ++tried) {
                // Tries the set already showing first, then the others, wrapping round: with 2 of
                // 3 showing, the order is 2, 3, 1. This avoids needless taps.
                const int present = steps.empty() ? 1 : steps.back().walls;
                walls->gotoAndStop(1 + (present - 1 + tried) % walls->totalFrames());
                // Looks half a step ahead, where a wall between two places would stand: 20 units
                // if a step is 40, otherwise 10.
                if (walls->hitsShape(at + way.unit * (length / 2)))
                    continue;
                open.emplace_back(at + way.unit * length, steps)
                    .second.push_back({&way, walls->currentFrame()});
                break;
            }
    }
    return {};
}

void walk(Driver& d, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        if (step.walls != part(d, "mur")->currentFrame())
            d.tap(format("bt{}", step.walls));
        const Point arrow = d.centreOf(step.way->arrow);
        d.press(arrow);
        // Both waits add up to STEP_FRAMES. Letting go early keeps the rabbit from setting out on
        // another step.
        d.wait(STEP_FRAMES - Player::PACE);
        d.release(arrow);
        d.wait(Player::PACE);
    }
}

TEST(Laby, WalkthroughWinsEveryLevelWithAThirdOfTheTimeToSpare) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 15; ++level) {
            SCOPED_TRACE(level);
            ASSERT_EQ(p.game().field("affLevel")->text(), format("{}/15", level));
            walk(p, wayTo(p, "goal"));
            ASSERT_EQ(p.count("playSound", "bonus3"), level);
            EXPECT_GT(p.game().clip("barreTemps")->scaleX, 1.0 / 3);
            EXPECT_FALSE(p.ended());
            p.wait(WIN_FRAMES - 1);
            EXPECT_EQ(p.all("saveScore").size(), level - 1u);
            p.wait(1);
            // The level saved is the next one, capped at 15.
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 15)));
        }
        EXPECT_THAT(p.all("endGame"), ElementsAre("15"));
    }
}

TEST(Laby, StandingStillSoundsTheAlarmThenEndsTheRunOnEveryLevel) {
    for (int level = 1; level <= 15; ++level) {
        SCOPED_TRACE(level);
        Driver d({.game = GAME, .level = level});
        const ClipPtr bar = d.game().clip("barreTemps");
        d.pauseFor(20); // costs no time
        // On level 1 this is (30 - 10) * 60 - 1 = 1199 frames. The later waits reach frames 1200,
        // 1799, 1859 and 1860, so the run ends 60 frames after the time is up.
        d.wait((SECONDS[level - 1] - 10) * 60 - 1);
        EXPECT_EQ(bar->currentFrame(), 1);
        d.wait(1); // ten seconds before the end
        EXPECT_GT(bar->currentFrame(), 1);
        d.wait(599);
        EXPECT_EQ(d.count("playSound", "lose2"), 0);
        d.wait(60);
        EXPECT_EQ(d.count("playSound", "lose2"), 1);
        EXPECT_FALSE(d.ended());
        d.wait(1);
        EXPECT_EQ(d.last("endGame"), std::to_string(level));
    }
}

TEST(Laby, KeysWalkByPriorityAndAnyReleaseStopsThem) {
    Driver d({.game = GAME});
    const std::vector<Step> steps = wayTo(d, "goal");
    const Way& way = *steps[0].way;
    // The third step must be open too, so that the halt after two is due to the key release and
    // not to a wall.
    ASSERT_TRUE(steps[1].way == &way && steps[2].way == &way) << "level 1 starts straight";
    const ClipPtr rabbit = part(d, "perso");
    const Point start = rabbit->position();

    d.keyDown(way.key);
    d.wait(STEP_FRAMES + 10);
    // One whole step of 40 units and half of the second. Releasing an unrelated key lets the
    // second finish but no third begin, hence 80 below.
    EXPECT_EQ(rabbit->position(), start + way.unit * 60);
    EXPECT_EQ(d.game().clip(format("i_{}", way.arrow))->currentFrame(), 2);
    d.keyUp(KeyEvent::SPACE);
    d.wait(60);
    EXPECT_EQ(rabbit->position(), start + way.unit * 80);
    d.keyUp(way.key);

    // Here the hedge is above and the way is free to the right.
    for (const Step& step : wayTo(d, "goal")) {
        if (step.way->key == KeyEvent::RIGHT &&
            part(d, "mur")->hitsShape(rabbit->localToGlobal() + Point{0, -20 * d.game().ZOOM}))
            break;
        walk(d, {step});
    }
    const Point stuck = rabbit->position();
    d.keyDown(KeyEvent::RIGHT);
    // Pressed second, UP still wins over RIGHT, so the rabbit stays against the hedge.
    d.keyDown(KeyEvent::UP);
    d.wait(60);
    EXPECT_EQ(rabbit->position(), stuck);
    EXPECT_EQ(d.quit(), 1);
}

TEST(Laby, EachTrickFollowsTheRabbitOrTheClock) {
    using Reading = std::function<double(const Driver&)>;
    const auto gap = [](const char* piece) -> Reading {
        return [piece](const Driver& d) {
            return distance(part(d, piece)->position(), part(d, "perso")->position());
        };
    };
    // Five steps of 19 frames make 95, so 0.2 a frame turns level 3 by 19 degrees. Level 11 fades
    // over its 33 seconds in SECONDS.
    constexpr int FRAMES = 5 * STEP_FRAMES;
    const std::vector<std::tuple<int, Reading, double>> changes{
        {2, gap("perso1"), 0},
        {12, gap("perso2"), 0},
        {3, gap("rot.perso"), 0},
        {4, gap("game.perso"), 0},
        {9, gap("perso1"), 0},
        {5, gap("masque"), 0},
        {3, [](const Driver& d) { return part(d, "rot")->rotation; }, 0.2 * FRAMES},
        {8, [](const Driver& d) { return part(d, "rot")->rotation; }, -0.8 * FRAMES},
        {4, [](const Driver& d) { return part(d, "game")->scaleX; }, -0.0004 * FRAMES},
        {9, [](const Driver& d) { return part(d, "flou")->currentFrame(); }, FRAMES},
        {11, [](const Driver& d) { return part(d, "mur")->alpha; }, -FRAMES / (33.0 * 60)},
    };
    for (const auto& [level, read, change] : changes) {
        Driver d({.game = GAME, .level = level});
        const double before = read(d);
        const std::vector<Step> steps = wayTo(d, "goal");
        walk(d, {steps.begin(), steps.begin() + 5});
        EXPECT_NEAR(read(d) - before, change, 1e-9) << "level " << level;
    }
}

TEST(Laby, UnseenWallsStillBlockAndTheStarShowsThemOnce) {
    Driver d({.game = GAME, .level = 15});
    const ClipPtr walls = part(d, "mur");
    const Point start = part(d, "perso")->position();
    d.wait(60);
    EXPECT_TRUE(walls->visible);
    walk(d, {{&WAYS[3], 1}});
    EXPECT_FALSE(walls->visible);
    EXPECT_EQ(part(d, "perso")->position(), start);

    walk(d, wayTo(d, "etoile"));
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2"));
    // One step off the star and one back must not trigger it again. These 38 frames and the 81
    // waited next make 119, one short of the time the walls stay shown.
    walk(d, {wayTo(d, "goal").front()});
    walk(d, wayTo(d, "etoile"));
    d.wait(119 - 2 * STEP_FRAMES);
    EXPECT_TRUE(walls->visible);
    d.wait(1);
    EXPECT_FALSE(walls->visible);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2", "miniclic3"));
}

TEST(Laby, QuittingWhileTheRabbitFeastsKeepsTheLevel) {
    Driver d({.game = GAME, .level = 2});
    walk(d, wayTo(d, "goal"));
    EXPECT_TRUE(part(d, "perso")->visible);
    EXPECT_FALSE(part(d, "perso1")->visible || part(d, "goal2")->visible);
    EXPECT_EQ(d.quit(), 2);
    // The save that a win brings after WIN_FRAMES must not come once the game has been quit.
    d.wait(WIN_FRAMES);
    EXPECT_THAT(d.all("saveScore"), testing::IsEmpty());
}

} // namespace
} // namespace rv
