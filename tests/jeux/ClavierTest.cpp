/*
 * Types phrases on an on-screen keyboard to shoot down what falls from the sky. The helpers read
 * the next character from the display and look its key up by label, so they keep working when keys
 * change places. A layout has to be chosen and confirmed through start() before anything falls.
 * The tests then check typing speed, landings, energy, score and the strong invaders that come
 * after the fourth phrase.
 */
#include "support/Player.h"

#include <regex>

namespace rv {

const char* const GAME = "Clavier";

namespace {

using testing::ElementsAre;

void start(Driver& d, std::string_view layout = "bt2") {
    d.tap(layout);
    d.tap("btOk");
    d.wait(60);
}

TextFieldPtr display(const Driver& d) {
    return d.game().field("affPhrase");
}

ClipPtr key(const Driver& d, char character) {
    // The search has no upper limit, so the character must be on some key. Labels are capitals,
    // whereas phrases also hold small letters.
    for (int number = 1;; ++number)
        if (ClipPtr found = d.game().clip(format("clavier.t{}", number));
            found->field("aff")->text().front() == std::toupper(character))
            return found;
}

void typeNext(Driver& d) {
    d.tap(key(d, display(d)->text().front())->localToGlobal());
}

std::size_t keystrokes(const std::string& phrase) {
    // Spaces are skipped by the game and need no key: "Hello little brain!" has 19 characters but
    // takes 17 keystrokes.
    return phrase.size() - std::ranges::count(phrase, ' ');
}

/// Types the phrase on show, with `rest` frames after each key.
void typePhrase(Driver& d, int rest = 0) {
    // The count is taken once, before typing, because the display changes with each key and moves
    // on to another phrase after the last.
    for (std::size_t left = keystrokes(display(d)->text()); left > 0; --left) {
        typeNext(d);
        d.wait(rest);
    }
}

std::vector<ClipPtr> invaders(const Driver& d) {
    std::vector<ClipPtr> found = d.game().clip("ciel")->clips();
    std::erase_if(found, [](const ClipPtr& clip) { return clip->className() != "ClavierInvader"; });
    return found;
}

double energy(const Driver& d) {
    return d.game().clip("affEnergie")->scaleX;
}

TEST(Clavier, WalkthroughTypesEveryPhraseForTheTopRankAtFourKeysASecond) {
    for (const auto& [size, lang, layout] :
         {std::tuple{PHONE, "fr", "bt1"}, {TALL_PHONE, "en", "bt2"}}) {
        Player p({.game = GAME, .size = size, .lang = lang});
        start(p, layout);
        const auto places = [&](char a, char b) {
            return std::pair{key(p, a)->position(), key(p, b)->position()};
        };
        const auto el = places('E', 'L'), rs = places('R', 'S');
        for (int level = 1; level <= 43; ++level) {
            const std::string phrase = display(p)->text();
            SCOPED_TRACE(phrase);
            ASSERT_TRUE(std::regex_match(phrase, std::regex("[A-Za-z!?]+( [A-Za-z!?]+)*")));
            EXPECT_THAT(keystrokes(phrase), testing::AllOf(testing::Ge(8u), testing::Le(33u)));
            EXPECT_LT(display(p)->textWidth(), 310);
            EXPECT_LT(display(p)->textHeight(), 30);
            EXPECT_NEAR(display(p)->globalBounds().centre().x, size.width / 2, 1);
            // The keys change places at these two levels, and the wait lets them arrive before
            // their positions are compared.
            if (level == 30 || level == 32)
                p.wait(30);
            // E and L are exchanged from level 30 on and R and S from level 32, so asking for the
            // pair in reverse must give the first positions again.
            EXPECT_EQ(level < 30 ? places('E', 'L') : places('L', 'E'), el);
            EXPECT_EQ(level < 32 ? places('R', 'S') : places('S', 'R'), rs);
            typePhrase(p, 9);
        }
        EXPECT_EQ(p.count("playSound", "lose3"), 0);
        ASSERT_TRUE(p.waitUntil([&] { return p.ended(); }, 60));
        EXPECT_GE(parseNumber(p.last("endGame")), 2000);
    }
}

TEST(Clavier, TheChooserWaitsForAChoiceThatMayChange) {
    Driver d({.game = GAME, .lang = "es"});
    d.wait(300);
    EXPECT_FALSE(d.locate("btOk"));
    EXPECT_TRUE(invaders(d).empty());
    // The second layout is picked first and then replaced, and the keys below must be those of the
    // later choice.
    d.tap("bt2");
    start(d, "bt1");
    EXPECT_EQ(key(d, 'A')->name, "t1");
    EXPECT_EQ(key(d, 'M')->name, "t20");
    EXPECT_EQ(display(d)->text(), "Hello little brain!");
}

TEST(Clavier, TenLandingsEndTheRunWithNothing) {
    Driver d({.game = GAME});
    start(d);
    // The first, of the slowest kind, falls for 8 s; the others follow a second apart.
    const long started = d.frame();
    ASSERT_TRUE(d.waitUntil([&] { return d.count("playSound", "hurt1") == 1; }, 1500));
    // At 60 frames a second, 480 frames are the 8 seconds of the fall and 540 add the one second
    // to the next landing.
    EXPECT_EQ(d.frame() - started, 480);
    ASSERT_TRUE(d.waitUntil([&] { return d.count("playSound", "hurt1") == 2; }, 1500));
    EXPECT_EQ(d.frame() - started, 540);
    ASSERT_TRUE(d.waitUntil([&] { return d.count("playSound", "hurt1") == 10; }, 1500));
    typeNext(d); // the keyboard is dead
    d.wait(59);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "0");
    // Ten landings make ten sounds, so the key typed after the last one made none.
    EXPECT_EQ(d.all("playSound").size(), 10u);
}

TEST(Clavier, AnInvaderDiesOnceAndNeverLands) {
    Driver d({.game = GAME});
    start(d);
    const ClipPtr first = invaders(d).at(0);
    ASSERT_EQ(first->currentFrame(), 1);
    // X isn't the next letter of "Hello", so it costs one "lose3" and leaves the phrase as it was.
    // The five right keys then finish the word, and the space after it goes too.
    d.tap(key(d, 'X')->localToGlobal());
    for (int shot = 0; shot < 5; ++shot)
        typeNext(d);
    EXPECT_EQ(display(d)->text(), "little brain!");
    d.pauseFor(10);
    // This outlasts the 480 frames of a full fall, so an invader that was still alive would have
    // landed and cost energy.
    d.wait(500);
    EXPECT_FALSE(first->onStage());
    EXPECT_EQ(energy(d), 1);
    EXPECT_EQ(d.game().field("affScore.aff")->text(), "SCORE : 20");
    EXPECT_EQ(d.count("playSound", "lose3"), 1);
    typeNext(d); // still live after the pause
    EXPECT_EQ(display(d)->text(), "ittle brain!");
    EXPECT_EQ(d.quit(), 20);
}

/// Rushes through four phrases, and gives the boss as it sets off, alone in the sky.
ClipPtr meetBoss(Driver& d) {
    start(d);
    // Plain typing without rest frames finishes each phrase before the sky can fill up.
    for (int level = 1; level < 5; ++level)
        typePhrase(d);
    d.wait(60);
    EXPECT_EQ(invaders(d).size(), 1u);
    return invaders(d).at(0);
}

TEST(Clavier, ABossTakes61HitsThatSetItBackAndHoldsTheStreamUp) {
    Driver d({.game = GAME});
    const ClipPtr boss = meetBoss(d);
    d.wait(900);
    const double height = boss->y;
    typeNext(d);
    d.wait(30);
    // A full fall covers 0.8 of the screen's height in 25 seconds. Thirty frames bring the boss
    // down by half a second's worth and the hit sets it back by 0.2, which leaves 0.3 / 25 * 0.8 =
    // 0.0096 of the height.
    EXPECT_NEAR(boss->y - height, (0.5 - 0.2) / 25 * 0.8 * PHONE.height, 0.01);
    for (int hit = 2; hit <= 60; ++hit)
        typeNext(d);
    d.wait(120);
    // After 60 hits the boss is still there, and nothing else has set off in the meantime.
    EXPECT_THAT(invaders(d), ElementsAre(boss));
    typeNext(d);
    d.wait(89);
    EXPECT_TRUE(invaders(d).empty());
    d.wait(1);
    EXPECT_EQ(invaders(d).size(), 1u);
}

TEST(Clavier, BossesFollowOneAnotherAndTwoLandingsEndTheRun) {
    Driver d({.game = GAME});
    meetBoss(d);
    // One second more than the 25 of a boss's fall, so it has landed and taken half the energy.
    d.wait(26 * 60);
    EXPECT_EQ(energy(d), 0.5);
    EXPECT_EQ(invaders(d).at(0)->currentFrame(), 5);
    d.wait(26 * 60);
    EXPECT_TRUE(d.ended());
}

} // namespace
} // namespace rv
