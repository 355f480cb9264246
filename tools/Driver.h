#pragma once

#include "Main.h"
#include "jeux/ModuleJeu.h"
#include "runtime/device/ScriptedDevice.h"
#include "runtime/display/Renderer.h"

namespace rv {

inline constexpr Size PHONE{640, 960}, TALL_PHONE{1080, 2340}, TABLET{768, 1024},
    SMALL_PHONE{320, 480};

/// A new, empty folder that goes when this does.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::string path;
};

struct DriverOptions {
    /// Starts in this game, as if play had just been tapped at `level`.
    std::string game;
    int level = 1;
    Size size = PHONE;
    std::uint64_t seed = 1;
    std::string os = "Linux", lang = "en";
    /// The store's folder; a temporary one when empty.
    std::string store;
    /// The settings file; when empty, every request fails at once.
    std::string settings;
    bool quiet = true;
    /// Runs before the application starts, to set the device up or to listen.
    std::function<void(class Driver&)> prepare;
};

/// The whole application on the scripted device, stepped by hand. Points are in screen pixels.
/// An error that the application doesn't catch is thrown from whichever call caused it.
class Driver {
public:
    /// A module event, or "screen", "music" or "open".
    struct Event {
        long frame;
        std::string what, value;
    };
    /// How far `monkey` goes.
    enum class Mischief { Everything, PlayOnly };

    explicit Driver(DriverOptions options = {});
    virtual ~Driver();

    void wait(int frames = 1);
    /// Waits until `done` holds, for `frames` at most, and says whether it does.
    bool waitUntil(const std::function<bool()>& done, int frames = 600);
    /// Waits in real time, with no frame passing, until no request is pending.
    void net();

    void press(Point at, int id = 0);
    void move(Point to, int id = 0);
    void release(Point at, int id = 0);
    void tap(Point at);
    void tap(std::string_view path) { tap(centreOf(path)); }
    void keyDown(int code);
    void keyUp(int code);
    void type(std::string_view text);
    void back();
    void tilt(Point reading) { device.reading = reading; }
    void deactivate();
    void activate();
    /// Loses and regains the foreground, with `frames` behind the overlay, then taps it away.
    void pauseFor(int frames);
    /// Frames of seeded random input. It never quits the application.
    void monkey(int frames, Mischief mischief = Mischief::Everything);

    long frame() const { return frame_; }
    Main& main() const { return *main_; }
    /// The current or last game.
    const ModuleJeu& game() const;
    /// The topmost visible `b` inside an `a`, for "a.b"; null when there is none.
    NodePtr locate(std::string_view path) const;
    Point centreOf(std::string_view path) const;

    /// The values of all events of one kind so far, and the latest ("" before the first).
    std::vector<std::string> all(std::string_view what) const;
    std::string last(std::string_view what) const;
    int count(std::string_view what, std::string_view value) const;
    /// Whether the game has sent "endGame".
    bool ended() const { return !last("endGame").empty(); }
    /// Quits the run by the in-game home button and gives its result.
    int quit();

    /// Brings the picture up to date, as the window would, and gives it.
    const Image& draw();
    void shot(const std::string& file) { draw().savePng(file); }
    /// The display tree as one line of JSON.
    std::string dump() const;
    /// From now on every frame is drawn, and its milliseconds of processor time are noted.
    void timeFrames() { timing_ = true; }

    const DriverOptions options;
    ScriptedDevice device;
    std::vector<Event> events;
    Signal<Event> reported;
    std::vector<double> frameTimes;

protected:
    /// Runs before each press or release of a pointer or a key.
    virtual void beforeGesture() {}

private:
    void enter(const Action& action);
    void report(const std::string& what, const std::string& value);
    void monkeyAround(Mischief mischief);
    Point monkeyAim();

    std::optional<TemporaryFolder> temporaryStore_;
    std::unique_ptr<Runtime> runtime_;
    std::shared_ptr<Main> main_;
    std::optional<Renderer> renderer_;
    Listeners listeners_;
    std::map<std::string, std::string, std::less<>> latest_;
    long frame_ = 0;
    bool timing_ = false;
    double spentMs_ = 0;

    Random monkeyDice_;
    std::map<int, Point> monkeyFingers_;
    std::set<int> monkeyKeys_;
};

/// "P50 P99 MAX" of some frame times.
std::string percentiles(std::vector<double> times);
/// One line of tools/bench.
void printFrameTimes(const std::string& name, Size size, const std::vector<double>& times,
                     const std::string& note = {});
/// The processor time of this thread, which other programs' load doesn't stretch.
double threadMs();

} // namespace rv
