#pragma once

#include <string>

namespace rv {

/// Opens the maker's social pages, and the pages that share a result.
class Share {
public:
    static void gotoFB();
    static void gotoTW();
    static void gotoINSTA();

    static void postFacebook(const std::string& nom);
    static void postTwitter(int percent, const std::string& nom);
};

} // namespace rv
