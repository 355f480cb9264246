#pragma once

namespace rv {

/// Registers the device for push notifications.
class Push {
public:
    static void init() {}
    /// The application is ending: drops whatever listens.
    static void release() {}
};

} // namespace rv
