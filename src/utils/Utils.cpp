#include "utils/Utils.h"

#include "config/Config.h"
#include "data/Datas.h"
#include "jeux/TimeText.h"
#include "net/GAStats.h"
#include "runtime/device/Device.h"

#include <climits>

namespace rv {

namespace {

std::string_view trimLine(std::string_view line) {
    constexpr std::string_view BLANKS = " \t\n\v\f\r|";
    const auto first = line.find_first_not_of(BLANKS);
    return first == line.npos ? "" : line.substr(first, line.find_last_not_of(BLANKS) - first + 1);
}

} // namespace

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
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

std::string Utils::convertTime(double ms) {
    return timeText(partieEntiere(ms));
}

std::string Utils::trim(std::string_view text) {
    text = trimLine(text);
    std::string lines;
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
    return y * Config::SH / (Config::ORIGINH * Config::ZOOM);
}

double Utils::margeHaute() {
    return (toBottom() - Config::ORIGINH) / 2.0;
}

void Utils::gotoURL(const std::string& key) {
    GAStats::trackButtonClick(key);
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
