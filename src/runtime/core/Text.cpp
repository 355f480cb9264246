/*
 * Number, text and logging helpers. Reading a number trims the blanks first and then demands that
 * all the rest is used, and a debug line reaches the runtime's `logged` signal before it may go to
 * standard error.
 */
#include "runtime/core/Text.h"

#include "runtime/Runtime.h"

#include <sha1.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace rv {

std::string numberText(double number) {
    return format("{}", number == 0 ? 0 : number); // never "-0"
}

double parseNumber(std::string_view text) {
    text = trimmed(text);
    double number = 0;
    const char* end = text.data() + text.size();
    // Stops at the first character that doesn't fit: "12px" leaves `end` unreached and so gives
    // NAN, as blank text does.
    const auto result = std::from_chars(text.data(), end, number);
    return result.ec == std::errc() && result.ptr == end ? number : NAN;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view BLANKS = " \t\r\n";
    const auto first = text.find_first_not_of(BLANKS);
    // For " ab ", first is 1 and last is 2, so the length is 2.
    return first == text.npos ? "" : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string replaceFirst(std::string text, std::string_view what, std::string_view with) {
    if (const auto at = text.find(what); at != text.npos)
        text.replace(at, what.size(), with);
    return text;
}

std::string sha1(std::string_view bytes) {
    char digest[SHA1_DIGEST_STRING_LENGTH];
    return SHA1Data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), digest);
}

void debugLog(std::string_view line) {
    // Lines logged while there is no runtime are dropped.
    if (!Runtime::exists())
        return;
    Runtime::current().logged.emit(line);
    if (!Runtime::current().options.quiet)
        warn(line);
}

void warn(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

} // namespace rv
