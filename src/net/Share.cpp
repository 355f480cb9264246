/*
 * Builds web addresses and hands them to `Utils::openURL`. The `goto` methods open a stored
 * address as it is, while the `post` methods wrap the game's page in a share link and go through
 * `partage`.
 */
#include "net/Share.h"

#include "config/Config.h"
#include "config/Langues.h"
#include "config/Settings.h"
#include "data/Datas.h"
#include "net/GAStats.h"
#include "utils/Utils.h"

namespace rv {

namespace {

/// The game's page on the maker's site, escaped to stand inside another address.
std::string pageDuJeu(const std::string& nom) {
    // The inner address writes ':' as %3A and '&' as %26, so the network's page takes `l` as part
    // of `u` or `url`, not as a parameter of its own. `nom` goes in unescaped.
    return format("http%3A//{}/prodperso/ruziravudored/mobile-{}.php?g={}%26l={}",
                  Settings::webHost, Config::LANGUE == Config::FRENCH ? "fr" : "en", nom,
                  Config::LANGUE);
}

void partage(std::string_view reseau, const std::string& url) {
    // Counts a share only if the page opened.
    if (Utils::openURL(url))
        GAStats::trackSocialEvent(reseau, "Partage", "RUZIRAVUDORED");
}

} // namespace

void Share::gotoFB() {
    Utils::openURL(Datas::adresses.at("FB_URL_HTTP"));
}

void Share::gotoTW() {
    Utils::openURL(Datas::adresses.at("TW_URL_HTTP"));
}

void Share::gotoINSTA() {
    Utils::openURL(Datas::adresses.at("INSTA_URL_HTTP"));
}

void Share::postFacebook(const std::string& nom) {
    partage("FACEBOOK",
            format("https://{}/sharer/sharer.php?u={}", Settings::facebookHost, pageDuJeu(nom)));
}

void Share::postTwitter(int percent, const std::string& nom) {
    // The language table holds this text already percent-encoded.
    const std::string texte = replaceFirst(Langues::TWTexte, "##", std::to_string(percent));
    partage("TWITTER", format("https://{}/intent/tweet?text={}&url={}", Settings::twitterHost,
                              texte, pageDuJeu(nom)));
}

} // namespace rv
