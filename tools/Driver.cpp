/*
 * Runs the real program without a player: it builds a Runtime on a scripted device, adds Main to
 * the stage and feeds in touches, keys and pauses. Input goes through enter(), and time moves on
 * when wait() steps the runtime frame by frame. What the program announces is kept with its frame
 * number, for queries such as all() and last(). With timing on, the cost of input, step and
 * drawing is added up per frame. The monkey uses the same calls to play at random from a seed.
 */
#include "Driver.h"

#include "config/Settings.h"
#include "jeu/Jeu.h"
#include "jeu/JeuxDatas.h"
#include "runtime/net/Http.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <thread>

namespace rv {

namespace {

std::string makeTemporaryFolder() {
    std::string path = std::filesystem::temp_directory_path() / "ravidi-XXXXXX";
    // mkdtemp creates the folder and writes its final name over the Xs, in the string itself.
    if (!mkdtemp(path.data()))
        throw std::system_error(errno, std::generic_category(), path);
    return path;
}

// Searches from the last child to the first, so of two siblings with the same name the later one
// wins. An invisible node hides all that is below it. For "a.b" it finds an "a", then a "b" at any
// depth inside; if that fails, the whole path is tried further down.
NodePtr topmost(const Node& within, std::string_view path) {
    const auto dot = path.find('.');
    const auto children = within.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->visible)
            continue;
        NodePtr found;
        if ((*child)->name == path.substr(0, dot))
            found = dot == path.npos ? *child : topmost(**child, path.substr(dot + 1));
        if (found || (found = topmost(**child, path)))
            return found;
    }
    return nullptr;
}

void collectButtons(const Node& within, std::vector<const Node*>& buttons) {
    for (const NodePtr& child : within.children())
        if (child->visible) {
            // A node counts as a button when something listens to its taps or presses, whatever
            // its class.
            if (child->tapped.listenerCount() + child->pressed.listenerCount() > 0)
                buttons.push_back(child.get());
            collectButtons(*child, buttons);
        }
}

bool isWithin(const Node* node, std::string_view name) {
    return node && (node->name == name || isWithin(node->parent(), name));
}

nlohmann::ordered_json describe(const Node& node) {
    const auto tidy = [](double value) { return std::round(value * 100) / 100; };
    const Point origin = node.localToGlobal();
    Rect box = node.globalBounds();
    // A node without a size would have no usable box, so it is given its origin, which at least
    // tells where it is.
    if (box.empty())
        box.include(origin);
    nlohmann::ordered_json json{
        {"name", node.name},
        {"class", node.className()},
        {"box", {tidy(box.left), tidy(box.top), tidy(box.width()), tidy(box.height())}}};
    if (const auto* clip = dynamic_cast<const Clip*>(&node))
        json["frame"] = clip->currentFrame();
    json["visible"] = node.visible.get();
    json["alpha"] = node.alpha.get();
    if (const auto* field = dynamic_cast<const TextField*>(&node))
        json["text"] = field->text();
    json["children"] = nlohmann::ordered_json::array();
    for (const NodePtr& child : node.children())
        json["children"].push_back(describe(*child));
    return json;
}

} // namespace

TemporaryFolder::TemporaryFolder() : path(makeTemporaryFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // With the error code given, a failed removal is ignored instead of throwing out of a
    // destructor.
    std::filesystem::remove_all(path, ignored);
}

// Counts the processor time of this thread alone, so sleeping or being held up by other programs
// doesn't add to it.
double threadMs() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Gives the median, the 99th percentile and the maximum. For 200 times, `last` is 199 and the
// sorted entries 99, 197 and 199 are taken. An empty list counts as a single 0.
std::string percentiles(std::vector<double> times) {
    if (times.empty())
        times.push_back(0);
    std::ranges::sort(times);
    const std::size_t last = times.size() - 1;
    return format("{:.2f} {:.2f} {:.2f}", times[last / 2], times[last * 99 / 100], times[last]);
}

void printFrameTimes(const std::string& name, Size size, const std::vector<double>& times,
                     const std::string& note) {
    fmt::print("{:<22} {:>4}x{:<4}  {:<20}{}\n", name, size.width, size.height, percentiles(times),
               note);
}

