#pragma once

#include "Driver.h"

#include <gmock/gmock.h>

namespace rv {

/// The two screens on which every game must be winnable.
inline constexpr std::array SCREENS{PHONE, TALL_PHONE};

/// A driver with a person's pace, for walkthroughs: a press or a release first waits until a
/// tenth of a second has passed since the one before. A walkthrough may read the display, but
/// changes nothing in it.
class Player : public Driver {
public:
    static constexpr int PACE = 6;

    explicit Player(DriverOptions chosen);
    ~Player() override;

    /// For tools/bench: from now on every player's frames are drawn and timed.
    static void timeAll();
    static void printTimes(const std::string& name);

    /// Whether a press or a release would happen at once.
    bool ready() const { return frame() >= nextGesture_; }

protected:
    void beforeGesture() override {
        wait(static_cast<int>(nextGesture_ - frame()));
        nextGesture_ = frame() + PACE;
    }

private:
    testing::ScopedTrace trace_;
    long nextGesture_ = 0;
};

/// The name of the game under test, which each game's test file defines.
extern const char* const GAME;

} // namespace rv
