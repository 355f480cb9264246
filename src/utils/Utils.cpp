/*
 * Serves the screens with stateless helpers: ranks and whole numbers from raw results, trimmed
 * text, touch feedback, layout heights and links out of the application. Numbers pass through
 * `partieEntiere`, which makes the cast to int well defined before a rank or a time is formed from
 * them. Trimming decodes one UTF-8 character at a time from either end of a line, so it never cuts
 * a sequence in half. Both link routines count the click first, then hand the address to
 * `openURL`, which turns an exception into a log line and false.
 */
#include "utils/Utils.h"

#include "config/Config.h"
#include "data/Datas.h"
#include "jeux/TimeText.h"
#include "net/GAStats.h"
#include "runtime/device/Device.h"

#include <climits>
#include <optional>

namespace rv {

namespace {

/// White space in Unicode's sense, the invisible spaces that would pass for it, and the bar.
bool isBlank(char32_t c) {
    return c == ' ' || c == '|' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 ||
           c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// The character that the UTF-8 sequence `bytes` spells, or none when it is broken.
std::optional<char32_t> decode(std::string_view bytes) {
    // `bytes` must not be empty; `trimLine` checks that before each call that leads here.
    const auto lead = static_cast<unsigned char>(bytes.front());
    // A stray continuation byte, or a lead of 0xF8 and above, gets 0, which never equals the size
    // and so decodes to nothing.
    const std::size_t length = lead < 0x80         ? 1
                               : lead >> 5 == 0x6  ? 2
                               : lead >> 4 == 0xE  ? 3
                               : lead >> 3 == 0x1E ? 4
                                                   : 0;
    if (length != bytes.size() || !std::ranges::all_of(bytes.substr(1), isContinuation))
        return std::nullopt;
    // The mask drops the length marker from the lead. For C2 A0 the length is 2, 0x7F >> 2 is
    // 0x1F, the lead gives 2, and 2 << 6 | 0x20 is 0xA0, the no-break space.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (const char byte : bytes.substr(1))
        c = c << 6 | (static_cast<unsigned char>(byte) & 0x3F);
    return c;
}

/// The length of the character at the start of `text`, when it is a blank.
std::size_t leadingBlank(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && length < 4 && isContinuation(text[length]))
        ++length;
    const auto c = decode(text.substr(0, length));
    return c && isBlank(*c) ? length : 0;
}

/// The length of the character at the end of `text`, when it is a blank.
std::size_t trailingBlank(std::string_view text) {
    std::size_t length = 1;
    // Steps back over continuation bytes to the lead, four bytes at most, as no UTF-8 character is
    // longer.
    while (length < text.size() && length < 4 && isContinuation(text[text.size() - length]))
        ++length;
    const auto c = decode(text.substr(text.size() - length));
    return c && isBlank(*c) ? length : 0;
}

std::string_view trimLine(std::string_view line) {
    // A broken sequence counts as no blank, so it ends the trimming and stays in the text.
    for (std::size_t blank; !line.empty() && (blank = leadingBlank(line)) > 0;)
        line.remove_prefix(blank);
    for (std::size_t blank; !line.empty() && (blank = trailingBlank(line)) > 0;)
        line.remove_suffix(blank);
    return line;
}

} // namespace

// The top rank is kept for reaching `maxScore`: with a maximum of 100, 99 gives ceil(19.8) - 1 =
// 19 and 100 gives 20. In a memory game every 5 points make a rank, so 12 gives 3. A result of 0
// is lifted to 1 by the clamp.
int Utils::calculRank(const FicheJeu& jeu, double result) {
    const double whole = partieEntiere(result);
    double rank = MAX_RANK;
    if (jeu.isMemory())
        rank = std::ceil(whole / 5);
    else if (whole < jeu.maxScore)
        rank = std::ceil(whole * MAX_RANK / jeu.maxScore) - 1;
    return std::clamp(partieEntiere(rank), 1, MAX_RANK);
}

int Utils::partieEntiere(double number) {
    // NaN is tested first, because it would pass through the clamp unchanged and its cast to int
    // is undefined.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

std::string Utils::convertTime(double ms) {
    return timeText(partieEntiere(ms));
}

std::string Utils::trim(std::string_view text) {
    text = trimLine(text);
    std::string lines;
    // A line feed is itself a blank, so the first trim has already removed empty lines at both
    // ends; those in the middle stay. " a \n | b " becomes "a\nb".
    for (std::size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
        lines.append(trimLine(text.substr(0, end))).push_back('\n');
    return lines.append(trimLine(text));
}

void Utils::flashBtn(const NodePtr& button, Action action) {
    const double restX = button->scaleX, restY = button->scaleY;
    button->alpha = 0.5;
    button->scaleX *= 0.8;
    button->scaleY *= 0.8;
    tween(button, 0.3).alpha(1).scaleX(restX).scaleY(restY).then(std::move(action));
}

void Utils::flashBtn2(const NodePtr& button, Action action) {
    flashTint(button, 0xFFFFFF, 0.2).then(std::move(action));
}

Tween Utils::flashTint(const NodePtr& object, Color color, double seconds) {
    object->tint = Tint(color, 1);
    return tween(object, seconds).removeTint();
}

void Utils::hideMC(const NodePtr& object) {
    object->visible = false;
    object->alpha = 0;
}

void Utils::showMC(const NodePtr& object) {
    object->visible = true;
    object->alpha = 1;
}

void Utils::desinitMC(std::initializer_list<ClipPtr> objects) {
    for (const ClipPtr& object : objects)
        object->takesInput = object->childrenTakeInput = false;
}

int Utils::toBottom() {
    // The quotient can fall a hair short of a whole number.
    return static_cast<int>(Config::SH / Config::ZOOM + 1e-9);
}

double Utils::calcPosY(double y) {
    // Half of `ORIGINH`, for example, lands at half of `SH / ZOOM`.
    return y * Config::SH / (Config::ORIGINH * Config::ZOOM);
}

double Utils::margeHaute() {
    // Negative when the screen is shorter than the design.
    return (toBottom() - Config::ORIGINH) / 2.0;
}

void Utils::gotoURL(const std::string& key) {
    GAStats::trackButtonClick(key);
    // The entry's index is the platform's number less one. An unknown key throws here, outside the
    // `try` of `openURL`.
    if (Config::OS != Config::DESKTOP)
        openURL(Datas::paires.at(key)[Config::OS - 1]);
}

void Utils::gotoURLsimple(const std::string& key) {
    GAStats::trackButtonClick(key);
    openURL(Datas::adresses.at(key));
}

bool Utils::openURL(const std::string& url) {
    try {
        device().openUrl(url);
        return true;
    } catch (const std::exception& error) {
        debugLog(format(">> ERROR << {}", error.what()));
        return false;
    }
}

} // namespace rv
