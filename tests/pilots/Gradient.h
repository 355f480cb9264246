#pragma once

#include "support/Player.h"

namespace rv::gradient {

inline ClipPtr disc(const Driver& d, int k) {
    return d.game().clip(format("jeu.r{}", k + 1));
}

inline Color colourOf(const ClipPtr& clip) {
    return clip->clip("graf")->tint.get().apply(0);
}

inline bool ringShows(const Driver& d) {
    return !d.game().find("my_canvas")->bounds().empty();
}

/// Waits for the discs to come to rest, and gives the one that has the sample's colour.
inline int rightDisc(Driver& d) {
    d.waitUntil([&] { return ringShows(d); });
    d.waitUntil([&] { return !ringShows(d); });
    d.wait(61);
    int k = 0;
    while (k < 4 && colourOf(disc(d, k)) != colourOf(d.game().clip("jeu.r")))
        ++k;
    return k;
}

} // namespace rv::gradient
