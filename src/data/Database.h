#pragma once

#include "runtime/data/Store.h"

namespace rv {

/// All that survives a restart. Every change is written to disk at once.
class Database {
public:
    struct Score {
        std::string nom;
        double score = 0;
    };

    static void init();

    static std::string getUDID();
    static std::string getPseudo();
    static void savePseudo(const std::string& pseudo);
    static int isPseudoReminder();
    static void setPseudoReminder(int n);

    /// The whole part of a game's best.
    static int getScore(int index);
    /// Keeps the result of the run that has just ended, if it beats the game's best.
    static void setScore();
    /// The brain total, in percent.
    static int getScoreTotal();
    static void deleteScores();

    /// Whether the rating prompt was refused for good.
    static bool noRate();
    static void neverRate();
    static void sauveLangue();
    static void sauveInsultes();
    static void setSoundVolume(int n);
    static void setMusicVolume(int n);

    /// Each game's best, in catalogue order; 0 until it has been played.
    static inline std::vector<Score> TAB_SCORES;
    /// The identifier was made in this run, and the high-score service doesn't know yet.
    static inline bool NEW_USER = false;

private:
    static void initCookie();
    static void checkUDID();
    static void initDatas();
    static void completeEntier(const std::string& key, int min, int max, int fallback);
    static int entier(const std::string& key);
    static void sauve(const std::string& key, double value);

    static inline std::optional<LocalStore> cookie;
};

} // namespace rv
