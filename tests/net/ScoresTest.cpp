/*
 * Runs the application against the gateway and checks what its client sends, which events the
 * answers raise and whether the connection counts as up afterwards. Answers are taken in during
 * `net` or `netUntil`, so several tests empty `heard` first, to separate the events of calling
 * from those of answering. What reached the gateway is read back from `calls`. Later tests cover
 * certificates, redirects, a silent server and the update notice drawn from the remote parameters.
 */
#include "Gateway.h"
#include "config/Config.h"

#include "data/Datas.h"
#include "net/AMFPHP.h"
#include "runtime/net/Http.h"

namespace rv {
namespace {

using namespace amf0;
using Texts = std::vector<std::string>;
using testing::UnorderedElementsAre;

TEST(AMFPHP, RegistersThenPostsEachResultAndTheTotal) {
    const SavedGame saved;
    const Gateway gateway;
    std::string udid;
    {
        // The block ends the first session, so the second start must rely on what was saved: it
        // sends addUser with false and the same identifier.
        OnlineApp app(saved, gateway, {.lang = "fr"});
        app.net();
        udid = Database::getUDID();
        EXPECT_FALSE(Database::NEW_USER);
        // 20.75 is posted as 20, without its fraction.
        app.playSpy("Bee").endGame(20.75);
        app.net();
        EXPECT_THAT(app.heard(), ElementsAre("dataSent", "addNewScoreReceived 12"));
        // After the return to the menu, the total is posted as a score of its own, under Cerveau.
        app.tapAndWait("Fin.btMenu");
        app.net();
        EXPECT_THAT(gateway.calls(),
                    ElementsAre(format("addUser true '{}' 'Linux' 'fr' '640x960'", udid),
                                format("addNewScore 'Ada' '{}' 20 'Bee'", udid),
                                format("addNewScore 'Ada' '{}' 100 'Cerveau'", udid)));
    }
    OnlineApp(saved, gateway, {.os = "iPad"}).net();
    EXPECT_THAT(gateway.calls(),
                Contains(format("addUser false '{}' 'iPad' 'en' '640x960'", udid)));
}

TEST(AMFPHP, AResetShowsOnTheMenuAtOnceAndItsOldTotalIsNeverPosted) {
    // Ranks 20, 20, 20, 9 and 1: 350, which unlocks Jump.
    const SavedGame saved(
        R"({"Pseudo": "Ada", "Bee": 20, "Laby": 15, "Frog": 30, "Snake": 10, "Coxi": 1})");
    const Gateway gateway;
    OnlineApp app(saved, gateway);
    app.net();
    // Calls made at the start, before the reset, do not matter, so counting begins here.
    const std::size_t before = gateway.calls().size();
    app.tapAndWait("btParams");
    for (const char* button : {"cDeleteScores.zs", "btOK", "cLangue.zs", "btFermer"})
        app.tapAndWait(button);
    app.net();
    EXPECT_EQ(gateway.calls().size(), before);
    EXPECT_THAT(app.text("affTotal"), testing::EndsWith(" 0%"));
    EXPECT_EQ(app.clip("barreTotal")->scaleX, 0);
    std::vector<int> ranked, open;
    for (int n = 1; n <= JeuxDatas::MAX_JEUX; ++n) {
        const ClipPtr button = app.clip(format("Accueil.bt{}", n));
        if (button->clip("barre")->scaleX != 0)
            ranked.push_back(n);
        // A hidden padlock means an open game; a button that has no padlock is passed over.
        if (const NodePtr padlock = button->find("cadenas"); padlock && !padlock->visible)
            open.push_back(n);
    }
    EXPECT_THAT(ranked, IsEmpty());
    EXPECT_THAT(open, IsEmpty());
}

TEST(AMFPHP, TheDesktopUsesPlainHttpUnregisteredAndPostsOnlyANamedScore) {
    const SavedGame saved("{}");
    const Gateway gateway({.https = false});
    OnlineApp app(saved, gateway, {.os = "Windows 10"});
    // No name is saved yet, so this is not posted, nor is the score of 0 below. The three calls
    // before `heard` give one errorConnexion between them and no request.
    AMFPHP::addNewScore(5, "Bee");
    Database::savePseudo("Zoé");
    AMFPHP::addNewScore(0, "Bee");
    AMFPHP::tryAgain(AMFPHP::getTopScores, "Bee");
    EXPECT_THAT(app.heard(), ElementsAre("errorConnexion"));
    AMFPHP::addNewScore(6, "Bee");
    app.net();
    EXPECT_THAT(gateway.calls(),
                ElementsAre(format("addNewScore 'Zoé' '{}' 6 'Bee'", Database::getUDID())));
}

TEST(AMFPHP, EachAnswerHasItsOutcome) {
    const std::string fault = object({{"faultString", text("no table")}});
    const Texts error{"errorConnexion"};
    // `events` are those raised by the answer, and `connected` is what connexionOK must be after
    // it. For addNewScore the list starts with a code, as a number or a text: 1 raises the event
    // with the second element, 2 and 3 raise dataError, 4 nothing. addUser needs a boolean, and
    // false will do; the number 1 and the text "true" end the connection without an event.
    const struct {
        std::string call;
        Gateway::Reply reply;
        Texts events;
        bool connected = true;
    } cases[]{
        {"addUser", {NO}},
        {"addUser", {number(1)}, {}, false},
        {"addUser", {text("true")}, {}, false},
        {"addUser", {fault, "onStatus"}, {"dataError"}},
        {"addNewScore", {list({text("1"), text("3")})}, {"addNewScoreReceived 3"}},
        {"addNewScore", {list({number(2)})}, {"dataError"}},
        {"addNewScore", {list({number(3)})}, {"dataError"}},
        {"addNewScore", {list({number(4)})}},
        {"addNewScore", {number(1)}},
        {"getTopScores", {NO}, {"getTopScoresReceived"}},
        {"getTopScores", {NUL}, error},
        {"getTopScores", {text("oops")}, error},
        {"getTopScores", {list({record("Ada", 1), NUL})}, error},
        {"getTopScores", {fault, "onStatus"}, {"dataError"}},
        // Failed calls
        {"getTopScores", {.body = list({}), .status = 500}, error, false},
        {"getTopScores", {"<html/>", ""}, error, false},
        {"getTopScores", {envelope("/9/onResult", list({})), ""}, error, false},
        {"getTopScores", {list({record(std::string(8 << 20, 'x'), 1)})}, error, false},
    };
    const SavedGame saved;
    Gateway gateway;
    OnlineApp app(saved, gateway);
    app.net();
    for (const auto& [call, reply, events, connected] : cases) {
        SCOPED_TRACE(call + " " + testing::PrintToString(reply.body.substr(0, 40)));
        // An earlier case may have broken the connection, so it is renewed for each. This must
        // come before the case's own reply, which it would overwrite in the addUser cases.
        gateway.on("addUser", {YES});
        gateway.on(call, reply);
        AMFPHP::checkConnexion();
        // The addUser cases leave this answer pending, so that its events come after the clearing
        // below.
        if (call != "addUser")
            app.net();
        if (call == "addNewScore")
            AMFPHP::addNewScore(5, "Bee");
        if (call == "getTopScores")
            AMFPHP::getTopScores("Bee");
        // Drops what the calls themselves raised, such as dataSent.
        app.heard();
        app.net();
        EXPECT_EQ(app.heard(), events);
        EXPECT_EQ(AMFPHP::connexionOK, connected);
    }
    EXPECT_THAT(app.log, Contains("[AMFPHP] ERROR !! faultString : no table"));

    // The last case left the connection down, so these two calls give a single event and send
    // nothing.
    AMFPHP::addNewScore(5, "Bee");
    AMFPHP::getTopScores("Bee");
    EXPECT_EQ(app.heard(), error);
    EXPECT_EQ(http().pending(), 0u);
}

TEST(AMFPHP, OverlappingCallsKeepTheirOwnAnswersAndALateListIsDropped) {
    const SavedGame saved;
    Gateway gateway;
    gateway.on("addUser", {.body = YES, .held = true});
    gateway.on("getTopScores Frog", {.body = list({record("Frog", 1)}), .held = true});
    gateway.on("getTopScores Bee", {list({record("Bob", 7, "id")})});
    OnlineApp app(saved, gateway);
    AMFPHP::tryAgain(AMFPHP::getTopScores, "Frog");
    AMFPHP::getTopScores("Frog");
    AMFPHP::addNewScore(5, "Bee");
    AMFPHP::getTopScores("Bee");
    app.heard();
    // Three held requests stay pending while those for Bee are answered. Once released, the old
    // Frog list must neither raise an event nor replace Bee's in DATA_ARRAY.
    app.netUntil(3);
    EXPECT_THAT(app.heard(),
                UnorderedElementsAre("addNewScoreReceived 12", "getTopScoresReceived"));
    gateway.release();
    app.net();
    EXPECT_THAT(app.heard(), IsEmpty());
    EXPECT_THAT(AMFPHP::DATA_ARRAY,
                ElementsAre(testing::FieldsAre("7", "Bob", "2027-01-15", "id")));
}

TEST(AMFPHP, AFormerConnectionsFailureIsNotHeard) {
    const SavedGame saved;
    Gateway gateway;
    gateway.on("addNewScore", {.status = 500, .held = true});
    OnlineApp app(saved, gateway);
    AMFPHP::addNewScore(5, "Bee");
    // Starts a new connection while the post of the old one is still held. Its failure arrives
    // after the new one is up and must not bring it down.
    AMFPHP::checkConnexion();
    app.netUntil(1);
    gateway.release();
    app.net();
    EXPECT_TRUE(AMFPHP::connexionOK);
}

TEST(Http, RefusesAnUnknownCertificateAndOneForAnotherHost) {
    // The first certificate names the right host but is not trusted; the second is trusted but
    // made out to another host. Both must fail before a call reaches the gateway.
    for (const Gateway::Options& options :
         {Gateway::Options{.trusted = false}, {.certified = "DNS:elsewhere.example"}}) {
        const SavedGame saved;
        const Gateway gateway(options);
        OnlineApp app(saved, gateway);
        app.net();
        EXPECT_THAT(gateway.calls(), IsEmpty());
        EXPECT_FALSE(AMFPHP::connexionOK);
        EXPECT_THAT(app.log, Contains(HasSubstr("[AMFPHP] !!! SECURITY")));
        EXPECT_THAT(app.log, Contains(HasSubstr("!!! Erreur XML distant SECURITY")));
    }
}

TEST(Http, FollowsARedirectOnlyWithinItsScheme) {
    for (const bool https : {false, true}) {
        const SavedGame saved;
        Gateway first({.https = https});
        const Gateway plain({.https = false});
        first.on("getTopScores",
                 {.status = 302,
                  .location = format("http://{}/ruziravudored/AMFPHP/Amfphp/", plain.host)});
        // The system decides the scheme: Windows uses plain HTTP, Linux HTTPS.
        OnlineApp app(saved, first, {.os = https ? "Linux" : "Windows"});
        AMFPHP::getTopScores("Bee");
        app.net();
        // From HTTP the call arrives with its argument, so the redirect must repeat the POST and
        // its body, even for a 302. From HTTPS it is not followed to HTTP, and the second gateway
        // hears nothing.
        EXPECT_EQ(plain.calls(), https ? Texts{} : Texts{"getTopScores 'Bee'"});
        EXPECT_EQ(app.heard().back(), https ? "errorConnexion" : "getTopScoresReceived");
    }
}

TEST(Http, AServerThatNeverAnswersHoldsUpNeitherPlayNorQuitting) {
    const SavedGame saved;
    Gateway gateway;
    for (const char* request : {"params.xml", "addUser", "addNewScore"})
        gateway.on(request, {.held = true});
    OnlineApp app(saved, gateway);
    app.playSpy("Bee").endGame(3);
    // The two calls are addUser and addNewScore; the request for params.xml is not recorded,
    // though it is among the three pending below.
    ASSERT_TRUE(app.waitUntil([&] { return gateway.calls().size() == 2; }, 1'000'000));
    app.tapAndWait("Fin.btRejouer");
    EXPECT_EQ(app.last("screen"), "JEU_ACCUEIL");
    // The application is destroyed before the gateway releases anything, so it must quit with
    // these three unanswered.
    EXPECT_EQ(http().pending(), 3u);
}

TEST(DistantParams, OnlyAHigherVersionBringsTheUpdateNotice) {
    // 34 counts as higher, even between blanks, while 33, 33.9, inf and a word do not. Nor does 34
    // count in XML that is cut off or sent with status 404.
    const std::string newer = "<p><other/><version> 34 </version></p>";
    for (const auto& [reply, outdated] :
         std::vector<std::pair<Gateway::Reply, bool>>{{{newer}, true},
                                                      {{"<p><version>33</version></p>"}, false},
                                                      {{"<p><version>new</version></p>"}, false},
                                                      {{"<p><version>33.9</version></p>"}, false},
                                                      {{"<p><version>inf</version></p>"}, false},
                                                      {{""}, false},
                                                      {{"<p/>"}, false},
                                                      {{"<p><version>34</version>"}, false},
                                                      {{.body = newer, .status = 404}, false}}) {
        SCOPED_TRACE(reply.body);
        const SavedGame saved;
        Gateway gateway;
        gateway.on("params.xml", reply);
        Driver app({.os = "iPhone", .store = saved.path, .settings = gateway.settings});
        app.net();
        app.main().sauteIntro();
        // Long enough for the notice to appear, so that its absence means something too.
        app.wait(130);
        ASSERT_EQ(app.locate("Popup") != nullptr, outdated);
        if (outdated) {
            app.tap("Popup.btOK");
            EXPECT_EQ(app.last("open"), Datas::adresses["APP_IOS"]);
        }
    }
}

TEST(DistantParams, AnUntrustedHostAnnouncesNothing) {
    Gateway gateway({.trusted = false});
    // This version brings the notice from a trusted host, so here it is the certificate that keeps
    // OLDVERSION false.
    gateway.on("params.xml", {"<p><version>34</version></p>"});
    Driver app({.settings = gateway.settings});
    app.net();
    EXPECT_FALSE(Config::OLDVERSION);
}

} // namespace
} // namespace rv
