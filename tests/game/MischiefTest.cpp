// The whole application under random input, kills and damaged files. tools/soak runs many rounds.

#include "jeu/Jeu.h"
#include "support/SavedGame.h"

#include <gmock/gmock.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace rv {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

/// Each round has other seeds.
int roundNumber() {
    // Without the variable this is round 0, so a plain run repeats the same seeds.
    const char* text = std::getenv("RV_ROUND");
    return text ? std::atoi(text) : 0;
}

/// A store that opens every padlock and every level.
std::string veteran() {
    Record store;
    store.set("Pseudo", "Ada");
    for (const FicheJeu& jeu : JeuxDatas::TAB_JEUX)
        store.set(jeu.nom, jeu.maxScore);
    return store.json();
}

/// A shell command, whose two outputs are read as one.
class Process {
public:
    // The shell prints its own process number, then `exec` puts the program in its place under
    // that same number. The signal of `kill` thus reaches the program itself and not a shell
    // around it.
    explicit Process(const std::string& command)
        : output_(popen(format("echo $$; exec {} 2>&1", command).c_str(), "r")) {
        // The number has to be taken off first, or it would be read as the program's output.
        id_ = std::stoi(line());
    }
    // Two copies would close the same stream. `drive` can still return a Process, as the returned
    // temporary is built in place.
    Process(const Process&) = delete;

    /// Empty at the end.
    std::string line() {
        char text[512];
        // A line longer than the buffer comes back in several pieces.
        return std::fgets(text, sizeof text, output_) ? text : "";
    }
    void kill() const { ::kill(id_, SIGKILL); }

    struct End {
        /// -1 after a signal.
        int status;
        std::string output;
    };
    // Reads to the end before closing, so that the program can't block on a full pipe or lose its
    // output. To be called once, after which the stream is gone.
    End finish() {
        std::string rest;
        for (std::string next; !(next = line()).empty();)
            rest += next;
        const int status = pclose(output_);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, rest};
    }

private:
    FILE* output_;
    pid_t id_;
};

/// From the splash to a game's playing state.
std::string scriptToPlay(std::string_view nom) {
    const int index = JeuxDatas::indexOf(nom);
    std::string script = "wait 400\n";
    // The menu opens on the page of the last games, nine to a page. The last index needs no turn,
    // and an index nine lower needs one.
    for (int page = (JeuxDatas::MAX_JEUX - 1 - index) / 9; page > 0; --page)
        script += "tap f2\nwait 40\n";
    return script + format("tap Accueil.bt{}\nwait 60\ntap btJouer\nwait 60\n", index + 1);
}

Process drive(const std::string& program, const SavedGame& saved, const std::string& script) {
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(saved.path + "/script") << script;
    return Process(format("'{0}' --store '{1}' '{1}/script'", program, saved.path));
}

/// Whether there is a way from the present screen back to a menu that answers.
bool findsTheCredits(Driver& d) {
    // Random input may have left either finger down, which would disturb the taps below.
    d.release({}, 0), d.release({}, 1);
    for (int step = 0; step < 20; ++step) {
        d.wait(60);
        // Takes the first way that is present and would really get the tap: `pick` gives what lies
        // on top at that point, so a button under a popup is passed over. What covers a screen
        // comes early in the list, the menu's own button last.
        for (const char* way :
             {"Pause", "RatingDialog.btLater", "btNon", "btFermer", "PopupPseudo.btCancel",
              "Popup.btClose", "btMenu", "home2", "Jeu.home", "btCredits"})
            if (d.locate(way) && stage().pick(d.centreOf(way))->isInside(*d.locate(way))) {
                d.tap(way);
                break;
            }
        // The first step can't answer true, even when the input stopped on CREDITS; one more look
        // has to come before.
        if (step > 0 && d.main().ECRAN == "CREDITS")
            return true;
    }
    return false;
}

