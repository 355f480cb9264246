#include "support/Player.h"

namespace rv {

namespace {

/// The frame times by the screen's width, once they are asked for.
std::optional<std::map<int, std::vector<double>>> allTimes;

} // namespace

Player::Player(DriverOptions chosen)
    : Driver(std::move(chosen)),
      trace_(__FILE__, __LINE__,
             format("{} from level {} at {}x{}, seed {}", options.game, options.level,
                    options.size.width, options.size.height, options.seed)) {
    if (allTimes) {
        // The program takes the memory for its tiles frame by frame, behind the splash screen.
        for (int frame = 0; frame < 250; ++frame)
            draw();
        timeFrames();
    }
}

Player::~Player() {
    if (allTimes)
        std::ranges::copy(frameTimes, std::back_inserter((*allTimes)[options.size.width]));
}

void Player::timeAll() {
    allTimes.emplace();
}

void Player::printTimes(const std::string& name) {
    for (const Size size : SCREENS) {
        const std::vector<double>& times = (*allTimes)[size.width];
        printFrameTimes(name, size, times,
                        format("{} of {} frames over 16 ms",
                               std::ranges::count_if(times, [](double ms) { return ms > 16; }),
                               times.size()));
    }
}

} // namespace rv
