#pragma once

// The small languages inside SVG attributes. Each reader throws std::invalid_argument.

#include "runtime/art/Symbol.h"

namespace rv::svg {

double readNumber(std::string_view text);
std::vector<double> readNumbers(std::string_view text);
Matrix readTransform(std::string_view text);
Path readPath(std::string_view text);
/// Fills the tracks of `motion` and gives the last frame that the keys mention.
int readKeys(std::string_view text, Motion& motion);
/// The pieces between separators, trimmed, without the empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

} // namespace rv::svg