// The monkey has dice of its own, seeded with the inverted seed, so its throws don't use up the
// program's.
Driver::Driver(DriverOptions chosen) : options(std::move(chosen)), monkeyDice_(~options.seed) {
    device.os = options.os;
    device.lang = options.lang;
    device.size = options.size;
    Settings::load(options.settings);
    // A temporary store is made only when no folder was chosen, and goes away with the driver.
    // Without settings the runtime is offline.
    runtime_ = std::make_unique<Runtime>(
        device, RuntimeOptions{.seed = options.seed,
                               .storeFolder = options.store.empty() ? temporaryStore_.emplace().path
                                                                    : options.store,
                               .offline = options.settings.empty(),
                               .quiet = options.quiet,
                               .strict = true});
    main_ = stage().addNew<Main>();

    // Listening starts before `prepare` and ready(), so that what happens during the start is
    // recorded as well.
    listeners_.on(stage().dispatching, [this](const NamedEvent& event) {
        if (std::ranges::count(ModuleJeu::EVENTS, event.name))
            report(event.name, event.value);
    });
    listeners_.on(main_->ecranChange, [this](const std::string& name) { report("screen", name); });
    listeners_.on(device.sound.musicStarted, [this](const std::string& m) { report("music", m); });
    listeners_.on(device.opened, [this](const std::string& url) { report("open", url); });
    if (options.prepare)
        options.prepare(*this);

    enter([&] { main_->ready(); });
    if (options.game.empty())
        return;
    const int index = JeuxDatas::indexOf(options.game);
    // An unknown name is refused here, before the index is used to launch anything.
    if (index < 0)
        throw std::invalid_argument(format("no game named '{}'", options.game));
    enter([&] { main_->demarreJeu(index, options.level); });
}

Driver::~Driver() {
    // The listeners hold `this`, so they go first: nothing may report to the driver while the rest
    // is taken down.
    listeners_.clear();
    main_.reset();
}

void Driver::enter(const Action& action) {
    const double start = timing_ ? threadMs() : 0;
    runtime_->enter(action);
    // Work done between two frames is saved up here, and wait() adds it to the next frame's time.
    spentMs_ += timing_ ? threadMs() - start : 0;
}

void Driver::report(const std::string& what, const std::string& value) {
    // The event is stored before it is passed on, so a listener that queries the driver already
    // finds it.
    latest_[what] = value;
    reported.emit(events.emplace_back(Event{frame_, what, value}));
}

void Driver::wait(int frames) {
    for (; frames > 0; --frames) {
        ++frame_;
        const double start = timing_ ? threadMs() : 0;
        runtime_->step();
        if (timing_) {
            draw();
            // If a tap cost 2 ms and the step with its drawing 5 ms, the frame counts 7 ms plus
            // the renderer's overrun. The exchange resets the saved-up time, so that no input is
            // counted twice.
            frameTimes.push_back(std::exchange(spentMs_, 0) + threadMs() - start +
                                 renderer_->takeOverrunMs());
        }
    }
}

// The condition is tested before the first frame, so nothing is run if it already holds. With
// `frames` at 0 this is a plain test.
bool Driver::waitUntil(const std::function<bool()>& done, int frames) {
    for (; frames > 0 && !done(); --frames)
        wait();
    return done();
}

void Driver::net() {
    using namespace std::chrono;
    // Replies arrive in real time, not in frames, so this waits by the clock. After 10 seconds it
    // returns even if requests are still pending.
    const auto deadline = steady_clock::now() + 10s;
    while (http().pending() > 0 && steady_clock::now() < deadline) {
        enter([] { http().poll(); });
        std::this_thread::sleep_for(500us);
    }
}

void Driver::press(Point at, int id) {
    // This hook lets a subclass wait first, as Player does to keep a person's pace. Moves, typed
    // text and the back button don't pass through it.
    beforeGesture();
    enter([&] { stage().pointerDown(at, id); });
}

void Driver::move(Point to, int id) {
    enter([&] { stage().pointerMove(to, id); });
}

void Driver::release(Point at, int id) {
    beforeGesture();
    enter([&] { stage().pointerUp(at, id); });
}

void Driver::tap(Point at) {
    press(at);
    release(at);
}

void Driver::keyDown(int code) {
    beforeGesture();
    enter([&] { stage().keyPress(code); });
}

void Driver::keyUp(int code) {
    beforeGesture();
    enter([&] { stage().keyRelease(code); });
}

void Driver::type(std::string_view text) {
    enter([&] { stage().typeText(text); });
}

void Driver::back() {
    enter([] { stage().backPressed.emit(); });
}

void Driver::deactivate() {
    enter([] { stage().deactivated.emit(); });
}

void Driver::activate() {
    enter([] { stage().activated.emit(); });
}

void Driver::pauseFor(int frames) {
    deactivate();
    wait(frames);
    activate();
    tap(Point{options.size.width / 2.0, 1});
}

int Driver::quit() {
    tap("home2");
    // The score is read only once the end screen is reached, with 60 frames allowed for it.
    if (!waitUntil([&] { return main_->ECRAN == "FIN"; }, 60))
        throw std::runtime_error("the home button didn't end the run");
    return static_cast<int>(Jeu::USER_SCORE);
}

const ModuleJeu& Driver::game() const {
    if (!Jeu::_content)
        throw std::logic_error("no game has been launched");
    return *Jeu::_content;
}

NodePtr Driver::locate(std::string_view path) const {
    return topmost(stage(), path);
}

