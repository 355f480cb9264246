// A rabbit walks through a hedge maze to its carrot, against the clock and one trick a level.

#include "jeux/ModuleJeu.h"

#include <set>

namespace rv {
namespace {

// The defaults mean no trick, so a row names just what its level uses.
struct Niveau {
    // Multiplies the length of a step: 20 units at 1, 40 at 2.
    int scaleJeu;
    /// Seconds.
    int tps;
    bool multi = false;
    /// What the maze turns and shrinks by at each frame.
    double angle = 0, retrecit = 0;
    bool masque = false;
    // How many wall-set buttons are shown. At 0 the level keeps the first set.
    int btns = 0;
    bool flou = false, transparent = false, invisible = false, etoile = false;
};

// Level n reads row n - 1. The table's size is also the total shown to the player and the level
// that ends the game.
constexpr std::array<Niveau, 15> TAB_LABY{{
    {.scaleJeu = 2, .tps = 30},
    {.scaleJeu = 2, .tps = 40, .multi = true},
    {.scaleJeu = 1, .tps = 30, .angle = 0.2},
    {.scaleJeu = 1, .tps = 30, .retrecit = 0.0004},
    {.scaleJeu = 2, .tps = 25, .masque = true},
    {.scaleJeu = 2, .tps = 30, .btns = 2},
    {.scaleJeu = 1, .tps = 40, .multi = true},
    {.scaleJeu = 1, .tps = 50, .angle = -0.8},
    {.scaleJeu = 1, .tps = 50, .flou = true},
    {.scaleJeu = 1, .tps = 40, .masque = true},
    {.scaleJeu = 1, .tps = 33, .transparent = true},
    {.scaleJeu = 1, .tps = 45, .multi = true},
    {.scaleJeu = 2, .tps = 30, .invisible = true},
    {.scaleJeu = 1, .tps = 90, .btns = 3},
    {.scaleJeu = 1, .tps = 50, .invisible = true, .etoile = true},
}};

// `fleche` and `lumiere` are names of clips inside `controle`; `touche` is the key that stands for
// the same arrow.
struct Direction {
    const char* fleche;
    const char* lumiere;
    int touche;
    Point sens;
};

/// In order of priority.
constexpr std::array<Direction, 4> DIRECTIONS{{
    {"haut", "i_haut", KeyEvent::UP, {0, -1}},
    {"droite", "i_droite", KeyEvent::RIGHT, {1, 0}},
    {"bas", "i_bas", KeyEvent::DOWN, {0, 1}},
    {"gauche", "i_gauche", KeyEvent::LEFT, {-1, 0}},
}};

/// A step's length before the level's factor, and its seconds.
constexpr double deplace = 20, tps = 0.3;
constexpr int SECONDES_ALARME = 10, JEUX_DE_MURS = 3;

class Laby : public ModuleJeu {
    void demarre() override {
        clip("bg")->setSize(SW, SH);
        jeu = pose(clip("jeu"), centreEcran());
        laby = jeu->clip("laby");
        controle = jeu->clip("controle");
        barreTemps = jeu->clip("barreTemps");
        lapinCarotte = jeu->clip("lapinCarotte");
        level = levelInit;
        initLaby();
    }

    // Sets up a level, the first or a later one. The maze's frame must be chosen before its pieces
    // are looked up, and `LABY` must be set before `doubles` reads it.
    void initLaby() {
        LABY = TAB_LABY.at(level - 1);
        lapinCarotte->alpha = 0;
        jeu->field("affLevel")->setText(format("{}/{}", level, TAB_LABY.size()));
        laby->gotoAndStop(format("l{}", level));
        tween(laby, 0.5).alpha(1);
        perso = laby->clip("perso");
        mur = laby->clip("mur");
        // The real rabbit goes first; `marche` hangs the end of a step on the last piece.
        aBouger = {perso};
        for (const char* nom : doubles())
            aBouger.push_back(laby->clip(nom));
        if (LABY.flou)
            laby->clip("flou")->gotoAndPlay(1);

        _down = isMoving = arrive = false;
        // Key releases aren't heard between levels, so a key held at the last win could otherwise
        // stay in the set.
        touches.clear();
        ecouteJoueur();
        initBoutons();
        lanceTemps();
    }

