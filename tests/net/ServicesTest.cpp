/*
 * Plays the application with scripted taps and checks what it hands to the device's services: the
 * rating dialog and the store link, the setup and events of push messages, and the link of a
 * tweet. The rating tests open the settings page, tap the rating button through askToRate and then
 * read the dialog, the log or the button's alpha. SavedGame is declared outside App, so two runs
 * in one test can share what was stored. The push tests start through PushApp, because the
 * messages they check come out while the application is still being built.
 */
#include "../shell/App.h"

#include "data/Datas.h"

namespace rv {
namespace {

using Texts = std::vector<std::string>;

/// On the settings page: taps the rating button, and says whether the dialog came.
bool askToRate(App& app) {
    // A button that no longer answers is not an error here: the dialog is not found and the result
    // is false, which several tests expect.
    app.tapAndWait("Params.btRate");
    return app.locate("RatingDialog") != nullptr;
}

// Both rounds share one saved game, yet the second can still ask after the first has rated, so a
// rating must silence the button for its own run without being remembered.
TEST(Rate, RatingOpensTheStoreAndHoldsForTheRun) {
    const SavedGame saved;
    for (const auto& [os, page] : {std::pair{"Linux", "APP_ANDROID"}, {"iPad", "APP_IOS"}}) {
        App app(saved, {.os = os});
        app.tapAndWait("btParams");
        ASSERT_TRUE(askToRate(app));
        EXPECT_EQ(stage().field("RatingDialog.title")->text(), Langues::notez);
        EXPECT_EQ(stage().field("btNever.label")->text(), "No, thanks!");

        // A link that the device refuses must not use up the rating: the error is logged and the
        // dialog can be asked for again.
        app.device.refusesUrls = true;
        app.tap("btRateNow");
        EXPECT_THAT(app.log, Contains(HasSubstr("[RATE] !!! ERROR ")));
        app.device.refusesUrls = false;
        ASSERT_TRUE(askToRate(app));

        app.tap("btRateNow");
        // Exactly one address is expected, so the refused attempt must not count as an opening.
        EXPECT_THAT(app.all("open"), ElementsAre(Datas::adresses[page]));
        EXPECT_EQ(app.clip("btRate")->alpha, 0.5);
        EXPECT_FALSE(askToRate(app));
    }
}

TEST(Rate, NeverHoldsInLaterRuns) {
    const SavedGame saved;
    {
        // The block ends this run before the next App starts on the same saved game, so the
        // refusal below can come only from what was stored.
        App app(saved);
        app.tapAndWait("btParams");
        ASSERT_TRUE(askToRate(app));
        app.tap("btNever");
        EXPECT_FALSE(askToRate(app));
    }
    App app(saved);
    app.tapAndWait("btParams");
    EXPECT_EQ(app.clip("btRate")->alpha, 0.5);
    EXPECT_FALSE(askToRate(app));
}

TEST(Rate, IsUnavailableOnTheDesktopAndWithoutADialog) {
    const SavedGame saved;
    // The first case changes the system, the second keeps the default one and takes the dialog
    // away before the application starts.
    for (const DriverOptions& options : {DriverOptions{.os = "Windows"}, {.prepare = [](Driver& d) {
                                             d.device.ratingDialog.available = false;
                                         }}}) {
        App app(saved, options);
        app.tapAndWait("btParams");
        EXPECT_EQ(app.clip("btRate")->alpha, 0.5);
        EXPECT_FALSE(askToRate(app));
    }
}

TEST(Rate, TheDialogTakesTheTouchesAndTheBackKey) {
    const SavedGame saved;
    App app(saved, {.size = TALL_PHONE});
    app.tapAndWait("btParams");
    ASSERT_TRUE(askToRate(app));
    // The dialog lies over this button and must swallow the tap; otherwise the page would close
    // and ECRAN would differ at the end.
    app.tapAndWait("Params.btFermer");
    app.back();
    EXPECT_FALSE(app.locate("RatingDialog"));
    EXPECT_EQ(app.log.back(), "[RATE] ::: Prompt Cancelled");
    EXPECT_EQ(app.main().ECRAN, "PARAMS");
}

TEST(Rate, AGoodEndScreenAsksOnlyAsTheEighthDialog) {
    const SavedGame saved;
    for (const int dialogs : {0, 6, 7}) {
        App app(saved);
        app.tapAndWait("btParams");
        // "Later" leaves the button usable, so the dialog can be brought up as often as the round
        // needs.
        for (int n = 0; n < dialogs; ++n) {
            ASSERT_TRUE(askToRate(app));
            app.tap("btLater");
        }
        app.tapAndWait("Params.btFermer", 90);
        app.playSpy("Bee").endGame(20);
        app.wait(60);
        // With 7 dialogs behind it the end screen's own is the eighth and shows; with 0 or 6 it
        // must stay away.
        EXPECT_EQ(app.locate("RatingDialog") != nullptr, dialogs == 7) << dialogs;
    }
}

/// The application at its start, on a device whose push service `arrange` has set up.
struct PushApp {
    // The listener is attached inside the prepare hook, since one attached after the Driver is
    // built would miss the startup messages. It holds this, so the object must stay where it was
    // constructed.
    explicit PushApp(const std::function<void(ScriptedPush&)>& arrange)
        : app({.prepare = [&](Driver& d) {
              arrange(d.device.pushService);
              listeners.on(Runtime::current().logged, [this](std::string_view line) {
                  if (line.find("[PUSH]") != line.npos)
                      log.emplace_back(line);
              });
          }}) {}

