// Prints the frame times of tools/bench.

#include "Tour.h"

using namespace rv;

namespace {

/// The runtime alone: a backdrop, a turning maze of 60 walls and 40 moving sprites.
void timeScene(Size size) {
    ScriptedDevice device;
    device.size = size;
    Runtime runtime(device, {});
    // Scales the scene with the width, from a base of 320: a width of 640 gives 2.
    const double zoom = size.width / 320.0;
    const auto sky = std::make_shared<Gradient>(
        Gradient{{}, {0, 1.0 * size.height}, {{0, 0x47637A}, {1, 0x253641}}});
    stage().addNew<Shape>()->fill(Path::rect(Rect::of(0, 0, size.width, size.height)),
                                  {.gradient = sky});
    const ShapePtr maze = stage().addNew<Shape>();
    // Lays the walls out in rows of eight, 30 apart. Starting at -120 puts the clip's origin in
    // the middle of the grid, so the maze turns about its centre. Every third wall is upright, 6
    // by 30, and the others lie flat, 30 by 6.
    for (int i = 0; i < 60; ++i)
        maze->fill(Path::rect(Rect::of(i % 8 * 30 - 120, i / 8 * 30 - 120, i % 3 ? 30 : 6,
                                       i % 3 ? 6 : 30)),
                   {0xFFF8EA});
    maze->setScale(zoom);
    maze->moveTo(size.width / 2.0, size.height / 2.0);
    std::vector<ClipPtr> sprites;
    for (int i = 0; i < 40; ++i)
        sprites.emplace_back(stage().addChild(Library::shared("screens").make("iconeBee")))
            ->setScale(zoom / 2);

    Renderer renderer(size);
    renderer.render(stage());
    renderer.takeOverrunMs(); // the first picture isn't timed
    std::vector<double> times;
    for (int frame = 0; frame < 600; ++frame) {
        const double start = threadMs();
        maze->rotation += 0.7;
        // Each sprite has its own phase and stays between 5% and 95% of the width and height, so
        // the same frames move the same way in every run.
        for (int i = 0; i < 40; ++i)
            sprites[i]->moveTo(size.width * (0.5 + 0.45 * std::sin(i + frame * 0.02)),
                               size.height * (0.5 + 0.45 * std::cos(i * 1.7 + frame * 0.013)));
        runtime.step();
        renderer.render(stage());
        times.push_back(threadMs() - start + renderer.takeOverrunMs());
    }
    // Nothing moves from here on, so the count of areas printed below tells how much a still scene
    // costs.
    for (int frame = 0; frame < 30; ++frame) // the maze settles into the cache
        renderer.render(stage());
    printFrameTimes("test scene", size, times,
                    format("still: {} areas redrawn", renderer.render(stage()).size()));
}

void timeScreens(Size size) {
    Driver driver({.size = size});
    // Drawn before timing starts, which keeps the first picture out of the splash row.
    driver.draw();
    driver.timeFrames();
    tourScreens(driver, [&](const std::string& name) {
        // Takes the times and leaves the list empty, so each row covers only the frames since the
        // last arrival.
        printFrameTimes("to " + name, size, std::exchange(driver.frameTimes, {}));
    });
}

/// Random play on every level, without the frame that first shows the level.
void timeGame(const std::string& nom, Size size) {
    // At least four runs, so a game with few levels is still played with several seeds: three
    // levels give runs on 1, 2, 3 and 1.
    const int levels = levelCount(nom), runs = std::max(levels, 4);
    std::vector<double> times;
    double worst = 0;
    int worstLevel = 1;
    for (int run = 0; run < runs; ++run) {
        const int level = 1 + run % levels;
        Driver driver({.game = nom, .level = level, .size = size, .seed = 1u + run});
        for (int frame = 0; frame < 250; ++frame) // as the splash screen does, see `warmUp`
            driver.draw();
        driver.timeFrames();
        // Shares out about 2400 frames: 4 runs stop at frame 600, and 12 or more at frame 200.
        // Moving one frame at a time lets the loop stop as soon as the game ends.
        while (driver.frame() < std::max(2400 / runs, 200) && !driver.ended())
            driver.monkey(1, Driver::Mischief::PlayOnly);
        if (driver.ended() && !driver.frameTimes.empty())
            driver.frameTimes.pop_back(); // that one shows the end screen
        // The comparison is strict, so on a tie the level played first is kept.
        for (const double time : driver.frameTimes)
            if (times.emplace_back(time) > worst)
                worst = time, worstLevel = level;
    }
    // The clock is read again among the arguments below, after the load and before any printing,
    // so the figure covers the load alone.
    const double start = threadMs();
    ModuleJeu::charge(nom);
    printFrameTimes(
        nom, size, times,
        format("slowest on level {}; loads in {:.0f} ms", worstLevel, threadMs() - start));
}

} // namespace

int main(int argc, char** argv) try {
    // The empty field pads the heading to 34 columns, leaving room for the names.
    fmt::print("{:<34}P50 P99 MAX, in ms of processor time a frame\n", "");
    for (const std::string& subject : chosenSubjects(argc, argv))
        for (const Size size : {PHONE, TALL_PHONE})
            if (subject == "screens")
                timeScene(size), timeScreens(size);
            else
                timeGame(subject, size);
} catch (const std::exception& error) {
    warn(format("bench: {}", error.what()));
    return 1;
}
