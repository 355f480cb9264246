/*
 * Checks what the services promise at their edges: saved values, XML, music fades, addresses and
 * arrow-key tilt. The store tests write through one LocalStore and read back through a new one,
 * which sees only what reached the disk. The runtime's store folder is the fixture's temporary
 * folder, so they can also plant damaged files or block a write there.
 */
#include "RuntimeFixture.h"
#include "runtime/audio/Audio.h"
#include "runtime/data/Files.h"
#include "runtime/data/Store.h"
#include "runtime/data/Xml.h"
#include "runtime/device/SdlDevice.h"

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace rv {
namespace {

struct Services : RuntimeTest {
    const std::string file = folder.path + "/s.json";
};

TEST_F(Services, AStoreKeepsWhatWasFlushedAndWhatItDoesNotKnow) {
    std::ofstream(file) << R"({"other": [1, {"x": null}], "n": "text"})";
    LocalStore store("s");
    EXPECT_EQ(store.number("n"), std::nullopt);
    store.set("n", 12);
    store.set("name", "é\xFF");
    ASSERT_TRUE(store.flush());
    store.set("n", 13);
    EXPECT_EQ(LocalStore("s").number("n"), 12);
    EXPECT_EQ(LocalStore("s").text("name"), "é\uFFFD");
    EXPECT_TRUE(LocalStore("s").has("other"));
}

TEST_F(Services, TwoWindowsKeepEachOthersValues) {
    std::ofstream(file) << R"({"a": 0, "b": 0})";
    // Both stores load a = 0 and b = 0. When second flushes b it still holds the old a, so a flush
    // must merge its own changes into the file as it now stands, or a would fall back to 0.
    LocalStore first("s"), second("s");
    for (const int n : {1, 2}) {
        first.set("a", n);
        first.flush();
        second.set("b", 10 * n);
        second.flush();
        EXPECT_EQ(LocalStore("s").number("a"), n);
        EXPECT_EQ(LocalStore("s").number("b"), 10 * n);
    }
}

TEST_F(Services, ADamagedStoreIsSetAsideAndNeverOverwritten) {
    const std::array<std::string, 4> damage{"{\"n\": 1", "", "[1]",
                                            "{\"n\":" + std::string(9999, '[')};
    for (const std::string& content : damage) {
        std::ofstream(file) << content;
        testing::internal::CaptureStderr();
        LocalStore store("s");
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(file));
        EXPECT_FALSE(store.has("n"));
        EXPECT_TRUE(store.flush());
    }
    // The copies are numbered from the second on: .damaged, .damaged2, .damaged3, .damaged4.
    // Reading them after the loop shows that no later one replaced an earlier one.
    for (std::size_t i = 0; i < damage.size(); ++i)
        EXPECT_EQ(readFile(file + ".damaged" + (i ? std::to_string(i + 1) : "")), damage[i]);
}

TEST_F(Services, AFailedWriteIsReportedAndLeavesTheOldFile) {
    LocalStore store("s");
    store.set("n", 1);
    store.flush();
    // New contents go to this name first, so a directory in its place makes the write fail before
    // the old file is touched.
    std::filesystem::create_directory(file + ".new"); // stops even root
    store.set("n", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("Can't save"));
    EXPECT_EQ(LocalStore("s").number("n"), 1);
    std::filesystem::remove(file + ".new");
    // The store still holds 2 as unsaved after the failure, so flushing again is enough.
    store.flush();
    EXPECT_EQ(LocalStore("s").number("n"), 2);
}

TEST_F(Services, AKillAtAnyInstantLosesNoFlushedValue) {
    for (int round = 0; round < 200; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            LocalStore store("s");
            for (double best = store.number("best").value_or(0) + 1;; ++best) {
                store.set("best", best);
                // A value is reported only after its flush, so whatever the parent reads must be
                // on disk. _exit skips the fixture's destructors, which are the parent's to run.
                if (!store.flush() || write(pipeEnds[1], &best, sizeof best) < 0)
                    _exit(1);
            }
        }
        // With the parent's copy of the write end closed, the reads below meet the end of the pipe
        // once the writer is dead, instead of waiting for ever.
        close(pipeEnds[1]);
        double flushed = 0;
        ASSERT_GT(read(pipeEnds[0], &flushed, sizeof flushed), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(randomBelow(2000)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        while (read(pipeEnds[0], &flushed, sizeof flushed) > 0) {
        }
        close(pipeEnds[0]);
        // A kill between flush and report leaves the file one ahead, say 42 on disk and 41
        // reported, hence "at least".
        ASSERT_GE(LocalStore("s").number("best"), flushed);
    }
}

TEST_F(Services, XmlGivesTrimmedTextOrInnerMarkup) {
    const auto root = XmlElement::parse(
        "<r><!-- c --><a id='1'> x &amp; y </a><b><![CDATA[<i>]]></b><c>t <b>u</b> v</c></r>");
    EXPECT_EQ(root.child("a")->attribute("id"), "1");
    EXPECT_EQ(root.child("a")->content, "x & y");
    EXPECT_EQ(root.child("b")->content, "<i>");
    EXPECT_EQ(root.child("c")->content, "t <b>u</b> v");
    for (const char* broken : {"", "text", "<r><a></r>"})
        EXPECT_THROW(XmlElement::parse(broken), std::runtime_error) << broken;
}

TEST_F(Services, AMusicFadeOutlivesThePauseAndDeathOfAllTweens) {
    audio().playMusic("one.ogg", 1);
    audio().fadeOutMusic(0.5, note("faded"));
    pauseAllTweens();
    killAllTweens();
    wait(15);
    // The fade eases out: halfway through, the volume is (1 - 0.5)² = 0.25.
    EXPECT_NEAR(device.sound.volume, 0.25, 1e-6);
    wait(15);
    EXPECT_EQ(device.sound.volume, 0);
    EXPECT_THAT(heard, ElementsAre("faded"));
}

TEST_F(Services, OnlyAddressesReachTheOpener) {
    listeners.on(device.opened, [&](const std::string& url) { heard.push_back(url); });
    for (const char* bad : {"", "--help", "/bin/sh", "-x:y", "notes.txt"})
        EXPECT_THROW(device.openUrl(bad), std::invalid_argument) << bad;
    device.openUrl("https://a.example/?b=$(c)");
    EXPECT_THAT(heard, ElementsAre("https://a.example/?b=$(c)"));
}

TEST(ArrowKeys, TiltGentlyTheSensorsWayAndComeBackToRest) {
    Point reading = tiltFromKeys({}, {1, 1}); // right and down
    EXPECT_TRUE(reading.x < 0 && reading.y > 0 && reading.length() < 0.1);
    for (int frame = 0; frame < 600; ++frame)
        reading = tiltFromKeys(reading, {1, 1});
    EXPECT_LE(reading.length(), 1);
    for (int frame = 0; frame < 30; ++frame)
        reading = tiltFromKeys(reading, {});
    // Exact equality: the tilt must land on zero, not merely shrink towards it.
    EXPECT_EQ(reading, Point());
}

} // namespace
} // namespace rv
