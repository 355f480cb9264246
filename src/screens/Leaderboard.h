#pragma once

#include "screens/Screen.h"

namespace rv {

/// The top list of one remote board, over the screen that opened it.
class Leaderboard : public Actor {
public:
    /// `n` is 0 for the brain total, and a game's index + 1 for that game.
    Leaderboard(Main& /*main*/, int /*n*/, const std::string& /*board*/) { name = "Leaderboard"; }
};

} // namespace rv
