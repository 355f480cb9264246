/*
 * Plays a game of five coloured discs, where one has to be tapped once a ring has gone, and checks
 * the colours against tables. hsvOf() turns each disc's colour into hue, saturation and value, and
 * expectShades() checks that the five form an even scale. The walkthrough uses both on 44 levels;
 * the other tests cover a wrong answer and a pause.
 */
#include "pilots/Gradient.h"

namespace rv {

const char* const GAME = "Gradient";

namespace {

using namespace gradient;
using testing::ElementsAre;

struct Hsv {
    double hue, saturation, value;
};

// Hue comes in degrees, the other two in percent: 0xFF8000 gives about 30, 100 and 100. A red with
// more blue than green gets a negative hue. A grey has no span, so its hue would be 0 / 0; the
// colours passed in need some saturation.
Hsv hsvOf(Color colour) {
    const double r = colour >> 16, g = colour >> 8 & 255, b = colour & 255;
    const double top = std::max({r, g, b}), span = top - std::min({r, g, b});
    const double sector = top == r   ? (g - b) / span
                          : top == g ? 2 + (b - r) / span
                                     : 4 + (r - g) / span;
    return {sector * 60, span / top * 100, top / 2.55};
}

// Hue is measured from disc 0, whatever that is, while saturation and value both start at `first`.
// With a step of {20, 0, 0} and a first of 50, disc 3 lies 60 degrees on from disc 0, at 50 and
// 50. Hues may differ by a whole turn as well, which Degrees has to take out.
void expectShades(const Driver& d, Hsv step, double first) {
    const Hsv start = hsvOf(colourOf(disc(d, 0)));
    for (int k = 0; k < 5; ++k) {
        const Hsv shade = hsvOf(colourOf(disc(d, k)));
        EXPECT_NEAR(Degrees(shade.hue - start.hue - k * step.hue), 0, 2);
        EXPECT_NEAR(shade.saturation, first - k * step.saturation, 1);
        EXPECT_NEAR(shade.value, first - k * step.value, 0.5);
    }
}

TEST(Gradient, WalkthroughTellsEveryFamilyOfShadesApart) {
    struct Pair {
        Hsv step;
        int ringFrames;
        double first = 100;
    };
    const std::vector<Pair> pairs{
        {{60, 0, 0}, 201}, {{25, 0, 0}, 201},    {{0, 0, 23}, 201},     {{0, 23, 0}, 172},
        {{22, 0, 0}, 172}, {{0, 0, 19}, 151},    {{20, 0, 0}, 151, 50}, {{0, 17, 0}, 134},
        {{16, 0, 0}, 120}, {{0, 0, 15}, 120},    {{0, 14, 0}, 120},     {{16, 0, 0}, 120, 50},
        {{13, 0, 0}, 120}, {{14, 0, 0}, 120, 50}};
    for (const Size size : SCREENS) {
        Player p({.game = GAME, .size = size});
        std::set<std::pair<bool, bool>> lateFamilies;
        for (int level = 1; level <= 44; ++level) {
            SCOPED_TRACE(format("level {}", level));
            ASSERT_EQ(p.game().field("affLevel.aff")->text(), format("Level {}", level));
            const long start = p.frame() - 1;
            const int right = rightDisc(p);
            if (level <= 28) {
                // Each entry serves two levels: 1 and 2 take the first, 27 and 28 the fourteenth.
                const Pair& pair = pairs[(level - 1) / 2];
                expectShades(p, pair.step, pair.first);
                EXPECT_TRUE(level == 1 || p.frame() - start - 61 == pair.ringFrames);
            } else {
                // From level 29 the family isn't known beforehand, so it is read from disc 4,
                // where the steps add up most. A value of 50 means muted; a paler scale has come
                // down to a saturation of 100 - 4 * 11 = 56. Muted is tested first because its
                // saturation is 50 too.
                const Hsv last = hsvOf(colourOf(disc(p, 4)));
                const bool muted = last.value < 60, paler = !muted && last.saturation < 60;
                expectShades(p, paler ? Hsv{0, 11, 0} : Hsv{11, 0, 0}, muted ? 50 : 100);
                lateFamilies.insert({muted, paler});
            }
            if (level == 6 || level == 28) {
                EXPECT_DOUBLE_EQ(p.game()._BG->tint.get().amount, level == 6 ? 0.6 : 0.3);
            }
            p.tap(disc(p, right)->localToGlobal());
            p.wait(90);
            ASSERT_EQ(p.last("saveScore"), std::to_string(level + 1));
        }
        EXPECT_EQ(lateFamilies.size(), 3u);
        EXPECT_EQ(p.quit(), 45);
    }
}

TEST(Gradient, AWrongDiscIsMarkedWithTheRightOneAndEndsTheRun) {
    Driver d({.game = GAME});
    // Two places on, modulo five, is a different disc whichever one is right.
    const int right = rightDisc(d), wrong = (right + 2) % 5;
    d.wait(2000);
    EXPECT_EQ(d.game().clip("question")->alpha, 1);
    d.tap(disc(d, wrong)->localToGlobal());
    d.tap(disc(d, right)->localToGlobal()); // too late
    d.wait(179);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(disc(d, k)->clip("indic")->currentFrame(), k == right ? 2 : k == wrong ? 3 : 1);
    EXPECT_EQ(d.game().clip("reponse")->currentFrame(), 2);
    EXPECT_EQ(d.game().clip("question")->alpha, 0);
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "1");
    EXPECT_THAT(d.all("playSound"), ElementsAre("lose3"));
}

TEST(Gradient, APauseHoldsTheRingAndARisingDiscTakesATap) {
    Driver d({.game = GAME});
    d.wait(50);
    const Rect arc = d.game().find("my_canvas")->bounds();
    const Point centre = d.game().clip("jeu.r")->position();
    EXPECT_TRUE(arc.centre().x > centre.x && arc.centre().y < centre.y) << "the top right quarter";
    d.deactivate();
    d.wait(300);
    EXPECT_EQ(d.game().find("my_canvas")->bounds(), arc);
    d.pauseFor(0);
    ASSERT_TRUE(d.waitUntil([&] { return !ringShows(d); }, 180));
    d.wait(45);
    d.tap(disc(d, 2)->localToGlobal());
    EXPECT_TRUE(d.locate("reponse"));
    EXPECT_EQ(d.quit(), 1);
}

} // namespace
} // namespace rv
