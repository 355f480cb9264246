/*
 * Goes through the screens around the games: the menu, name prompt, settings, end screen and
 * credits. Each test starts the application on a temporary record, taps its way to a screen and
 * compares texts, clip frames, opened links or stored values. Further tests measure texts against
 * their boxes in three languages, check that drawing reaches the end of a long line, and examine
 * the artwork. Language tables and addresses are global and depend on the running application, so
 * they are read after it has started.
 */
#include "App.h"
#include "config/Config.h"
#include "data/Datas.h"
#include "screens/Accueil.h"
#include "screens/Cerebrino.h"
#include "screens/Screen.h"
#include "support/Reference.h"

namespace rv {

TEST(Accueil, ShowsRanksAndUnlocksAtTheThreshold) {
    // Ranks 20, 20, 20, 9 and 1 make exactly the 350 that Jump asks for; the first and the last
    // game of the catalogue count too.
    const SavedGame saved(R"({"Pseudo": "Ada", "DoubleJeu": 40000, "Plateforme": 20, "Frog": 30,
                              "Snake": 10, "Coxi": 1})");
    App app(saved);
    EXPECT_EQ(app.text("affTotal"), "Total score : brain use at 350%");
    // A rank is worth 5%, so 70 ranks make 350%. The bar is full at 3300, which is 100% for each
    // of 33 games.
    EXPECT_DOUBLE_EQ(app.clip("barreTotal")->scaleX, 350 / 3300.0);
    // A button's bar is its rank out of 20: 9 gives 0.45, and a game never played gives 0.
    for (const auto& [button, fill] :
         {std::pair{"bt1", 1.0}, {"bt33", 1.0}, {"bt11", 0.45}, {"bt32", 0}})
        EXPECT_DOUBLE_EQ(app.clip(button)->clip("barre")->scaleX, fill);

    app.open("Train");
    EXPECT_EQ(app.sounds.back(), "miniclic3");
    // Train asks for 400%, so at 350% it shows a popup instead of opening.
    EXPECT_THAT(app.text("Popup.aff"), HasSubstr("400%"));
    // The popup blocks the menu behind it: the settings must not open.
    app.tapAndWait("btParams");
    EXPECT_THAT(app.shown(), ElementsAre("Accueil", "Popup"));
    app.tapAndWait("btClose");
    // Jump needs exactly the 350% reached, so the threshold itself already unlocks.
    app.openSpy("Jump");
    EXPECT_THAT(app.shown(), ElementsAre("Jeu"));
}

TEST(Accueil, TurnsPagesAndComesBackOnTheSameOneAtRest) {
    const SavedGame saved;
    App app(saved);
    EXPECT_FALSE(app.locate("f1"));
    app.tapAndWait("f2", 5);
    // Tapped five frames into the page turn, the settings button must be ignored.
    app.tapAndWait("btParams", 25);
    EXPECT_THAT(app.shown(), ElementsAre("Accueil"));
    app.openSpy("Memory");
    // Off again in the middle of the entry animation, and the game kills every tween.
    app.tapAndWait("Jeu.home", 70);
    app.tapAndWait("bt6", App::FLASH);
    // Stops the tapped button's animation partway. The menu must not depend on a tween finishing
    // to put its buttons right.
    killAllTweens();
    app.back();
    app.wait(160);
    // The strip of pages is still where it was, not back at the first page.
    EXPECT_EQ(app.clip("jeux")->x, -861);
    EXPECT_FALSE(app.locate("f2"));
    for (int n = 1; n <= 6; ++n) {
        const ClipPtr button = app.clip(format("bt{}", n));
        // A button left in the middle of its animation would show here as an odd scale, a partial
        // alpha or a tilt.
        EXPECT_EQ(std::tuple(button->scaleX, button->alpha, double{button->rotation}),
                  std::tuple(1, 1, 0));
    }
}

TEST(Accueil, AtRestLeavesTheWindowNothingToDoUntilTouched) {
    const SavedGame saved(R"({"Pseudo": "Ada"})");
    App app(saved);
    Runtime& runtime = Runtime::current();
    // Empty means that no frame is due, so the window may sleep until there is input. A value of 1
    // asks for the very next frame.
    EXPECT_EQ(runtime.framesUntilDue(), std::nullopt);
    app.tap("f2");
    EXPECT_EQ(runtime.framesUntilDue(), 1);
    app.wait(App::SLIDE + 10);
    EXPECT_EQ(runtime.framesUntilDue(), std::nullopt);

    // The mascot watches every frame while he is out, so that killing all tweens can't strand him.
    app.main()._cerebrino->showCerebrino(true);
    app.wait(10);
    killAllTweens();
    EXPECT_EQ(runtime.framesUntilDue(), 1);
    app.wait(40);
    EXPECT_FALSE(app.main()._cerebrino->isVisible);
    EXPECT_EQ(runtime.framesUntilDue(), std::nullopt);
}

