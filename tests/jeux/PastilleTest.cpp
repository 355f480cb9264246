#include "support/Player.h"

namespace rv {

const char* const GAME = "Pastille";

namespace {

using testing::ElementsAre;
using Wish = std::function<bool(const ClipPtr& pad)>;

constexpr int JUMP_FRAMES = 12;

int scoreOf(const Driver& d) {
    return std::stoi(d.game().field("aff")->text());
}

/// The three pads of the row below the standing character.
std::vector<ClipPtr> nextPads(const Driver& d) {
    for (const ClipPtr& row : d.game().clip("plateau")->clips())
        if (row->className() == "Rang" && row->y == 173 + 74)
            return row->clips();
    throw std::logic_error("no row lies below the character");
}

bool missing(const ClipPtr& pad) {
    return !pad->visible;
}

bool mined(const ClipPtr& pad) {
    return pad->visible && pad->clip("bombe")->visible;
}

bool safe(const ClipPtr& pad) {
    return !missing(pad) && !mined(pad);
}

Wish star(int frame) {
    return [frame](const ClipPtr& pad) {
        return pad->clip("etoile")->visible && pad->clip("etoile")->currentFrame() == frame;
    };
}

/// Jumps to such a pad of the next row, if there is one, and gives it after the landing.
ClipPtr jumpTo(Driver& d, const Wish& wish) {
    const auto pads = nextPads(d);
    const auto pad = std::ranges::find_if(pads, wish);
    if (pad == pads.end())
        return nullptr;
    const Point button = d.centreOf(format("bt{}", pad - pads.begin() + 1));
    d.press(button);
    d.wait(JUMP_FRAMES);
    d.release(button);
    return *pad;
}

/// Goes down safely until it can jump to such a pad.
ClipPtr goFind(Driver& d, const Wish& wish) {
    for (int row = 0; row < 100; ++row) {
        if (const ClipPtr pad = jumpTo(d, wish))
            return pad;
        jumpTo(d, safe);
    }
    throw std::runtime_error("no such pad came");
}

TEST(Pastille, WalkthroughReachesTheTopRankThroughTheThreeThemes) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        const ClipPtr chaser = p.game().clip("ennemi");
        // The chaser's fall a tick, by the score when the last row was dealt.
        const auto speed = [](int points) {
            return points < 20 ? 1 : points < 40 ? 1.5 : points < 80 ? 2 : points < 100 ? 2.5 : 3;
        };
        for (int score = 1; score <= 140; ++score) {
            const double above = chaser->y;
            p.wait(JUMP_FRAMES); // two and a half jumps a second
            EXPECT_DOUBLE_EQ(chaser->y - above, JUMP_FRAMES * speed(score - 1)) << score;
            if (score < 26) {
                EXPECT_TRUE(std::ranges::none_of(nextPads(p), mined));
            }
            const ClipPtr pad = jumpTo(p, safe);
            ASSERT_TRUE(pad);
            ASSERT_EQ(scoreOf(p), score);
            // A row is dealt six jumps before it is reached.
            EXPECT_EQ((pad->clip("pad")->currentFrame() - 1) / 3, (score > 50) + (score > 90));
            EXPECT_EQ(p.game().clip("nuage")->visible, score >= 40);
            if (score == 84) {
                EXPECT_EQ(p.game()._BG->tint, Tint(0x77D9EF, 0.5));
            }
        }
        EXPECT_EQ(p.game()._BG->tint, Tint(0xCC0000, 0.55));
        ASSERT_TRUE(p.waitUntil([&] { return p.ended(); }));
        EXPECT_THAT(p.all("saveScore"), ElementsAre("140"));
        EXPECT_EQ(p.last("endGame"), "140");
    }
}

TEST(Pastille, TheChaserSilentlyCatchesACharacterThatStandsStill) {
    Driver d({.game = GAME});
    ASSERT_TRUE(d.waitUntil([&] { return d.game().clip("perso")->currentFrame() == 3; }));
    d.tap("bt1");
    d.wait(119);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "0");
    EXPECT_THAT(d.all("playSound"), testing::IsEmpty());
}

TEST(Pastille, AGapOrABombEndsTheRunAndThatJumpDoesNotScore) {
    for (const Wish& trap : {Wish(missing), Wish(mined)}) {
        Driver d({.game = GAME});
        const ClipPtr pad = goFind(d, trap);
        EXPECT_EQ(d.last("playSound"), "lose1");
        EXPECT_EQ(d.game().clip("drop")->isPlaying(), missing(pad));
        EXPECT_EQ(pad->clip("bombe")->currentFrame(), missing(pad) ? 1 : 2);
        d.wait(120);
        EXPECT_EQ(d.last("endGame"), std::to_string(d.count("playSound", "jump1") - 1));
    }
}

TEST(Pastille, AStarMendsEveryPad) {
    Driver d({.game = GAME, .seed = 4});
    goFind(d, star(1));
    EXPECT_EQ(d.last("playSound"), "bonus3");
    for (int row = 0; row < 6; ++row) {
        EXPECT_TRUE(std::ranges::none_of(nextPads(d), missing));
        jumpTo(d, safe);
    }
}

TEST(Pastille, TheOtherStarShieldsFromBombsForFiveSeconds) {
    Driver d({.game = GAME, .seed = 2});
    goFind(d, star(2));
    EXPECT_EQ(d.last("playSound"), "bonus4");
    const long taken = d.frame();
    EXPECT_TRUE(mined(goFind(d, mined)));
    EXPECT_EQ(scoreOf(d), d.count("playSound", "jump1"));
    while (d.frame() < taken + 300) {
        EXPECT_EQ(d.game().clip("perso")->alpha, 0.3);
        jumpTo(d, safe);
    }
    EXPECT_EQ(d.game().clip("perso")->alpha, 1);
}

TEST(Pastille, ArrowKeysJumpButNotInTheAirNorDuringAPause) {
    Driver d({.game = GAME});
    const ClipPtr perso = d.game().clip("perso");
    for (const auto& [key, landing] : {std::pair{KeyEvent::LEFT, Point{-67, 173}},
                                       {KeyEvent::RIGHT, {67, 173}},
                                       {KeyEvent::DOWN, {0, 150}}}) {
        d.keyDown(key);
        d.wait(JUMP_FRAMES - 1);
        d.tap("bt1");
        d.wait(1);
        EXPECT_EQ(perso->position(), landing);
    }
    // The chaser closes a tenth of its gap to the character each tick.
    const ClipPtr ennemi = d.game().clip("ennemi");
    d.keyDown(KeyEvent::LEFT);
    d.wait(JUMP_FRAMES);
    const double gap = perso->x - ennemi->x;
    d.wait();
    EXPECT_NEAR(perso->x - ennemi->x, gap * 0.9, 1e-9);
    const Point chaser = ennemi->position();
    d.deactivate();
    d.keyDown(KeyEvent::LEFT);
    d.pauseFor(50);
    EXPECT_EQ(d.game().clip("ennemi")->position(), chaser);
    d.keyDown(KeyEvent::LEFT);
    EXPECT_EQ(d.quit(), 5);
}

} // namespace
} // namespace rv
