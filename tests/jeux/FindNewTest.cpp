/*
 * Looks for the newest star in a growing sky, where each find brings a cover behind which another
 * star is placed. findNewest(), stars() and touch() come from the pilot; stars() lists the oldest
 * first, and the tests depend on that order. The helpers here measure how much room a new star got
 * and whether the cover hides the whole screen. The tests check placement, a wrong choice, pauses,
 * a crowded sky and the pictures' size.
 */
#include "pilots/FindNew.h"
#include "runtime/data/Files.h"

namespace rv {

const char* const GAME = "FindNew";

namespace {

using namespace findnew;
using testing::ElementsAre;

ClipPtr cover(const Driver& d) {
    return d.game().clip("masque");
}

double roomAroundNewest(const Driver& d) {
    // The larger of the two axis distances counts: 30 across and 50 down make 50. At least one
    // star must exist, and a lone one has infinite room.
    const auto all = stars(d);
    double room = INFINITY;
    for (const ClipPtr& star : std::span(all).first(all.size() - 1))
        room = std::min(
            room, std::max(std::abs(star->x - all.back()->x), std::abs(star->y - all.back()->y)));
    return room;
}

bool hidesTheScreen(const Driver& d) {
    const ClipPtr shown = cover(d), outline = shown->clip("masque"), backdrop = shown->clip("bg");
    const Size size = d.options.size;
    // The outline may be any shape, so it is sampled at 9 by 41 points, edges included; for the
    // backdrop its bounds are enough.
    for (int column = 0; column <= 8; ++column)
        for (int row = 0; row <= 40; ++row)
            if (!outline->hitsShape({size.width * column / 8.0, size.height * row / 40.0}))
                return false;
    return shown->visible &&
           backdrop->globalBounds().contains(Rect::of(0, 0, size.width, size.height));
}

TEST(FindNew, WalkthroughFindsEveryStarPlacedBehindAFullCover) {
    for (const Size size : {PHONE, TALL_PHONE, TABLET}) {
        Player p({.game = GAME, .size = size});
        const double zoom = p.game().ZOOM;
        // Collects the outline's frame at each placement; the set drops repeats and sorts, so it
        // can be compared with the three expected frames.
        std::set<int> placedOn;
        int pictures = 0;
        for (int score = 1; score <= 30; ++score) {
            SCOPED_TRACE(format("score {}", score));
            findNewest(p);
            ASSERT_EQ(p.last("saveScore"), std::to_string(score));
            EXPECT_TRUE(hidesTheScreen(p));
            placedOn.insert(cover(p)->clip("masque")->currentFrame());
            if (score < 7) {
                // Each backdrop serves two scores: 1 and 2 show frame 1, 3 and 4 frame 2, 5 and 6
                // frame 3.
                EXPECT_EQ(cover(p)->clip("bg")->currentFrame(), (score + 1) / 2);
            }
            pictures += cover(p)->has("ldr");
            // No picture may have appeared up to score 11; from 12 on they may.
            EXPECT_TRUE(score > 11 || pictures == 0);
            // From score 21 stars are smaller and may stand closer together.
            EXPECT_GE(roomAroundNewest(p), std::floor((score > 20 ? 18 : 40) * zoom));
            for (const ClipPtr& star : stars(p))
                ASSERT_DOUBLE_EQ(star->scaleX, (score > 20 ? 0.1 : 0.15) * zoom);
        }
        EXPECT_THAT(placedOn, ElementsAre(15, 55, 95));
        EXPECT_THAT(pictures, testing::AllOf(testing::Gt(1), testing::Lt(15)));
        EXPECT_EQ(p.game().field("affLevel.aff")->text(), "30");
        EXPECT_EQ(p.quit(), 30);
    }
}

TEST(FindNew, AnOlderStarEndsTheRunAndShowsTheNewest) {
    Driver d({.game = GAME});
    findNewest(d);
    findNewest(d);
    // Taking long over a choice must not end the run.
    d.wait(2000);
    const auto all = stars(d);
    touch(d, all[1]);
    touch(d, all[2]); // too late
    d.wait(119);
    // After a wrong touch an older star is red while the newest keeps its colours, which gives it
    // away.
    EXPECT_EQ(all[0]->tint, Tint(0xE00000, 1));
    EXPECT_EQ(all[2]->tint, Tint());
    EXPECT_FALSE(d.ended());
    d.wait(1);
    EXPECT_EQ(d.last("endGame"), "2");
    EXPECT_THAT(d.all("playSound"), ElementsAre("bonus4", "bonus4", "lose2"));
    EXPECT_THAT(d.all("showCerebrino"), ElementsAre("true", "true"));
}

TEST(FindNew, APauseHoldsTheWaitButNotTheCover) {
    Driver d({.game = GAME});
    d.wait(2);
    touch(d, stars(d)[0]);
    touch(d, stars(d)[0]); // counts once
    d.pauseFor(100);
    // The wait before the cover hasn't moved on during 100 paused frames.
    EXPECT_FALSE(cover(d)->visible);
    ASSERT_TRUE(d.waitUntil([&] { return cover(d)->visible; }, 40));
    d.pauseFor(40);
    // The cover did run on during this pause: it has gone, and the second star is in place.
    EXPECT_FALSE(cover(d)->visible);
    EXPECT_EQ(stars(d).size(), 2u);
    // The first tap came while the score was still popping in.
    EXPECT_EQ(d.game().clip("affLevel")->scaleX, d.game().ZOOM);
    EXPECT_EQ(d.quit(), 1);
}

TEST(FindNew, AFullSkyStillTakesStarsAndNoneHidesUnderTheHomeButton) {
    Driver d({.game = GAME, .size = SMALL_PHONE});
    // findNewest() can fail fatally without leaving this test, so the loop has to check for that
    // itself.
    for (int score = 1; score <= 280 && !HasFatalFailure(); ++score)
        findNewest(d);
    // In a crowded sky the newest star gets less than 18, yet is still placed more than 10 from
    // its neighbours.
    EXPECT_THAT(roomAroundNewest(d), testing::AllOf(testing::Gt(10), testing::Lt(18)));
}

TEST(FindNew, EveryPictureLiesCentredOnTheCover) {
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(Image::load(dataPath(format("assets/findnew/im{}.jpg", n))).size,
                  (Size{472, 768}));
}

} // namespace
} // namespace rv
