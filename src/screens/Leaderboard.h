#pragma once

#include "net/AMFPHP.h"
#include "screens/Screen.h"

namespace rv {

/// The top list of one remote board, over the screen that opened it.
class Leaderboard : public Screen {
public:
    /// `n` is 0 for the brain total, and a game's index + 1 for that game.
    Leaderboard(Main& main, int n, std::string board);

private:
    void onScoresLoaded();
    void onErreur();
    void onRessayer();
    void onFermer();
    void finChargement();
    void cacheErreur();

    /// Only the rows in the window exist, so that the length of a list costs nothing.
    void placeLignes();
    ClipPtr ligne(int index) const;

    void onPress(const PointerEvent& press);
    void onMove(const PointerEvent& move);
    void onRelease();
    double pointerY(const PointerEvent& event) const;

    const std::string _game;
    const ClipPtr container, btRessayer;
    std::vector<AMFPHP::TopScore> scores_;
    std::map<int, ClipPtr> lignes_;

    Listeners glisse_;
    /// The list's y and the time, at the newer and at the older of two samples.
    double y1 = 0, y2 = 0;
    long t1 = 0, t2 = 0;
    double yOffset = 0, yOverlap = 0, yVelocity = 0;
};

} // namespace rv
