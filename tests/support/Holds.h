#pragma once

#include "support/Player.h"

namespace rv {

/// The input of a game played with one finger: the frames spent up, then down, then up, and so
/// on. After the last of them the finger changes once more and stays so.
using Holds = std::vector<int>;

/// Plays them until `done` holds, or ten seconds beyond their end, and leaves the finger up.
inline void playHolds(Driver& d, const Holds& holds, const std::function<bool()>& done) {
    const Point finger{d.options.size.width / 2.0, d.options.size.height / 3.0};
    bool down = false;
    for (const int frames : holds) {
        if (d.waitUntil(done, frames))
            break;
        down = !down;
        down ? d.press(finger) : d.release(finger);
    }
    d.waitUntil(done);
    if (down)
        d.release(finger);
}

} // namespace rv
