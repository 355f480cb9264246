/*
 * Starts the application on scripted screens, systems and languages and checks the static values
 * that result in Config, Settings and Langues. Those values outlive a test, so the tests build a
 * new Driver or App, or load again, to set them. SavedGame supplies a temporary file with any
 * contents, used here as a save, a settings file or a language table.
 */
#include "config/Config.h"
#include "App.h"
#include "config/Langues.h"
#include "config/Settings.h"
#include "data/Datas.h"
#include "data/XMLLangues.h"
#include "utils/Utils.h"

namespace rv {

TEST(Config, MeasuresTheScreenInPortrait) {
    struct Case {
        Size size;
        int SW;
        double ZOOM;
        int bottom;
    };
    // ZOOM is the smaller of SW / 320 and SH / 480, but at least 1: 960 × 640, turned upright,
    // gives min(640 / 320, 960 / 480) = 2, and 300 × 600 gives 1 rather than 0.94. bottom is the
    // screen's height divided by ZOOM.
    for (const Case c : {Case{{960, 640}, 640, 2, 480},
                         {TABLET, 768, 1024 / 480.0, 480},
                         {TALL_PHONE, 1080, 3.375, 693},
                         {{300, 600}, 300, 1, 600}}) {
        Driver app({.size = c.size});
        EXPECT_EQ(Config::SW, c.SW);
        EXPECT_EQ(Config::ZOOM, c.ZOOM);
        EXPECT_EQ(Utils::toBottom(), c.bottom);
        EXPECT_DOUBLE_EQ(Utils::calcPosY(240) * c.ZOOM, Config::SH / 2.0);
    }
}

TEST(Config, KnowsThePlatformAndTheLanguage) {
    for (const auto& [os, lang, OS, LANGUE] :
         {std::tuple{"Linux", "fr", 1, 1}, {"Windows 10", "de", 0, 2}, {"iPod7,1", "es", 2, 3}}) {
        const SavedGame saved;
        App app(saved, {.os = os, .lang = lang});
        EXPECT_EQ(Config::OS, OS);
        EXPECT_EQ(Config::LANGUE, LANGUE);
        app.back();
        // From the home menu, going back leads to the quit screen on system 1; on the other two
        // the menu stays.
        EXPECT_EQ(app.main().ECRAN, OS == 1 ? "QUIT" : "ACCUEIL");
    }
}

TEST(Settings, TheShippedFileHoldsTheDefaults) {
    const auto load = [](const std::string& file) {
        Settings::load(file);
        // The tuple copies the static values, so the second load can't change what the first
        // returned.
        return std::tuple(Settings::serviceHost, Settings::caFile, Settings::webHost,
                          Settings::facebookHost, Settings::twitterHost, Settings::androidStoreId,
                          Settings::iosStoreId, Settings::pushAppId, Datas::adresses,
                          Datas::paires);
    };
    EXPECT_EQ(load(dataPath("settings.json")), load(""));
}

TEST(Settings, OverridesOnlyWhatTheFileNames) {
    const SavedGame folder(R"({"serviceHost": "h:8", "caFile": "ca.pem", "TUMBLAX": ["a", "b"]})");
    Settings::load(folder.file);
    EXPECT_EQ(Settings::serviceHost, "h:8");
    // A relative name is taken from the settings file's own folder.
    EXPECT_EQ(Settings::caFile, folder.path + "/ca.pem");
    EXPECT_THAT(Datas::paires["TUMBLAX"], ElementsAre("a", "b"));
    EXPECT_THAT(Settings::webHost, testing::EndsWith(".example"));
    // Loading no file brings the defaults back, so no override lingers from the load before.
    Settings::load("");
    EXPECT_THAT(Settings::serviceHost, testing::EndsWith(".example"));
}

TEST(Settings, RefusesABadFileByName) {
    // Broken JSON, a list in place of an object, a number in place of text, and a pair with one
    // entry.
    for (const char* json : {"{", "[]", R"({"webHost": 3})", R"({"TUMBLAX": ["a"]})"}) {
        const SavedGame folder(json);
        EXPECT_THAT([&] { Settings::load(folder.file); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(folder.file)))
            << json;
    }
}

TEST(Langues, EveryTableIsComplete) {
    for (const char* lang : {"fr", "en", "es"}) {
        Driver app({.lang = lang});
        for (const auto& [id, texte] : Langues::textes)
            EXPECT_NE(texte, "") << lang << " " << id;
        for (const auto* lignes :
             {&Langues::tabAccueil, &Langues::tabLose, &Langues::tabLoseInsultes, &Langues::tabWin,
              &Langues::tabFinLose, &Langues::tabFinLoseInsultes, &Langues::tabFinMedium,
              &Langues::tabFinWin})
            EXPECT_GE(lignes->size(), 10u) << lang;
        EXPECT_EQ(std::ssize(Langues::TAB_JEUX_TITRE), JeuxDatas::MAX_JEUX);
    }
}

TEST(Langues, InsultsSevenTimesInTenAndOnlyWhenAsked) {
    Driver app;
    for (const auto& [draw, insults] :
         {std::pair{&Langues::getRandomLose, Langues::tabLoseInsultes},
          {&Langues::getRandomLoseFin, Langues::tabFinLoseInsultes}})
        for (const bool on : {false, true}) {
            Config::INSULTES = on;
            double count = 0;
            for (int i = 0; i < 2000; ++i)
                count += static_cast<double>(std::ranges::count(insults, draw()));
            // The expected count is 0.7 × 2000 = 1400, with a standard deviation of √(2000 × 0.7 ×
            // 0.3) ≈ 20, so 80 allows about four of them. Switched off, the count must be exactly
            // 0.
            EXPECT_NEAR(count, on ? 1400 : 0, on ? 80 : 0);
        }
}

TEST(Langues, AMissingTableLeavesEmptyLinesAndAGameThatRuns) {
    const SavedGame saved(R"({"Pseudo": "Ada", "Insultes": 1})");
    App app(saved);
    Config::LANGUE = 4;
    Langues::newLangue(false);
    EXPECT_EQ(app.text("affAccueil"), "");
    app.playSpy("Bee").endGame(1);
    EXPECT_EQ(app.text("Fin.affiche"), "");
    EXPECT_EQ(app.text("Fin.affFinal"), "Your level : 1");
}

TEST(Langues, ABrokenTableAtStartUpIsNamedAndBuildsNothing) {
    const SavedGame broken("<textes><texte id='titre'>x</textes>");
    Driver app;
    // This Main starts without children, so anything the failed load built would show.
    Main other;
    testing::internal::CaptureStderr();
    XMLLangues(other).chargeFichier(broken.file, true);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(broken.file));
    EXPECT_THAT(other.children(), IsEmpty());
    // Going back must also work on a Main with nothing built.
    other.goBack();
}

} // namespace rv
