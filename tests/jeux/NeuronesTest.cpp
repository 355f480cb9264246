#include "pilots/Neurones.h"

namespace rv {

const char* const GAME = "Neurones";

namespace {

using namespace neurones;
using testing::ElementsAre;

/// A cell of the smallest grid that the pattern leaves empty.
Point freeCell(const Pattern& pattern) {
    for (int k = 0;; ++k)
        if (const Point at{87.0 + k % 3 * 58, 125.0 + k / 3 * 50};
            !std::ranges::count(pattern, at, &Piece::at))
            return at;
}

TEST(Neurones, WalkthroughWinsEveryLevel) {
    constexpr std::array PIECES{3, 4, 4, 5, 5, 4, 5, 6, 6, 5, 6, 5, 6, 7, 7};
    constexpr std::array SECONDS{5, 5, 8, 4, 6, 6, 4, 6, 9, 6, 7, 10, 7, 6, 12};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        long judged = 0;
        for (int level = 1; level <= 15; ++level) {
            p.waitUntil([&] { return p.locate("barreTemps") != nullptr; });
            const long shown = p.frame();
            if (level > 1) {
                // From OK: the boards take half a second to meet, stay 1.5 s, fade out in 0.5 s.
                EXPECT_NEAR(shown - judged, 30 + 90 + 30, 2);
            }
            Pattern model = memorise(p);
            // The model shows for the level's time, then fades out in half a second.
            EXPECT_NEAR(p.frame() - shown, 60 * SECONDS[level - 1] + 30, 2) << level;
            ASSERT_EQ(p.game().field("affScore.aff")->text(), format("Level {}", level));
            EXPECT_EQ(std::ssize(model), PIECES[level - 1]);
            std::ranges::reverse(model);
            build(p, model);
            p.tap("btOK");
            judged = p.frame();
            p.wait(120);
            ASSERT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 15)));
        }
        EXPECT_EQ(p.all("saveScore").size(), 14u);
        EXPECT_EQ(p.count("playSound", "bonus1"), 15);
        EXPECT_EQ(p.last("endGame"), "15");
    }
}

TEST(Neurones, AnyDifferenceEndsTheRunAtTheLevelReached) {
    const std::map<std::string, std::function<void(Pattern&)>> slips{
        {"one missing", [](Pattern& p) { p.pop_back(); }},
        {"one too many",
         [](Pattern& p) {
             p.push_back({freeCell(p), 1});
         }},
        {"wrong cell", [](Pattern& p) { p[0].at = freeCell(p); }},
        {"wrong shape", [](Pattern& p) { p[0].shape = p[0].shape % 4 + 1; }}};
    for (const auto& [name, slip] : slips) {
        SCOPED_TRACE(name);
        Driver d({.game = GAME, .level = 10});
        Pattern answer = memorise(d);
        slip(answer);
        build(d, answer);
        d.tap("btOK");
        tapBoard(d, answer[0].at); // too late
        d.wait(149);
        EXPECT_EQ(piecesOn(d, "plateau").size(), answer.size());
        EXPECT_EQ(d.last("playSound"), "lose3");
        EXPECT_EQ(d.game().clip("reponse")->currentFrame(), 2);
        EXPECT_FALSE(d.ended());
        d.wait(1);
        EXPECT_EQ(d.last("endGame"), "10");
    }
}

TEST(Neurones, OnlyTheGridTakesPiecesAndATapOnOneTakesItAway) {
    Driver d({.game = GAME});
    memorise(d);
    d.wait(2000);
    for (const Point outside : {Point{56, 125}, {29, 125}, {145, 98}, {145, 252}, {234, 175}})
        tapBoard(d, outside);
    EXPECT_FALSE(d.locate("btOK"));

    build(d, {{{60, 102}, 3}});
    ASSERT_EQ(piecesOn(d, "plateau").size(), 1u);
    EXPECT_EQ(piecesOn(d, "plateau")[0].at, (Point{87, 125}));
    tapBoard(d, {87, 125});
    EXPECT_TRUE(piecesOn(d, "plateau").empty());
    EXPECT_TRUE(d.locate("btOK"));
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic1", "miniclic2", "miniclic3"));
    EXPECT_EQ(d.quit(), 1);
}

TEST(Neurones, EffectsRunEvenlyStandStillInAPauseAndAreUndone) {
    for (const auto& [level, seconds, rotation, scale] :
         {std::tuple{3, 8, 90, 1.0}, {6, 6, 0, 0.8}, {12, 10, -90, 0.8}, {15, 12, -90, 0.8}}) {
        Driver d({.game = GAME, .level = level});
        const ClipPtr jeu = d.game().clip("jeu");
        d.wait(seconds * 15);
        d.deactivate();
        d.wait(100);
        EXPECT_NEAR(jeu->clip("barreTemps.graf")->scaleX, 0.25, 0.01);
        EXPECT_NEAR(jeu->rotation, rotation, 1);
        EXPECT_NEAR(jeu->scaleX / d.game().ZOOM, scale, 0.01);
        d.pauseFor(0);
        memorise(d);
        EXPECT_EQ(jeu->matrix().linear(), Matrix::scaling(2, 2));
        EXPECT_FALSE(d.locate("plateau2"));
    }
}

} // namespace
} // namespace rv
