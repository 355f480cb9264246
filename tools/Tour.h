#pragma once

#include "Driver.h"

namespace rv {

/// Goes through every screen of the shell as a new player would, and calls `arrived` on each
/// once its entry has played.
void tourScreens(Driver& driver, const std::function<void(const std::string& screen)>& arrived);

/// The names on the command line, or "screens" and every game that is built when there are none.
std::vector<std::string> chosenSubjects(int argc, char** argv);

/// The levels that a game can start at.
int levelCount(const std::string& nom);

} // namespace rv
