#pragma once

#include "jeux/Inclinaison.h"
#include "runtime/device/SdlDevice.h"
#include "support/Player.h"

namespace rv {

/// The arrow keys as the tilt, with a player's feel for where they lead: try keys out on a copy.
struct Arrows {
    static constexpr std::array<Point, 9> CHOICES{
        {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

    /// One frame with these keys down; gives the move that it causes.
    Point hold(Point keys) {
        reading = tiltFromKeys(reading, keys);
        felt.filtre(reading);
        return felt.deplace({}, Rect::of(-100, -100, 200, 200));
    }

    /// Plays one frame of the game with these keys down.
    void play(Driver& d, Point keys) {
        hold(keys);
        d.tilt(reading);
        d.wait(1);
    }

    Point reading;
    Inclinaison felt;
};

} // namespace rv
