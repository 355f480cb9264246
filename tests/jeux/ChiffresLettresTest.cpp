/*
 * Drives a memory game in which the symbols on a set of bubbles must be remembered and then popped
 * in rising order. The helpers wait for the symbols to go blank, tap bubbles and read their
 * values, while the tests check the sounds, scores and life bar that follow. They cover a whole
 * run, the price of mistakes, the layout of the grid and the taps that are ignored.
 */
#include "pilots/ChiffresLettres.h"

namespace rv {

const char* const GAME = "ChiffresLettres";

namespace {

using namespace chiffreslettres;
using testing::ElementsAre;

double life(const Driver& d) {
    return d.game().clip("barre.graf")->scaleX;
}

TEST(ChiffresLettres, WalkthroughClearsEverySetAndBeyond) {
    // Both tables are indexed by set number minus one, with 'A' for a set of letters and '1' for
    // one of numbers. The counts add up to 221, the final score, since each bubble found is worth
    // one point.
    constexpr std::string_view KINDS = "111A1A11A1A1A1AA11A1A1A1A11";
    constexpr std::array COUNTS{2, 3, 3, 4,  4,  5,  5,  6,  6,  6,  7,  7,  7, 8,
                                8, 9, 9, 10, 10, 10, 11, 12, 13, 14, 14, 14, 14};
    // Looking time isn't set by the count alone: sets 26 and 27 both hold 14 bubbles but last 1140
    // and 1218 frames.
    const std::map<int, int> lookFrames{{2, 96}, {8, 195}, {18, 600}, {26, 1140}, {27, 1218}};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        int highestStart = 0;
        for (int number = 1; number <= 27; ++number) {
            SCOPED_TRACE(format("set {}", number));
            // The message of the last set must be gone before the clock is read, or its time would
            // count as looking time.
            p.waitUntil([&] { return !p.locate("affGagne"); });
            const long start = p.frame();
            const auto set = memorise(p);
            if (lookFrames.contains(number)) {
                EXPECT_EQ(p.frame() - start, lookFrames.at(number));
            }
            const bool letters = std::isalpha(symbolOf(set[0])[0]);
            ASSERT_EQ(std::ssize(set), COUNTS[number - 1]);
            EXPECT_EQ(letters, KINDS[number - 1] == 'A');
            EXPECT_LE(valueOf(set[0]), number < 8 ? 1 : letters ? 5 : 50);
            // The values run without a gap: 14 bubbles that start at 5 must end at 18.
            EXPECT_EQ(valueOf(set.back()) - valueOf(set[0]) + 1, std::ssize(set));
            highestStart = std::max(highestStart, valueOf(set[0]));
            for (const ClipPtr& bubble : set)
                pop(p, bubble);
        }
        // Letters start at 5 at most, so a higher start shows that the numbers really use their
        // wider range.
        EXPECT_GT(highestStart, 5);
        EXPECT_EQ(p.game().field("affGagne.champ")->text(), "Bravo !\nScore : 221");
        p.wait(6);
        EXPECT_EQ(life(p), 1);
        EXPECT_EQ(p.game().clip("barre.graf")->tint.get().amount, 0);
        EXPECT_EQ(p.count("showCerebrino", "true"), 27);
        EXPECT_EQ(p.quit(), 221);
    }
}

TEST(ChiffresLettres, EachClearedSetBuysTwoMistakesAndTheLastEndsTheRun) {
    // Each cleared set fills 0.2 of the bar and each mistake takes 0.1, so three sets give 0.6 and
    // six mistakes. With an empty bar the first mistake is the last.
    for (const auto& [sets, mistakes, score] :
         {std::tuple{0, 1, "0"}, {1, 2, "2"}, {2, 4, "5"}, {3, 6, "8"}}) {
        SCOPED_TRACE(format("after {} sets", sets));
        Driver d({.game = GAME});
        clearSets(d, sets);
        const auto set = memorise(d);
        EXPECT_NEAR(life(d), 0.2 * sets, 1e-9);
        for (int mistake = 0; mistake < mistakes; ++mistake) {
            ASSERT_THAT(d.all("saveScore"), testing::IsEmpty());
            // The second bubble is tapped while the first is still to be found, which makes it a
            // mistake each time.
            pop(d, set[1]);
            d.wait(59);
        }
        EXPECT_THAT(d.all("saveScore"), ElementsAre(score));
        EXPECT_EQ(d.count("playSound", "lose3"), mistakes);
        // The mistake that ends the run sends no "false", hence one fewer than the sounds.
        EXPECT_EQ(d.count("showCerebrino", "false"), mistakes - 1);
        EXPECT_TRUE(bubbles(d).empty());
        EXPECT_EQ(life(d), 0);
        EXPECT_FALSE(d.ended());
        d.wait(1);
        EXPECT_EQ(d.last("endGame"), score);
    }
}

TEST(ChiffresLettres, NoCellOfTheGridPutsABubbleUnderTheHomeButton) {
    for (const Size size : {SMALL_PHONE, Size{480, 640}, PHONE, TABLET, Size{720, 1280},
                            Size{1080, 1920}, TALL_PHONE}) {
        SCOPED_TRACE(format("{}x{}", size.width, size.height));
        Driver d({.game = GAME, .size = size});
        const ClipPtr bubble = bubbles(d)[0];
        const Rect home = d.locate("home2")->globalBounds();
        // The edges of the button that face the grid, pixel by pixel.
        std::vector<Point> edge;
        // Only the top and right edges are tested, as a bubble coming from the grid has to cross
        // one of them to cover the button.
        for (double x = home.left; x <= home.right; ++x)
            edge.push_back({x, home.top});
        for (double y = home.top; y <= home.bottom; ++y)
            edge.push_back({home.right, y});
        // The bubble that is shown stands in for one on each cell in turn.
        const Point shown = bubble->localToGlobal();
        std::vector<std::string> covered;
        for (int column = 1; column <= 6; ++column)
            for (int row = 1; row <= 8; ++row) {
                // Six columns and eight rows leave a margin of one step around: at 720 by 1280,
                // column 1 and row 8 fall near 103, 1138.
                const Point cell =
                    d.game().localToGlobal({column * size.width / 7.0, row * size.height / 9.0});
                if (std::ranges::any_of(
                        edge, [&](Point p) { return bubble->hitsShape(p - cell + shown); }))
                    covered.push_back(format("{},{}", column, row));
            }
        EXPECT_THAT(covered, testing::IsEmpty());
    }
}

TEST(ChiffresLettres, OnlyTapsOnBlankBubblesStillToFindCount) {
    Driver d({.game = GAME});
    const auto set = bubbles(d);
    EXPECT_LE(set[0]->width(), 45 * d.game().ZOOM);
    d.wait(30);
    // This tap comes while the symbols still show, so it must make no sound, not even that of a
    // mistake.
    pop(d, set[1]);
    d.pauseFor(200);
    EXPECT_FALSE(blank(set[0]));
    d.wait(2000);
    EXPECT_THAT(d.all("playSound"), testing::IsEmpty());
    // The repeated taps fall on bubbles already found. The second tap on each is silent, so two
    // sounds remain for four taps.
    for (const int k : {0, 0, 1, 1})
        pop(d, set[k]);
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic1", "bonus2"));
    d.wait(89); // the next set comes a second and a half later
    EXPECT_TRUE(bubbles(d).empty());
    d.wait(1);
    EXPECT_FALSE(bubbles(d).empty());
    EXPECT_EQ(d.quit(), 2);
}

} // namespace
} // namespace rv
