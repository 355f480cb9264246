#include "support/Player.h"

namespace rv {

const char* const GAME = "Multicar";

namespace {

using testing::ElementsAre;

void collect(const Clip& layer, std::string_view className, std::vector<ClipPtr>& found) {
    for (const ClipPtr& clip : layer.clips())
        if (clip->className() == className)
            found.push_back(clip);
        else
            collect(*clip, className, found);
}

/// Wherever they are on the display.
std::vector<ClipPtr> ofClass(const Driver& d, std::string_view className) {
    std::vector<ClipPtr> found;
    collect(d.game(), className, found);
    return found;
}

std::vector<ClipPtr> cars(const Driver& d) {
    return ofClass(d, "Voiture");
}

std::vector<ClipPtr> obstacles(const Driver& d) {
    return ofClass(d, "Obstacle");
}

bool crashed(const Driver& d) {
    return d.count("playSound", "hurt1") > 0;
}

/// Whether the next obstacle of a car's road is in the lane where the car stands.
bool threatened(const Driver& d, const Clip& car) {
    const auto band = [&](const Node& node) { return static_cast<int>(node.x * 3 / d.game().SW); };
    for (const ClipPtr& obstacle : obstacles(d))
        if (band(*obstacle) == band(car) && obstacle->bounds().top < car.y + 10 * d.game().ZOOM)
            return obstacle->x == car.x && car.rotation == 0;
    return false;
}

void driveTo(Driver& d, int score) {
    while (parseNumber("0" + d.last("saveScore")) < score) {
        for (const ClipPtr& car : cars(d))
            if (threatened(d, *car))
                d.tap(Point{car->x, d.game().SH / 2.0});
        d.wait();
        ASSERT_FALSE(crashed(d)) << "at " << d.last("saveScore");
    }
}

std::string carNames(const Driver& d) {
    std::string names;
    for (const char* name : {"V1", "V2", "V3"})
        if (d.game().has(name))
            names += name;
    return names;
}

TEST(Multicar, WalkthroughPassesTheTopRankAsCarsComeAndGo) {
    // Each is the last score of a level, by when the cars that leave have faded.
    const std::vector<std::pair<int, const char*>> CARS{
        {11, "V1"}, {28, "V1V2"},   {37, "V2"}, {55, "V2V3"}, {65, "V1V3"}, {72, "V1"},
        {79, "V3"}, {89, "V1V2V3"}, {99, "V2"}, {109, "V1"},  {119, "V3"},  {143, "V1V2V3"}};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (const auto& [score, names] : CARS) {
            ASSERT_NO_FATAL_FAILURE(driveTo(p, score));
            EXPECT_EQ(carNames(p), names) << score;
        }
        EXPECT_EQ(p.count("playSound", "bonus2"), 11);
        EXPECT_EQ(p.game().field("aff")->text(), p.last("saveScore"));
        EXPECT_GE(p.quit(), 143);
    }
}

TEST(Multicar, TheLastLevelGoesOnForEver) {
    Driver d({.game = GAME});
    ASSERT_NO_FATAL_FAILURE(driveTo(d, 240));
    const long start = d.frame();
    ASSERT_NO_FATAL_FAILURE(driveTo(d, 300));
    EXPECT_NEAR(d.frame() - start, 20 * 46, 1);
}

TEST(Multicar, DoingNothingEndsInACrashThatFreezesTheRoad) {
    Driver d({.game = GAME});
    d.wait(90);
    EXPECT_THAT(obstacles(d), testing::IsEmpty());
    d.wait(1);
    EXPECT_EQ(obstacles(d).size(), 1u);
    ASSERT_TRUE(d.waitUntil([&] { return crashed(d); }, 1000));
    const ClipPtr obstacle = obstacles(d).front(), car = d.game().clip("V1");
    const double y = obstacle->y;
    d.tap(Point{300, 300});
    d.wait(119);
    EXPECT_EQ(obstacle->y, y);
    EXPECT_EQ(car->tint, Tint(0xFF0000, 0.5));
    EXPECT_EQ(d.last("playSound"), "hurt1");
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), std::to_string(d.all("saveScore").size()));
}

TEST(Multicar, ObstaclesFallOverTheScore) {
    Driver d({.game = GAME});
    const ClipPtr score = d.game().clip("affScore");
    ASSERT_TRUE(
        d.waitUntil([&] { return !obstacles(d).empty() && obstacles(d)[0]->overlaps(*score); }));
    // Where in the game's stack the layer that holds a clip lies.
    const auto drawn = [&](const ClipPtr& clip) {
        const Node* layer = clip.get();
        while (layer->parent() != &d.game())
            layer = layer->parent();
        const auto& stack = d.game().children();
        return std::ranges::find(stack, layer, &NodePtr::get) - stack.begin();
    };
    EXPECT_GT(drawn(obstacles(d)[0]), drawn(score));
}

TEST(Multicar, ATapOnlyMovesACarThatStandsInALaneOfThatRoad) {
    Driver d({.game = GAME});
    const ClipPtr car = d.game().clip("V1");
    EXPECT_EQ(car->position(), (Point{373, 864}));
    d.tap(Point{100, 300});
    d.tap(Point{500, 300});
    d.tap(Point{300, 300});
    d.wait(10);
    d.tap(Point{300, 300});
    d.wait(20);
    EXPECT_EQ(car->x, 266);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2", "miniclic3", "miniclic3"));

    d.pauseFor(200); // the tap that ends the pause falls on the middle road
    EXPECT_THAT(obstacles(d), testing::IsEmpty());
    EXPECT_EQ(car->rotation, 30);
    const double otherLane = 373 - d.game().art().make("Obstacle")->width() * d.game().ZOOM / 2;
    EXPECT_LT(car->clip("zs")->globalBounds().right, otherLane);
}

} // namespace
} // namespace rv
