#pragma once

#include "support/Player.h"

namespace rv::memory {

inline constexpr int DEAL_FRAMES = 190;

inline int motifOf(const ClipPtr& card) {
    return card->clip("spr")->currentFrame();
}

/// The cards, each followed by its twin.
inline std::vector<ClipPtr> cardsInPairs(const Driver& d) {
    std::vector<ClipPtr> cards = d.game().clip("jeu")->clips();
    std::ranges::stable_sort(cards, {}, motifOf);
    return cards;
}

inline void turn(Driver& d, const ClipPtr& card) {
    // The mascot may be standing in front of it.
    d.waitUntil([&] { return stage().pick(card->localToGlobal()) == card; });
    d.tap(card->localToGlobal());
}

} // namespace rv::memory
