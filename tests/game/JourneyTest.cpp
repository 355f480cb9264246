// A new player's way through the whole application, by input alone.

#include "jeu/Jeu.h"
#include "pilots/Bonneto.h"
#include "pilots/ChiffresLettres.h"
#include "pilots/FindNew.h"
#include "pilots/Gradient.h"
#include "pilots/Memory.h"
#include "pilots/Neurones.h"

namespace rv {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// The total, in per cent, at which each padlock opens.
const std::map<std::string, int> THRESHOLDS{
    {"Jump", 350}, {"Train", 400}, {"Rabbit", 450}, {"Lander", 500}, {"Plateforme", 600}};

/// Starts at the splash, and leaves every step on the home menu unless it says otherwise.
class Visitor : public Player {
public:
    // A store that was used before gives a returning player, which is how the test checks what was
    // kept.
    Visitor(const TemporaryFolder& store, Size size) : Player({.size = size, .store = store.path}) {
        waitUntil([&] { return !locate("Intro"); });
        reach("ACCUEIL");
    }

    std::string text(std::string_view path) const { return main().field(path)->text(); }

    /// Stops on the game's intro panel.
    void open(std::string_view nom) {
        tap(turnTo(nom));
        reach("JEU_ACCUEIL");
    }

    /// One run from the level on offer, or from `levelsUp` above it; gives the result.
    int play(std::string_view nom, const Action& moves, int levelsUp = 0) {
        // Goes from the home menu through the intro panel, the game and the result screen, and
        // back to the menu, so that calls can follow one another.
        SCOPED_TRACE(nom);
        open(nom);
        for (; levelsUp > 0; --levelsUp)
            tap("lvlPlus");
        tap("btJouer");
        // No wait for an entry animation here: the moves must see the game from its first frames.
        reach("JEU", 0);
        EXPECT_EQ(game().name, nom);
        moves();
        // The moves may have ended the run by themselves; only a run still going has to be left by
        // hand.
        if (main().ECRAN == "JEU")
            tap("home2");
        reach("FIN");
        const int result = static_cast<int>(Jeu::USER_SCORE);
        tap("btMenu");
        reach("ACCUEIL");
        return result;
    }

    /// The total shows, and each padlock both shows and holds until the total has reached it.
    void expectTotal(int total) {
        // Must start on the home menu. A fatal failure leaves only this method, so the caller has
        // to look for one before it goes on.
        SCOPED_TRACE(format("at a total of {}", total));
        EXPECT_THAT(text("affTotal"), EndsWith(format(" {}%", total)));
        for (const auto& [nom, threshold] : THRESHOLDS) {
            const std::string button = turnTo(nom);
            EXPECT_EQ(locate(button + ".cadenas") != nullptr, total < threshold) << nom;
            if (total >= threshold) {
                // Opening the panel is the proof that the padlock is gone: `reach` throws if the
                // game stays shut.
                bestShown(nom);
                continue;
            }
            tapAndWait(button);
            ASSERT_EQ(main().ECRAN, "ACCUEIL") << nom;
            EXPECT_THAT(text("Popup.aff"), HasSubstr(std::to_string(threshold)));
            tapAndWait("Popup.btClose");
        }
    }

    /// What a game's intro panel and its rank bar say of its best.
    std::pair<std::string, double> bestShown(std::string_view nom) {
        // The bar belongs to the menu's button, so it is read before the panel opens.
        const double bar = main().clip(turnTo(nom) + ".barreIcone.barre")->scaleX;
        open(nom);
        const std::string line = text("affBest.champ");
        back();
        reach("ACCUEIL");
        return {line, bar};
    }

    void tapAndWait(std::string_view path) {
        tap(path);
        wait(40);
    }

private:
    /// Waits for a screen, then for its entry animation.
    void reach(std::string_view screen, int frames = 130) {
        // Throws instead of noting a failure, since every later tap would land on the wrong
        // screen.
        if (!waitUntil([&] { return main().ECRAN == screen; }))
            throw std::runtime_error(format("on {} instead of {}", main().ECRAN, screen));
        wait(frames);
    }

