// A snake on a flying carpet that turns faster with every apple.

#include "jeux/ModuleJeu.h"

#include <deque>

namespace rv {
namespace {

constexpr int cw = 10;
/// The first and the last column, and row.
constexpr int PREMIERE = -11, DERNIERE = 10;
// Frames 1 to 4 of a cell show the head, one for each direction; this one shows the body.
constexpr int IMAGE_CORPS = 5;

struct Case {
    int x = 0, y = 0;

    bool operator==(const Case&) const = default;
    // The smaller and the larger coordinate settle both axes at once: (3, 11) fails on 11, (-12,
    // 0) on -12.
    bool dansLaGrille() const { return std::min(x, y) >= PREMIERE && std::max(x, y) <= DERNIERE; }
    Point position() const { return {1.0 * cw * x, 1.0 * cw * y}; }
};

struct Direction {
    const char* bouton;
    int dx, dy;
    int imageTete;

    // A zero dot product means a right angle. From "droite", "haut" gives 0 and passes, while
    // "gauche" gives -1 and "droite" itself 1, so neither going on nor turning back can be chosen.
    bool perpendiculaire(const Direction& autre) const {
        return dx * autre.dx + dy * autre.dy == 0;
    }
};

constexpr Direction DROITE{"droite", 1, 0, 1};
/// In the order in which the buttons are tried.
constexpr std::array<Direction, 4> DIRECTIONS{
    {{"haut", 0, -1, 4}, {"bas", 0, 1, 2}, {"gauche", -1, 0, 3}, DROITE}};

// Two clocks drive the game. At each frame `moteur` turns and sways the carpet and reads the
// buttons into `d`; at each beat of `_timer` `avance` moves the snake one cell along `d`. The
// bonus has its own cycle of waiting, showing and removal. `tabSnake` and `tabCells` must keep the
// same length and order.
class Snake : public ModuleJeu {
    int bilan() const override { return score; }

    void demarre() override {
        pose(clip("decor"), centreEcran());
        jeu = pose(clip("jeu"), {SW / 2.0, STEPY * 3.5});
        clip("affScore")->setScale(ZOOM);
        controles = pose(clip("controles"), {SW / 2.0, STEPY * 8.0});

        delay = 250, showBonus = 8000;
        tourne = 0, sensRot = -1, sensY = 1;
        descend = touche = false;
        score = 0;
        bonus = nullptr;
        creeSnake();
        placeFood();

        ecoute.on(pressed, [this] { touche = true; });
        ecoute.on(stage().released, [this] { touche = false; });
        ecoute.on(stage().ticked, [this] { moteur(); });
        lancePas();
        attendBonus();
    }

    // Five cells along the top row, from column -7 for the head back to -11, so that the snake
    // starts heading into open ground.
    void creeSnake() {
        d = DROITE;
        tabSnake.clear();
        tabCells.clear();
        for (int x = PREMIERE + 4; x >= PREMIERE; --x)
            allonge({x, PREMIERE});
        tabCells.front()->gotoAndStop(d.imageTete);
    }

    void allonge(Case queue) {
        tabSnake.push_back(queue);
        tabCells.push_back(depose("Cell", queue));
        tabCells.back()->gotoAndStop(IMAGE_CORPS);
    }

    ClipPtr depose(std::string_view classe, Case ou) {
        const ClipPtr objet = jeu->addChild(make(classe));
        objet->moveTo(ou.position());
        return objet;
    }

    /// Anywhere but under the head; the rounding makes the edges half as likely.
    Case caseAuHasard() const {
        // Rounding gives 0 to 21, hence -11 to 10, which is the whole grid.
        const auto tire = [] { return static_cast<int>(std::lround(uniform() * 21)) + PREMIERE; };
        for (;;)
            if (const Case tiree{tire(), tire()}; tiree != tabSnake.front())
                return tiree;
    }

    void placeFood() {
        food = caseAuHasard();
        F = depose("Food", food);
        playSound("bonus4");
    }

    void moteur() {
        jeu->rotation += tourne * sensRot;
        if (descend)
            tangue();
        if (touche)
            dirige();
    }

    // A quarter of a pixel per frame, turning round at 3 and 4 times `STEPY`; the carpet starts
    // halfway between.
    void tangue() {
        jeu->y += sensY / 4.0;
        if (sensY > 0 ? jeu->y >= STEPY * 4 : jeu->y <= STEPY * 3)
            sensY = -sensY;
    }

