/*
 * Fills the hosts, identifiers and links from built-in defaults and an optional JSON file. `load`
 * runs `read` twice: on an empty record, which gives every key its default, then on the parsed
 * file. The results go to the static members of `Settings` and to the two tables of `Datas`, so
 * `load` must run before anything reads these.
 */
#include "config/Settings.h"

#include "data/Datas.h"
#include "runtime/core/Text.h"
#include "runtime/data/Files.h"
#include "runtime/data/Store.h"

#include <filesystem>
#include <stdexcept>

namespace rv {

namespace {

std::string text(const Record& file, const std::string& key, const std::string& fallback) {
    // Tells a missing key, which takes the fallback, from one of the wrong type, which is an
    // error: a number under "webHost" throws "'webHost' must be a text".
    if (file.has(key) && !file.text(key))
        throw std::runtime_error(format("'{}' must be a text", key));
    return file.text(key).value_or(fallback);
}

Datas::Paire storePages(const Record& file, const std::string& key, const std::string& app) {
    if (!file.has(key))
        return {"https://android.store.example/" + app, "https://ios.store.example/" + app};
    const auto pages = file.texts(key);
    // The list is the Android page, then the iOS page; a file can't replace just one of them.
    if (!pages || pages->size() != 2)
        throw std::runtime_error(format("'{}' must be a list of two texts", key));
    return {pages->front(), pages->back()};
}

// Assigns every setting on each call, so nothing from an earlier load remains.
void read(const Record& file) {
    Settings::serviceHost = text(file, "serviceHost", "services.plomdor.example");
    Settings::caFile = text(file, "caFile", "");
    Settings::webHost = text(file, "webHost", "www.plomdor.example");
    Settings::facebookHost = text(file, "facebookHost", "www.facebook.com");
    Settings::twitterHost = text(file, "twitterHost", "twitter.com");
    Settings::androidStoreId = text(file, "androidStoreId", "example.plomdor.ruziravudored");
    Settings::iosStoreId = text(file, "iosStoreId", "000000000");
    Settings::pushAppId = text(file, "pushAppId", "00000000-0000-0000-0000-000000000000");

    for (const auto& [key, fallback] :
         {std::pair{"APP_ANDROID", "https://android.store.example/ruziravudored"},
          {"APP_IOS", "https://ios.store.example/ruziravudored"},
          {"FB_URL_HTTP", "https://facebook.plomdor.example/"},
          {"TW_URL_HTTP", "https://twitter.plomdor.example/"},
          {"INSTA_URL_HTTP", "https://instagram.plomdor.example/"},
          {"JOURNAVEX", "https://journavex.plomdor.example/"},
          {"BLOG", "https://blog.plomdor.example/"}})
        Datas::adresses[key] = text(file, key, fallback);
    for (const auto& [key, app] : {std::pair{"FLIBBERNOT", "flibbernot"},
                                   {"TUMBLAX", "tumblax"},
                                   {"MOLVETRON", "molvetron"},
                                   {"DROMBULATOR", "drombulator"}})
        Datas::paires[key] = storePages(file, key, app);
}

} // namespace

void Settings::load(const std::string& file) {
    read(Record());
    if (file.empty())
        return;
    try {
        read(Record::parse(readFile(file)));
    } catch (const std::exception& error) {
        // Rethrown with the file's name, since the inner message may only name a key.
        throw std::runtime_error(format("settings file {}: {}", file, error.what()));
    }
    // Taken from the settings file's folder, not the working directory: "ca.pem" named in
    // "conf/app.json" is looked for in "conf". An absolute path replaces the folder and stays as
    // it is.
    if (!caFile.empty())
        caFile = std::filesystem::path(file).parent_path() / caFile;
}

} // namespace rv
