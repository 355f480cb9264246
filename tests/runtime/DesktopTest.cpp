/*
 * Feeds a queue of mouse events to the SDL device and checks which touches reach the display tree.
 * The events are queued first, then run handles them in order until the quit event, and the
 * listeners write down each signal with the name of its target.
 */
#include "Driver.h"
#include "runtime/device/SdlDevice.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace rv {
namespace {

// The buttons argument is the mask of those held during the move; 0 makes it a hover.
SDL_Event motion(int x, int y, Uint32 buttons) {
    SDL_Event e{};
    e.motion = {.type = SDL_MOUSEMOTION, .state = buttons, .x = x, .y = y};
    return e;
}

SDL_Event click(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.button = {.type = type,
                .button = button,
                .state =
                    static_cast<Uint8>(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED),
                .x = x,
                .y = y};
    return e;
}

TEST(Desktop, TheMouseTouchesOnlyWhileItsLeftButtonIsHeld) {
    // SDL's window without a screen, and its own event queue.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlDevice desktop("test", Size{100, 100});
    const TemporaryFolder folder;
    Runtime runtime(desktop, {.storeFolder = folder.path, .quiet = true, .strict = true});
    const ClipPtr button = stage().addNew();
    button->name = "button";
    // Covers 40 to 60 both ways, so (50, 50) and (52, 52) are on the button and (5, 5) is off it.
    button->addNew<Shape>()->fill(Path::rect(Rect::of(40, 40, 20, 20)), {0xFF0000});

    std::vector<std::string> heard;
    Listeners listeners;
    for (const auto& [signal, word] : {std::pair{&Node::pressed, "pressed"},
                                       {&Node::moved, "moved"},
                                       {&Node::left, "left"},
                                       {&Node::released, "released"}})
        listeners.on(stage().*signal, [&heard, word](const PointerEvent& e) {
            // word is captured by value because it belongs to one turn of the loop, while the
            // handler is called much later.
            heard.push_back(format("{} {}", word, e.target->name));
        });

    for (SDL_Event e :
         {// Hovering over the button and off it, then dragging with the other one.
          motion(50, 50, 0), motion(5, 5, 0), click(SDL_MOUSEBUTTONDOWN, 3, 50, 50),
          motion(52, 52, SDL_BUTTON_RMASK), click(SDL_MOUSEBUTTONUP, 3, 5, 5),
          // A touch, a slide off the button and a release.
          click(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50), motion(52, 52, SDL_BUTTON_LMASK),
          motion(5, 5, SDL_BUTTON_LMASK), click(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5),
          // Hovering again.
          motion(50, 50, 0), motion(60, 5, 0), SDL_Event{.type = SDL_QUIT}})
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    // Returns because the last event queued is the quit; without it the loop would go on waiting.
    desktop.run(runtime);

    // Nothing from the hovering or the right button may appear. Sliding off gives "left button"
    // before the move is reported on the stage, and the release goes to whatever is under the
    // pointer.
    EXPECT_THAT(heard, testing::ElementsAre("pressed button", "moved button", "left button",
                                            "moved stage", "released stage"));
    // The last hover went to (60, 5), yet the pointer stays where the touch ended.
    EXPECT_EQ(stage().pointer(), (Point{5, 5}));
}

} // namespace
} // namespace rv
