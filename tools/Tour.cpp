/*
 * Walks a driver through a fixed script of taps and waits, and works out which subjects and levels
 * the tools cover. The tour depends on a fresh start, since its first tap expects the name prompt,
 * and each step relies on the screen that the step before left open. The callback runs between
 * steps, so whatever it does to the driver affects the rest of the walk.
 */
#include "Tour.h"

#include "jeu/JeuxDatas.h"
#include "runtime/data/Files.h"
#include "screens/Cerebrino.h"

namespace rv {

void tourScreens(Driver& d, const std::function<void(const std::string&)>& arrived) {
    // An empty button only waits, and an empty screen name reports nothing, so the same step
    // serves for entering, leaving and letting time pass.
    const auto go = [&](std::string_view button, int frames, const std::string& screen = {}) {
        if (!button.empty())
            d.tap(button);
        d.wait(frames);
        if (!screen.empty())
            arrived(screen);
    };
    go({}, 170, "splash");
    d.wait(200);
    d.tap("PopupPseudo.affPseudo");
    d.type("Fubb");
    go({}, 10, "name prompt");
    go("PopupPseudo.btOk", 60, "menu 1");
    go("bt33", 30, "locked game");
    go("Popup.btClose", 30);
    go("btParams", 60, "settings");
    go("Params.btFermer", 70);
    go("btCredits", 60, "credits");
    go("Credits.btFermer", 70);
    go("Accueil.btLeaderboard", 100, "leaderboard");
    go("Leaderboard.btFermer", 30);
    d.back();
    go({}, 40, "quit");
    go("btNon", 30);
    for (const char* page : {"menu 2", "menu 3", "menu 4"})
        go("f2", 40, page);
    go("bt4", 90, "intro panel");
    go("btJouer", 150);
    d.main()._cerebrino->showCerebrino(false);
    go({}, 45, "mascot");
    d.deactivate();
    go({}, 8, "pause");
    d.pauseFor(0);
    d.quit();
    go({}, 60, "end");
}

std::vector<std::string> chosenSubjects(int argc, char** argv) {
    // Names that are given come back unchecked and in their order; an unknown game only fails
    // later, in levelCount.
    std::vector<std::string> subjects(argv + 1, argv + argc);
    if (!subjects.empty())
        return subjects;
    subjects.emplace_back("screens");
    for (const auto& entry : JeuxDatas::TAB_JEUX)
        if (fileExists(dataPath(format("jeux/{}.so", entry.nom))))
            subjects.emplace_back(entry.nom);
    return subjects;
}

int levelCount(const std::string& nom) {
    const int index = JeuxDatas::indexOf(nom);
    if (index < 0)
        throw std::invalid_argument(format("no game named '{}'", nom));
    const auto& entry = JeuxDatas::TAB_JEUX[index];
    // Without params there is a single start, level 1; otherwise maxScore is the number of levels.
    return entry.params ? static_cast<int>(entry.maxScore) : 1;
}

} // namespace rv
