#pragma once

#include "support/Player.h"

namespace rv::chiffreslettres {

inline std::string symbolOf(const ClipPtr& bubble) {
    return bubble->field("champ")->text();
}

inline bool blank(const ClipPtr& bubble) {
    return bubble->clip("graf")->visible;
}

/// A number as it is, a letter by its place in the alphabet.
inline int valueOf(const ClipPtr& bubble) {
    const std::string symbol = symbolOf(bubble);
    return std::isalpha(symbol[0]) ? symbol[0] - 'A' + 1 : std::stoi(symbol);
}

inline std::vector<ClipPtr> bubbles(const Driver& d) {
    std::vector<ClipPtr> all = d.game().clips();
    std::erase_if(all, [](const ClipPtr& clip) { return clip->className() != "Bulle"; });
    std::ranges::sort(all, {}, valueOf);
    return all;
}

/// Waits for the next set to go blank, and gives it in ascending order.
inline std::vector<ClipPtr> memorise(Driver& d) {
    d.waitUntil([&] { return !d.locate("affGagne"); });
    const auto set = bubbles(d);
    d.waitUntil([&] { return blank(set[0]); }, 1500);
    return set;
}

inline void pop(Driver& d, const ClipPtr& bubble) {
    const Point middle = bubble->globalBounds().centre();
    // The mascot may be standing in front of it.
    d.waitUntil([&] { return stage().pick(middle)->isInside(*bubble); });
    d.tap(middle);
}

inline void clearSets(Driver& d, int sets) {
    for (; sets > 0; --sets)
        for (const ClipPtr& bubble : memorise(d))
            pop(d, bubble);
}

} // namespace rv::chiffreslettres
