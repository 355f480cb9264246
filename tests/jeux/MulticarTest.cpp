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

/// The score at which each level begins, and the fall of its obstacles and the frames between two,
/// for the middle, right and left roads; 0 where a road has no car.
struct Row {
    int from;
    std::array<double, 3> speed;
    std::array<int, 3> max;
};

// clang-format off
const std::array<Row, 19> ROWS{{
    {0, {3, 0, 0}, {90, 0, 0}},       {5, {4, 0, 0}, {70, 0, 0}},
    {12, {3, 3, 0}, {90, 90, 0}},     {20, {4, 4, 0}, {70, 90, 0}},
    {29, {0, 6, 0}, {0, 60, 0}},      {38, {0, 4.5, 4}, {0, 100, 90}},
    {48, {0, 4, 4}, {0, 130, 120}},   {56, {5, 0, 4}, {60, 0, 80}},
    {66, {6, 0, 0}, {60, 0, 0}},      {73, {0, 0, 6}, {0, 0, 50}},
    {80, {5, 4, 4}, {80, 80, 80}},    {90, {0, 6.5, 0}, {0, 70, 0}},
    {100, {6, 0, 0}, {60, 0, 0}},     {110, {0, 0, 7}, {0, 0, 60}},
    {120, {5, 5, 5}, {100, 100, 100}}, {130, {5, 5, 6}, {80, 80, 80}},
    {144, {5, 6, 6}, {70, 70, 70}},   {158, {6, 6, 6}, {50, 50, 50}},
    {178, {7, 6, 7}, {45, 45, 45}},
}};
// clang-format on

/// Watches every obstacle: each road's fall once a level's speeds have settled, and when each
/// obstacle came.
class Traffic {
public:
    explicit Traffic(const Driver& driver) : d(driver) {
        listeners.on(stage().ticked, [this] { note(); });
    }

    /// The frames between two obstacles of a road within a level, against that level's interval.
    void checkIntervals() const {
        for (int road = 0; road < 3; ++road)
            for (std::size_t i = 1; i < launches[road].size(); ++i) {
                const auto [frame, row] = launches[road][i];
                const auto [before, rowBefore] = launches[road][i - 1];
                if (row == rowBefore && before > changes.at(row)) {
                    EXPECT_EQ(frame - before, ROWS[row].max[road] + 1) << "level " << row;
                }
            }
    }

private:
    void note() {
        const int score = parseNumber("0" + d.last("saveScore"));
        const int row = static_cast<int>(
            std::ranges::find_if(ROWS, [&](const Row& r) { return r.from > score; }) -
            ROWS.begin() - 1);
        changes.try_emplace(row, d.frame());
        for (const ClipPtr& obstacle : ofClass(d, "Obstacle")) {
            // The middle, right and left roads are the second, third and first thirds.
            const int road = std::array{2, 0, 1}[static_cast<int>(obstacle->x * 3 / d.game().SW)];
            const auto [last, fresh] = fallen.try_emplace(obstacle, obstacle->y);
            const double fall = (obstacle->y - last->second) / d.game().ZOOM;
            const double now = ROWS[row].speed[road], before = row ? ROWS[row - 1].speed[road] : 0;
            const long since = d.frame() - changes[row];
            if (fresh) {
                launches[road].emplace_back(d.frame(), row);
            } else if (now > 0 && since > 61) {
                EXPECT_NEAR(fall, now, 1e-9) << "level " << row;
            } else if (now > 0 && before > 0 && now != before && since > 1 && since < 59) {
                // A road's speed takes a second to change.
                EXPECT_GT(fall, std::min(now, before)) << "level " << row;
                EXPECT_LT(fall, std::max(now, before)) << "level " << row;
            }
            last->second = obstacle->y;
        }
    }

    const Driver& d;
    std::map<ClipPtr, double> fallen;
    std::array<std::vector<std::pair<long, int>>, 3> launches;
    /// The frame at which each level began.
    std::map<int, long> changes;
    Listeners listeners;
};

TEST(Multicar, WalkthroughPassesTheTopRankAsCarsComeAndGo) {
    // Each is the last score of a level, by when the cars that leave have faded.
    const std::vector<std::pair<int, const char*>> CARS{
        {11, "V1"}, {28, "V1V2"},   {37, "V2"}, {55, "V2V3"}, {65, "V1V3"}, {72, "V1"},
        {79, "V3"}, {89, "V1V2V3"}, {99, "V2"}, {109, "V1"},  {119, "V3"},  {143, "V1V2V3"}};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        Traffic traffic(p);
        for (const auto& [score, names] : CARS) {
            ASSERT_NO_FATAL_FAILURE(driveTo(p, score));
            EXPECT_EQ(carNames(p), names) << score;
        }
        traffic.checkIntervals();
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
    d.wait(19);
    EXPECT_GT(car->x, 266); // half a second after the first tap; the second, midway, is lost
    d.wait(1);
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