    // Runs at each frame while the finger is down, so it may slide from one button to another
    // without being lifted.
    void dirige() {
        const auto voulue = std::ranges::find_if(DIRECTIONS, [this](const Direction& vers) {
            return vers.perpendiculaire(d) &&
                   controles->clip(vers.bouton)->hitsBox(stage().pointer());
        });
        if (voulue == DIRECTIONS.end())
            return;
        d = *voulue;
        playSound("miniclic3");
        for (const Direction& vers : DIRECTIONS)
            controles->clip(vers.bouton)->alpha = &vers == &*voulue ? 0.5 : 1;
    }

    void lancePas() {
        _timer.every(delay, [this] { avance(); });
    }

    void avance() {
        const Case tete{tabSnake.front().x + d.dx, tabSnake.front().y + d.dy};
        // The tail hasn't moved yet at this point, so entering the cell it is about to leave loses
        // too.
        if (!tete.dansLaGrille() || std::ranges::count(tabSnake, tete) > 0)
            return perd();

        // The snake moves by recycling its last clip as the new head, so the cells between stay
        // put. The old tail cell is remembered because an apple fills it again, which lengthens
        // the snake without shifting it.
        const Case queue = tabSnake.back();
        tabCells.front()->gotoAndStop(IMAGE_CORPS);
        tabSnake.pop_back();
        tabSnake.push_front(tete);
        tabCells.push_front(jeu->addChild(tabCells.back()));
        tabCells.pop_back();
        tabCells.front()->moveTo(tete.position());
        tabCells.front()->gotoAndStop(d.imageTete);

        if (tete == food) {
            allonge(queue);
            mange();
        }
        // Both positions come from `Case::position`, so the same cell gives exactly equal values.
        if (bonus && bonus->position() == tete.position())
            prendBonus();
        // What lies on the body stays in sight.
        jeu->addChild(F);
        if (bonus)
            jeu->addChild(bonus);
    }

    void mange() {
        ++score;
        playSound("bonus1");
        field("affScore.aff")->setText(score);
        saveScore(score);
        jeu->removeChild(F);
        placeFood();
        tourne += 0.015;
        if (score == 15)
            descend = true;
        // Every third apple cuts 10 milliseconds from a step, from 250 down to 50, which is
        // reached at a score of 60. `lancePas` then sets the timer with the new delay.
        if (score % 3 == 0 && delay > 50) {
            delay -= 10;
            lancePas();
        }
    }

    void attendBonus() {
        _timerBonus.once(30000, [this] { montreBonus(); });
    }

    void montreBonus() {
        bonus = depose("BonusSnake", caseAuHasard());
        _timerKillBonus.once(showBonus, [this] { retireBonus(); });
        // The timer above has already taken its value, so the first bonus lasts 8 seconds, the
        // second 7.8, and so on down to 4.
        if (showBonus > 4000)
            showBonus -= 200;
        playSound("bonus3");
    }

    // Ends a bonus whether it ran out or was taken. Stopping its timer keeps it from cutting short
    // a later one, and the next wait starts only here, so there is one bonus at a time.
    void retireBonus() {
        jeu->removeChild(std::exchange(bonus, nullptr));
        _timerKillBonus.stop();
        attendBonus();
    }

    void prendBonus() {
        // The turning must stop, or `moteur` would work against the tween that straightens the
        // carpet. Later apples build it up again, the other way round.
        tourne = 0;
        sensRot = -sensRot;
        redresse = tween(jeu, 1).rotation(0);
        playSound("bonus2");
        retireBonus();
    }

    void perd() {
        playSound("lose1");
        // Must come before `fin` is set, since `KILL` would cancel the delayed end. It leaves the
        // cells in place, so the head can still be animated.
        KILL();
        tabCells.front()->clip("tete")->gotoAndPlay("sonne");
        fin = delayedCall(1, [this] { endGame(score); });
    }

    void KILL() override {
        _timer.stop();
        _timerBonus.stop();
        _timerKillBonus.stop();
        ecoute.clear();
        redresse.kill();
        fin.kill();
    }

    ClipPtr jeu, controles, F, bonus;
    /// The snake's cells and their clips, head first.
    std::deque<Case> tabSnake;
    std::deque<ClipPtr> tabCells;
    Direction d = DROITE;
    Case food;
    int score = 0;
    bool touche = false;

    /// A pause doesn't stop the timers: the snake crawls on behind the overlay.
    Timer _timer, _timerBonus, _timerKillBonus;
    /// In milliseconds: one step, and the next bonus's life.
    int delay = 0, showBonus = 0;

    /// Degrees a frame.
    double tourne = 0;
    int sensRot = -1, sensY = 1;
    bool descend = false;
    Tween redresse, fin;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Snake)