TEST(Accueil, TheUpdateNoticeWaitsForTheNamePromptAndShowsOnce) {
    const SavedGame saved("{}");
    App app(saved);
    app.tapAndWait("btCancel");
    // Set by hand here, in place of the version fetch that would normally raise it.
    Config::OLDVERSION = true;
    app.openSpy("Bee");
    app.tapAndWait("Jeu.home", 160);
    // The player still has no name, so the prompt comes first and the update notice has to wait
    // behind it.
    EXPECT_THAT(app.shown(), ElementsAre("Accueil", "PopupPseudo"));
    app.tap("btReminder");
    app.tapAndWait("btCancel");
    app.tap("Popup.btOK");
    EXPECT_EQ(app.last("open"), Datas::adresses["APP_ANDROID"]);
    app.wait(App::FLASH);
    // A second return to the menu must not bring the notice back.
    app.open("Bee");
    app.tapAndWait("Jeu.home");
    EXPECT_THAT(app.shown(), ElementsAre("Accueil"));
}

TEST(PopupPseudo, StoresAPlainNameOfBoundedLength) {
    // Confirming trims the ends and drops the bars, but keeps markup as plain characters. A name
    // made only of spaces is refused, wide and no-break ones included. Cancelling stores the text
    // as typed, and 26 letters are cut to 14.
    for (const auto& [typed, button, stored, closes] :
         {std::tuple{" |<b>É&| ", "btOk", "<b>É&", true},
          {"  ", "btOk", "", false},
          {"\u3000\u00A0", "btOk", "", false},
          {" a ", "btCancel", " a ", true},
          {"abcdefghijklmnopqrstuvwxyz", "btOk", "abcdefghijklmn", true}}) {
        const SavedGame saved("{}");
        App app(saved);
        // The field has the keyboard from the start.
        EXPECT_TRUE(app.device.typing);
        app.type(typed);
        app.tapAndWait(button);
        EXPECT_EQ(saved.read().text("Pseudo"), stored);
        EXPECT_EQ(!app.locate("PopupPseudo"), closes);
        EXPECT_EQ(app.device.typing, !closes); // a refused name can be typed again at once
    }
}

TEST(Params, StoresEachSettingAsItChanges) {
    const SavedGame saved;
    App app(saved);
    app.tapAndWait("btParams");
    // Each tap moves to the next language, in the order 3, 1, 2. The same code picks the flag's
    // frame and the title's frame, and is saved at once.
    for (const auto& [code, name] : {std::pair{3, "Español"}, {1, "Français"}, {2, "English"}}) {
        app.tapAndWait("cLangue.zs");
        EXPECT_EQ(app.text("affLangue"), name);
        EXPECT_EQ(app.clip("cLangue.bt")->currentFrame(), code);
        EXPECT_EQ(app.clip("Accueil.titre")->currentFrame(), code);
        EXPECT_EQ(saved.read().number("Langue"), code);
    }
    // Quick taps must not shrink a switch for good.
    for (const char* button : {"btInsultes", "btBruitages", "btMusique"})
        for (int i = 0; i < 3; ++i)
            app.tapAndWait(button, 2);
    // The taps above come two frames apart, inside the button's animation. Once the flash is over
    // the scale must be exactly 1, not a reduced size taken as the new normal.
    app.wait(App::FLASH);
    EXPECT_EQ(app.clip("btMusique")->scaleX, 1);
    // Three taps are an odd number, so each switch ends up opposite to where it began.
    EXPECT_EQ(app.text("affInsultes"), "Insults : ON");
    EXPECT_TRUE(app.locate("btBruitages.croix") && app.locate("btMusique.croix"));
    EXPECT_EQ(app.device.sound.volume, 0);

    app.tap("affPseudo");
    EXPECT_TRUE(app.device.typing);
    // The text is added to the existing "Ada". Closing the screen trims the end but keeps the
    // inner space, giving "Ada L".
    app.type(" L ");
    app.tapAndWait("btFermer");
    const Record store = saved.read();
    EXPECT_EQ(store.text("Pseudo"), "Ada L");
    for (const auto& [key, value] :
         {std::pair{"Insultes", 1}, {"SoundVolume", 0}, {"MusicVolume", 0}})
        EXPECT_EQ(store.number(key), value) << key;
}

