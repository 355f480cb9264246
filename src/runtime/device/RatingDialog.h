#pragma once

#include "runtime/device/Services.h"

namespace rv {

class Clip;

/// The runtime's own rating dialog, for devices without a store's: it covers the stage until it is
/// answered or the back key cancels it, and its rate answer opens the store page.
class RatingDialog : public RatingService {
public:
    bool supported() const override { return true; }
    void setUp(Setup setup) override { setup_ = std::move(setup); }
    /// Launches only matter to a dialog that prompts by itself, which this one never does.
    void countLaunch() override {}
    void show() override;
    bool showing() const override;

private:
    void close(Event outcome);
    void rate();

    Setup setup_;
    std::weak_ptr<Clip> dialog_;
    Listeners listeners_;
};

} // namespace rv
