/*
 * Drives the leaderboard screen with touches and frames, against a gateway that supplies the
 * records. `open` holds the list's answer back, so that the loading state can be seen, and
 * `receive` lets it through. The tests then read the rows back as lines of text, or compare the y
 * of their container with what a drag, a throw or a glide should give.
 */
#include "Gateway.h"

#include "config/Config.h"
#include "net/AMFPHP.h"

namespace rv {
namespace {

constexpr double TOP = -149;

std::string players(int count) {
    std::vector<std::string> records;
    // Scores fall from count - 1 to 0: three players give P1 2, P2 1 and P3 0.
    for (int n = 1; n <= count; ++n)
        records.push_back(record(format("P{}", n), count - n));
    return amf0::list(records);
}

class LeaderboardTest : public testing::Test {
protected:
    /// Opens the brain total's board; its answer is held back until `receive`.
    void open(Gateway::Reply reply, Size size = PHONE) {
        reply.held = true;
        gateway.on("getTopScores Cerveau", reply);
        app.emplace(saved, gateway, DriverOptions{.size = size}).net();
        app->tapAndWait("Accueil.btLeaderboard");
    }
    void receive() {
        gateway.release();
        app->net();
    }

    /// From the top down; the player's own have a star.
    std::vector<std::string> rows() const {
        std::vector<ClipPtr> clips = app->clip("Leaderboard.container")->clips();
        // Sorted by place, so the result does not depend on the order of the clips in the
        // container.
        std::ranges::sort(clips, {}, [](const ClipPtr& row) { return row->y; });
        std::vector<std::string> lines;
        for (const ClipPtr& row : clips)
            lines.push_back(format("{} {} {}{}", row->field("affNum")->text(),
                                   row->field("affPseudo")->text(), row->field("affScore")->text(),
                                   row->clip("bg")->currentFrame() == 2 ? "*" : ""));
        return lines;
    }
    // Empty when neither the loading text nor an error shows.
    std::string status() const { return app->text("affChargement") + app->text("affError"); }
    double listY() const { return app->clip("Leaderboard.container")->y; }
    /// A point of the view, `y` design pixels below its centre.
    static Point at(double y) { return {Config::SW / 2.0, Config::SH / 2.0 + y * Config::ZOOM}; }
    /// Ten frames of dragging by `step` design pixels each, and a release.
    void fling(double step) {
        app->press(at(0));
        for (int frame = 1; frame <= 10; ++frame) {
            app->wait();
            app->move(at(step * frame));
        }
        app->release(at(step * 10));
    }

