/*
 * Plays the pattern game for the tests: memorise notes the shapes and places on the model, then
 * build lays the same pieces on the player's board.
 */
#pragma once

#include "support/Player.h"

namespace rv::neurones {

struct Piece {
    /// On the board.
    Point at;
    int shape;
};
using Pattern = std::vector<Piece>;

inline Pattern piecesOn(const Driver& d, std::string_view board) {
    Pattern pieces;
    for (const ClipPtr& clip : d.game().clip(board)->clips())
        if (clip->className() == "Forme")
            pieces.push_back({clip->position(), clip->currentFrame()});
    return pieces;
}

/// Reads the model, and waits for the empty board.
inline Pattern memorise(Driver& d) {
    d.waitUntil([&] { return d.locate("barreTemps") != nullptr; });
    // Must be read before the wait below, which lasts until the player's board has taken over.
    const Pattern model = piecesOn(d, "plateau2");
    const ClipPtr board = d.game().clip("plateau");
    d.waitUntil([&] { return board->visible; }, 800);
    return model;
}

inline void tapBoard(Driver& d, Point at) {
    d.tap(d.game().clip("plateau")->localToGlobal(at));
}

inline void build(Driver& d, const Pattern& pattern) {
    for (const Piece& piece : pattern) {
        // A piece's frame number also names its dispenser: shape 3 comes from distributeur.p3.
        d.tap(format("distributeur.p{}", piece.shape));
        tapBoard(d, piece.at);
    }
}

} // namespace rv::neurones
