/*
 * Wins every level of a platform game by replaying recorded jumps, and checks the hero's steps,
 * jumps, deaths and pauses. He walks by himself, so the only input is a tap: reach() waits until
 * he passes a Mark and touch() makes him jump. win() chains these along a level's route, and
 * several tests borrow single marks to bring him to a known place. The marks are in level order,
 * and each is waited for only after the jump before it.
 */
#include "support/Player.h"

namespace rv {

const char* const GAME = "Jump";

namespace {

// The values are used as signs: multiplying by them lets one comparison serve both directions.
constexpr int L = -1, R = 1;

/// Where to jump: on foot, facing that way, about that high, on passing that x.
struct Mark {
    // L or R. Neither x nor y has to be met exactly: reach() takes the first frame on which he is
    // at or past x, within 14 of y.
    int way;
    double x, y;
};

// clang-format off
const std::vector<Mark> ROUTES[]{
    {{R, 285, 444}, {L, 155, 384}, {R, 85, 319}},
    {{L, 261, 444}, {L, 147, 444}, {R, 69, 370}, {L, 215, 296}},
    {{R, 286, 453}, {L, 149, 408}, {R, 90, 373}, {R, 209, 315}, {L, 275, 260},
     {L, 156, 205}},
    {{L, 102, 453}, {R, 29, 403}, {L, 100, 348}, {R, 40, 293}, {L, 89, 238},
     {R, 35, 183}, {R, 174, 128}},
    {{L, 189, 453}, {R, 132, 403}, {R, 258, 348}, {L, 191, 348}, {L, 62, 293},
     {R, 132, 293}, {R, 258, 238}, {L, 197, 238}},
    {{L, 90, 462}, {R, 57, 421}, {R, 161, 378}, {R, 245, 378}, {L, 277, 336},
     {L, 169, 294}, {L, 99, 294}, {R, 40, 252}, {R, 170, 210}},
    {{R, 57, 391}, {L, 298, 303}, {L, 163, 231}, {R, 37, 206}, {R, 162, 141}},
    {{R, 295, 462}, {L, 222, 423}, {L, 132, 411}, {R, 75, 373}, {R, 150, 329},
     {R, 237, 321}, {L, 283, 281}, {L, 200, 237}, {L, 118, 229}},
    {{L, 285, 462}, {R, 239, 420}, {L, 288, 378}, {R, 239, 336}, {L, 288, 294},
     {R, 239, 252}, {L, 288, 210}, {L, 170, 168}, {R, 75, 246}, {L, 143, 324},
     {R, 97, 402}},
    {{L, 278, 463}, {L, 192, 419}, {L, 106, 375}, {R, 39, 331}, {R, 114, 287},
     {R, 181, 243}, {L, 278, 199}, {L, 162, 155}},
    {{L, 79, 462}, {R, 42, 421}, {L, 96, 379}, {R, 44, 337}, {L, 81, 295},
     {R, 42, 253}, {L, 89, 211}, {R, 31, 169}, {R, 107, 127}, {R, 185, 127},
     {L, 206, 379}, {R, 169, 337}, {L, 198, 295}},
    {{L, 94, 462}, {R, 54, 421}, {L, 199, 379}, {R, 145, 337}, {L, 199, 295},
     {L, 124, 255}, {R, 76, 237}, {R, 177, 197}, {L, 211, 177}, {L, 152, 135}},
    {{L, 285, 462}, {L, 210, 442}, {L, 110, 420}, {R, 67, 389}, {R, 147, 344},
     {R, 240, 328}, {L, 288, 286}, {L, 210, 244}, {L, 123, 226}},
    {{L, 242, 462}, {R, 195, 420}, {R, 260, 378}, {L, 245, 378}, {L, 77, 336},
     {R, 40, 294}, {L, 83, 252}, {R, 37, 210}, {R, 145, 168}, {R, 238, 168},
     {L, 281, 126}, {L, 195, 84}},
    {{R, 291, 462}, {L, 243, 421}, {L, 170, 399}, {L, 85, 387}, {R, 37, 347},
     {R, 100, 303}, {R, 187, 295}, {R, 262, 259}, {L, 230, 259}, {L, 138, 217},
     {L, 45, 181}, {R, 87, 181}, {R, 155, 139}, {R, 230, 127}},
};
// clang-format on

ClipPtr hero(const Driver& d) {
    return d.game().clip("perso");
}

// Frame 1 of his drawing is the walk. He can show it while already dropping from an edge, so this
// doesn't prove that there is ground under him.
bool onFoot(const Driver& d) {
    return hero(d)->clip("graf")->currentFrame() == 1;
}

void touch(Driver& d) {
    d.tap(Point{d.options.size.width / 2.0, 100});
}

bool reach(Driver& d, const Mark& mark) {
    const ClipPtr h = hero(d);
    return d.waitUntil([&] {
        // scaleX is negative when he heads right, so its product with `way` is below zero when the
        // directions agree. For {L, 155, 384} the test holds once x is 155 or less with y between
        // 370 and 398.
        return onFoot(d) && h->scaleX * mark.way < 0 && std::abs(h->y - mark.y) < 14 &&
               (h->x - mark.x) * mark.way >= 0;
    });
}

void win(Driver& d, int level) {
    SCOPED_TRACE(format("level {}", level));
    ASSERT_EQ(d.game().field("aff")->text(), format("Level {}", level));
    const std::vector<Mark>& route = ROUTES[level - 1];
    // Whichever way he came in, the route begins once he heads for the right wall.
    ASSERT_TRUE(reach(d, {R, 0, route.front().y}));
    for (const Mark& mark : route) {
        ASSERT_TRUE(reach(d, mark)) << mark.x << ", " << mark.y;
        touch(d);
    }
    ASSERT_TRUE(d.waitUntil([&] { return !hero(d)->visible; }));
    ASSERT_EQ(d.last("playSound"), "bonus1");
}

TEST(Jump, WalkthroughWinsEveryLevel) {
    // Steps are cut to whole pixels, so the jump differs with the screen.
    for (const Size size : {PHONE, TALL_PHONE, SMALL_PHONE, TABLET}) {
        Player p({.game = GAME, .size = size});
        for (int level = 1; level <= 15; ++level) {
            ASSERT_NO_FATAL_FAILURE(win(p, level));
            // The next level takes 180 frames to come, and he stays hidden for the first 179.
            // After level 15 the same wait leads to the end of the game.
            p.wait(179);
            EXPECT_FALSE(hero(p)->visible || p.ended());
            p.wait(1);
        }
        EXPECT_EQ(p.last("endGame"), "15");
        EXPECT_THAT(p.all("saveScore"), testing::IsEmpty());
    }
}

TEST(Jump, LeftAloneHePacesInSafety) {
    for (int level = 1; level <= 15; ++level) {
        Driver d({.game = GAME, .level = level});
        d.wait(400);
        EXPECT_TRUE(d.count("playSound", "bonus1") + d.count("playSound", "lose1") == 0) << level;
        EXPECT_EQ(d.quit(), level);
    }
}

/// Feels a drawing all over a box, every `step` pixels, for where it first lies.
std::optional<Point> feel(const Node& drawing, const Rect& box, double step) {
    // Goes row by row from the top, so the point given is the highest one found. Anything thinner
    // than `step` can slip between the samples.
    for (double y = box.top; y <= box.bottom; y += step)
        for (double x = box.left; x <= box.right; x += step)
            if (drawing.hitsShape({x, y}))
                return Point{x, y};
    return {};
}

TEST(Jump, NothingThatMattersStartsUnderTheHomeButton) {
    // A thumb on the button also hides what lies just above and beside it.
    constexpr double THUMB = 12;
    for (const Size size : {SMALL_PHONE, PHONE, TABLET, TALL_PHONE}) {
        for (int level = 1; level <= 15; ++level) {
            SCOPED_TRACE(format("{}x{}, level {}", size.width, size.height, level));
            Driver d({.game = GAME, .level = level, .size = size});
            const double zoom = d.game().ZOOM;
            const Rect corner = d.locate("home2")->globalBounds().grown(THUMB * zoom);
            EXPECT_FALSE(hero(d)->globalBounds().overlaps(corner));
            const ClipPtr sol = d.game().clip("sol");
            EXPECT_FALSE(sol->clip("goal")->globalBounds().overlaps(corner));
            // All the spikes of a level make one drawing, whose box spans the level.
            if (const NodePtr spikes = sol->find("pic")) {
                const std::optional<Point> spike = feel(*spikes, corner, 2 * zoom);
                // The point is read only when the check fails, since the message isn't evaluated
                // otherwise; an empty optional is therefore never dereferenced.
                EXPECT_FALSE(spike) << "a spike at " << spike->x << ", " << spike->y;
            }
        }
    }
}

TEST(Jump, StepsAreCutToWholePixels) {
    Driver d({.game = GAME, .level = 6, .size = SMALL_PHONE});
    // The steps differ because positions are cut downwards: a step of 2.5, for instance, would
    // give 2 to the right and 3 to the left.
    for (const auto& [way, step] : {std::pair{R, 2}, {L, -3}}) {
        ASSERT_TRUE(reach(d, {way, 200, 462}));
        const double x = hero(d)->x;
        d.wait(1);
        EXPECT_EQ(hero(d)->x - x, step);
    }
}

TEST(Jump, OneJumpPerLandingEvenAfterWalkingOffAnEdge) {
    Driver d({.game = GAME});
    ASSERT_TRUE(reach(d, {L, 260, 444}));
    const double floor = hero(d)->y;
    touch(d);
    d.wait(10);
    // This tap comes in mid-air and must be dropped, not kept for the landing: the count stays at
    // one.
    touch(d);
    EXPECT_EQ(d.count("playSound", "jump1"), 1);
    double top = floor;
    for (int frame = 0; frame < 30; ++frame, d.wait())
        top = std::min(top, hero(d)->y.get());
    EXPECT_EQ(floor - top, 99); // at the start, a jump clears 99 px

    ASSERT_TRUE(reach(d, {R, 200, 384}));
    const double y = hero(d)->y;
    // He is already below the height of 384 he walked at, so he has left the edge and is falling,
    // yet one jump is still due to him.
    EXPECT_GT(y, 385);
    touch(d);
    d.wait(5);
    EXPECT_LT(hero(d)->y, y - 20);
}

TEST(Jump, SpikesRestartTheLevelWithItsDecorAndHisDirection) {
    Driver d({.game = GAME, .level = 6});
    const Point tree = d.game().clip("p1")->position();
    // Only two of the route's jumps are made. Without the third he walks on into the spikes.
    for (const Mark& mark : std::span(ROUTES[5]).first(2)) {
        ASSERT_TRUE(reach(d, mark));
        touch(d);
    }
    ASSERT_TRUE(d.waitUntil([&] { return d.last("playSound") == "lose1"; }));
    d.wait(60);
    EXPECT_EQ(d.game().clip("medaillon")->currentFrame(), 2);
    d.wait(77);
    EXPECT_FALSE(hero(d)->visible);
    d.wait(1);
    EXPECT_TRUE(hero(d)->visible);
    // He is back on the right-hand side, where this level starts him.
    EXPECT_GT(hero(d)->x, 300);
    EXPECT_EQ(d.game().clip("p1")->position(), tree);
}

TEST(Jump, APauseHoldsHimAndAWinCountsAtOnce) {
    Driver d({.game = GAME});
    d.wait(5);
    const Point at = hero(d)->position();
    d.deactivate();
    d.wait(100);
    EXPECT_EQ(hero(d)->position(), at);
    d.pauseFor(0);
    // The tap that ends the pause must not count as a jump.
    EXPECT_EQ(d.count("playSound", "jump1"), 0);

    ASSERT_NO_FATAL_FAILURE(win(d, 1));
    // The pause outlasts the 180 frames to the next level, and he is still hidden, so it holds
    // that wait too. quit() gives 2 all the same: the win was counted when he reached the goal.
    d.pauseFor(400);
    EXPECT_FALSE(hero(d)->visible);
    EXPECT_EQ(d.quit(), 2);
}

} // namespace
} // namespace rv
