#pragma once

#include "support/Player.h"

namespace rv::findnew {

inline std::vector<ClipPtr> stars(const Driver& d) {
    return d.game().clip("contEtoiles")->clips();
}

inline void touch(Driver& d, const ClipPtr& star) {
    // The mascot may be standing in front of it.
    ASSERT_TRUE(d.waitUntil([&] { return stage().pick(star->position()) == star; }));
    d.tap(star->position());
}

/// Taps the newest star and waits until the next one has been placed.
inline void findNewest(Driver& d) {
    const auto before = stars(d);
    touch(d, before.back());
    const ClipPtr sky = d.game().clip("contEtoiles");
    ASSERT_TRUE(d.waitUntil([&] { return sky->children().size() > before.size(); }, 60));
}

} // namespace rv::findnew
