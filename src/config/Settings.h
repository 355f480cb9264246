#pragma once

#include <string>

namespace rv {

/// Every outside host, link and identifier. The links go to `Datas`, under their own keys.
class Settings {
public:
    /// Goes back to the defaults, then reads the JSON file, if one is named. A key that is left
    /// out keeps its default. Throws, naming the file, when it is unreadable or ill-typed.
    static void load(const std::string& file);

    /// A host with an optional port: serves the remote parameters and the high scores.
    static inline std::string serviceHost;
    /// Certificates to trust instead of the system's; in the file, relative to that file.
    static inline std::string caFile;
    static inline std::string webHost, facebookHost, twitterHost;
    static inline std::string androidStoreId, iosStoreId, pushAppId;
};

} // namespace rv
