/*
 * A device that records and announces calls instead of carrying them out, with failures that can
 * be set beforehand. Sounds are known by file stem, push calls by their text, and the time follows
 * the runtime's clock.
 */
#include "runtime/device/ScriptedDevice.h"

#include "runtime/Runtime.h"
#include "runtime/core/Text.h"

#include <filesystem>

namespace rv {

namespace {

std::string stemOf(const std::string& file) {
    // "sounds/click.ogg" becomes "click", so files that differ only in folder or extension count
    // as one.
    return std::filesystem::path(file).stem();
}

} // namespace

void ScriptedSpeaker::playEffect(const std::string& file, bool looping) {
    if (looping)
        loops.insert(stemOf(file));
    effectPlayed.emit(stemOf(file));
}

void ScriptedSpeaker::stopLoop(const std::string& file) {
    loops.erase(stemOf(file));
}

void ScriptedSpeaker::playMusic(const std::string& file) {
    music = stemOf(file);
    musicStarted.emit(music);
}

void ScriptedPush::setUp(const std::string& appId, bool showWhileActive) {
    note(format("setUp {} {}", appId, showWhileActive));
}

void ScriptedPush::note(const std::string& call) {
    // Compares the whole text, arguments included, such as "setUp abc true"; a failing call isn't
    // recorded.
    if (call == failing)
        throw std::runtime_error(call + " failed");
    calls.push_back(call);
}

long long ScriptedDevice::epochMs() const {
    constexpr long long START = 1'800'000'000'000;
    // Whole milliseconds only: a clock at 2500.7 adds 2500.
    return START + static_cast<long long>(clockMs());
}

void ScriptedDevice::launch(const std::string& url) {
    if (refusesUrls)
        throw std::runtime_error("refused: " + url);
    opened.emit(url);
}

} // namespace rv
