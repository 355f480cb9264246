/*
 * Plays a game of finding the key that matches a prompt and checks its tables, difficulty, timing
 * and scoring. Pupil reads the prompt and the visible keys from the screen, works out the answer
 * with reckon or unriddle if the prompt is longer than two bytes, and taps the key that bears it.
 * The tests count frames, sixty to the second: the first prompt's time starts at frame 60, and
 * later prompts come FOLD frames after a right answer.
 */
#include "jeux/TrouveResultat/Symboles.h"
#include "support/Player.h"

#include <sstream>

namespace rv {

const char* const GAME = "TrouveResultat";

namespace {

using testing::ElementsAre;

/// The frames that a key takes to fold, between an answer and the next prompt.
constexpr int FOLD = 18;

std::string reckon(const std::string& sum) {
    double a = 0, b = 0;
    char sign = 0;
    std::istringstream(sum) >> a >> sign >> b;
    // Any sign other than +, - and x is taken as a division.
    return numberText(sign == '+' ? a + b : sign == '-' ? a - b : sign == 'x' ? a * b : a / b);
}

/// The letter missing from a run of three.
std::string unriddle(const std::string& riddle) {
    // The letters stand at positions 0, 2 and 4, so half the position of the mark is its place in
    // the run. With A first and the mark at 4, the gap is 2 and the answer C; with the mark at 0,
    // it is the letter before the one at 2.
    const int gap = static_cast<int>(riddle.find('?')) / 2;
    return {static_cast<char>(gap == 0 ? riddle[2] - 1 : riddle[0] + gap)};
}

struct Pupil {
    explicit Pupil(Driver& driver) : d(driver) {}

    std::string prompt() const {
        return jeu->field("resultat.aff")->text() + jeu->field("resultat.aff2")->text();
    }
    bool slow() const { return prompt().size() > 2; }
    std::string answer() const {
        if (!slow())
            return prompt();
        return prompt().find('?') == std::string::npos ? reckon(prompt()) : unriddle(prompt());
    }
    std::map<std::string, ClipPtr> keys() const {
        std::map<std::string, ClipPtr> shown;
        for (int n = 1; n <= 20; ++n)
            if (const ClipPtr key = jeu->clip(format("t{}", n)); key->visible)
                shown[key->field("aff")->text()] = key;
        return shown;
    }
    // Throws if no visible key bears the answer.
    void tapRight() { d.tap(keys().at(answer())->localToGlobal()); }
    double bar() const { return jeu->clip("masque")->scaleY; }

