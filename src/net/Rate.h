#pragma once

namespace rv {

class Main;

/// The store's rating dialog.
class Rate {
public:
    static void init(Main& /*main*/) { RATED = RATE_available = false; }
    /// The application is ending: drops whatever listens.
    static void release() {}

    static void onClicRate() {}
    static void onAutoRate() {}

    static inline bool RATED = false, RATE_available = false;
};

} // namespace rv