    const SavedGame saved{format(R"({{"Pseudo": "Ada", "UDID": "{}"}})", std::string(36, 'a'))};
    Gateway gateway;
    // Declared last, so the application is destroyed before the gateway it talks to.
    std::optional<OnlineApp> app;
};

TEST_F(LeaderboardTest, ShowsTheRecordsAsPlainTextAndMarksThePlayersOwn) {
    const std::string me(36, 'a');
    // The star goes by the identifier: "Old name" has it, while the Ada with a stray byte, from
    // another user, does not. Tags stay literal, the invalid byte becomes U+FFFD, and a record
    // without fields still gets a row.
    open({amf0::list({record("<b>Bob</b>", 61230), record("Old name", 40, me),
                      record("Ada\xff", 2.5), record("Ada", 1, me),
                      record("W\n" + std::string(1 << 20, 'W'), 1e300), amf0::object({})})});
    EXPECT_EQ(status(), "Loading...");
    receive();
    EXPECT_EQ(status(), "");
    EXPECT_THAT(rows(), ElementsAre("1 <b>Bob</b> 61230", "2 Old name 40*", "3 Ada\uFFFD 2.5",
                                    "4 Ada 1*", testing::_, "6  "));
    // The fifth name has a line break and 1 MiB of letters, yet must fit its field.
    const TextFieldPtr endless = app->clip("container")->clips().at(4)->field("affPseudo");
    EXPECT_LE(endless->textWidth(), endless->width());
    EXPECT_LE(endless->textHeight(), endless->height());
}

TEST_F(LeaderboardTest, AGamesBoardHasItsNameAndIcon) {
    app.emplace(saved, gateway).openSpy("Bee");
    app->tapAndWait("Jeu.btLeaderboard");
    app->net();
    EXPECT_THAT(gateway.calls(), Contains("getTopScores 'Bee'"));
    EXPECT_EQ(status(), "");
    EXPECT_THAT(rows(), IsEmpty());
    const ClipPtr icone = app->clip("Leaderboard.icone");
    EXPECT_EQ(icone->clips().at(0)->className(), "iconeBee");
    for (int frame = 2; const auto& jeu : JeuxDatas::TAB_JEUX) {
        icone->gotoAndStop(frame++);
        EXPECT_EQ(icone->clips().at(0)->className(), format("icone{}", jeu.nom));
    }
}

TEST_F(LeaderboardTest, ARetryAfterAnErrorReplacesTheRows) {
    open({players(3)});
    receive();
    EXPECT_FALSE(app->locate("btRessayer"));
    // A failed post shows its error on the open board too, but leaves the rows in place.
    gateway.on("addNewScore", {.status = 503});
    AMFPHP::addNewScore(5, "Bee");
    app->net();
    EXPECT_EQ(status(), "-Connection unavailable-");
    EXPECT_EQ(rows().size(), 3u);

    gateway.on("getTopScores Cerveau", {players(2)});
    app->tap("btRessayer"); // before it has even faded in
    EXPECT_EQ(status(), "");
    EXPECT_FALSE(app->locate("btRessayer"));
    app->net();
    EXPECT_THAT(rows(), ElementsAre("1 P1 1", "2 P2 0"));
}

TEST_F(LeaderboardTest, TheListFollowsTheFingerAndResistsPastItsEnds) {
    open({players(30)}, TALL_PHONE);
    receive();
    // The list can scroll up by 755 - 367 = 388, so `bottom` is -537. Travel counts from the press
    // at 100: the finger at 160 pulls 60 past the top and gets half, 30. The third point, -328,
    // asks for 40 past the bottom and gets 20.
    const double bottom = TOP - (755 - 367);
    app->press(at(100));
    for (const auto& [finger, expected] :
         {std::pair{0.0, TOP - 100}, {160, TOP + 30}, {100 + bottom - TOP - 40, bottom - 20}}) {
        app->move(at(finger));
        EXPECT_NEAR(listY(), expected, 1e-6);
    }
    // No time has passed since the press, so there is no velocity to throw with.
    app->move(at(0));
    app->release(at(0));
    app->move(at(50));
    app->wait(60);
    EXPECT_NEAR(listY(), TOP - 100, 1e-6);
}

TEST_F(LeaderboardTest, AShortListGlidesBackToTheTop) {
    open({players(3)});
    receive();
    // Three rows leave nothing to scroll, so the drag of 100 counts half from its start.
    fling(-10);
    EXPECT_NEAR(listY(), TOP - 50, 1e-6);
    app->wait(70);
    EXPECT_EQ(listY(), TOP);
}

TEST_F(LeaderboardTest, AThrowGlidesUntilAPressTheEndOrClosing) {
    open({players(10'000)});
    receive();
    // Clips are reused for the 10,000 records: 15 are enough here and at the far end.
    EXPECT_EQ(rows().size(), 15u);
    fling(-10);
    // One frame of gliding adds about 10, the speed of the drag, to the 100 already dragged.
    app->wait();
    EXPECT_NEAR(listY(), TOP - 110, 0.5);
    // The press stops the list, and a finger that has rested for 30 frames throws nothing on
    // release.
    app->press(at(0));
    app->wait(30);
    app->release(at(0));
    app->wait(30);
    EXPECT_NEAR(listY(), TOP - 110, 0.5);

    fling(-2000);
    app->wait(601);
    EXPECT_EQ(rows().size(), 15u);
    EXPECT_EQ(rows().back(), "10000 P10000 0");

    fling(20);
    // Closing stops the throw: five frames after the tap the list has not moved.
    const double thrownFrom = listY();
    app->tapAndWait("Leaderboard.btFermer", 5);
    EXPECT_EQ(listY(), thrownFrom);
    EXPECT_EQ(app->sounds.back(), "clic2");
    app->wait(App::FLASH);
    EXPECT_THAT(app->shown(), ElementsAre("Accueil"));
}

} // namespace
} // namespace rv
