#pragma once

#include <array>
#include <map>
#include <string>

namespace rv {

/// The outside addresses that the shell opens, by key. `Settings` fills both tables.
class Datas {
public:
    /// An application's page in the Android store, then in the iOS store.
    using Paire = std::array<std::string, 2>;

    /// APP_ANDROID, APP_IOS, FB_URL_HTTP, TW_URL_HTTP, INSTA_URL_HTTP, JOURNAVEX and BLOG.
    static inline std::map<std::string, std::string> adresses;
    /// FLIBBERNOT, TUMBLAX, MOLVETRON and DROMBULATOR.
    static inline std::map<std::string, Paire> paires;
};

} // namespace rv