    // Must stay ahead of jeu, whose initialiser uses it.
    Driver& d;
    const ClipPtr jeu = d.game().clip("jeu");
};

TEST(TrouveResultat, EverySumAndRiddleHasItsAnswer) {
    for (std::size_t i = 0; i < tabCalc.size(); ++i)
        for (const std::string& sum : tabCalc[i])
            EXPECT_EQ(reckon(sum), tabChiffres[i]) << sum;
    for (std::size_t i = 0; i < tabAlpha.size(); ++i)
        EXPECT_EQ(unriddle(tabAlpha[i]), tabMAJ[i]);
}

TEST(TrouveResultat, WalkthroughReachesTheTopRankAsKeysAreAddedAndTimeShortens) {
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        Pupil pupil(p);
        // Seconds allowed for a plain prompt and for a sum or riddle. Each kind shortens only when
        // it is answered itself.
        std::array seconds{3.5, 4.0};
        std::string found;
        p.wait(60);
        // Plays on until the sums and riddles have met the floor of their time and gone past it.
        int slow = 0;
        // Sums and riddles go from 4 to 2 seconds in 25 answers of 0.08, so 27 of them also show
        // that the time stays there.
        for (int level = 1; level <= 70 || slow <= 26; ++level) {
            ASSERT_LT(level, 200);
            SCOPED_TRACE(format("prompt {}: {}", level, pupil.prompt()));
            ASSERT_EQ(std::ssize(pupil.keys()), std::min(8 + level / 3, 20));
            EXPECT_NE(pupil.answer(), found);
            found = pupil.answer();
            EXPECT_TRUE(level >= 15 || pupil.prompt().size() == 1);
            EXPECT_TRUE(level >= 7 || found >= "A");
            EXPECT_EQ(pupil.jeu->clip("resultat")->rotation != 0, level > 24);

            p.wait(48);
            slow += pupil.slow();
            double& allowed = seconds[pupil.slow()];
            // 48 frames are 0.8 seconds, so on the first prompt the bar stands at 1 - 0.8 / 3.5,
            // about 0.77.
            EXPECT_NEAR(pupil.bar(), 1 - 0.8 / allowed, 1e-6);
            allowed = std::max(allowed - 0.08, pupil.slow() ? 2 : 1.74);
            pupil.tapRight();
            p.wait(FOLD);
        }
        EXPECT_GE(p.quit(), 250);
    }
}

TEST(TrouveResultat, EachNewKindOfPromptOrKeyFirstTurnsUpOnItsLevel) {
    // The earliest prompt, over many runs, that shows a digit or a sign on a key, asks a sum
    // or a riddle, or has a turned key.
    std::array first{99, 99, 99, 99};
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        Driver d({.game = GAME, .seed = seed});
        Pupil pupil(d);
        d.wait(80);
        for (int level = 1; level <= 22; ++level) {
            std::array seen{false, false, pupil.slow(), false};
            for (const auto& [symbol, key] : pupil.keys()) {
                seen[0] = seen[0] || std::ranges::count(tabChiffres, symbol) > 0;
                seen[1] = seen[1] || std::ranges::count(tabAccents, symbol) > 0;
                seen[3] = seen[3] || key->rotation != 0;
            }
            for (std::size_t kind = 0; kind < seen.size(); ++kind)
                if (seen[kind])
                    first[kind] = std::min(first[kind], level);
            pupil.tapRight();
            d.wait(FOLD + 20);
        }
    }
    EXPECT_THAT(first, ElementsAre(7, 15, 15, 21));
}

TEST(TrouveResultat, PointsAreTheWholeTenthsLeftAndAKeyCountsOnce) {
    // The first prompt has 210 frames from frame 60. After 170 frames 100 of them are left, 0.476
    // of the time, which gives 4 points; before the clock starts the full 10 are given.
    for (const auto& [frames, points] : {std::pair{59, "10"}, {61, "9"}, {170, "4"}, {265, "0"}}) {
        Driver d({.game = GAME});
        Pupil pupil(d);
        d.wait(frames);
        d.tap("resultat");
        pupil.tapRight();
        pupil.tapRight();
        d.wait(100);
        EXPECT_THAT(d.all("saveScore"), ElementsAre(points));
        EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2"));
    }
}

TEST(TrouveResultat, AWrongKeyEndsTheRunWithTheScoreBeforeIt) {
    Driver d({.game = GAME});
    Pupil pupil(d);
    d.wait(90);
    pupil.tapRight();
    // 18 frames of folding and 182 of the next prompt, which allows 3.42 seconds or about 205, so
    // time has not run out.
    d.wait(200);
    auto wrong = pupil.keys();
    wrong.erase(pupil.answer());
    d.tap(wrong.begin()->second->localToGlobal());
    // The right key no longer counts once a wrong one has been tapped.
    pupil.tapRight();
    d.wait(89);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus2", "lose1"));
    EXPECT_THAT(d.all("endGame"), ElementsAre("8"));
}

TEST(TrouveResultat, TimeRunsOutButNotDuringAPause) {
    Driver d({.game = GAME});
    Pupil pupil(d);
    d.wait(100);
    d.pauseFor(100);
    // The loss is due at 60 + 210 = 270 frames of play. Had the pause counted, it would have come
    // during this wait.
    d.wait(169);
    EXPECT_EQ(d.last("playSound"), "");
    d.wait(1);
    pupil.tapRight();
    d.wait(60);
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose1"));
    EXPECT_THAT(d.all("endGame"), ElementsAre("0"));
}

} // namespace
} // namespace rv
