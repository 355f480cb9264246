/*
 * Plays a game in which walkers follow drawn routes past sliding mouths, each of which must stop
 * its own colour and let the others by. Feeder wins by watching where walkers head and tapping the
 * most urgent mouth that stands in the wrong place. Another group of tests steps through the
 * routes frame by frame, without running the game, to prove that each level can be solved. The
 * rest check the trap that ends a try, pauses, sliding and the blinking eyes.
 */
#include "support/Player.h"
#include <ranges>

namespace rv {

const char* const GAME = "Couleurs";

namespace {

using testing::ElementsAre;

// Gives the "graf" inside each walker, whose frame is its colour and whose position moves along
// the route. The route's own frame belongs to the parent, which callers reach through parent().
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

    // Moves the game on by one frame and then taps one mouth at most. The positions are noted
    // before that frame, because the direction of a walker can only be told from two of them.
    void step() {
        std::map<ClipPtr, Point> before;
        for (const ClipPtr& walker : walkers(p))
            before[walker] = walker->position();
        p.wait(1);

        ClipPtr mostUrgent;
        double least = INFINITY;
        // Mouths are numbered by colour and the trap comes right after the last, so its frame ends
        // the loop.
        for (int colour = 1; mouth(p, colour)->currentFrame() != TRAP; ++colour) {
            const ClipPtr graf = mouth(p, colour);
            const Clip& rail = *graf->parent();
            // A mouth between two lanes shuts the one it stands on; any other stands aside at 45.
            const bool twoLanes = rail.className().starts_with("TrouDouble");
            // The two places where the mouth can rest, in the space the walkers move in: the
            // rail's origin and 45 along the rail, wherever the rail is turned.
            const std::array spots{rail.position(), rail.matrix() * Point{SLIDE, 0}};
            double nearest = SIGHT;
            bool wrong = false;
            for (const ClipPtr& walker : walkers(p)) {
                const Point at = walker->position();
                // Lane 0 is the one at the origin. It is the sole choice for a mouth with one
                // lane.
                const int lane = twoLanes && distance(at, spots[1]) < distance(at, spots[0]);
                const double away = distance(at, spots[lane]);
                const bool coming = away < distance(before[walker], spots[lane]);
                // A walker within 26 still counts when it is moving away, so the mouth isn't moved
                // while that walker is passing it.
                if (away < nearest && (coming || away < PASSING)) {
                    nearest = away;
                    const bool shut = walker->currentFrame() == colour;
                    // In lane 0 a walker of the mouth's colour wants it at 0 and any other at 45.
                    // In lane 1 it is the reverse: its own colour wants 45 and the others 0.
                    const double wanted = shut == (lane == 0) ? 0 : SLIDE;
                    // Only a mouth at rest in the opposite place is wrong. One that is sliding
                    // lies in between and is left alone, since another tap would turn it back.
                    wrong = graf->x == SLIDE - wanted;
                }
            }
            if (wrong && nearest < least)
                least = nearest, mostUrgent = graf;
        }
        // When several mouths are wrong, the one with the nearest walker goes first, and the
        // others wait for a later frame.
        if (mostUrgent && p.ready())
            p.tap(mostUrgent->localToGlobal());
    }

private:
    static constexpr int TRAP = 7;
    static constexpr double SIGHT = 70, PASSING = 26, SLIDE = 45;
    Player& p;
};

/// The levels on which a walker may take the other route, and the frames between two launches.
struct SecondRoute {
    int level, delay;
};
constexpr std::array<SecondRoute, 5> TWO_ROUTES{{{3, 120}, {4, 180}, {6, 120}, {9, 60}, {10, 240}}};

bool twoRoutes(int level) {
    return std::ranges::any_of(TWO_ROUTES, [&](SecondRoute row) { return row.level == level; });
}

TEST(Couleurs, WalkthroughWinsEveryLevelAtTheFirstTryOnBothRoutes) {
    constexpr std::array WALKERS{9, 9, 15, 20, 15, 12, 16, 25, 24, 24};
    // Each screen gets a seed of its own, so the random choice of routes differs between the runs.
    std::uint64_t seed = 0;
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size, .seed = ++seed});
        Feeder feeder(p);
        for (int level = 1; level <= 10; ++level) {
            const int total = WALKERS[level - 1];
            std::set<bool> routesTaken;
            ASSERT_EQ(counter(p), format("0/{}", total));
            while (counter(p) != format("{0}/{0}", total)) {
                feeder.step();
                ASSERT_NE(p.last("playSound"), "lose2") << "level " << level << ", " << counter(p);
                for (const ClipPtr& walker : walkers(p))
                    if (const Clip& perso = *walker->parent(); twoRoutes(level))
                        routesTaken.insert(perso.currentFrame() >= perso.frameOf("autre"));
            }
            EXPECT_EQ(routesTaken.size(), twoRoutes(level) ? 2u : 0u) << "level " << level;
            // The next level has begun once a walker is on the board; after level 10 the run ends
            // instead.
            ASSERT_TRUE(p.waitUntil([&] { return p.ended() || !walkers(p).empty(); }, 60));
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 10)));
        }
        EXPECT_EQ(p.last("endGame"), "10");
        EXPECT_EQ(p.count("playSound", "bonus1"), 9);
    }
}

/// The frames of the first route and of the other.
std::array<std::pair<int, int>, 2> routes(const Clip& perso) {
    return {{{1, perso.frameOf("fin")}, {perso.frameOf("autre"), perso.frameOf("fin2")}}};
}

