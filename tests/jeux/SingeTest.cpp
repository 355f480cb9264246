#include "support/Player.h"

#include <sstream>

namespace rv {

const char* const GAME = "Singe";

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Lt;

/// For each level: the left button, the right one or neither, and for how many frames.
constexpr std::array ROUTES{
    ".25 L16 .8 R75",
    ".48 R50 .8 L8 .40 L16 .32 L25",
    ".32 R8 .48 L80",
    ".32 R8 .64 L40 .8 R73",
    ".40 R56 .24 L24 .65",
    ".41 R16 .16 L24 .32 R8 .8 L36",
    ".32 R64 .8 L8 .16 L72 .8 R42",
    ".40 L8 .80 L31",
    ".56 R8 .24 L8 .24 R8 .48 L8 .49 R25",
    ".40 R56 .8 L8 .56 L16 .40 R8 .33 L16",
    ".40 R16 .8 L8 .24 R24 .8 L52",
    ".32 L16 .16 R56 .16 L32 .48 R83",
    ".40 R8 .64 R8 .16 L16 .48 L8 .73",
    ".64 R8 .64 L8 .56 R8 .48",
    ".24 L16 .8 R8 .32 R8 .30 R16 .8 L95",
    ".48 R16 .16 L16 .64 L8 .80 R32 .16 R29",
    ".64 L48 .56 R44",
    ".64 R16 .56 L8 .8 L32 .8 L38",
    ".48 R16 .41 L32 .16 R32 .80 L8 .48 R8",
    ".32 R8 .56 L16 .48 R16 .24 R88 .24 L16 .8 R30",
};

void follow(Driver& d, const std::string& route) {
    std::istringstream moves(route);
    char button = 0;
    for (int frames = 0; moves >> button >> frames;) {
        const Point at = d.centreOf(button == 'L' ? "btGauche" : "btDroite");
        if (button != '.')
            d.press(at);
        d.wait(frames);
        if (button != '.')
            d.release(at);
    }
}

bool hear(Driver& d, const char* sound, int frames = 600) {
    const int before = d.count("playSound", sound);
    return d.waitUntil([&] { return d.count("playSound", sound) > before; }, frames);
}

std::vector<ClipPtr> shown(const Driver& d, std::string_view className, int frame = 0) {
    std::vector<ClipPtr> clips = d.game().clip("jeuSinge")->clips();
    std::erase_if(clips, [&](const ClipPtr& clip) {
        return clip->className() != className || (frame && clip->currentFrame() != frame);
    });
    return clips;
}

Point monkey(const Driver& d) {
    return shown(d, "SingeGraf").at(0)->position();
}

/// Where everything in the world stands, and how much of it shows.
std::multiset<std::string> layout(const Driver& d) {
    std::multiset<std::string> all;
    for (const ClipPtr& c : d.game().clip("jeuSinge")->clips())
        all.insert(
            format("{} {:.0f} {:.0f} {} {}", c->className(), c->x, c->y, c->alpha, c->scaleX));
    return all;
}

TEST(Singe, WalkthroughWinsEveryLevel) {
    for (const Size size : SCREENS)
        for (int level = 1; level <= 20; ++level) {
            Player p({.game = GAME, .level = level, .size = size});
            // A banana is his within 30 px on both axes; his skin lags a step behind.
            Listeners listeners;
            listeners.on(p.reported, [&](const Driver::Event& event) {
                if (event.value != "bonus2" && event.value != "bonus1")
                    return;
                std::vector<double> away;
                for (const ClipPtr& banana : shown(p, "Banane"))
                    if (banana->alpha == 1)
                        away.push_back(std::max(std::abs(banana->x - monkey(p).x),
                                                std::abs(banana->y - monkey(p).y)));
                EXPECT_THAT(std::ranges::min(away), AllOf(Ge(30), Lt(40)));
            });
            follow(p, ROUTES.at(level - 1));
            p.wait(125);
            EXPECT_EQ(p.count("playSound", "bonus1"), 1);
            EXPECT_EQ(p.count("playSound", "lose1"), 0);
            EXPECT_EQ(p.last("saveScore"), level < 20 ? std::to_string(level + 1) : "");
            EXPECT_EQ(p.last("endGame"), level < 20 ? "" : "20");
        }
}

TEST(Singe, LeftAloneHeIsSafeAndPushedOnHeIsNeverShutIn) {
    // He fails as he crosses a side 200 px out, the bottom 300 px down or into a fire. His skin
    // shows where he stood before the step that failed.
    std::map<std::string, int> edges;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        Driver d({.game = GAME, .level = level});
        Listeners listeners;
        listeners.on(d.reported, [&](const Driver::Event& event) {
            if (event.value != "lose1")
                return;
            const Point at = monkey(d);
            const bool burnt = std::ranges::any_of(shown(d, "Feu"), [&](const ClipPtr& fire) {
                return std::abs(fire->x - at.x) < 30 && std::abs(fire->y - at.y - 27) < 36;
            });
            const bool side = std::abs(at.x) > 190 && std::abs(at.x) <= 200;
            const bool bottom = at.y > 285 && at.y <= 300;
            EXPECT_TRUE(burnt || side || bottom) << at.x << " " << at.y;
            ++edges[burnt ? "fire" : side ? "side" : "bottom"];
        });
        d.wait(300);
        EXPECT_EQ(d.count("playSound", "bonus1") + d.count("playSound", "lose1"), 0);
        // In bursts: under a steady push he would cling to a wall of posts.
        for (int burst = 0; burst < 30; ++burst)
            follow(d, burst % 3 ? "R45 .35" : "L10 .30");
        EXPECT_GT(d.count("playSound", "lose1"), 0);
    }
    EXPECT_GT(edges["side"], 0);
    EXPECT_GT(edges["bottom"], 0);
}

