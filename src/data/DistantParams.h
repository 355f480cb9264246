#pragma once

namespace rv {

/// Asks the maker's service whether a release with more games exists.
class DistantParams {
public:
    /// Returns at once; the answer, if one ever comes, sets `Config::OLDVERSION`.
    static void chargeXML();
};

} // namespace rv
