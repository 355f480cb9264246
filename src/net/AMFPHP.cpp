/*
 * Talks to the score service through one connection shared by all calls, and tells the rest of the
 * program what came of it through named signals. Opening a connection also registers the device,
 * and the answer to that decides whether connexionOK stays true and whether a stored retry runs.
 * Lists and scores are only requested while it is true. Answers come back later through callbacks,
 * so a caller should listen on the dispatcher rather than expect a result.
 */
#include "net/AMFPHP.h"

#include "config/Config.h"
#include "config/Settings.h"
#include "data/Database.h"
#include "runtime/core/Text.h"
#include "runtime/device/Device.h"

#include <algorithm>

namespace rv {

namespace {

std::string GATEWAY_URL() {
    return Settings::serviceHost + "/ruziravudored/AMFPHP/Amfphp/";
}

void envoie(const std::string& event, const std::string& value = {}) {
    AMFPHP::dispatcher[event].emit(value);
}

} // namespace

void AMFPHP::initAMFPHP() {
    checkConnexion();
}

void AMFPHP::release() {
    ecoute.clear();
    connexion.reset();
    connexionOK = false;
    retry = nullptr;
    DATA_ARRAY.clear();
    dispatcher.clear();
}

void AMFPHP::checkConnexion() {
    DATA_ARRAY.clear();
    // The listeners go before the connection that they were attached to is replaced.
    ecoute.clear();
    // Set before any answer, because addNewUser() sends nothing while it is false.
    connexionOK = true;
    connexion.emplace((Config::OS == Config::DESKTOP ? "http://" : "https://") + GATEWAY_URL(),
                      Settings::caFile);
    ecoute.on(connexion->failed(), [](const Remoting::Failure& failure) {
        connexionOK = false;
        erreurConnexion((failure.security ? "SECURITY " : "") + failure.reason);
    });
    addNewUser(Database::NEW_USER);
}

void AMFPHP::tryAgain(BoardAction action, const std::string& argument) {
    // Stored before connecting, since it is the answer to the registration that runs it.
    retry = [action = std::move(action), argument] { action(argument); };
    checkConnexion();
}

void AMFPHP::addNewUser(bool isNew) {
    const std::string os = device().osName();
    // In these cases no request goes out, so a stored retry stays where it is.
    if (!connexionOK || os.find("Windows") != os.npos || Config::userBlockAdd)
        return erreurConnexion("registration skipped");
    const Size ecran = device().screenResolution();
    connexion->call("HighScores.addUser",
                    {isNew, Database::getUDID(), os, device().language(),
                     format("{}x{}", ecran.width, ecran.height)},
                    onUserAdded, onFault);
}

void AMFPHP::onUserAdded(const AmfValue& answer) {
    // Either boolean counts as registered; an answer of another type marks the connection as
    // failed.
    connexionOK = answer.isBoolean();
    if (!connexionOK)
        return debugLog("[AMFPHP] !!! registration refused");
    Database::NEW_USER = false;
    // Emptied before it runs, so the action runs once and may itself store or clear a retry.
    if (const Action action = std::exchange(retry, nullptr))
        action();
}

void AMFPHP::getTopScores(const std::string& board) {
    retry = nullptr;
    const int demande = ++derniereDemande;
    if (!connexionOK)
        return erreurConnexion("not connected");
    const auto onResult = [demande](const AmfValue& answer) {
        // Only the latest request may fill the list: if request 4 answers after request 5 has gone
        // out, 4 is dropped.
        if (demande == derniereDemande)
            onTopScores(answer);
    };
    connexion->call("HighScores.getTopScores", {board}, onResult, onFault);
    envoie("dataSent");
}

void AMFPHP::onTopScores(const AmfValue& answer) {
    const bool message = answer.isText() && !answer.text().empty();
    // A list without records passes, as all_of holds when there is nothing to test.
    if (answer.isNull() || message || !std::ranges::all_of(answer.items(), &AmfValue::isCompound))
        return erreurConnexion("unreadable top list");
    // Cleared only after the check, so an unreadable answer leaves the last list in place.
    DATA_ARRAY.clear();
    for (const AmfValue& record : answer.items())
        DATA_ARRAY.push_back({record["score"].text(), record["pseudo"].text(),
                              record["date"].text(), record["user_id"].text()});
    envoie("getTopScoresReceived");
}

void AMFPHP::addNewScore(int score, const std::string& board) {
    // Returns without any signal, so a caller can't wait for one after every call.
    if (!connexionOK || score <= 0 || Database::getPseudo().empty())
        return;
    connexion->call("HighScores.addNewScore",
                    {Database::getPseudo(), Database::getUDID(), score, board}, onScoreAdded,
                    onFault);
    envoie("dataSent");
}

void AMFPHP::onScoreAdded(const AmfValue& answer) {
    // With code 1 the second item is the place reached. Codes 2 and 3 are refusals, and any other
    // code passes without a signal.
    const double code = answer[0].number();
    if (code == 1) {
        envoie("addNewScoreReceived", answer[1].text());
    } else if (code == 2 || code == 3) {
        debugLog(format("[AMFPHP] !!! score refused, code {}", code));
        envoie("dataError");
    }
}

void AMFPHP::onFault(const AmfValue& fault) {
    envoie("dataError");
    if (fault.fields().empty())
        debugLog("[AMFPHP] ERROR !! " + fault.text());
    for (const auto& [name, value] : fault.fields())
        debugLog(format("[AMFPHP] ERROR !! {} : {}", name, value.text()));
}

void AMFPHP::erreurConnexion(std::string_view raison) {
    debugLog(format("[AMFPHP] !!! {}", raison));
    envoie("errorConnexion");
}

} // namespace rv
