/*
 * Starts the application on prepared save files and reads them back to see what was really stored.
 * Loading judges the values one by one, puts defaults in place of missing or bad ones, keeps
 * unknown entries and writes the result, so a start alone can change the file. Later a game's
 * result is stored as the game ends, if it beats the best so far.
 */
#include "App.h"
#include "config/Config.h"

namespace rv {

TEST(Database, AFirstRunWritesTheDefaultsAndAnIdentifierThatStays) {
    const SavedGame saved("{}");
    {
        Driver first({.lang = "es", .store = saved.path});
        EXPECT_TRUE(Database::NEW_USER);
    }
    const Record store = saved.read();
    for (const auto& [key, value] : {std::pair{"Langue", 3},
                                     {"noRate", 0},
                                     {"Insultes", 0},
                                     {"PseudoReminder", 1},
                                     {"SoundVolume", 1},
                                     {"MusicVolume", 1},
                                     {"Plateforme", 0}})
        EXPECT_EQ(store.number(key), value) << key;
    EXPECT_THAT(*store.text("UDID"),
                testing::MatchesRegex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"));

    // Another seed would draw another identifier, so equal ones show that it came from the file.
    // The stored language 3 likewise wins over the device's "fr".
    Driver second({.seed = 2, .lang = "fr", .store = saved.path});
    EXPECT_FALSE(Database::NEW_USER);
    EXPECT_EQ(Database::getUDID(), store.text("UDID"));
    EXPECT_EQ(Config::LANGUE, 3);
}

TEST(Database, ABadValueCountsAsMissingAndSparesTheOthers) {
    // 7 is no known language, so the device's "fr" gives 1. The others fail by type, such as the
    // texts "0" and "9", or by range, such as -1 and 3e9 for a score.
    const SavedGame saved(R"({"Langue": 7, "Insultes": 1, "SoundVolume": 0.5, "Pseudo": 4,
        "MusicVolume": "0", "UDID": "F00D", "Bee": "9", "Laby": -1, "Frog": 3e9, "Snake": 10,
        "Futur": "kept"})");
    Driver app({.lang = "fr", .store = saved.path});
    const Record store = saved.read();
    for (const auto& [key, value] : {std::pair{"Langue", 1},
                                     {"Insultes", 1},
                                     {"SoundVolume", 1},
                                     {"MusicVolume", 1},
                                     {"Bee", 0},
                                     {"Laby", 0},
                                     {"Frog", 0},
                                     {"Snake", 10}})
        EXPECT_EQ(store.number(key), value) << key;
    EXPECT_EQ(store.text("Pseudo"), "");
    EXPECT_EQ(store.text("Futur"), "kept");
    EXPECT_TRUE(Database::NEW_USER);
    EXPECT_EQ(Database::getScoreTotal(), 45);
}

TEST(Database, OnlyABetterResultReachesTheDisk) {
    const SavedGame saved(R"({"Pseudo": "Ada", "Bee": 12})");
    App app(saved);
    SpyGame& game = app.playSpy("Bee");
    // A row starts from the best of the row before. NAN and 1e12 are both refused, the latter
    // although it is larger than 13.5.
    for (const auto& [result, best] : std::vector<std::pair<double, double>>{
             {11, 12}, {NAN, 12}, {13.5, 13.5}, {13.2, 13.5}, {1e12, 13.5}, {14, 14}}) {
        game.endGame(result);
        EXPECT_EQ(saved.read().number("Bee"), best) << result;
        app.tapAndWait("btRejouer");
        app.tapAndWait("btJouer");
    }
}

} // namespace rv