    /// The pieces that copy every step of the real one.
    std::vector<const char*> doubles() const {
        // The first trick that matches decides, which works because no row combines two of those
        // tested here.
        if (LABY.multi)
            return {"perso1", "perso2"};
        if (LABY.retrecit > 0)
            return {"game.perso"};
        if (LABY.flou)
            return {"perso1"};
        // Compared with 0 rather than tested as positive, since a level may turn the other way, at
        // -0.8.
        if (LABY.angle != 0)
            return {"rot.perso"};
        return {};
    }

    std::vector<const char*> aCacherSiGagne() const {
        // Where these tests match, the names are those of the copies and their goals, not of the
        // `perso` and `goal` that `finPas` compares.
        if (LABY.multi)
            return {"goal1", "goal2", "perso1", "perso2"};
        if (LABY.retrecit > 0)
            return {"game.goal", "game.perso"};
        if (LABY.flou)
            return {"goal1", "perso1"};
        return {"goal", "perso"};
    }

    void ecouteJoueur() {
        ecoute.on(stage().pressed, [this] { appuie(); });
        ecoute.on(stage().released, [this] { _down = false; });
        ecoute.on(stage().keyDown, [this](const KeyEvent& key) {
            touches.insert(key.code);
            appuie();
        });
        ecoute.on(stage().keyUp, [this](const KeyEvent& key) {
            touches.erase(key.code);
            _down = false;
        });
        // Movement is polled at each frame rather than started by the press, so holding an arrow
        // or a key walks on step after step.
        ecoute.on(stage().ticked, [this] { moteurLaby(); });
    }

    void appuie() {
        _down = true;
        // Once the star is taken, its own delay hides the walls.
        if (LABY.invisible && (!LABY.etoile || laby->clip("etoile")->visible))
            mur->visible = false;
    }

    ClipPtr bouton(int numero) const { return jeu->clip(format("bt{}", numero)); }

    void initBoutons() {
        for (int numero = 1; numero <= JEUX_DE_MURS; ++numero) {
            bouton(numero)->visible = numero <= LABY.btns;
            ecoute.on(bouton(numero)->tapped, [this, numero] { choisitMurs(numero); });
        }
        // Puts the walls back to the first set at each level, even when no button is shown.
        choisitMurs(1);
    }

    void choisitMurs(int choisi) {
        for (int numero = 1; numero <= JEUX_DE_MURS; ++numero)
            bouton(numero)->clip("selec")->visible = numero == choisi;
        // `marche` tests against this same clip, so changing its frame changes which ways are open
        // as well as what is seen.
        mur->gotoAndStop(choisi);
    }

    void lanceTemps() {
        barreTemps->scaleX = 1;
        barreTemps->gotoAndStop(1);
        // The bar is the clock itself: its width runs evenly from 1 to 0 and the level is lost
        // when it gets there. `appliquePiege` also reads it as the time left.
        tween(barreTemps, LABY.tps).scaleX(0).linear().then([this] { endTime(); });
        // With 30 seconds the alarm starts at 20. Every row gives more than 10, so the delay stays
        // positive.
        alarme = delayedCall(LABY.tps - SECONDES_ALARME, [this] { barreTemps->gotoAndPlay(2); });
    }

    void moteurLaby() {
        // Comes before the early return, so the trick goes on while the rabbit stands still or is
        // in the middle of a step.
        appliquePiege();
        // The frame on which a step ends doesn't start the next one.
        if (std::exchange(arrive, false) || !_down || isMoving)
            return;
        eteintLumieres();
        // With up and right both held, up is taken; if a wall blocks it, right isn't tried in its
        // place.
        const auto voulue = std::ranges::find_if(DIRECTIONS, [this](const Direction& vers) {
            return controle->clip(vers.fleche)->hitsShape(stage().pointer()) ||
                   touches.contains(vers.touche);
        });
        if (voulue != DIRECTIONS.end())
            marche(*voulue);
    }

    void appliquePiege() {
        if (LABY.angle != 0)
            laby->clip("rot")->rotation += LABY.angle;
        // Shrinking stops near 0.05, before the scale could reach zero and turn negative. From a
        // scale of 1 that would take 2375 frames.
        if (LABY.retrecit > 0)
            if (const ClipPtr game = laby->clip("game"); game->scaleX > 0.05)
                game->setScale(game->scaleX - LABY.retrecit);
        if (LABY.masque)
            laby->clip("masque")->moveTo(perso->position());
        // The walls fade with the clock: half the time left gives half the opacity.
        if (LABY.transparent)
            mur->alpha = barreTemps->scaleX;
    }

