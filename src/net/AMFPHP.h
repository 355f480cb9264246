#pragma once

#include "runtime/net/Remoting.h"

#include <map>
#include <optional>

namespace rv {

/// The client of the remote high-score service; docs/score-service.md gives the calls.
class AMFPHP {
public:
    /// One line of a top list, as the service sent it.
    struct TopScore {
        std::string score, pseudo, date, user_id;
    };
    using BoardAction = std::function<void(const std::string&)>;

    static void initAMFPHP();
    /// The application is ending: drops the connection and whatever listens.
    static void release();

    /// Opens a new connection and registers the device.
    static void checkConnexion();
    static void addNewUser(bool isNew);
    /// Connects anew, and runs `action` once the registration has been answered.
    static void tryAgain(BoardAction action, const std::string& argument);
    /// Supersedes any earlier request or retry, whose list would pass for this board's.
    static void getTopScores(const std::string& board);
    /// Posts only while connected, under a player name, and above 0.
    static void addNewScore(int score, const std::string& board);

    /// By name: "errorConnexion", "dataSent", "getTopScoresReceived", "dataError", and
    /// "addNewScoreReceived", the only one with a value: the place reached.
    static inline std::map<std::string, Signal<std::string>> dispatcher;
    /// The last top list.
    static inline std::vector<TopScore> DATA_ARRAY;
    /// True from the start of a connection until something fails.
    static inline bool connexionOK = false;

private:
    static void onUserAdded(const AmfValue& answer);
    static void onTopScores(const AmfValue& answer);
    static void onScoreAdded(const AmfValue& answer);
    static void onFault(const AmfValue& fault);
    static void erreurConnexion(std::string_view raison);

    static inline std::optional<Remoting> connexion;
    static inline Listeners ecoute;
    static inline Action retry;
    static inline int derniereDemande = 0;
};

} // namespace rv