TEST(Params, DeletesTheScoresOnDiskOnlyOnceConfirmed) {
    const SavedGame saved(R"({"Pseudo": "Ada", "Bee": 20})");
    App app(saved);
    app.tapAndWait("btParams");
    app.tapAndWait("cDeleteScores.zs");
    EXPECT_EQ(app.text("cDeleteScores.aff"), "Delete scores?");
    app.tap("btCancel");
    // The confirmation is already closing after the cancel, so this late OK must not delete
    // anything.
    app.tapAndWait("btOK");
    EXPECT_EQ(saved.read().number("Bee"), 20);

    // The last tap comes after the deletion and must not ask again: the label still says that the
    // scores are deleted.
    for (const char* button : {"cDeleteScores.zs", "btOK", "cDeleteScores.zs"})
        app.tapAndWait(button);
    EXPECT_EQ(app.text("cDeleteScores.aff"), "Scores deleted !");
    EXPECT_EQ(saved.read().number("Bee"), 0);
    // Only the scores go; the player's name stays in the same file.
    EXPECT_EQ(saved.read().text("Pseudo"), "Ada");
    EXPECT_EQ(Database::getScoreTotal(), 0);
}

TEST(Fin, PresentsTheResultByItsRank) {
    struct Case {
        const char* nom;
        int result, rank;
        const char* line;
        // A reference, so the check reads the table as it stands once the application has loaded
        // its language, not a copy taken earlier.
        const Langues::Lignes& comments;
        int firstPose, lastPose;
    };
    // The Snake cases sit on the edges: 7 is the last losing score, 8 the first medium one, and 15
    // still belongs to medium. Even a result of 0 gets rank 1, and a time in milliseconds is
    // ranked like a score.
    for (const Case c :
         {Case{"Bee", 0, 1, "Your level : 0", Langues::tabFinLose, 1, 4},
          {"Snake", 7, 6, "Your score : 7", Langues::tabFinLose, 1, 4},
          {"Snake", 8, 7, "Your score : 8", Langues::tabFinMedium, 2, 4},
          {"Snake", 15, 14, "Your score : 15", Langues::tabFinMedium, 2, 4},
          {"DoubleJeu", 30010, 15, "Your time : 00' 30\" 01", Langues::tabFinWin, 5, 9}}) {
        SCOPED_TRACE(c.line);
        const SavedGame saved;
        App app(saved);
        app.playSpy(c.nom).endGame(c.result);
        EXPECT_EQ(app.text("affFinal"), c.line);
        EXPECT_EQ(app.clip("cCerveau")->currentFrame(), c.rank);
        // Each rank covers five points: rank 15 accepts 71 to 75.
        EXPECT_NEAR(std::stoi(app.text("affPerc")), c.rank * 5 - 2, 2);
        EXPECT_THAT(c.comments, Contains(app.text("affiche")));
        const int pose = app.clip("cerebrinofubb")->currentFrame();
        EXPECT_TRUE(pose >= c.firstPose && pose <= c.lastPose) << pose;
        EXPECT_EQ(app.clip("affCelebrite")->children().back()->className(), "Bitmap");

        killAllTweens();
        // The mouth keeps moving for 119 frames and closes on the next, even with the tweens
        // killed, so it must be timed by frames.
        app.wait(119);
        EXPECT_EQ(app.clip("Fin.bouche")->currentFrame(), 2);
        app.wait();
        EXPECT_EQ(app.clip("Fin.bouche")->currentFrame(), 1);
    }
}

TEST(Fin, SharesTheExactPercentageAndTheGamesPage) {
    // Only French has a page of its own. Spanish uses the English page but still passes its own
    // language number, 3.
    for (const auto& [lang, page] :
         {std::pair{"fr", "mobile-fr.php?g=Bee%26l=1"}, {"es", "mobile-en.php?g=Bee%26l=3"}}) {
        const SavedGame saved;
        App app(saved, {.lang = lang});
        app.playSpy("Bee").endGame(20);
        app.tapAndWait("Fin.btFB");
        app.tapAndWait("Fin.btTW");
        // The link travels as a parameter inside another address, so its colon and ampersand must
        // be escaped or the outer address would be cut there.
        const std::string link =
            format("http%3A//www.plomdor.example/prodperso/ruziravudored/{}", page);
        EXPECT_THAT(app.all("open"),
                    ElementsAre("https://www.facebook.com/sharer/sharer.php?u=" + link,
                                format("https://twitter.com/intent/tweet?text={}&url={}",
                                       replaceFirst(Langues::TWTexte, "##", "100"), link)));
        // When the system refuses to open an address, the failure has to appear in the log.
        app.device.refusesUrls = true;
        app.tapAndWait("Fin.btFB");
        EXPECT_THAT(app.log, Contains(HasSubstr(">> ERROR <<")));
    }
}

