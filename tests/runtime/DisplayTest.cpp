/*
 * Checks the display tree from geometry and touches to painting. The first tests act on the stage
 * and gather what their listeners hear; the painting tests draw one stage in two ways and compare
 * the pixels, a partial repaint against a full snapshot or four threads against one. The renderer
 * learns from the DisplayChanges counter that there is work to do, so two tests guard both sides
 * of it: what shows must raise the count, and what changes nothing must leave it alone.
 */
#include "RuntimeFixture.h"
#include "runtime/display/Painters.h"
#include "support/Reference.h"

#include <atomic>

namespace rv {
namespace {

struct Display : RuntimeTest {
    void tap(Point at) { drag(at, at); }
    // Press and release enter the runtime separately, as two events would, with no move in
    // between.
    void drag(Point from, Point to) {
        runtime.enter([&] { stage().pointerDown(from); });
        runtime.enter([&] { stage().pointerUp(to); });
    }
};

TEST_F(Display, BoundsAndHitTestsFollowTheTrueOutline) {
    const ClipPtr ring = stage().addNew();
    // A stroke 2 wide on a radius of 9 fills the band from 8 to 10, hence a width of 20 and a hole
    // in the middle.
    ring->addNew<Shape>()->stroke(Path::circle({}, 9), {2});
    ring->moveTo(50, 50);
    ring->rotation = 405;
    // Being hidden must not alter any of the measurements and hit tests below.
    ring->visible = false;
    EXPECT_EQ(ring->rotation, 45);
    EXPECT_NEAR(ring->width(), 20, 0.05);
    // This point is 9.5 from the centre and so on the band, while the centre itself is in the
    // hole.
    EXPECT_TRUE(ring->hitsShape({59.5, 50}));
    EXPECT_FALSE(ring->hitsShape({50, 50}));
    EXPECT_TRUE(ring->hitsBox({41, 41}));
    // Overlap goes by the boxes: (59, 59) is about 12.7 from the centre and outside the ring, but
    // inside its box, which ends at 60. A square at 61 is clear of it.
    EXPECT_TRUE(ring->overlaps(*square(stage(), {59, 59})));
    EXPECT_FALSE(ring->overlaps(*square(stage(), {61, 50})));

    const ClipPtr bar = square(stage(), {});
    // A width of 0 loses the scale, so setSize cannot get back to 25 by multiplying the current
    // one.
    bar->setWidth(0);
    bar->setSize(25, 5);
    EXPECT_EQ(bar->bounds(), Rect::of(0, 0, 25, 5));
}

TEST_F(Display, PickingFindsTheInnermostClipThatTakesInput) {
    const ClipPtr under = square(stage(), {}, 50), group = stage().addNew();
    const ClipPtr inner = square(*group, {10, 10}, 20);
    // A fully transparent clip still takes input, unlike one with visible off, as the end of the
    // test shows.
    inner->alpha = 0;
    EXPECT_EQ(stage().pick({15, 15}), inner);
    // With its children shut out, the group itself answers for what they cover.
    group->childrenTakeInput = false;
    EXPECT_EQ(stage().pick({15, 15}), group);
    // The window starts at 20, so (15, 15) is cut out of the group and the pick falls through to
    // the clip below.
    group->setWindow(Rect::of(20, 20, 30, 30));
    EXPECT_EQ(stage().pick({15, 15}), under);
    // (25, 25) is inside the window, so it is this switch alone that lets the point through to the
    // clip below.
    group->takesInput = false;
    EXPECT_EQ(stage().pick({25, 25}), under);
    under->visible = false;
    // With nothing left to hit, the stage itself is the answer, not null.
    EXPECT_EQ(stage().pick({25, 25}).get(), &stage());
}

TEST_F(Display, ATapNeedsOneObjectAndBubblesEvenIfItsHandlerDropsIt) {
    ClipPtr group = stage().addNew(), one = square(*group, {}), other = square(stage(), {50, 50});
    // The handler removes the group and lets go of the test's own pointers to it, so the dispatch
    // has to keep the clips alive until the group has heard the tap too.
    listeners.on(one->tapped, [&] {
        heard.push_back("one");
        group->removeFromParent();
        group = one = nullptr;
    });
    listeners.on(group->tapped, note("group"));
    listeners.on(other->tapped, note("other"));
    listeners.on(one->left, note("left"));
    // Pressed on one and released on other: neither is tapped, and the first hears only that the
    // pointer left it.
    drag({5, 5}, {55, 55});
    tap({5, 5});
    EXPECT_THAT(heard, ElementsAre("left", "one", "group"));
}

TEST_F(Display, ASecondFingerCountsOnlyInMultiTouch) {
    listeners.on(stage().pressed,
                 [&](const PointerEvent& e) { heard.push_back(format("+{}", e.id)); });
    listeners.on(stage().released,
                 [&](const PointerEvent& e) { heard.push_back(format("-{}", e.id)); });
    listeners.on(stage().moved,
                 [&](const PointerEvent& e) { heard.push_back(format("~{}", e.id)); });
    // In the first round finger 4 comes second and goes unheard, even when it lifts after finger 3
    // has gone. In the second round both fingers are reported, in the order of their events.
    for (const bool multi : {false, true}) {
        stage().multiTouch = multi;
        stage().pointerDown({}, 3), stage().pointerDown({}, 4);
        stage().pointerMove({}, 4), stage().pointerMove({}, 3);
        stage().pointerUp({}, 3), stage().pointerUp({}, 4);
    }
    stage().pointerMove({}, 5); // a hovering mouse, with no finger down
    EXPECT_THAT(heard, ElementsAre("+3", "~3", "-3", "+3", "+4", "~4", "~3", "-3", "-4", "~5"));
}

TEST_F(Display, ListenersAreOnOnceAndMayChangeDuringADispatch) {
    Listeners doomed, late;
    // The same handler is attached twice but must be heard once a tick.
    for (int twice = 0; twice < 2; ++twice)
        listeners.on(stage().ticked, [&] {
            heard.push_back("first");
            // doomed is cleared before its turn in the running dispatch and must stay silent,
            // while late, added during it, must wait for the next tick. The second tick attaches
            // late again without doubling it.
            doomed.clear();
            late.on(stage().ticked, note("late"));
        });
    doomed.on(stage().ticked, note("doomed"));
    wait(2);
    EXPECT_THAT(heard, ElementsAre("first", "first", "late"));
}

TEST(Errors, ReachTheHandlerAndPlayGoesOn) {
    ScriptedDevice device;
    Runtime runtime(device, {});
    Listeners listeners;
    std::vector<std::string> heard;
    listeners.on(runtime.uncaught, [&](const std::exception& e) { heard.push_back(e.what()); });
    listeners.on(stage().ticked, [&] { heard.push_back("tick"); });
    // The call falls in the first step, ahead of the tick. Its error must reach uncaught without
    // costing that step its tick, so two steps still give two ticks.
    delayedCall(0, [] { throw std::runtime_error("oops"); });
    runtime.step();
    runtime.step();
    EXPECT_THAT(heard, ElementsAre("oops", "tick", "tick"));
}

TEST_F(Display, AFieldWrapsMeasuresAndReadsMarkupOnlyWhenAsked) {
    TextField field({.size = 10, .box = Point{60, 20}});
    field.setText("one two three four five six");
    // At size 10 a line is 12.5 high, and a width of 60 breaks the words into three lines.
    EXPECT_EQ(field.textHeight(), 3 * 12.5);
    EXPECT_LE(field.textWidth(), 60);
    field.setWidth(500);
    EXPECT_EQ(field.textHeight(), 12.5);
    // The first line is as high as its size of 20 asks, 25, and the second has the usual 12.5. The
    // lone < starts no tag and stays as text.
    field.setHtml("<font size='20'>a</font><br/>b &amp; <b>c</b>&#233; < d");
    EXPECT_EQ(field.text(), "a\nb & cé < d");
    EXPECT_EQ(field.textHeight(), 25 + 12.5);
    // setText reads no markup, so the tag stays as it is; the byte FF is not valid UTF-8 and
    // becomes the replacement character.
    field.setText("<b>\xFF");
    EXPECT_EQ(field.text(), "<b>\uFFFD");
}

TEST_F(Display, AnEditableFieldTakesWholeCharactersUpToItsLimit) {
    const auto field = stage().addNew<TextField>(TextStyle{.box = Point{90, 20}, .maxChars = 4});
    // No field has the focus yet, so this text must go nowhere.
    stage().typeText("lost");
    tap({5, 5});
    EXPECT_TRUE(device.typing);
    // The line break is dropped and the limit counts characters, not bytes: four are kept,
    // although they take 1 + 2 + 3 + 1 = 7 bytes, and the d is refused.
    stage().typeText("aé\n€cd");
    EXPECT_EQ(field->text(), "aé€c");
    // The caret goes between € and c, so the backspace must remove all three bytes of the € and
    // the x lands in its place.
    stage().keyPress(KeyEvent::LEFT);
    stage().keyPress(KeyEvent::BACKSPACE);
    stage().typeText("x");
    EXPECT_EQ(field->text(), "aéxc");
    // Taking the focused field off the stage must also end the typing on the device, by the next
    // step at the latest.
    field->removeFromParent();
    wait(1);
    EXPECT_FALSE(device.typing);
}

// One renderer lives through 400 random changes, so an area that it forgets to repaint stays wrong
// and shows up against a fresh snapshot.
TEST_F(Display, RepaintingOnlyWhatChangedGivesTheSamePictureAsDrawingItAll) {
    const ClipPtr backdrop = square(stage(), {-300, -300}, 700, 0x203040);
    backdrop->addNew<Shape>()->fill(Path::circle({350, 350}, 30), {0x00FFFF, 0.5});
    for (const Point axis : {Point{0, 90}, Point{90, 0}}) {
        const Gradient fade{{300, 300}, Point{300, 300} + axis, {{0, 0xFF0000, 0.6}, {1, 0xFF, 0}}};
        backdrop->addNew<Shape>()->fill(Path::rect(Rect::of(60, 310, 600, 300)),
                                        {.gradient = std::make_shared<Gradient>(fade)});
    }
    std::vector<ClipPtr> clips;
    for (int i = 0; i < 8; ++i)
        clips.push_back(square(stage(), {i * 9.0, i * 7.0}, 24, 0x1F3D77 * (i + 1) & 0xFFFFFF));
    const ClipPtr mask = stage().addNew();
    mask->addNew<Shape>()->fill(Path::circle({}, 30), {});
    clips[0]->setMask(mask);

    Renderer renderer(device.size);
    for (int change = 0; change < 400; ++change) {
        const ClipPtr clip = pick(clips);
        const Point place{randomInt(-10, 90) * 1.0, randomInt(-10, 90) * 1.0};
        // Nine changes are listed, and the call at the end runs the one picked. A clip that goes
        // back on the stage gets at least index 1, which keeps it above the backdrop.
        pick(std::vector<Action>{
            [&] { clip->moveTo(place); },
            [&] { mask->moveTo(place); },
            [&] {
                // The backdrop's corner stays between -310 and -210, so its 700 pixels go on
                // covering the area where the clips move.
                backdrop->moveTo(place - Point{300, 300});
            },
            [&] { clip->visible = !clip->visible; },
            [&] { clip->alpha = chance(0.5) ? 1 : uniform(); },
            [&] { (chance(0.2) ? backdrop : clip)->tint = Tint(0xFFCC00, uniform()); },
            [&] { clip->rotation += 90; },
            [&] { clip->removeFromParent(); },
            [&] { stage().addChildAt(clip, randomInt(1, 9)); },
        })();
        renderer.render(stage());
        ASSERT_LE(
            differingPixels(renderer.screen(), Renderer::snapshot(stage(), {}, device.size, 0), 24),
            2)
            << "change " << change;
    }
    // The first call uses up whatever is still pending, and the second must then find nothing to
    // repaint.
    renderer.render(stage());
    EXPECT_THAT(renderer.render(stage()), IsEmpty());
}

TEST_F(Display, EveryChangeThatShowsIsCountedSoThatTheRendererRedrawsIt) {
    const ClipPtr box = square(stage(), {10, 10}, 20), top = square(stage(), {20, 20}, 20, 0xFF);
    const ClipPtr light = stage().addChild(artOf(R"(<symbol id="Feu">
        <g data-frame="1"><rect x="60" y="10" width="20" height="20" fill="#f00"/></g>
        <g data-frame="2"><rect x="60" y="10" width="20" height="30" fill="#0f0"/></g></symbol>)")
                                               .make("Feu"));
    const ShapePtr trace = stage().addNew<Shape>();
    const auto field = stage().addNew<TextField>(TextStyle{.size = 12, .box = Point{90, 20}});
    field->moveTo(5, 70);
    const ClipPtr mask = square(stage(), {0, 0}, 15);

    // The changes run in this order on one stage, each starting from what the earlier ones left:
    // clear, for one, needs the fill and the stroke before it.
    const std::vector<std::pair<std::string, Action>> changes{
        {"x", [&] { box->x += 4; }},
        {"scaleX", [&] { box->scaleX = 1.5; }},
        {"scaleY", [&] { box->scaleY *= 0.5; }},
        {"shear", [&] { box->shear = 0.4; }},
        {"matrix",
         [&] {
             box->setMatrix(Matrix::translation({30, 40}));
         }},
        {"width", [&] { top->setWidth(35); }},
        {"alpha by property", [&] { top->set(Property::Alpha, 0.5); }},
        {"tint by property", [&] { top->set(Property::TintAmount, 0.8); }},
        {"frame", [&] { light->gotoAndStop(2); }},
        {"fill",
         [&] {
             trace->fill(Path::circle({50, 50}, 8), {0xFFFF00});
         }},
        {"stroke",
         [&] {
             trace->stroke(Path::line({0, 95}, {99, 60}), {3, {0xFFFFFF}});
         }},
        {"clear", [&] { trace->clear(); }},
        {"text", [&] { field->setText("Zut"); }},
        {"text colour", [&] { field->setColor(0x00FF00); }},
        {"window", [&] { box->setWindow(Rect::of(0, 0, 8, 8)); }},
        {"mask", [&] { box->setMask(mask); }},
        {"restacking", [&] { stage().addChildAt(top, 0); }},
        {"adding",
         [&] {
             square(stage(), {80, 80}, 10, 0xFF00FF);
         }},
    };
    Renderer renderer(device.size);
    // Coming to rest can take several frames. The limit of 20 turns a renderer that stays busy
    // into a failed test instead of an endless loop.
    const auto settle = [&] {
        for (int frame = 0; frame < 20 && !renderer.upToDate(); ++frame)
            renderer.render(stage());
        return renderer.upToDate();
    };
    for (const auto& [what, change] : changes) {
        ASSERT_TRUE(settle()) << "before " << what;
        // Read once the renderer is at rest, so that a rise can come only from the change under
        // test.
        const std::uint64_t before = DisplayChanges::count();
        change();
        EXPECT_GT(DisplayChanges::count(), before) << what;
        EXPECT_FALSE(renderer.upToDate()) << what;
        settle();
        EXPECT_EQ(
            differingPixels(renderer.screen(), Renderer::snapshot(stage(), {}, device.size, 0), 24),
            0)
            << what;
    }
}

TEST_F(Display, WhatChangesNothingCountsNothing) {
    const ClipPtr box = square(stage(), {10, 10});
    const auto field = stage().addNew<TextField>(TextStyle{}, "Zut");
    const Library art = artOf(R"(<symbol id="Feu" data-play="">
        <g data-frame="1-3"><rect width="20" height="20" fill="#f00"/></g></symbol>)");
    // This clip stays off the stage while its timeline plays, and its three frames share one
    // drawing.
    const ClipPtr lone = art.make("Feu");
    // Lets the effects of building the scene pass before the count is read.
    wait(1);
    const std::uint64_t before = DisplayChanges::count();
    box->moveTo(10, 10);
    // A full turn is the same as the 0 it already has, so it must not count as a change.
    box->rotation = 360;
    box->visible = true;
    box->alpha = 1;
    box->tint = Tint();
    box->setMask(nullptr);
    field->setText("Zut");
    lone->gotoAndStop(1);
    wait(5);
    EXPECT_EQ(DisplayChanges::count(), before);
}

TEST_F(Display, ALargeDrawingThatStopsZoomingSettlesWithNoPieceLostBetweenTiles) {
    constexpr Size SCREEN{900, 900};
    // Sharp corners whose tips reach into tiles that their paths stay out of, and a frame's hole.
    Path corners, frame = Path::rect(Rect::of(0, 0, 440, 440));
    // The inner outline runs from 20 to 420 inside the 440 square, leaving a border 20 wide around
    // a hole.
    frame.append(Path::polygon({{Point{20, 20}, Point{20, 420}, Point{420, 420}, Point{420, 20}}}));
    for (int i = 0; i < 12; ++i)
        corners.moveTo({30 + 32.0 * i, 60 + 6.0 * i})
            .lineTo({40 + 32.0 * i, 90 + 6.0 * i})
            .lineTo({50 + 32.0 * i, 60 + 6.0 * i});
    const ShapePtr map = stage().addNew<Shape>();
    map->fill(frame, {0x40A040});
    // Each corner is 20 wide and 30 high, so with a mitred pen of 10 its tip comes out about 15.8
    // below the vertex, where a round join would reach 5.
    map->stroke(corners, {.width = 10, .paint = {0xFFFFFF}, .join = Pen::Join::Miter});

    Renderer renderer(SCREEN);
    // A new scale before each render imitates a zoom in progress.
    for (const double scale : {1.0, 1.5, 2.0}) {
        map->setScale(scale);
        renderer.render(stage());
    }
    // The scale now stands still, but the sharp tiles are not all ready, so this frame must leave
    // the screen as it is.
    EXPECT_THAT(renderer.render(stage()), IsEmpty()) << "all its tiles were made in one frame";
    int repaints = 0;
    for (int i = 0; i < 10; ++i)
        repaints += !renderer.render(stage()).empty();
    // Exactly one of the ten frames repaints: the finished tiles replace the zoomed picture
    // together, not one by one.
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(differingPixels(renderer.screen(), Renderer::snapshot(stage(), {}, SCREEN, 0), 24),
              0);
}

TEST(Painters, RunEachPieceOnceAndHandOnAnErrorOnlyOnceAllAreDone) {
    Painters painters(4);
    // The counts are atomic because the pieces may run on different threads.
    std::vector<std::atomic<int>> runs(200);
    EXPECT_THROW(painters.run(200,
                              [&](int piece) {
                                  // Counted before the throw, so that the four failing pieces, 7,
                                  // 57, 107 and 157, are included. All 200 must run although the
                                  // first failure may come early.
                                  ++runs[piece];
                                  if (piece % 50 == 7)
                                      throw std::runtime_error("a piece failed");
                              }),
                 std::runtime_error);
    painters.run(200, [&](int piece) { ++runs[piece]; }); // the error is gone
    // Two runs of 200 pieces leave each count at 2: no piece was skipped because of an error or
    // done twice.
    EXPECT_TRUE(std::ranges::all_of(runs, [](const auto& count) { return count == 2; }));
}

TEST_F(Display, PaintingOnSeveralThreadsGivesTheSamePixelsAsOnOne) {
    constexpr Size SCREEN{720, 1280};
    const Library& screens = Library::shared("screens");
    const auto sky = std::make_shared<Gradient>(
        Gradient{{}, {0, 1280}, {{0, 0x47637A}, {0.6, 0xF0C040, 0.8}, {1, 0x253641}}});
    stage().addNew<Shape>()->fill(Path::rect(Rect::of(0, 0, 720, 1280)), {.gradient = sky});
    const ClipPtr end = stage().addChild(screens.make("ui_fin")), maze = stage().addNew();
    end->setScale(2.25);
    // Eight columns and five rows, 40 apart, set out around the maze's origin so that it turns
    // about its middle. i / 8 is a whole-number division and gives the row.
    for (int i = 0; i < 40; ++i)
        maze->addNew<Shape>()->stroke(
            Path::rect(Rect::of(i % 8 * 40 - 160, i / 8 * 40 - 100, i % 3 ? 40 : 8, 8)),
            {.width = 3, .paint = {0xFFF8EA, 0.7}});
    maze->moveTo(360, 700);
    const ClipPtr mascot = stage().addChild(screens.make("ui_cerebrino"));
    mascot->setScale(2);
    const ClipPtr mask = stage().addNew();
    mask->addNew<Shape>()->fill(Path::circle({0, 0}, 260), {});
    mask->moveTo(360, 900);
    mascot->setMask(mask);
    std::vector<ClipPtr> icons;
    for (int i = 0; i < 12; ++i)
        icons.push_back(stage().addChild(screens.make("iconeBee")));

    // Both renderers follow the same stage from the first frame, so their stored pictures go
    // through the same history.
    Renderer alone(SCREEN, 1), shared(SCREEN, 4);
    for (int frame = 0; frame < 60; ++frame) {
        maze->rotation += 7; // drawn as vectors while it turns
        // The scale grows from 1 to 2 over 40 frames and then holds, so the run covers both a
        // changing and a steady size.
        maze->setScale(frame < 40 ? 1 + frame / 40.0 : 2);
        // The mascot moves while its mask stays put, so a different part of it shows from frame to
        // frame.
        mascot->moveTo(frame % 20 * 3.0, 1280 - frame * 9.0);
        end->alpha = frame < 30 ? frame / 30.0 : 1;
        end->tint = Tint(0x3050FF, frame % 7 / 10.0);
        for (int i = 0; i < 12; ++i) {
            icons[i]->moveTo(60 + i * 52, 100 + 90.0 * i + frame * 4);
            // Every third icon stays upright, so straight and turned pictures are painted side by
            // side.
            icons[i]->rotation = i % 3 ? frame * 11.0 * i : 0; // turned pictures
            icons[i]->setScale(1.5 + (i % 4) * 0.7);
            icons[i]->alpha = i % 2 ? 0.6 : 1;
        }
        // The repainted areas must agree as well as the pixels, and here the pixels are compared
        // with no tolerance.
        ASSERT_EQ(alone.render(stage()), shared.render(stage())) << "frame " << frame;
        ASSERT_EQ(differingPixels(alone.screen(), shared.screen(), 0), 0) << "frame " << frame;
    }
}

} // namespace
} // namespace rv
