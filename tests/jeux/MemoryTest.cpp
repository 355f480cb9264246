/*
 * Plays Memory from the deal to the result and checks the scoring, the lock after a miss and the
 * order of the deal. cardsInPairs lists partners side by side, so turning its cards in order wins
 * without a miss, while cards from two pairs make one.
 */
#include "pilots/Memory.h"

namespace rv {

const char* const GAME = "Memory";

namespace {

using namespace memory;
using testing::ElementsAre;

bool faceUp(const ClipPtr& card) {
    return card->clips().front()->visible;
}

TEST(Memory, WalkthroughWinsEveryDifficulty) {
    for (const Size size : SCREENS)
        for (const auto& [level, cards, result] :
             {std::tuple{1, 20u, "40"}, {2, 30u, "80"}, {3, 42u, "120"}}) {
            Player p({.game = GAME, .level = level, .size = size});
            p.wait(DEAL_FRAMES);
            EXPECT_EQ(cardsInPairs(p).size(), cards);
            for (const ClipPtr& card : cardsInPairs(p))
                turn(p, card);
            p.wait(59);
            EXPECT_FALSE(p.ended());
            p.wait(1);
            EXPECT_EQ(p.last("endGame"), result);
        }
}

TEST(Memory, WastedTurnsLowerTheResultWithItsRounding) {
    for (const auto& [turns, result] : {std::pair{48, "105"}, {90, "55"}}) {
        Driver d({.game = GAME, .level = 3});
        d.wait(DEAL_FRAMES);
        const auto cards = cardsInPairs(d);
        // A miss adds two turns to the 42 of a perfect game, so 48 turns need 3 misses and 90 need
        // 24. The results fit 120 * 42 / 48 = 105, and 120 * 42 / 90 = 56 given as 55.
        for (int miss = 0; miss < (turns - 42) / 2; ++miss) {
            // Alternates between partners, because a card still face up from the last miss would
            // not turn.
            turn(d, cards[2 + miss % 2]);
            turn(d, cards[4 + miss % 2]);
            d.wait(30);
        }
        for (const ClipPtr& card : cards) {
            turn(d, card);
            d.wait(15);
        }
        d.wait(60);
        EXPECT_EQ(d.last("endGame"), result);
    }
}

TEST(Memory, AMissLocksTheBoardThenTurnsBackAtTheNextTap) {
    Driver d({.game = GAME});
    d.wait(DEAL_FRAMES);
    const auto cards = cardsInPairs(d);
    turn(d, cards[0]);
    turn(d, cards[0]); // no card pairs with itself
    turn(d, cards[2]);
    d.wait(29);
    turn(d, cards[4]);
    EXPECT_FALSE(faceUp(cards[4]));
    d.wait(1);
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("false"));

    turn(d, cards[2]); // already face up
    turn(d, cards[4]);
    turn(d, cards[5]);
    d.wait(30);
    EXPECT_FALSE(faceUp(cards[0]) || faceUp(cards[2]));
    EXPECT_EQ(cards[5]->tint, Tint(0x000000, 0.5));
    // Cards 0, 2 and 4 click and 5 completes a pair; the three refused taps are silent.
    EXPECT_THAT(d.all("playSound"), ElementsAre("miniclic1", "miniclic1", "miniclic1", "bonus2"));
    EXPECT_EQ(d.quit(), 0);
}

TEST(Memory, EverySecondCardIsTheLowestMotifLeft) {
    Driver d({.game = GAME, .level = 3, .seed = 7});
    std::vector<int> deal;
    std::ranges::transform(d.game().clip("jeu")->clips(), std::back_inserter(deal), motifOf);
    ASSERT_EQ(deal.size(), 42u);
    EXPECT_FALSE(std::ranges::is_sorted(deal));
    // Checks odd places: deal[1] must be the lowest from there to the end, then deal[3] likewise.
    for (std::size_t k = 1; k < deal.size(); k += 2)
        EXPECT_EQ(deal[k], *std::min_element(deal.begin() + k, deal.end()));
}

} // namespace
} // namespace rv