TEST(Mischief, RandomInputFromTheSplashBreaksNothingOnAnyPlatform) {
    constexpr std::array SIZES{PHONE, TALL_PHONE, TABLET, SMALL_PHONE, Size{240, 320}};
    constexpr std::array SYSTEMS{"Linux", "Windows", "iPhone"};
    constexpr int FRAMES = 10'000, SPLASH_FRAMES = 230, DRAWN_EVERY = 250;
    for (int i = 0; i < 3; ++i) {
        // Rounds never share a run: round 2 has runs 6, 7 and 8, one for each system.
        const unsigned run = 3 * roundNumber() + i;
        SCOPED_TRACE(format("run {}", run));
        const SavedGame saved(run % 4 == 1 ? "{}" : veteran());
        // `run / 3` is the round, so the language shifts by one each round: the first system has
        // "en" in round 0, "fr" in round 1 and "es" in round 2.
        Driver d({.size = SIZES[run % SIZES.size()],
                  .seed = run + 1,
                  .os = SYSTEMS[i],
                  .lang = std::array{"en", "fr", "es"}[(run + run / 3) % 3],
                  .store = saved.path});
        std::string entered;
        Listeners screens;
        screens.on(d.main().ecranChange, [&](const std::string& screen) {
            if (screen == "JEU")
                entered += format(" {}", Jeu::JEU->nom);
        });
        // By itself the monkey seldom gets far from the first page.
        d.monkey(SPLASH_FRAMES);
        d.release({}, 0), d.release({}, 1);
        // Adding `run / 4` keeps the page from being tied to the choice of store: runs 1 and 5
        // both start empty, but turn one page and two.
        for (unsigned page = 0; page < (run + run / 4) % 4; ++page) {
            d.wait(40);
            d.tap("f2");
        }
        while (d.frame() < FRAMES) {
            // The last burst is cut short so as to end at `FRAMES`.
            d.monkey(std::min<int>(DRAWN_EVERY, FRAMES - d.frame()));
            d.draw();
        }
        fmt::print("{} frames, entered:{}\n", d.frame(), entered);

        EXPECT_TRUE(findsTheCredits(d)) << "stuck on " << d.main().ECRAN;
    }
}