    void marche(const Direction& vers) {
        const Point pas = vers.sens * (deplace * LABY.scaleJeu);
        // Feels for a wall halfway along the step, 20 units ahead for a step of 40. Just the real
        // rabbit is tested; the copies follow whatever lies in their way.
        if (mur->hitsShape(laby->localToGlobal(perso->position() + pas / 2)))
            return;
        controle->clip(vers.lumiere)->gotoAndStop(2);
        // Set before the tweens start, to keep `moteurLaby` from beginning another step until
        // `finPas` clears it.
        isMoving = true;
        anime("saute");
        for (const ClipPtr& piece : aBouger) {
            Tween mouvement = tween(piece, tps).position(piece->position() + pas).linear();
            // The tweens all last the same time, so hooking one of them is enough and `finPas`
            // runs once a step.
            if (piece == aBouger.back())
                mouvement.then([this] { finPas(); });
        }
    }

    void finPas() {
        isMoving = false;
        arrive = true;
        anime("attend");
        eteintLumieres();
        // Tested at the end of a step, so the goal counts where the rabbit stops. It comes before
        // the star, which is not looked for on a winning step.
        if (perso->overlaps(*laby->clip("goal")))
            gagne();
        else if (LABY.etoile)
            chercheEtoile();
    }

    void chercheEtoile() {
        const ClipPtr etoile = laby->clip("etoile");
        // The star's visibility doubles as the record that it hasn't been taken, which `appuie`
        // reads too.
        if (!etoile->visible || !perso->overlaps(*etoile))
            return;
        playSound("bonus2");
        mur->visible = true;
        etoile->visible = false;
        // The handle is kept so that `finNiveau` can cancel the delay; otherwise it could hide the
        // walls of the next level.
        cacheMurs = delayedCall(2, [this] {
            mur->visible = false;
            playSound("miniclic3");
        });
    }

    void anime(std::string_view label) {
        for (const ClipPtr& piece : aBouger)
            piece->gotoAndPlay(label);
    }

    void eteintLumieres() {
        for (const Direction& vers : DIRECTIONS)
            controle->clip(vers.lumiere)->gotoAndStop(1);
    }

    void gagne() {
        // Stops the clock and the input first, so that time can't run out during the celebration.
        finNiveau();
        if (LABY.flou)
            laby->clip("flou")->stop();
        for (const char* nom : aCacherSiGagne())
            laby->clip(nom)->visible = false;

        playSound("bonus3");
        const int signe = randomSign();
        lapinCarotte->rotation = signe * uniform(0, 10);
        lapinCarotte->alpha = 1;
        tweenFrom(lapinCarotte, 0.8).scale(0).ease(Ease::ElasticOut);
        // The next level is set up two seconds later, once the maze has faded out, so the change
        // of frame isn't seen.
        tween(laby, 0.5).alpha(0).delay(1.5).then([this] { niveauSuivant(); });
    }

    void niveauSuivant() {
        if (level == std::ssize(TAB_LABY))
            return endGame(level);
        saveScore(++level);
        initLaby();
        // `initLaby` has just set the alpha to 0, so starting from 1 makes the picture fade away
        // instead of vanishing.
        tweenFrom(lapinCarotte, 0.2).alpha(1);
    }

    void endTime() {
        playSound("lose2");
        // Stops a step under way, so the pieces cry where they are. It must come before `fin` is
        // set, since it kills that delay as well.
        KILL();
        anime("pleure");
        fin = delayedCall(1, [this] { endGame(level); });
    }

    // Shared by a win and by `KILL`. It leaves the tweens of the maze and the pieces alone, so
    // what outlives a level has to be stopped by `KILL`.
    void finNiveau() {
        ecoute.clear();
        _down = false;
        killTweensOf(barreTemps);
        alarme.kill();
        cacheMurs.kill();
    }

    void KILL() override {
        finNiveau();
        killTweensOf(aBouger);
        killTweensOf({laby, lapinCarotte});
        fin.kill();
    }

    Niveau LABY = TAB_LABY.front();
    // `perso` and `mur` are looked up again at each level; the others are found once, in
    // `demarre`.
    ClipPtr jeu, laby, perso, mur, controle, barreTemps, lapinCarotte;
    std::vector<ClipPtr> aBouger;
    /// A press or a key is down; any release clears it, whatever else is still down.
    bool _down = false;
    /// The codes of the keys that are down.
    std::set<int> touches;
    // `isMoving` lasts from `marche` to `finPas`. `arrive` then holds back the next step until
    // `moteurLaby` has read and cleared it.
    bool isMoving = false, arrive = false;
    Tween alarme, cacheMurs, fin;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Laby)
