/*
 * Plays the cup game for the tests: watchShuffle starts a round and waits for the question, then
 * answer taps a right or a wrong cup. Both read the round's state from the current frame of btOK.
 */
#pragma once

#include "support/Player.h"

namespace rv::bonneto {

inline ClipPtr button(const Driver& d) {
    return d.game().clip("btOK");
}

/// From the back to the front.
inline std::vector<ClipPtr> cups(const Driver& d) {
    std::vector<ClipPtr> found = button(d)->parent()->clips();
    std::erase(found, button(d));
    return found;
}

/// Starts the shuffle and gives the number of frames until the question.
inline long watchShuffle(Driver& d) {
    EXPECT_TRUE(d.waitUntil([&] { return button(d)->currentFrame() == 1; }));
    d.wait(30);
    d.tap("btOK");
    const long start = d.frame();
    // Frames above 2 stand for a question, so leaving the first two marks the end of the shuffle.
    EXPECT_TRUE(d.waitUntil([&] { return button(d)->currentFrame() > 2; }, 900));
    return d.frame() - start;
}

// The button has a frame labelled with each class that can be sought; the empty cup is ruled out
// before its name is looked up.
inline bool sought(const Driver& d, const ClipPtr& cup) {
    return cup->className() != "bonnetoVide" &&
           button(d)->frameOf(cup->className()) == button(d)->currentFrame();
}

inline void answer(Driver& d, bool right) {
    d.wait(30);
    for (const ClipPtr& cup : cups(d))
        if (sought(d, cup) == right)
            return d.tap(cup->globalBounds().centre());
    FAIL() << "no such cup";
}

} // namespace rv::bonneto
