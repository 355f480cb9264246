// The whole application without a window, obeying one command a line: see docs/tools.md.

#include "Driver.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

using namespace rv;

namespace {

void print(long frame, std::string_view what, std::string_view value) {
    // The flush at each line lets a program that reads the output through a pipe follow the run as
    // it happens.
    std::cout << frame << ' ' << what << ' ' << value << std::endl;
}

/// The numbers of a command, of which there must be `least` to `most`.
std::vector<double> numbers(const std::string& text, std::size_t least, std::size_t most) {
    std::vector<double> values;
    std::istringstream words(text);
    // The comparison is negated so that NaN fails too, as NaN is not less than anything. The bound
    // of 1e9 also keeps each value within the range of an int for the casts below.
    for (std::string word; words >> word;)
        if (!(std::abs(values.emplace_back(parseNumber(word))) < 1e9))
            throw std::invalid_argument(format("'{}' is not a number", word));
    if (values.size() < least || values.size() > most)
        throw std::invalid_argument("wrong number of arguments");
    // Optional numbers that were left out become 0: "press 10 20" gives 10, 20, 0, hence pointer
    // 0.
    values.resize(most);
    return values;
}

// Looks the verb up in a table of closures over the driver and the rest of the line. Arguments are
// parsed inside the chosen closure, before the driver is called, so a malformed command throws
// without having moved the application.
void obey(Driver& driver, const std::string& verb, const std::string& rest) {
    // Accepts 0 but refuses -1 and 2.5, where a plain cast would quietly round.
    const auto whole = [&] {
        const double value = numbers(rest, 1, 1)[0];
        if (value < 0 || value != std::trunc(value))
            throw std::invalid_argument("expected a whole number");
        return static_cast<int>(value);
    };
    const auto point = [&] {
        const auto v = numbers(rest, 2, 2);
        return Point{v[0], v[1]};
    };
    const auto pointer = [&](void (Driver::*action)(Point, int)) {
        const auto v = numbers(rest, 2, 3);
        (driver.*action)({v[0], v[1]}, static_cast<int>(v[2]));
    };
    // Asking for zero numbers makes a stray argument an error instead of ignoring it.
    const auto bare = [&](void (Driver::*action)()) { numbers(rest, 0, 0), (driver.*action)(); };
    const std::map<std::string, Action> commands{
        {"wait", [&] { driver.wait(whole()); }},
        {"press", [&] { pointer(&Driver::press); }},
        {"move", [&] { pointer(&Driver::move); }},
        {"release", [&] { pointer(&Driver::release); }},
        {"tap",
         [&] {
             // A blank inside the argument tells the two forms apart: "tap 320 480" is a point,
             // "tap Popup.btClose" a path.
             trimmed(rest).find(' ') == rest.npos ? driver.tap(trimmed(rest)) : driver.tap(point());
         }},
        {"keydown", [&] { driver.keyDown(whole()); }},
        {"keyup", [&] { driver.keyUp(whole()); }},
        {"type", [&] { driver.type(rest); }},
        {"back", [&] { bare(&Driver::back); }},
        {"tilt", [&] { driver.tilt(point()); }},
        {"deactivate", [&] { bare(&Driver::deactivate); }},
        {"activate", [&] { bare(&Driver::activate); }},
        {"monkey", [&] { driver.monkey(whole()); }},
        {"net", [&] { bare(&Driver::net); }},
        {"shot", [&] { driver.shot(std::string(trimmed(rest))); }},
        {"dump", [&] { print(driver.frame(), "dump", driver.dump()); }},
    };
    if (!commands.contains(verb))
        throw std::invalid_argument("unknown command");
    commands.at(verb)();
}

void drive(DriverOptions options, std::istream& script, bool timed) {
    // Declared before the driver, and so destroyed after it, because the prepare closure refers to
    // it.
    Listeners printer;
    options.quiet = false;
    // Listening has to begin here, before the application starts, or the events of its start would
    // not be printed.
    options.prepare = [&](Driver& driver) {
        printer.on(driver.reported,
                   [](const Driver::Event& e) { print(e.frame, e.what, e.value); });
    };
    Driver driver(options);
    if (timed)
        driver.timeFrames();
    // The exit test comes first, so that no further command is read once the application has quit.
    for (std::string line; !driver.device.exited && std::getline(script, line);) {
        // A line of blanks only is erased whole, since the search then gives npos, and is skipped
        // as empty.
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line[0] == '#')
            continue;
        const auto blank = line.find(' ');
        try {
            // Only the first blank is dropped, so further blanks reach the type command as text.
            obey(driver, line.substr(0, blank), blank == line.npos ? "" : line.substr(blank + 1));
        } catch (const std::exception& error) {
            // Puts the failing command before the message, and ends the run, as nothing here
            // catches it.
            throw std::runtime_error(format("{}: {}", line, error.what()));
        }
    }
    if (timed)
        print(driver.frame(), "time", percentiles(driver.frameTimes));
}

} // namespace

int main(int argc, char** argv) {
    CLI::App command("Runs the application without a window, from a script of commands.");
    DriverOptions options;
    std::string size = "640x960", script;
    bool timed = false;
    command.add_option("--size", size)->type_name("WxH");
    command.add_option("--seed", options.seed);
    command.add_option("--os", options.os);
    command.add_option("--lang", options.lang);
    command.add_option("--store", options.store, "Default: new and temporary")->type_name("DIR");
    command.add_option("--settings", options.settings, "Default: no network")->type_name("FILE");
    auto* game = command.add_option("--game", options.game, "Start in this game")->type_name("NOM");
    command.add_option("--level", options.level)->needs(game)->check(CLI::PositiveNumber);
    command.add_flag("--time", timed, "Draw every frame and end with its P50, P99 and MAX in ms");
    command.add_option("script", script, "Default: standard input")->check(CLI::ExistingFile);
    try {
        command.parse(argc, argv);
        options.size = parseSize(size);
        std::ifstream file(script);
        drive(options, script.empty() ? std::cin : file, timed);
        return 0;
    } catch (const CLI::Success& done) {
        // Help arrives as an exception as well. This handler must stay before the general one,
        // which would otherwise take it and return 1.
        return command.exit(done);
    } catch (const std::exception& error) {
        warn(format("drive: {}", error.what()));
        return 1;
    }
}