    /// Turns the menu to a game's page, and gives its button.
    std::string turnTo(std::string_view nom) {
        // Indexes start at 0, the buttons' names at 1.
        const std::string button = format("Accueil.bt{}", JeuxDatas::indexOf(nom) + 1);
        // `side` is the button's distance from the middle of the screen, in screen widths. A
        // centre at 1.3 widths gives 0.8, so the menu turns forward; at 0.7 it gives 0.2 and the
        // loop ends.
        for (double side; std::abs(side = centreOf(button).x / options.size.width - 0.5) > 0.4;)
            tapAndWait(side > 0 ? "f2" : "f1");
        return button;
    }
};

void winMemory(Driver& d) {
    d.wait(memory::DEAL_FRAMES);
    for (const ClipPtr& card : memory::cardsInPairs(d))
        memory::turn(d, card);
    d.wait(60);
}

/// The moves that win so many rounds of a game.
Action rounds(Driver& d, int count, void (*win)(Driver&)) {
    // Keeps a reference to the driver, which must outlive the returned action.
    return [&d, count, win] {
        for (int round = 0; round < count; ++round)
            win(d);
    };
}

void winGradient(Driver& d) {
    const ClipPtr right = gradient::disc(d, gradient::rightDisc(d));
    d.tap(right->localToGlobal());
    d.wait(90);
}

void winNeurones(Driver& d) {
    // The argument is evaluated first, so memorising is over before building begins.
    neurones::build(d, neurones::memorise(d));
    d.tap("btOK");
    d.wait(120);
}

void winBonneto(Driver& d) {
    bonneto::watchShuffle(d);
    bonneto::answer(d, true);
}

// The totals are chosen to cross the thresholds one after another: 380 opens the one at 350, then
// 400, 450, 500 and 600 are met exactly. 445 stops one rank of 5 % short of 450, to show that the
// padlock still holds there. The order matters, because later runs start from the levels that
// earlier ones reached.
void earnEveryPadlock(Visitor& v) {
    v.expectTotal(0);
    v.play("FindNew", rounds(v, 20, findnew::findNewest));
    v.play("Gradient", rounds(v, 25, winGradient));
    v.play("Neurones", rounds(v, 9, winNeurones));
    v.play("Memory", rounds(v, 1, winMemory));
    v.expectTotal(340);
    v.play("Memory", rounds(v, 1, winMemory), 1);
    v.expectTotal(380);
    v.play("Memory", rounds(v, 1, winMemory), 2);
    v.expectTotal(400);
    v.play("Bonneto", rounds(v, 9, winBonneto));
    v.expectTotal(445);
    v.play("Bonneto", rounds(v, 1, winBonneto)); // the panel offers the level reached
    v.expectTotal(450);
    v.play("Bonneto", rounds(v, 9, winBonneto));
    v.expectTotal(500);
    v.play("ChiffresLettres", [&] { chiffreslettres::clearSets(v, 24); });
    v.expectTotal(600);
}

TEST(Journey, ANewPlayerUnlocksAndPlaysEveryGameAndFindsEachBestAgain) {
    for (const Size size : SCREENS) {
        const TemporaryFolder store;
        std::map<std::string, std::pair<std::string, double>> bests;
        // Outlives the first visitor, like `bests`, to be compared with what the second one finds.
        std::string total;
        {
            // The inner scope destroys this visitor before another opens the same store.
            Visitor v(store, size);
            v.tap("PopupPseudo.affPseudo");
            v.type("Zoé");
            v.tapAndWait("btOk");
            ASSERT_NO_FATAL_FAILURE(earnEveryPadlock(v));

            for (const FicheJeu& jeu : JeuxDatas::TAB_JEUX) {
                const auto before = v.bestShown(jeu.nom);
                // An idle run, which is enough to enter the game and to get a result.
                const int result = v.play(jeu.nom, [&] { v.wait(300); });
                const auto& [line, bar] = bests[jeu.nom] = v.bestShown(jeu.nom);
                // A full bar can't be beaten, so the line must stay as it was. Otherwise the run
                // just played must show as the best, except where the best is a time and the line
                // isn't compared with the plain result.
                if (before.second == 1) {
                    EXPECT_EQ(line, before.first) << jeu.nom << " lost its best to a worse run";
                } else if (jeu.best != "temps") {
                    EXPECT_THAT(line, EndsWith(format(" {}", result))) << jeu.nom;
                }
                EXPECT_TRUE(result <= 0 || bar > 0) << jeu.nom;
            }
            total = v.text("affTotal");
            v.back();
            v.wait(40);
            v.tapAndWait("btOui");
            // Confirming the question that `back` raises on the menu must leave the application.
            EXPECT_TRUE(v.device.exited);
        }

        Visitor v(store, size);
        // The name is asked for once: a stored one keeps the popup away.
        EXPECT_FALSE(v.locate("PopupPseudo"));
        EXPECT_EQ(v.text("affTotal"), total);
        for (const auto& [nom, best] : bests)
            EXPECT_EQ(v.bestShown(nom), best) << nom;
        v.tapAndWait("btParams");
        EXPECT_EQ(v.text("Params.affPseudo"), "Zoé");
    }
}

} // namespace
} // namespace rv