Point Driver::centreOf(std::string_view path) const {
    // A node that is found but has an empty box is refused too, as there is nothing to aim at.
    if (const NodePtr node = locate(path); node && !node->globalBounds().empty())
        return node->globalBounds().centre();
    throw std::invalid_argument(format("nothing visible is named '{}'", path));
}

std::vector<std::string> Driver::all(std::string_view what) const {
    std::vector<std::string> values;
    for (const Event& event : events)
        if (event.what == what)
            values.push_back(event.value);
    return values;
}

std::string Driver::last(std::string_view what) const {
    const auto found = latest_.find(what);
    return found == latest_.end() ? "" : found->second;
}

int Driver::count(std::string_view what, std::string_view value) const {
    return static_cast<int>(std::ranges::count_if(
        events, [&](const Event& event) { return event.what == what && event.value == value; }));
}

const Image& Driver::draw() {
    if (!renderer_)
        renderer_.emplace(options.size);
    renderer_->render(stage());
    // Outside timed frames the overrun is taken and thrown away, or it would be charged to the
    // next timed one.
    if (!timing_)
        renderer_->takeOverrunMs(); // what the painters add counts only in timed frames
    return renderer_->screen();
}

std::string Driver::dump() const {
    return describe(stage()).dump();
}

void Driver::monkey(int frames, Mischief mischief) {
    for (; frames > 0; --frames) {
        monkeyAround(mischief);
        wait();
    }
}

/// Half the time at something that listens, or little would ever be hit.
Point Driver::monkeyAim() {
    const Rect screen = Rect::of(0, 0, options.size.width, options.size.height);
    std::vector<const Node*> buttons;
    if (monkeyDice_.below(2))
        collectButtons(stage(), buttons);
    Rect box;
    if (!buttons.empty())
        box = buttons[monkeyDice_.below(static_cast<int>(buttons.size()))]->globalBounds() & screen;
    // The box is empty if no button was sought or found, or if the chosen one lies wholly off the
    // screen; then the whole screen is the target.
    if (box.empty())
        box = screen;
    return {box.left + box.width() * monkeyDice_.uniform(),
            box.top + box.height() * monkeyDice_.uniform()};
}

void Driver::monkeyAround(Mischief mischief) {
    // The acts depend on the order of the throws: adding, dropping or moving one changes what
    // follows for the same seed.
    const auto oneIn = [&](int n) { return monkeyDice_.below(n) == 0; };
    const bool everything = mischief == Mischief::Everything;

    // There are two fingers, and the second gets its turn in about one frame out of five. The map
    // holds those that are down, with their last position.
    const int id = oneIn(5) ? 1 : 0;
    const auto finger = monkeyFingers_.find(id);
    if (finger == monkeyFingers_.end() && oneIn(5)) {
        const Point at = monkeyAim();
        const NodePtr target = stage().pick(at);
        // Left alone, most runs would end at once by the home button.
        const bool leaves = isWithin(target.get(), "home2") && !(everything && oneIn(20));
        // A press within "btOui" is never made, in either kind of mischief. The position is
        // recorded as part of the press, so the finger counts as down from here on.
        if (!leaves && !isWithin(target.get(), "btOui"))
            press(monkeyFingers_[id] = at, id);
    } else if (finger != monkeyFingers_.end() && oneIn(6)) {
        // Taking the entry out of the map marks the finger as up and gives the place where it was
        // last.
        release(monkeyFingers_.extract(finger).mapped(), id);
    } else if (finger != monkeyFingers_.end() && oneIn(10)) {
        move(finger->second = monkeyAim(), id);
    }

    if (oneIn(20)) {
        constexpr std::array KEYS{KeyEvent::LEFT, KeyEvent::UP,    KeyEvent::RIGHT,
                                  KeyEvent::DOWN, KeyEvent::SPACE, KeyEvent::BACKSPACE,
                                  KeyEvent::ENTER};
        const int code = KEYS[monkeyDice_.below(KEYS.size())];
        // A key that is held is let go, and one that is up is pressed, so presses and releases of
        // a key alternate.
        if (monkeyKeys_.erase(code))
            keyUp(code);
        else
            keyDown(*monkeyKeys_.insert(code).first);
    }
    if (oneIn(30))
        tilt({monkeyDice_.uniform() * 2 - 1, monkeyDice_.uniform() * 2 - 1});
    if (!everything)
        return;
    if (oneIn(40)) {
        // The samples include letters beyond ASCII, markup, a bar and a byte that is not valid
        // UTF-8.
        constexpr std::array TEXTS{"a", "É", " ", "<b>&", "|", "\xFF", "Ω"};
        type(TEXTS[monkeyDice_.below(TEXTS.size())]);
    }
    if (oneIn(700))
        back();
    // Leaving and coming back are thrown for separately, so either may happen twice in a row.
    if (oneIn(500))
        deactivate();
    if (oneIn(300))
        activate();
}

} // namespace rv
