/*
 * Plays a shell game: the cups are shown, btOK starts the shuffle, and then one cup has to be
 * picked. The pilot's watchShuffle() and answer() do the playing, while the helpers here read
 * where the cups stand and how many are lifted. The tests check the length of the shuffles, taps
 * at the wrong time, the replay after a loss and the movement of the pairs.
 */
#include "pilots/Bonneto.h"

namespace rv {

const char* const GAME = "Bonneto";

namespace {

using namespace bonneto;
using testing::ElementsAre;

std::vector<Point> places(const std::vector<ClipPtr>& list) {
    std::vector<Point> found;
    std::ranges::transform(list, std::back_inserter(found), &Clip::position);
    return found;
}

// A cup on its second frame is a lifted one.
auto lifted(const Driver& d) {
    return std::ranges::count(cups(d), 2, &Clip::currentFrame);
}

TEST(Bonneto, WalkthroughWinsEveryLevel) {
    // What watchShuffle() must return for each level, in order, so a change in the pace of a
    // shuffle shows up here.
    constexpr std::array SHUFFLE_FRAMES{468, 480, 378, 330, 399, 264, 396, 528, 240, 330,
                                        312, 459, 192, 216, 300, 315, 270, 135, 324, 432};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 20; ++level) {
            EXPECT_EQ(watchShuffle(p), SHUFFLE_FRAMES[level - 1]) << level;
            ASSERT_EQ(p.game().field("affLevel.aff")->text(), format("Level {}/20", level));
            answer(p, true);
            EXPECT_EQ(p.last("saveScore"), std::to_string(std::min(level + 1, 20)));
        }
        // The game ends on the 120th frame after the last pick, not before.
        p.wait(119);
        EXPECT_FALSE(p.ended());
        p.wait(1);
        EXPECT_EQ(p.last("endGame"), "20");
        // The last win is silent.
        EXPECT_EQ(p.count("playSound", "bonus2"), 19);
        EXPECT_EQ(p.count("showCerebrino", "true"), 19);
    }
}

TEST(Bonneto, CupsTakeNoTapsBeforeTheQuestionAndWaitingWinsNothing) {
    Driver d({.game = GAME, .level = 11});
    const auto tapEveryCup = [&] {
        for (const ClipPtr& cup : cups(d))
            d.tap(cup->globalBounds().centre());
    };
    d.wait(600);
    tapEveryCup();
    // All six cups stand open until btOK is tapped, and the taps neither close them nor make a
    // sound.
    EXPECT_EQ(lifted(d), 6);
    d.tap("btOK");
    d.wait(100);
    // Level 11 shuffles for 312 frames, so these taps fall in the middle of it. The 2000 frames
    // that follow go far past its end.
    tapEveryCup();
    d.wait(2000);
    EXPECT_EQ(lifted(d), 0);
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic1"));
    EXPECT_EQ(d.quit(), 11);
}

TEST(Bonneto, AWrongPickShowsEveryCupThenLaysTheLevelOutAgain) {
    Driver d({.game = GAME, .level = 5});
    const auto layout = [&] {
        std::map<std::string, Point> found;
        // Keyed by class name, so two layouts are equal only when each kind of cup is on its own
        // place, whatever the order of the list.
        for (const ClipPtr& cup : cups(d))
            found[cup->className()] = cup->position();
        return found;
    };
    const auto atFirst = layout();
    watchShuffle(d);
    // If the shuffle had changed nothing, finding the first layout again at the end would prove
    // nothing.
    ASSERT_NE(layout(), atFirst);
    answer(d, false);
    answer(d, true); // too late
    // The other cups rise on the 18th frame, all are gone by the 150th, and the level is laid out
    // again by the 180th.
    d.wait(17);
    EXPECT_EQ(lifted(d), 1);
    d.wait(1);
    EXPECT_EQ(lifted(d), 4);
    d.wait(132);
    EXPECT_TRUE(cups(d).empty());
    d.wait(30);
    EXPECT_EQ(layout(), atFirst);
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic1", "lose3"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));
    EXPECT_EQ(d.quit(), 5);
}

TEST(Bonneto, TwoPairsMoveInTurnHoldStillInAPauseAndEndOnTheLevelsPlaces) {
    Driver d({.game = GAME, .level = 9});
    const auto four = cups(d);
    const auto start = places(four);
    const auto moved = [&] {
        // Counts the cups that stand on none of the starting places, which means cups on their
        // way.
        return std::ranges::count_if(four, [&](const ClipPtr& cup) {
            return std::ranges::count(start, cup->position()) == 0;
        });
    };
    d.tap("btOK");
    d.wait(24 + 12);
    EXPECT_EQ(moved(), 2);
    // The list is fetched again because four keeps its old order. Cups lower on the screen must
    // come later in it.
    EXPECT_TRUE(std::ranges::is_sorted(places(cups(d)), {}, &Point::y));
    d.wait(18);
    EXPECT_EQ(moved(), 4);

    const auto midway = places(four);
    d.deactivate();
    d.wait(20);
    EXPECT_EQ(places(four), midway);
    d.pauseFor(0);
    d.wait(300);
    // The cups have changed places among themselves, so the places are compared without regard to
    // order.
    EXPECT_THAT(places(four), testing::UnorderedElementsAreArray(start));
}

} // namespace
} // namespace rv