TEST(Mischief, AKillWhileResultsAreStoredLosesNoBest) {
    constexpr int KILLS = 6, RUNS = 30, MS_PER_FRAME = 16;
    // Each run of this game lasts a frame longer than the one before, so each stores a best.
    std::string script = scriptToPlay("DoubleJeu");
    // The wait grows by one frame each time, from 151 to 180.
    for (int run = 1; run <= RUNS; ++run)
        script += format("wait {}\nback\nwait 40\ntap btRejouer\nwait 60\ntap btJouer\nwait 60\n",
                         150 + run);
    Random dice(roundNumber());
    int midWrite = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        // The best of a game that isn't played must come through every kill as well.
        const SavedGame saved(R"({"Pseudo": "Ada", "Bee": 12})");
        Process app = drive(dataPath("drive"), saved, script);
        int shown = 0;
        const auto readUpTo = [&](int results) {
            for (std::string line; shown < results && !(line = app.line()).empty();)
                shown += line.ends_with("screen FIN\n");
        };
        readUpTo(1 + dice.below(3));
        ASSERT_GT(shown, 0);
        // Left to chance, few kills would fall within a write: every other one waits for it.
        const std::string draft = saved.file + ".new";
        // Looks for the draft without sleeping, as it may exist only briefly, and gives up after
        // 100,000 looks. `midWrite` later counts the kills that left a draft behind.
        for (int look = 0; kill % 2 && look < 100'000 && !fileExists(draft);)
            ++look;
        if (kill % 2 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(dice.below(10'000)));
        app.kill();
        // Results announced before the kill may still be in the pipe; they count as shown too.
        readUpTo(RUNS);
        app.finish();
        midWrite += fileExists(draft);

        const double best = saved.read().number("DoubleJeu").value();
        // A result on screen must already be on disk. The runs grow by a frame, so after three
        // shown results the best is at least 3 * 16 = 48 ms.
        EXPECT_GE(best, shown * MS_PER_FRAME);
        // Starting again on the same files, perhaps beside a leftover draft, must change neither
        // best.
        Driver again({.store = saved.path});
        EXPECT_EQ(saved.read().number("DoubleJeu"), best);
        EXPECT_EQ(saved.read().number("Bee"), 12);
    }
    fmt::print("{} kills, {} within a write\n", KILLS, midWrite);
}

TEST(Damage, ABadStoreIsNamedAndKeptAndPlayGoesOn) {
    const std::string whole = veteran();
    const std::string script = scriptToPlay("Bee") + "back\nwait 60\ntap btMenu\nwait 60\n";
    // A store cut in half, and bytes that aren't text. The explicit length keeps the leading zero
    // byte in the string.
    for (const std::string& content :
         {whole.substr(0, whole.size() / 2), std::string("\0\xFF{", 3)}) {
        const SavedGame saved(content);
        // The unreadable store leaves no player's name, so the popup that asks for one is
        // cancelled before the script goes on.
        const auto [status, output] =
            drive(dataPath("drive"), saved, "wait 400\ntap btCancel\n" + script).finish();
        EXPECT_EQ(status, 0) << output;
        EXPECT_THAT(output, HasSubstr("Can't read " + saved.file));
        // The bad content is set aside byte for byte, while a new store takes the result of the
        // run.
        EXPECT_EQ(readFile(saved.file + ".damaged"), content);
        EXPECT_EQ(saved.read().number("Bee"), 1);
    }

    const SavedGame readOnly(whole);
    // A folder in the draft's place makes writing it fail, whereas root would pass over mere file
    // permissions.
    fs::create_directory(readOnly.file + ".new"); // stops even root
    const auto [status, output] = drive(dataPath("drive"), readOnly, script).finish();
    EXPECT_EQ(status, 0) << output;
    EXPECT_THAT(output, HasSubstr("Can't save " + readOnly.file));
    EXPECT_EQ(readFile(readOnly.file), whole);
}

/// The built application, less one file or folder.
class Installation : public TemporaryFolder {
public:
    explicit Installation(const std::string& missing) {
        for (const char* folder : {"assets", "fonts", "jeux", "runtime", "screens", "xml"})
            fs::copy(dataPath(folder), path + "/" + folder, fs::copy_options::recursive);
        // Links are enough for the libraries: removing one leaves the built library in place.
        for (const auto& entry : fs::directory_iterator(dataPath("")))
            if (entry.path().extension() == ".so")
                fs::create_symlink(entry, path / entry.path().filename());
        fs::copy(dataPath("drive"), path); // it finds its data beside its real self
        // Zero removed would mean a misspelt name, and a case that tests nothing.
        EXPECT_GT(fs::remove_all(path + "/" + missing), 0u);
    }
};

TEST(Damage, AMissingFileIsDoneWithoutOrNamed) {
    const std::string script = scriptToPlay("Bee") + "wait 200\nback\nwait 60\n";
    // A null `lastScreen` means that the program must stop before it announces a screen.
    struct Case {
        const char* missing;
        int status;
        const char *says, *lastScreen;
    };
    // A missing library, picture or text is done without and the status stays 0. A missing drawing
    // that holds needed symbols ends the program with 1, and the message names the folder.
    for (const Case& c : std::initializer_list<Case>{
             {"jeux/Bee.so", 0, "jeux/Bee.so", "ACCUEIL"},
             {"jeux/Bee/art.svg", 0, "art.svg", "ACCUEIL"},
             {"jeux/Bee/niveaux.svg", 1, "jeux/Bee: no symbol", "ACCUEIL"},
             {"screens/Pause.svg", 1, "screens: no symbol 'ui_pause'", nullptr},
             {"xml/langue2.xml", 0, "", "FIN"},
             {"assets", 0, "assets/celebrites/2/1.jpg", "FIN"}}) {
        SCOPED_TRACE(c.missing);
        const Installation copy(c.missing);
        const SavedGame saved;
        const auto [status, output] = drive(copy.path + "/drive", saved, script).finish();
        EXPECT_EQ(status, c.status) << output;
        EXPECT_THAT(output, HasSubstr(c.says));
        if (c.lastScreen)
            EXPECT_THAT(output, HasSubstr(format(" screen {}\n", c.lastScreen)));
        else
            EXPECT_THAT(output, Not(HasSubstr(" screen ")));
    }
}

} // namespace
} // namespace rv
