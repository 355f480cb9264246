/*
 * Keeps the player's settings, name, identifier and best scores in a local store. `init` opens the
 * store, repairs each value, then copies the settings to `Config`, `Rate` and `SoundManager`.
 * Later getters rely on that repair and read without checking. Setters write to the store and
 * flush it, and those for shared settings keep the copy in memory in step.
 */
#include "data/Database.h"

#include "config/Config.h"
#include "jeu/Jeu.h"
#include "net/Rate.h"
#include "utils/GUID.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

#include <climits>

namespace rv {

namespace {

bool estUnScore(double score) {
    // NaN fails both comparisons, so a missing score is refused too. The upper bound keeps the
    // conversion to `int` in `getScore` within range.
    return score >= 0 && score <= INT_MAX;
}

} // namespace

void Database::init() {
    cookie.emplace("gamedataRuziRavudored");
    // Emptied because `initCookie` appends; a second `init` would otherwise double the list.
    TAB_SCORES.clear();
    NEW_USER = false;
    GUID::counter = 0;
    initCookie();
}

/// A value of the wrong type or out of range counts as missing.
void Database::initCookie() {
    // The fallback is the language that `Config::init` took from the device, so that must have run
    // before.
    completeEntier("Langue", Config::FRENCH, Config::SPANISH, Config::LANGUE);
    completeEntier("noRate", 0, 1, 0);
    completeEntier("Insultes", 0, 1, 0);
    cookie->set("Pseudo", cookie->text("Pseudo").value_or(""));
    completeEntier("PseudoReminder", 0, 1, 1);
    completeEntier("SoundVolume", 0, 1, 1);
    completeEntier("MusicVolume", 0, 1, 1);
    checkUDID();
    for (const FicheJeu& jeu : JeuxDatas::TAB_JEUX) {
        if (!estUnScore(cookie->number(jeu.nom).value_or(NAN)))
            cookie->set(jeu.nom, 0);
        // Pushed in catalogue order, so a game's index in `TAB_JEUX` is also its index here.
        TAB_SCORES.push_back({jeu.nom, *cookie->number(jeu.nom)});
    }
    cookie->flush();
    initDatas();
}

void Database::completeEntier(const std::string& key, int min, int max, int fallback) {
    const double value = cookie->number(key).value_or(NAN);
    // A missing value becomes NaN, which differs from itself and so fails the first test. 1.5
    // fails it too, as it truncates to 1.
    if (value != std::trunc(value) || value < min || value > max)
        cookie->set(key, fallback);
}

void Database::checkUDID() {
    // Only the length is checked; a missing identifier counts as length 0 and is replaced.
    if (cookie->text("UDID").value_or("").size() == GUID::LENGTH)
        return;
    cookie->set("UDID", GUID::create());
    NEW_USER = true;
    cookie->flush();
}

void Database::initDatas() {
    Config::LANGUE = entier("Langue");
    Config::INSULTES = entier("Insultes") == 1;
    Rate::RATE_available = !noRate();
    SoundManager::SoundVolume = entier("SoundVolume");
    SoundManager::MusicVolume = entier("MusicVolume");
    debugLog("/// COOKIE ///");
    debugLog(trimmed(cookie->json()));
    debugLog("////////////////");
}

int Database::entier(const std::string& key) {
    // Has no fallback: the key must be one that `initCookie` completes.
    return static_cast<int>(*cookie->number(key));
}

void Database::sauve(const std::string& key, double value) {
    cookie->set(key, value);
    cookie->flush();
}

std::string Database::getUDID() {
    return *cookie->text("UDID");
}

std::string Database::getPseudo() {
    return *cookie->text("Pseudo");
}

void Database::savePseudo(const std::string& pseudo) {
    cookie->set("Pseudo", pseudo);
    cookie->flush();
}

int Database::isPseudoReminder() {
    return entier("PseudoReminder");
}

void Database::setPseudoReminder(int n) {
    sauve("PseudoReminder", n);
}

int Database::getScore(int index) {
    return static_cast<int>(TAB_SCORES.at(index).score);
}

void Database::setScore() {
    Score& best = TAB_SCORES.at(Jeu::ID_JEU);
    // Against the exact best, so that 40.2 doesn't replace 40.5.
    if (!estUnScore(Jeu::USER_SCORE) || Jeu::USER_SCORE <= best.score)
        return;
    // The memory copy and the store change together; the exact value is kept, and only `getScore`
    // drops the fraction.
    best.score = Jeu::USER_SCORE;
    sauve(best.nom, best.score);
}

int Database::getScoreTotal() {
    int total = 0;
    for (int i = 0; i < JeuxDatas::MAX_JEUX; ++i)
        if (TAB_SCORES[i].score > 0)
            total += 5 * Utils::calculRank(JeuxDatas::TAB_JEUX[i], TAB_SCORES[i].score);
    return total;
}

void Database::deleteScores() {
    for (Score& best : TAB_SCORES) {
        best.score = 0;
        cookie->set(best.nom, 0);
    }
    // One flush after the loop covers all the scores, where `sauve` would write the file once per
    // game.
    cookie->flush();
}

bool Database::noRate() {
    return entier("noRate") == 1;
}

void Database::neverRate() {
    // Set as well as stored, so that it also holds for the rest of this session.
    Rate::RATE_available = false;
    sauve("noRate", 1);
}

void Database::sauveLangue() {
    sauve("Langue", Config::LANGUE);
}

void Database::sauveInsultes() {
    sauve("Insultes", Config::INSULTES ? 1 : 0);
}

void Database::setSoundVolume(int n) {
    SoundManager::SoundVolume = n;
    sauve("SoundVolume", n);
}

void Database::setMusicVolume(int n) {
    SoundManager::MusicVolume = n;
    sauve("MusicVolume", n);
    // Called after the new volume is set, so that the sound manager can apply it.
    SoundManager::setMusicVolume();
}

} // namespace rv
