#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace rv {

using fmt::format;

/// The shortest decimal form: 12, 12.5.
std::string numberText(double number);
/// Reads the whole text as a number; gives not-a-number when it isn't one.
double parseNumber(std::string_view text);
std::string_view trimmed(std::string_view text);
std::string replaceFirst(std::string text, std::string_view what, std::string_view with);
/// Forty lower-case hexadecimal digits.
std::string sha1(std::string_view bytes);

/// A line of the debug log, on standard error unless the runtime was made quiet.
void debugLog(std::string_view line);
/// A line that the user should see, always on standard error.
void warn(std::string_view line);

} // namespace rv
