#pragma once

#include <array>
#include <memory>
#include <string_view>

namespace rv {

class Main;
class ModuleJeu;

/// One entry of the catalogue.
struct FicheJeu {
    /// Names the game's module file, its key in the store and its remote board.
    const char* nom;
    const char* music;
    /// How much the background darkens during play; 1 leaves it alone.
    double bg;
    /// The kind of result: "level", "score" or "temps" (milliseconds). Higher is always better.
    std::string_view best;
    /// The intro panel's pictogram.
    std::string_view touch;
    /// Whether the intro panel offers the start-level chooser.
    bool params;
    /// The result that earns the top rank, and the highest start level.
    int maxScore;
    /// The brain total from which the game can be played.
    int debloque = 0;

    /// Memory's result is a percentage of its own, and its levels are difficulties.
    constexpr bool isMemory() const { return std::string_view(nom) == "Memory"; }
};

/// The catalogue of the games, and their modules.
class JeuxDatas {
public:
    static constexpr auto TAB_JEUX = std::to_array<FicheJeu>({
        {"DoubleJeu", "Zik11", 1, "temps", "glisse", false, 40000},
        {"ChiffresLettres", "Zik3", 1, "score", "touche", false, 170},
        {"Accelero", "Zik7", 1, "level", "gyro", true, 20},
        {"Memory", "Zik12", 0.6, "score", "touche", true, 3},
        {"Bouli", "Zik4", 1, "level", "gyro", true, 15},
        {"Invisible", "Zik13", 1, "level", "glisse", true, 20},
        {"Coxi", "Zik12", 0.6, "level", "toucheSimple", true, 15},
        {"EviteBoules", "Zik11", 1, "score", "glisse", false, 30},
        {"Frog", "Zik10", 1, "score", "glisse", false, 30},
        {"TrouveResultat", "Zik3", 1, "score", "touche", false, 250},
        {"Snake", "Zik10", 1, "score", "touche", false, 20},
        {"LabyBoules", "Zik7", 0.6, "level", "toucheSimple", true, 10},
        {"Cannon", "Zik4", 0.6, "score", "gyro", true, 15},
        {"FindNew", "Zik3", 1, "score", "touche", false, 20},
        {"Multicar", "Zik6", 0.6, "score", "touche", false, 100},
        {"Couleurs", "Zik12", 0.6, "score", "touche", true, 10},
        {"Ellipse", "Zik11", 1, "score", "toucheSimple", false, 20},
        {"Pastille", "Zik5", 0.6, "score", "touche", false, 140},
        {"Breakout", "Zik4", 0.6, "level", "glisse", true, 11},
        {"Gradient", "Zik3", 0.6, "level", "touche", false, 25},
        {"Singe", "Zik10", 1, "level", "touche", true, 20},
        {"Neurones", "Zik13", 1, "level", "touche", true, 10},
        {"Jump", "Zik9", 1, "level", "toucheSimple", true, 15, 350},
        {"Train", "Zik6", 1, "score", "touche", false, 50, 400},
        {"Pixel", "Zik4", 1, "level", "toucheSimple", true, 16},
        {"Rabbit", "Zik8", 1, "level", "touche", true, 20, 450},
        {"Clavier", "Zik11", 1, "score", "touche", false, 2000},
        {"Badaboum", "Zik12", 1, "level", "toucheSimple", true, 21},
        {"Lander", "Zik7", 1, "level", "touche", true, 16, 500},
        {"Bonneto", "Zik3", 1, "level", "touche", true, 20},
        {"Laby", "Zik5", 0.6, "level", "touche", true, 15},
        {"Bee", "Zik8", 1, "level", "glisse", true, 20},
        {"Plateforme", "Zik6", 1, "level", "toucheSimple", true, 20, 600},
    });
    static constexpr int MAX_JEUX = TAB_JEUX.size();

    /// A game's index, or -1.
    static constexpr int indexOf(std::string_view nom) {
        for (int i = 0; i < MAX_JEUX; ++i)
            if (TAB_JEUX[i].nom == nom)
                return i;
        return -1;
    }

    static void init(Main& main);
    static void release();
    /// Opens the intro panel of the selected game.
    static void lanceJeu();
    /// A game's module, loaded at its first use; the others give up their art. Throws, naming the
    /// file, when it can't be.
    static std::shared_ptr<ModuleJeu> charge(int index);

    static inline std::array<std::shared_ptr<ModuleJeu>, MAX_JEUX> TAB_LOADERS;
    /// The current game's module, from its launch to the end of its run.
    static inline std::shared_ptr<ModuleJeu> LOADER_JEU;

private:
    static inline Main* _M = nullptr;
};

} // namespace rv
