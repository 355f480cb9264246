/*
 * Starts the desktop program: `main` reads the command line, and `play` sets up settings, fonts,
 * device and runtime in that order, then runs until the window loop ends. Errors from either end
 * up in `main`, which turns them into an exit code.
 */
#include "Main.h"
#include "config/Settings.h"
#include "jeu/Jeu.h"
#include "runtime/data/Files.h"
#include "runtime/device/SdlDevice.h"
#include "runtime/display/Typesetter.h"

#include <CLI/CLI.hpp>

#include <random>

using namespace rv;

namespace {

constexpr const char* TITLE = "Ravidi Viziz";

void play(std::optional<Size> size, std::string settings) {
    if (settings.empty() && fileExists(dataPath("settings.json")))
        settings = dataPath("settings.json");
    Settings::load(settings);
    loadFonts();

    // Declared before the runtime, which keeps a reference to it and so must be destroyed first.
    SdlDevice desktop(TITLE, size);
    if (const std::string icon = dataPath("assets/icone.png"); fileExists(icon))
        desktop.setIcon(Image::load(icon));
    std::random_device entropy;
    // Two draws of 32 bits fill the upper and lower halves of the seed.
    Runtime runtime(desktop, {.seed = std::uint64_t{entropy()} << 32 | entropy(),
                              .storeFolder = userDataFolder("ruziravudored")});
    stage().addNew<Main>()->ready();
    desktop.run(runtime);
    // Saves while the runtime still exists, and through `enter`, so a failure is reported like one
    // in a frame.
    runtime.enter(Jeu::sauvePartie);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App command(format("{}: 33 quick games that measure how much of your brain you use.\n"
                            "The mouse is your finger, Escape goes back, the arrow keys tilt.",
                            TITLE));
    std::string size, settings;
    command.add_option("--size", size, "The window's size in pixels")->type_name("WxH");
    command.add_option("--settings", settings, "Hosts and links, instead of settings.json")
        ->type_name("FILE");
    command.set_version_flag("--version", format("{} {}", TITLE, applicationVersion()));
    try {
        command.parse(argc, argv);
        play(size.empty() ? std::nullopt : std::optional(parseSize(size)), settings);
        return 0;
    } catch (const CLI::Success& done) {
        // Help and version requests arrive as exceptions too, so this handler must precede the
        // general one.
        return command.exit(done);
    } catch (const std::exception& error) {
        warn(format("ruziravudored: {}", error.what()));
        return 1;
    }
}