TEST(Singe, ABounceRises75AndABlueOne300) {
    for (const auto& [level, rise] : {std::pair{1, 75}, {14, 300}}) {
        Driver d({.game = GAME, .level = level});
        hear(d, "jump1");
        Rect flight;
        for (int frame = 0; frame < 130; ++frame, d.wait())
            flight.include(monkey(d));
        EXPECT_NEAR(flight.height(), rise, 8);
    }
}

TEST(Singe, KeysPushUpToTheTopSpeedAndASlopeKicksBack) {
    Driver d({.game = GAME, .level = 8});
    const auto speed = [&] {
        const double before = monkey(d).x;
        d.wait();
        return (monkey(d).x - before) * 2;
    };
    hear(d, "jump1");
    for (int repeat = 0; repeat < 9; ++repeat)
        d.keyDown(KeyEvent::LEFT);
    EXPECT_NEAR(speed(), -7, 0.01);
    for (int repeat = 0; repeat < 4; ++repeat)
        d.keyDown(KeyEvent::RIGHT);
    EXPECT_NEAR(speed(), -3, 0.01);
    hear(d, "jump1");
    EXPECT_NEAR(speed(), 10, 0.01);
}

TEST(Singe, AFailurePutsBananasPlanksAndStonesBack) {
    constexpr int RED = 2, GREY = 4;
    for (const auto& [level, kind] : {std::pair{10, RED}, {13, GREY}}) {
        Driver d({.game = GAME, .level = level});
        d.wait();
        const auto start = layout(d);
        const ClipPtr block = shown(d, "BlocSinge", kind).at(0);
        const Point place = block->position();
        d.waitUntil([&] { return monkey(d).y > 115; });
        for (int repeat = 0; repeat < 4; ++repeat)
            d.keyDown(KeyEvent::RIGHT);
        ASSERT_TRUE(d.waitUntil([&] { return block->alpha < 1 || block->y > place.y; }));
        d.wait(31);
        EXPECT_NEAR(
            distance(block->position(), kind == RED ? Point{6000, place.y} : place + Point{0, 30}),
            0, 0.01);

        d.press(d.centreOf("btGauche"));
        ASSERT_TRUE(hear(d, "lose1"));
        EXPECT_GT(d.count("playSound", "bonus2"), 0);
        d.release(d.centreOf("btDroite"));
        d.wait(90);
        EXPECT_EQ(layout(d), start);
    }
}

TEST(Singe, FireBurnsOnceAndAPauseHoldsTheWorldAndTheRetry) {
    Driver d({.game = GAME, .level = 6});
    d.wait(5);
    const Point before = monkey(d);
    d.deactivate();
    d.wait(100);
    EXPECT_EQ(monkey(d), before);
    d.activate();
    d.pauseFor(0);

    d.keyDown(KeyEvent::RIGHT);
    ASSERT_TRUE(hear(d, "lose1"));
    const Point burnt = monkey(d);
    EXPECT_NEAR(burnt.x, 55, 21);
    const ClipPtr fire = std::ranges::min(
        shown(d, "Feu"), {}, [&](const ClipPtr& f) { return distance(f->position(), burnt); });
    EXPECT_NEAR(fire->y - burnt.y, 54, 2) << "as he comes within 1.8 units above it";
    d.pauseFor(100);
    d.wait(60);
    EXPECT_EQ(monkey(d), burnt);
    EXPECT_GT(d.game().clip("singe_graf")->currentFrame(), 3);
    EXPECT_EQ(d.count("playSound", "lose1"), 1);
    EXPECT_EQ(d.quit(), 6);
}

TEST(Singe, TheNextLevelStartsCleanUnderALaterSky) {
    std::multiset<std::string> fresh;
    {
        Driver d({.game = GAME, .level = 2});
        d.wait();
        fresh = layout(d);
    }
    Driver d({.game = GAME});
    EXPECT_EQ(d.game().clip("btGauche")->alpha, 0.7);
    follow(d, ROUTES[0]);
    d.waitUntil([&] { return d.last("saveScore") == "2"; });
    EXPECT_EQ(layout(d), fresh);
    EXPECT_EQ(d.game().field("affScore.aff")->text(), "Level 2/20");
    EXPECT_EQ(d.game().clip("jungle")->currentFrame(), 2);
    EXPECT_EQ(d.game().clip("btGauche")->alpha, 0.3);
    EXPECT_THAT(d.all("saveScore"), ElementsAre("2"));
    const auto when = [&](const std::string& what, const std::string& value) {
        return std::ranges::find_if(d.events,
                                    [&](const Driver::Event& event) {
                                        return event.what == what && event.value == value;
                                    })
            ->frame;
    };
    EXPECT_EQ(when("saveScore", "2") - when("playSound", "bonus1"), 120);
}

} // namespace
} // namespace rv
