#pragma once

#include "Driver.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "jeu/Jeu.h"
#include "support/SavedGame.h"

#include <gmock/gmock.h>

namespace rv {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A game that only notes what the host asks of it.
class SpyGame : public ModuleJeu {
public:
    void PAUSEGAME() override {
        calls.emplace_back("PAUSEGAME");
        ModuleJeu::PAUSEGAME();
    }
    void UNPAUSEGAME() override {
        calls.emplace_back("UNPAUSEGAME");
        ModuleJeu::UNPAUSEGAME();
    }
    int STOPJEU() override {
        calls.emplace_back("STOPJEU");
        return 7;
    }

    std::vector<std::string> calls;

protected:
    void demarre() override { calls.emplace_back("demarre"); }
};

/// The application on its home menu, past the splash and the entry animation.
class App : public Driver {
public:
    // In frames.
    static constexpr int FLASH = 18, SLIDE = 30;

    explicit App(const SavedGame& saved, DriverOptions chosen = {})
        : Driver((chosen.store = saved.path, chosen)) {
        listeners_.on(device.sound.effectPlayed, [this](auto& name) { sounds.push_back(name); });
        listeners_.on(Runtime::current().logged, [this](auto line) { log.emplace_back(line); });
        main().sauteIntro();
        wait(130);
    }

    std::string text(std::string_view path) const { return main().field(path)->text(); }
    ClipPtr clip(std::string_view path) const { return main().clip(path); }
    /// What is in sight above the background, from the bottom up.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const NodePtr& child : main().children())
            if (child->visible && !child->name.empty() && child->name != "BG" &&
                child->name != "Cerebrino")
                names.push_back(child->name);
        return names;
    }

    void tapAndWait(std::string_view path, int frames = FLASH + SLIDE) {
        tap(path);
        wait(frames);
    }
    /// Turns to a game's page and opens its intro panel.
    void open(std::string_view nom) {
        const std::string button = format("Accueil.bt{}", JeuxDatas::indexOf(nom) + 1);
        while (centreOf(button).x > centreOf("Accueil.affTotal").x + options.size.width * 0.4)
            tapAndWait("f2");
        tapAndWait(button);
    }
    /// The same with a spy in place of the game's module.
    SpyGame& openSpy(std::string_view nom) {
        const auto spy = std::make_shared<SpyGame>();
        JeuxDatas::TAB_LOADERS[JeuxDatas::indexOf(nom)] = spy;
        open(nom);
        return *spy;
    }
    SpyGame& playSpy(std::string_view nom) {
        SpyGame& spy = openSpy(nom);
        tapAndWait("btJouer", SLIDE);
        return spy;
    }

    std::vector<std::string> sounds, log;

private:
    Listeners listeners_;
};

} // namespace rv
