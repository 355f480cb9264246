#pragma once

#include "runtime/core/Signal.h"

namespace rv {

/// Registers the device for push notifications. What arrives, or fails, only goes to the debug log.
class Push {
public:
    static void init();
    /// The application is ending: drops whatever listens.
    static void release() { ecoute.clear(); }
    static void register_();

private:
    static void demarre();

    static inline Listeners ecoute;
};

} // namespace rv
