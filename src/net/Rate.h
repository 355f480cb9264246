#pragma once

#include "runtime/device/Services.h"

namespace rv {

class Main;

/// The store's rating dialog.
class Rate {
public:
    static void init(Main& main);
    /// The application is ending: drops whatever listens.
    static void release() { ecoute.clear(); }

    static void onClicRate() { goRate(); }
    /// The end screen's request, which gets through only as every eighth dialog of a run.
    static void onAutoRate();

    /// The player chose to rate in this run.
    static inline bool RATED = false;
    /// The platform has a dialog, and the player hasn't refused it for good.
    static inline bool RATE_available = false;

private:
    static void goRate();
    static void onEvent(const RatingService::Event& event);

    static inline Main* _M = nullptr;
    /// The dialogs shown in this run, plus one.
    static inline int compteRate = 1;
    static inline Listeners ecoute;
};

} // namespace rv
