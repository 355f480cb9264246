/*
 * Builds clips from short SVG texts and checks what the art library makes of them: frames and
 * labels, keyed timelines, placement and error messages. In most tests artOf reads the text, make
 * builds a symbol from it, and the test then moves the clip between frames or reads its children
 * back. The last test hands two whole folders of art to expectStandardArt.
 */
#include "RuntimeFixture.h"
#include "support/Reference.h"

namespace rv {
namespace {

using Art = RuntimeTest;

// The names are joined without a separator in child order, so one-letter names make both presence
// and stacking readable, as in "acde".
std::string namesIn(const Clip& clip) {
    std::string names;
    for (const NodePtr& child : clip.children())
        names += child->name;
    return names;
}

TEST_F(Art, AnotherFrameMakesItsChildrenAnewAndKeepsTheRest) {
    const ClipPtr clip = artOf(R"(<symbol id="S"><g data-name="a"/>
        <g data-frame="1"><g data-name="b"/></g>
        <g data-frame="2-3" data-label="two"><g data-name="c"/></g>
        <g data-name="d"/></symbol>)")
                             .make("S");
    // This child comes from code and belongs to no frame, so it must outlast the frame changes,
    // behind the others in the list.
    clip->addNew()->name = "e";
    clip->clip("a")->x = clip->clip("b")->x = 5;
    // Frame 1 is already showing, so nothing is rebuilt and b keeps its 5.
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->clip("b")->x, 5);
    clip->gotoAndStop("two");
    // c takes the place that b had between a and d; it is not put on top.
    EXPECT_EQ(namesIn(*clip), "acde");
    const ClipPtr c = clip->clip("c");
    // A number past the end stops at the last frame, 3. Frames 2 and 3 share one group, so c stays
    // the same object.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->clip("c"), c);
    clip->gotoAndStop(1);
    EXPECT_EQ(namesIn(*clip), "abde");
    EXPECT_EQ(clip->clip("a")->x, 5);
    // b was made anew on the way back and has lost its 5, while a, which is in no frame group, has
    // kept it.
    EXPECT_EQ(clip->clip("b")->x, 0);
}

TEST_F(Art, TimelinesPlayMoveJumpStopAndCallBack) {
    const ClipPtr clip = stage().addChild(artOf(R"svg(<path id="way" d="M0 0H30V10"/>
        <symbol id="S" data-play="">
          <g data-name="m" transform="translate(0 3)" data-keys="1: x=0; 5: x=40; 7: x=0 ease=hold"/>
          <g data-name="r" data-path="#way" data-orient="" data-keys="1: along=0; 9: along=1"/>
          <g data-frame="3-4" data-label="loop" data-goto="loop"/>
          <g data-frame="6-8" data-label="end" data-stop="" data-call="over"/>
        </symbol>)svg")
                                              .make("S"));
    listeners.on(stage().event("over"), note("over"));
    // Four steps go through frames 2, 3 and 4 and jump back to 3. There x is halfway from 0 at
    // frame 1 to 40 at frame 5, which is 20.
    wait(4);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->clip("m")->position(), (Point{20, 3}));
    clip->gotoAndPlay("end");
    // "end" is frame 6, between the keys at 5 and 7; ease=hold keeps 40 until the 7 is reached.
    EXPECT_EQ(clip->clip("m")->x, 40);
    wait(5);
    EXPECT_EQ(clip->currentFrame(), 8);
    // Frame 8 is 7/8 of the way from 1 to 9. The path is 30 + 10 = 40 long, so that is 35: the
    // whole 30 across and 5 down, heading downwards at 90 degrees.
    EXPECT_EQ(clip->clip("r")->position(), (Point{30, 5}));
    EXPECT_EQ(clip->clip("r")->rotation, 90);
    EXPECT_THAT(heard, ElementsAre("over"));
    // A tween can aim at a label too, here backwards from frame 8 to 3.
    tween(clip, 1).frame("loop");
    wait(60);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(Art, AChildReadsBackAsItWasPlaced) {
    const ClipPtr clip = artOf(R"svg(<symbol id="P"><rect width="10" height="4"/></symbol>
        <symbol id="S"><g transform="translate(100)">
          <use href="#P" transform="translate(1 2) rotate(30) scale(-2 3)" opacity=".5"/></g>
        </symbol>)svg")
                             .make("S")
                             ->clips()
                             .at(0);
    // The plain group around the use makes no clip of its own: its shift of 100 is added to the
    // child's 1, giving 101, and the mirroring stays in scaleX.
    EXPECT_EQ(clip->className(), "P");
    EXPECT_THAT((std::array<double, 6>{clip->x, clip->y, clip->rotation, clip->scaleX, clip->scaleY,
                                       clip->alpha}),
                ElementsAre(101, 2, 30, -2, 3, 0.5));
}

TEST_F(Art, ErrorsNameTheFileAndTheElement) {
    const auto errorOf = [](const Action& action) -> std::string {
        try {
            action();
        } catch (const std::exception& error) {
            return error.what();
        }
        // Reached when nothing was thrown; the text matches no expected message, so a missing
        // error fails the test.
        return "no error";
    };
    for (const auto& [inside, expected] : std::vector<std::pair<std::string, std::string>>{
             {"<filter/>", "art.svg:2: <filter>"},
             {"<rect style='fill:red'/>", "'style'"},
             {"\n<rect id='r' fill='red'/>", "art.svg:3: <rect id=\"r\">: 'red'"},
             {"<path d='M0 0L5'/>", "<path>: expected a number"},
             {"<use href='#none'/>", "'#none' leads nowhere"},
             {"<use href='#S'/>", "contains itself"},
             {"<g class='x'/>", "class 'x'"},
             {"<g data-frame='2' data-goto='gone'/>", "no label 'gone'"},
             {"<g data-keys='5: x=1; 2: x=3'/>", "a later frame"},
             {"<g>", "art.svg:2"}})
        EXPECT_THAT(errorOf([&] { artOf("<symbol id='S'>" + inside + "</symbol>"); }),
                    HasSubstr(expected));

    // These errors come after the text was read without complaint, when a symbol, a clip or a
    // label is asked for by name.
    const Library art = artOf("<symbol id='S'/>");
    EXPECT_THAT(errorOf([&] { art.make("T"); }), HasSubstr("no symbol 'T'"));
    EXPECT_THAT(errorOf([&] { art.make("S")->clip("a.b"); }),
                HasSubstr("art.svg:2: <symbol id=\"S\">: no clip 'a.b'"));
    EXPECT_THAT(errorOf([&] { art.make("S")->gotoAndStop("l3"); }), HasSubstr("no label 'l3'"));
}

TEST_F(Art, TheWholeSubsetAndTheShellLookTheSameInLibrsvg) {
    expectStandardArt("fixtures/runtime");
    expectStandardArt("screens");
}

} // namespace
} // namespace rv
