#pragma once

#include <string>

namespace rv {

/// The client of the remote high-score service.
class AMFPHP {
public:
    static void initAMFPHP() {}
    /// The application is ending: drops the connection and whatever listens.
    static void release() { connexionOK = false; }

    static void addNewScore(int /*score*/, const std::string& /*board*/) {}

    static inline bool connexionOK = false;
};

} // namespace rv
