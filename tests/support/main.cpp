#include "support/Player.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    // "--time NAME" measures the walkthroughs' frames, for tools/bench.
    const bool timed = argc == 3 && argv[1] == std::string_view("--time");
    if (timed)
        rv::Player::timeAll();
    const int status = RUN_ALL_TESTS();
    if (timed)
        rv::Player::printTimes(argv[2]);
    return status;
}
