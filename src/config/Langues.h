/*
 * Keeps the shell's texts in shared static storage, in two forms. Lists hold interchangeable
 * lines, from which the `getRandom...` methods draw one; `textes` holds single texts by id, each
 * with a named reference for direct use. Loading another language rewrites the strings behind
 * those references, so code that reads a name gets the new text, while a screen that has copied
 * one needs `initLangue`.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rv {

class Main;

/// The shell's texts in the current language.
class Langues {
public:
    using Lignes = std::vector<std::string>;

    // Must run before `newLangue` and `initLangue`. Empties the single texts but leaves their
    // entries in the map.
    static void init(Main& main);
    /// Reads the table of `Config::LANGUE`. With `refresh` the first screens are then built;
    /// without, those that exist are given the new texts.
    static void newLangue(bool refresh = true);
    // Hands the current texts to the home menu, which must exist, and to the settings page if it
    // is open.
    static void initLangue();

    // A line of an empty list is an empty text.
    static std::string getRandomAccueil();
    // May draw from the insults instead when `Config::INSULTES` is on, as does `getRandomLoseFin`.
    static std::string getRandomLose();
    static std::string getRandomWin();
    static std::string getRandomLoseFin();
    static std::string getRandomMediumFin();
    static std::string getRandomWinFin();
    // An index past the end also gives an empty text: with 3 lines, index 3 returns "".
    static std::string ligne(const Lignes& lignes, std::size_t index);

    // `newLangue` empties these lists before each load, so a list added here must be added there
    // too.
    static inline Lignes tabAccueil, tabLose, tabLoseInsultes, tabWin;
    static inline Lignes tabFinLose, tabFinLoseInsultes, tabFinMedium, tabFinWin;
    /// Each game's title and rules, as HTML, in catalogue order.
    static inline Lignes TAB_JEUX_TITRE;

    /// Every single text, by its id. Nothing is ever erased: the names below refer into it.
    static inline std::map<std::string, std::string> textes;
    // Each name below creates its entry, empty at first, and refers to the string inside the map.
    // A `std::map` doesn't move its elements when others are inserted, so the reference stays
    // valid as the table is filled. `textes` must stay declared above these names, as it has to be
    // constructed before they use it. An id that doesn't match the one in the language table still
    // compiles, but its text stays empty.
    static inline const std::string& titre = textes["titre"];
    static inline const std::string& strLangue = textes["strLangue"];
    static inline const std::string& strPseudoTitle = textes["strPseudoTitle"];
    static inline const std::string& strPseudoVide = textes["strPseudoVide"];
    static inline const std::string& strPseudoReminder = textes["strPseudoReminder"];
    static inline const std::string& scoreTotal = textes["scoreTotal"];
    static inline const std::string& cerveauUsed = textes["cerveauUsed"];
    static inline const std::string& chargement = textes["chargement"];
    static inline const std::string& connexionUnavailable = textes["connexionUnavailable"];
    static inline const std::string& partagerScore = textes["partagerScore"];
    static inline const std::string& TWTexte = textes["TWTexte"];
    static inline const std::string& strMemeScore = textes["strMemeScore"];
    static inline const std::string& strTemps = textes["strTemps"];
    static inline const std::string& strScore = textes["strScore"];
    static inline const std::string& strNiveau = textes["strNiveau"];
    static inline const std::string& scoresEffacer = textes["scoresEffacer"];
    static inline const std::string& scoresEffacerAsk = textes["scoresEffacerAsk"];
    static inline const std::string& scoresEffacerDone = textes["scoresEffacerDone"];
    static inline const std::string& meilleurNiveau = textes["meilleurNiveau"];
    static inline const std::string& meilleurScore = textes["meilleurScore"];
    static inline const std::string& meilleurTemps = textes["meilleurTemps"];
    static inline const std::string& rate = textes["rate"];
    static inline const std::string& bientot = textes["bientot"];
    static inline const std::string& insultes = textes["insultes"];
    static inline const std::string& niveau = textes["niveau"];
    static inline const std::string& leaderboard = textes["leaderboard"];
    static inline const std::string& ressayer = textes["ressayer"];
    static inline const std::string& bruitages = textes["bruitages"];
    static inline const std::string& musique = textes["musique"];
    static inline const std::string& popupDebloque = textes["popupDebloque"];
    static inline const std::string& popupOldVersion = textes["popupOldVersion"];
    static inline const std::string& notez = textes["notez"];
    static inline const std::string& notezSstitre = textes["notezSstitre"];
    static inline const std::string& notezOui = textes["notezOui"];
    static inline const std::string& notezJamais = textes["notezJamais"];
    static inline const std::string& notezPlustard = textes["notezPlustard"];

private:
    // Not owned; null until `init`.
    static inline Main* _M = nullptr;
};

} // namespace rv