TEST(Fin, ItsCloudsCoverTheBottomOfEveryShapeOfScreen) {
    // From the widest tablet to the tallest phone, the square screen among them.
    for (const Size size : {Size{720, 960},
                            {768, 1024},
                            {1440, 1440},
                            {640, 960},
                            {1080, 2340},
                            {640, 1424},
                            {320, 480}}) {
        const SavedGame saved;
        App app(saved, {.size = size});
        app.playSpy("Bee").endGame(3);
        const Rect clouds = app.clip("Fin.deg")->globalBounds();
        // The strip is one pixel high and spans the full width at the very bottom, so a gap at
        // either corner fails.
        EXPECT_TRUE(clouds.contains(Rect::of(0, size.height - 1, size.width, 1)))
            << size.width << "x" << size.height;
    }
}

TEST(Credits, OpensEachLinkForThePlatform) {
    // The number chooses between the two addresses of a pair. With -1 there is no store for the
    // platform, and such a button must open nothing.
    for (const auto& [os, store] : {std::pair{"Windows", -1}, {"Linux", 0}, {"iPad", 1}}) {
        const SavedGame saved;
        App app(saved, {.os = os});
        app.tapAndWait("btCredits");
        std::vector<std::string> expected;
        for (const auto& [button, key] : {std::pair{"btMolvetron", "MOLVETRON"},
                                          {"btTumblax", "TUMBLAX"},
                                          {"btFlibbernot", "FLIBBERNOT"},
                                          {"btDrombulator", "DROMBULATOR"},
                                          {"btLivre", "JOURNAVEX"},
                                          {"btnBlog", "BLOG"},
                                          {"btFB", "FB_URL_HTTP"},
                                          {"btTW", "TW_URL_HTTP"},
                                          {"btINSTA", "INSTA_URL_HTTP"}}) {
            app.tapAndWait(button);
            // A plain address wins and is the same on each platform; only keys without one go
            // through the pairs.
            if (Datas::adresses.contains(key))
                expected.push_back(Datas::adresses[key]);
            else if (store >= 0)
                expected.push_back(Datas::paires.at(key)[store]);
        }
        // Comparing whole lists also catches a link opened twice, out of order, or by a button
        // that should do nothing.
        EXPECT_EQ(app.all("open"), expected) << os;
    }
}

TEST(Screens, EveryLineFitsItsBoxInEveryLanguage) {
    const auto expectFit = [](const char* skin, const char* path, const Langues::Lignes& lines) {
        // The field comes from the real skin, so its font, width and box are those the player
        // sees.
        const TextFieldPtr field = makeSkin(skin)->field(path);
        for (const std::string& line : lines) {
            field->setHtml(line);
            EXPECT_LE(field->textHeight(), field->style().box->y) << path << ": " << line;
        }
    };
    for (const char* lang : {"fr", "en", "es"}) {
        // Starting a Driver loads the texts of its language, so it has to exist before the tables
        // are measured.
        Driver app({.lang = lang});
        expectFit("ui_accueil", "affAccueil", Langues::tabAccueil);
        expectFit("ui_capsule", "aff", Langues::TAB_JEUX_TITRE);
        for (const auto& lines : {Langues::tabWin, Langues::tabLose, Langues::tabLoseInsultes})
            expectFit("ui_cerebrino", "affBulle", lines);
        for (const auto& lines : {Langues::tabFinLose, Langues::tabFinLoseInsultes,
                                  Langues::tabFinMedium, Langues::tabFinWin})
            expectFit("ui_fin", "affiche", lines);
    }
}

TEST(Screens, ALongLineIsDrawnToItsEnd) {
    Driver app;
    const TextField line({.fill = {0xFFFFFF}}, std::string(60, 'm'));
    // Exactly as wide as the text claims to be, and one pixel high, so the end of the line falls
    // at the end of the pixel data.
    const Size size{static_cast<int>(line.textWidth()), 1};
    const Image image = Renderer::snapshot(line, Matrix::translation({0, 4}), size, 0x000000);
    // White on black, so light in the low byte of one of the last ten pixels shows that the final
    // letter was drawn.
    EXPECT_TRUE(std::any_of(image.pixels.end() - 10, image.pixels.end(),
                            [](auto pixel) { return (pixel & 0xFF) > 0; }));
}

TEST(Screens, TheArtIsStandardSvg) {
    expectStandardArt("screens");
}

} // namespace rv
