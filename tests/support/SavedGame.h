#pragma once

#include "Driver.h"
#include "runtime/data/Files.h"
#include "runtime/data/Store.h"

#include <fstream>

namespace rv {

/// A store folder that outlives the applications that use it.
class SavedGame : public TemporaryFolder {
public:
    explicit SavedGame(const std::string& json = R"({"Pseudo": "Ada"})") {
        std::ofstream(file) << json;
    }
    /// What is on disk now.
    Record read() const { return Record::parse(readFile(file)); }

    const std::string file = path + "/gamedataRuziRavudored.json";
};

} // namespace rv
