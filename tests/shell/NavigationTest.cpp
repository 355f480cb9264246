/*
 * Follows the player from screen to screen: a whole first run and the launch after it, the back
 * key at awkward moments, and thousands of random inputs. The tests tap named buttons, let frames
 * pass, then check the visible screens against the state the application claims to be in. Saved
 * files outlive the Driver that wrote them, which is how a second launch can be compared with the
 * first.
 */
#include "App.h"
#include "screens/Accueil.h"

namespace rv {

namespace {

void findEveryPair(Driver& app) {
    app.wait(190);
    std::vector<ClipPtr> cards = app.game().clip("jeu")->clips();
    // Sorting by the picture's frame puts the two cards of a pair side by side, so tapping them in
    // order finds each pair without a miss.
    std::ranges::sort(cards, {}, [](auto& card) { return card->clip("spr")->currentFrame(); });
    for (const ClipPtr& card : cards) {
        // A card can be covered or still moving, so wait until a tap at its place would really
        // reach it.
        app.waitUntil([&] { return stage().pick(card->localToGlobal()) == card; });
        app.tap(card->localToGlobal());
    }
    app.wait(70);
}

} // namespace

TEST(Navigation, AFirstRunGoesFromTheSplashToABestThatTheNextRunFinds) {
    const SavedGame saved("{}");
    // Held in an optional so that the application can be destroyed and started again on the same
    // file within one test.
    std::optional<Driver> app(DriverOptions{.store = saved.path});
    const auto go = [&](std::initializer_list<const char*> buttons) {
        for (const char* button : buttons) {
            app->tap(button);
            app->wait(60);
        }
    };
    app->wait(239);
    // The back key on the splash must not skip it: the menu is still absent here, and the splash
    // is gone only 91 frames later.
    app->back();
    EXPECT_FALSE(app->locate("Accueil"));
    app->wait(91);
    EXPECT_FALSE(app->locate("Intro"));

    go({"PopupPseudo.affPseudo"});
    app->type("Ada");
    go({"btOk", "f2", "f2", "f2", "bt4", "btJouer"});
    findEveryPair(*app);
    go({"btRejouer", "lvlPlus", "lvlPlus", "btJouer"});
    findEveryPair(*app);
    go({"btRejouer", "lvlPlus", "btJouer"});
    findEveryPair(*app);
    go({"btMenu"});
    // Level 1 is worth 40, level 3 gives 120 and level 2 gives 80. The chooser starts at 1 again
    // on each replay, so two taps on plus reach 3 and one reaches 2.
    EXPECT_THAT(app->all("endGame"), ElementsAre("40", "120", "80"));
    EXPECT_EQ(app->main().field("affTotal")->text(), "Total score : brain use at 100%");

    app->back();
    app->wait(30);
    app->tap("btOui");
    // The exit falls exactly on the last frame of the button's flash, not one frame earlier.
    app->wait(App::FLASH - 1);
    EXPECT_FALSE(app->device.exited);
    app->wait();
    EXPECT_TRUE(app->device.exited);

    const std::string identifier = Database::getUDID();
    // The first application is destroyed before the second is built. Another seed makes sure that
    // an equal identifier was read from the file and not drawn again.
    app.emplace(DriverOptions{.seed = 2, .store = saved.path});
    // The same 330 frames as the 239 and 91 of the first run, enough to pass the splash.
    app->wait(330);
    EXPECT_FALSE(app->locate("PopupPseudo"));
    // The best is 120, not the 80 of the last run.
    EXPECT_EQ(Database::getScore(JeuxDatas::indexOf("Memory")), 120);
    EXPECT_EQ(Database::getUDID(), identifier);
}

/// Whenever the back key falls, what is left in sight is the screen that `ECRAN` names.
TEST(Navigation, TheBackKeyNeverStrandsAScreen) {
    const std::map<std::string, std::vector<std::string>> expected{{"ACCUEIL", {"Accueil"}},
                                                                   {"QUIT", {"Accueil", "Quitter"}},
                                                                   {"JEU_ACCUEIL", {"Jeu"}},
                                                                   {"JEU", {"Jeu"}},
                                                                   {"FIN", {"Fin"}}};
    const std::vector<std::vector<std::string>> roads{
        {"btParams"},
        {"btParams", "Params.btFermer"},
        {"btCredits", "Credits.btFermer"},
        {"f2"},
        {"bt32"},
        {"bt32", "Jeu.home"},
        {"bt32", "Jeu.btLeaderboard"},
        {"bt32", "btJouer", "home2"},
        {"bt32", "btJouer", "home2", "btMenu"},
        {"bt32", "btJouer", "home2", "btRejouer"},
        {"bt32", "btJouer", "home2", "Fin.btLeaderboard"}};
    const SavedGame saved;
    // Eleven roads, three delays and two numbers of presses make 66 fresh applications.
    for (const auto& road : roads)
        for (const int delay : {0, 17, 25})
            for (const int presses : {1, 3}) {
                SCOPED_TRACE(format("{}, {} frames, {} presses", road.back(), delay, presses));
                App app(saved);
                // Buttons count from 1 and loaders from 0, so bt32 opens entry 31.
                JeuxDatas::TAB_LOADERS[31] = std::make_shared<SpyGame>();
                // The delay applies to the last button only, so the back key falls during its
                // transition while earlier ones have 50 frames to settle. Comparing addresses
                // picks out that last element.
                for (const std::string& button : road)
                    app.tapAndWait(button, &button == &road.back() ? delay : 50);
                for (int i = 0; i < presses; ++i) {
                    app.back();
                    app.wait(2);
                }
                app.wait(70);
                // An ECRAN value without an entry makes at() throw, so an unexpected state fails
                // too.
                EXPECT_EQ(app.shown(), expected.at(app.main().ECRAN));
                if (app.main().ECRAN == "ACCUEIL" || app.main().ECRAN == "QUIT") {
                    // The menu stays visible beneath the quit confirmation but must not accept
                    // input there.
                    EXPECT_EQ(app.main()._eAccueil->disponible(), app.main().ECRAN == "ACCUEIL");
                }
            }
}

TEST(Navigation, AnAnswerToAClosedConfirmationIsDropped) {
    const SavedGame saved;
    App app(saved);
    app.back();
    app.wait(20);
    app.tap("btOui");
    // Back closes the confirmation while the yes button is still flashing, so the pending exit
    // must be dropped with it.
    app.back();
    app.wait(60);
    EXPECT_FALSE(app.device.exited);
    EXPECT_THAT(app.shown(), ElementsAre("Accueil"));
}

TEST(Navigation, TheShellSurvivesAMonkeyAndLeavesNothingBehind) {
    for (const std::uint64_t seed : {1, 2, 3}) {
        // Weak pointers watch the nodes without keeping them alive. Once the inner scope has
        // destroyed the Driver, one that hasn't expired is still owned by a global or by a cycle.
        std::vector<std::weak_ptr<Node>> nodes;
        {
            Driver app({.size = seed == 1 ? TALL_PHONE : TABLET, .seed = seed});
            for (auto& module : JeuxDatas::TAB_LOADERS)
                nodes.push_back(module = std::make_shared<SpyGame>());
            nodes.insert(nodes.end(),
                         {app.main().shared_from_this(), app.main().BG, Jeu::_Capsule});
            app.monkey(20000);
            // Reaching the end screen proves that the random input played games through and didn't
            // just wander in the menu.
            EXPECT_THAT(app.all("screen"), Contains("FIN"));
        }
        for (const auto& node : nodes)
            EXPECT_TRUE(node.expired());
    }
}

} // namespace rv