    // The order of these members matters: log and listeners must exist before app, whose
    // construction already writes to them, and they must outlive it.
    Texts log;
    Listeners listeners;
    Driver app;
};

// Each row lets the setup get one step further than the row before: no push at all, no oneSignal,
// a refused authorisation, then a full registration. Calls and log are compared whole and in
// order, so an extra step fails as well.
TEST(Push, GoesAsFarAsTheDeviceAllows) {
    const std::string setUp = "setUp 00000000-0000-0000-0000-000000000000 true";
    const std::string supported = "[PUSH] ::: PUSH is supported", ok = "[PUSH] ::: PUSH setup OK";
    const struct {
        bool available, oneSignal;
        std::string failing;
        Texts calls, log;
    } cases[]{
        {false, true, "", {"initExtensions"}, {}},
        {true, false, "", {"initExtensions"}, {supported, "[PUSH] !!! PUSH ERROR setup"}},
        {true,
         true,
         "requestAuthorisation",
         {"initExtensions", setUp},
         {supported, ok, "[PUSH] !!! PUSH NOT supported requestAuthorisation failed"}},
        {true,
         true,
         "",
         {"initExtensions", setUp, "requestAuthorisation", "registerDevice"},
         {supported, ok, "[PUSH] ::: REGISTER"}},
    };
    for (const auto& one : cases) {
        const PushApp started([&](ScriptedPush& push) {
            push.available = one.available;
            push.oneSignal = one.oneSignal;
            push.failing = one.failing;
        });
        EXPECT_EQ(started.app.device.pushService.calls, one.calls);
        EXPECT_EQ(started.log, one.log);
    }
}

TEST(Push, OnlyLogsWhatArrives) {
    PushApp started([](ScriptedPush& push) { push.available = true; });
    const ScriptedPush& push = started.app.device.pushService;
    // Drops the startup lines, so that the list below holds what the events add and nothing else.
    started.log.clear();
    push.authorisationChanged.emit({"changed", "denied"});
    push.received.emit({.type = "received", .payload = "[1]"});
    push.selected.emit({.type = "selected", .payload = "{oops"});
    push.actionChosen.emit({.action = "reply"});
    push.registration.emit({PushService::Registration::Removed});
    push.registration.emit({PushService::Registration::Error, "no token"});
    // Six events give nine lines: the two messages log type and payload apart, and the broken
    // payload "{oops" adds an ERROR line instead of throwing.
    EXPECT_THAT(started.log,
                ElementsAre(HasSubstr("denied"), HasSubstr("received"), HasSubstr("[1]"),
                            HasSubstr("selected"), HasSubstr("{oops"), HasSubstr("ERROR::"),
                            HasSubstr("reply"), HasSubstr("removed"), " [PUSH]ERROR::no token"));
}

TEST(Share, TheTweetIsExactToTheCharacter) {
    const SavedGame saved;
    App app(saved);
    app.playSpy("ChiffresLettres").endGame(0);
    app.tapAndWait("Fin.btTW");
    // A game ended with 0 still claims 5%. The & inside the game's own address is written %26, so
    // that l=2 stays part of that address and is not read as a parameter of the tweet link.
    EXPECT_EQ(app.last("open"),
              "https://twitter.com/intent/tweet?text=I%20used%205%25%20of%20my%20brain%20on%20this"
              "%20Snarvy%20Game.%20%23RavidiViziz%20%23RuziRavudored%20&url=http%3A//"
              "www.plomdor.example/prodperso/ruziravudored/mobile-en.php?g=ChiffresLettres%26l=2");
}

} // namespace
} // namespace rv
