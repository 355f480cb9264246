#include "support/Player.h"

namespace rv {

const char* const GAME = "Couleurs";

namespace {

using testing::ElementsAre;

std::vector<ClipPtr> walkers(const Driver& d) {
    std::vector<ClipPtr> bodies;
    for (const ClipPtr& child : d.game().clip("jeu")->clips())
        if (child->className() == "Perso")
            bodies.push_back(child->clip("graf"));
    return bodies;
}

ClipPtr mouth(const Driver& d, int number) {
    return d.game().clip(format("jeu.t{}.graf", number));
}

std::string counter(const Driver& d) {
    return d.game().field("affScore.aff")->text();
}

/// Sets each mouth for the nearest walker that is coming up to it or passing it.
class Feeder {
public:
    explicit Feeder(Player& player) : p(player) {}

    void step() {
        std::map<ClipPtr, Point> before;
        for (const ClipPtr& walker : walkers(p))
            before[walker] = walker->position();
        p.wait(1);

        ClipPtr mostUrgent;
        double least = INFINITY;
        for (int colour = 1; mouth(p, colour)->currentFrame() != TRAP; ++colour) {
            const ClipPtr graf = mouth(p, colour);
            const Point home = graf->parent()->position();
            double nearest = SIGHT;
            bool wrong = false;
            for (const ClipPtr& walker : walkers(p)) {
                const double away = distance(walker->position(), home);
                const bool coming = away < distance(before[walker], home);
                if (away < nearest && (coming || away < PASSING)) {
                    nearest = away;
                    wrong = graf->x == (walker->currentFrame() == colour ? 45 : 0);
                }
            }
            if (wrong && nearest < least)
                least = nearest, mostUrgent = graf;
        }
        if (mostUrgent && p.ready())
            p.tap(mostUrgent->localToGlobal());
    }

private:
    static constexpr int TRAP = 7;
    static constexpr double SIGHT = 70, PASSING = 26;
    Player& p;
};

TEST(Couleurs, WalkthroughWinsEveryLevelAtTheFirstTry) {
    constexpr std::array WALKERS{9, 9, 15, 20, 15, 12, 16, 25, 24, 24};
    std::uint64_t seed = 0;
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size, .seed = ++seed});
        Feeder feeder(p);
        for (int level = 1; level <= 10; ++level) {
            const int total = WALKERS[level - 1];
            ASSERT_EQ(counter(p), format("0/{}", total));
            while (counter(p) != format("{0}/{0}", total)) {
                feeder.step();
                ASSERT_NE(p.last("playSound"), "lose2") << "level " << level << ", " << counter(p);
            }
            ASSERT_TRUE(p.waitUntil([&] { return p.ended() || !walkers(p).empty(); }, 60));
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 10)));
        }
        EXPECT_EQ(p.last("endGame"), "10");
        EXPECT_EQ(p.count("playSound", "bonus1"), 9);
    }
}

/// The first and the last tick of a route on which a walker touches a mouth.
std::pair<int, int> contact(Clip& perso, int from, int to, const ClipPtr& graf) {
    std::vector<int> ticks;
    for (int frame = from; frame <= to; ++frame) {
        perso.gotoAndStop(frame);
        if (perso.clip("zs")->overlaps(*graf->clip("zs")))
            ticks.push_back(frame - from);
    }
    EXPECT_FALSE(ticks.empty()) << "the route misses it";
    return ticks.empty() ? std::pair{0, 0} : std::pair{ticks.front(), ticks.back()};
}

TEST(Couleurs, AnyMixOfRoutesLeavesOverHalfASecondBetweenTwoWalkersAtAMouth) {
    for (const auto& [level, delay] : {std::pair{3, 120}, {4, 180}, {6, 120}, {9, 60}, {10, 240}}) {
        Driver d({.game = GAME, .level = level});
        Clip& perso = *walkers(d)[0]->parent();
        for (int k = 1; d.game().has(format("t{}", k + 1)); ++k) {
            SCOPED_TRACE(format("level {}, mouth {}", level, k));
            const std::array stays{
                contact(perso, 1, perso.frameOf("fin"), mouth(d, k)),
                contact(perso, perso.frameOf("autre"), perso.frameOf("fin2"), mouth(d, k))};
            for (const auto& one : stays)
                for (const auto& other : stays)
                    for (int later = delay; later < 10 * delay; later += delay)
                        EXPECT_GT(std::max(other.first + later - one.second,
                                           one.first - other.second - later),
                                  33);
        }
    }
}

TEST(Couleurs, DoingNothingLosesEveryLevel) {
    for (int level = 1; level <= 10; ++level) {
        Driver d({.game = GAME, .level = level});
        EXPECT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose2"; }, 2400)) << level;
        EXPECT_EQ(d.quit(), level);
    }
}

TEST(Couleurs, TheTrapFreezesTheBoardThenTheLevelRestartsWithTheMouthsAsTheyWere) {
    Driver d({.game = GAME});
    for (const int number : {1, 2, 3, 4}) // the trap takes no taps
        d.tap(mouth(d, number)->localToGlobal());
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose2"; }));
    const auto frozen = walkers(d);
    ASSERT_EQ(frozen.size(), 3u);
    EXPECT_TRUE(frozen[0]->overlaps(*mouth(d, 4)));
    EXPECT_TRUE(frozen[0]->clip("perdu")->visible);
    const Point second = frozen[1]->position();
    d.tap(mouth(d, 1)->localToGlobal());
    d.wait(89);
    EXPECT_EQ(walkers(d), frozen);
    EXPECT_EQ(frozen[1]->position(), second);
    d.wait(30);
    EXPECT_TRUE(walkers(d).empty());
    d.wait(1);
    EXPECT_EQ(walkers(d).size(), 1u);
    EXPECT_EQ(mouth(d, 1)->x, 45);
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic3", "miniclic3", "miniclic3", "lose2"));
}

TEST(Couleurs, APauseStopsTheWalkersAndASlidingMouthTurnsBackWhenTapped) {
    Driver d({.game = GAME});
    d.wait(30);
    const Point walker = walkers(d)[0]->position();
    d.deactivate();
    d.wait(40);
    EXPECT_EQ(walkers(d)[0]->position(), walker);
    d.pauseFor(0);

    d.tap(mouth(d, 3)->localToGlobal());
    d.wait(4);
    EXPECT_GT(mouth(d, 3)->x, 0);
    d.tap(mouth(d, 3)->localToGlobal());
    d.wait(12);
    EXPECT_EQ(mouth(d, 3)->x, 0);
}

TEST(Couleurs, EyelidsKeepChoosingBetweenBlinksAndRest) {
    Driver d({.game = GAME});
    const ClipPtr lids = mouth(d, 4)->clip("anim");
    std::map<int, int> shown;
    for (int frame = 0; frame < 6000; ++frame) {
        d.wait(1);
        ++shown[lids->currentFrame()];
    }
    for (const char* blink : {"simple", "double"})
        EXPECT_NEAR(1.0 * shown[lids->frameOf(blink)] / shown[lids->frameOf("loop")], 0.2, 0.08);
}

} // namespace
} // namespace rv