/// A walker's zone touching a mouth's, from its first to its last tick on the route.
struct Meeting {
    int mouth, place, first, last;
};

/// The meetings of a route with each mouth, standing where drawn (0) and slid aside (45), in
/// the order in which they come.
std::vector<Meeting> meetings(const Driver& d, std::pair<int, int> route) {
    // Moves one walker and the mouths by hand and leaves each mouth at 0, whatever its place was
    // before. The last of the numbered clips, the trap, is left out because the loop needs a
    // successor to go on.
    Clip& perso = *walkers(d)[0]->parent();
    std::vector<Meeting> met;
    for (int k = 1; d.game().has(format("t{}", k + 1)); ++k) {
        for (const int place : {0, 45}) {
            mouth(d, k)->x = place;
            std::vector<int> ticks;
            for (int frame = route.first; frame <= route.second; ++frame) {
                perso.gotoAndStop(frame);
                if (perso.clip("zs")->overlaps(*mouth(d, k)->clip("zs")))
                    ticks.push_back(frame - route.first);
            }
            if (!ticks.empty())
                met.push_back({k, place, ticks.front(), ticks.back()});
        }
        mouth(d, k)->x = 0;
    }
    std::ranges::sort(met, {}, &Meeting::first);
    return met;
}

TEST(Couleurs, EachRouteMeetsEachMouthInOnePlaceAndTwoWalkersMeetItOverHalfASecondApart) {
    for (const auto& [level, delay] : TWO_ROUTES) {
        Driver d({.game = GAME, .level = level});
        std::vector<Meeting> both;
        for (const auto& route : routes(*walkers(d)[0]->parent())) {
            const auto met = meetings(d, route);
            // In neither place the walker skips the mouth; in both, no other colour gets by.
            for (int k = 1; d.game().has(format("t{}", k + 1)); ++k)
                EXPECT_EQ(std::ranges::count(met, k, &Meeting::mouth), 1)
                    << "level " << level << ", mouth " << k << ", route from " << route.first;
            both.insert(both.end(), met.begin(), met.end());
        }
        // Pairs include a route with itself, for two walkers that take the same way. Either the
        // later one arrives after the first has left, or it has overtaken and left before the
        // first arrives. With contact from tick 30 to 50 on both and a delay of 60, the gap is 30
        // + 60 - 50 = 40, above the 33 required.
        for (const Meeting& one : both)
            for (const Meeting& other : both)
                for (int later = delay; later < 10 * delay && one.mouth == other.mouth;
                     later += delay)
                    EXPECT_GT(
                        std::max(other.first + later - one.last, one.first - other.last - later),
                        33)
                        << "level " << level << ", mouth " << one.mouth;
    }
}

TEST(Couleurs, ASecondRouteMeetsTheMouthsInOtherPlacesOrInAnotherOrder) {
    // Keeps mouth and place but drops the ticks, so a route that is merely faster or slower counts
    // as the same here.
    const auto steps = [](const std::vector<Meeting>& met) {
        return met | std::views::transform([](const Meeting& m) {
                   return std::pair{m.mouth, m.place};
               });
    };
    // Or it changes who comes first: a walker reaches a mouth ahead of one that set off before it.
    const auto overtakes = [](const std::vector<Meeting>& fast, const std::vector<Meeting>& slow,
                              int delay) {
        return std::ranges::any_of(fast, [&](const Meeting& f) {
            // With a delay of 60, a walker that needs 40 ticks to a mouth gets there at 100, ahead
            // of one that set off first but needs 130.
            return std::ranges::any_of(slow, [&](const Meeting& s) {
                return f.mouth == s.mouth && f.first + delay < s.first;
            });
        });
    };
    for (const auto& [level, delay] : TWO_ROUTES) {
        Driver d({.game = GAME, .level = level});
        const auto [one, other] = routes(*walkers(d)[0]->parent());
        const auto first = meetings(d, one), second = meetings(d, other);
        EXPECT_TRUE(!std::ranges::equal(steps(first), steps(second)) ||
                    overtakes(first, second, delay) || overtakes(second, first, delay))
            << "level " << level;
    }
}

TEST(Couleurs, DoingNothingLosesEveryLevel) {
    for (int level = 1; level <= 10; ++level) {
        Driver d({.game = GAME, .level = level});
        EXPECT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose2"; }, 2400)) << level;
        // A lost level is kept, so quitting gives the level that was being played.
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
    // A tap on the frozen board must do nothing. Otherwise mouth 1 would not be at 45 at the end
    // and a fourth "miniclic3" would be heard.
    d.tap(mouth(d, 1)->localToGlobal());
    d.wait(89);
    EXPECT_EQ(walkers(d), frozen);
    EXPECT_EQ(frozen[1]->position(), second);
    // The board is cleared by frame 119 after the loss, and the first walker of the new try comes
    // at frame 120.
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
    // Four frames catch the mouth partway. The second tap must send it back to 0 instead of being
    // ignored until the slide is over.
    d.wait(4);
    EXPECT_GT(mouth(d, 3)->x, 0);
    d.tap(mouth(d, 3)->localToGlobal());
    d.wait(12);
    EXPECT_EQ(mouth(d, 3)->x, 0);
}

TEST(Couleurs, EyelidsKeepChoosingBetweenBlinksAndRest) {
    Driver d({.game = GAME});
    // Mouth 4 is the trap on this level, and its eyelids are an animation of their own.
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
