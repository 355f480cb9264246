// The brick breaker whose bricks fight back: they turn the field, mirror the slider or drop bombs.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// The kinds of brick, which are also the frames of their clip.
enum Genre { VIDE, NORMALE, DURE, MALUS, BOMBE, VITESSE };

/// Rows from the top, one digit for each brick's kind.
constexpr std::array<std::array<std::string_view, 8>, 11> TAB_LEVELS{{
    {"0000000", "0000000", "0012100", "0110110", "0123210", "0112110"},
    {"0000000", "0001000", "0010100", "0102010", "1213121", "0101010"},
    {"0000000", "0121210", "0051500", "0115110", "0112110", "0000000"},
    {"0010100", "0101010", "2010102", "0152510", "0011100", "0303030"},
    {"0010100", "0105010", "2010102", "0502050", "0011100", "3030303"},
    {"0014100", "4401044", "1040401", "0410140", "0012100", "0044400"},
    {"4000004", "1401041", "4144414", "3412143", "0344430", "0033300", "0002000"},
    {"4114114", "1044401", "1452541", "1124211", "3135313", "1111111"},
    {"0420240", "0152510", "1012101", "0103010", "1034301", "0304030"},
    {"0004000", "2540452", "2014102", "0400040", "0313130", "1031301"},
    {"1021201", "0141410", "2011002", "0144410", "1405041", "0114110", "3432343", "0313130"},
}};
constexpr int DERNIER_LEVEL = TAB_LEVELS.size();

// The field's side, the slider's travel to each side of its centre, and half the side of the
// square that stands for the ball.
constexpr double COTE = 230, COURSE = 113, rayon = 4;
constexpr Point DEPART{115, 118}, CASE{33, 12};
// Each frame moves the ball in two half steps, which halves the distance it covers between
// collision tests.
constexpr int VIES = 3, iterationsPerFrame = 2;

// boite stays in place after the brick is hidden, so touche is what keeps a broken brick from
// being hit again.
struct Brique {
    ClipPtr clip;
    Rect boite;
    /// Broken, or immune for a moment.
    bool touche = false;
    bool cassee = false;
};

// A falling bomb. Its speed is in pixels a frame, while the ball's is in pixels a second.
struct Particule {
    ClipPtr clip;
    double dx, dy;
};

// createLevel lays the bricks and drops the field into place, then startGame launches the ball.
// Each tick, moteur moves the paddle, the ball in two steps, then the bombs. gagne and perd both
// begin with KILL, which stops the loop, the tweens and the bombs; the first leads to createLevel
// again, the second to restart with the same bricks.
class Breakout : public ModuleJeu {
public:
    // Also drops the slider's listeners. KILL leaves them, because it runs at each lost life and
    // each level won, when the slider must go on working.
    int STOPJEU() override {
        KILL();
        commandes.clear();
        return level;
    }

private:
    void demarre() override {
        level = levelInit;
        pose(clip("decor"), {SW / 2.0, 1.0 * SH});
        pose(clip("affVies"), {1.0 * SW, 0});
        clip("affLevel")->setScale(ZOOM);
        jeu = pose(clip("jeu"), {SW / 2.0, -STEPY * 5.0});
        cont = jeu->clip("cont"), balle = cont->clip("balle"), pad = cont->clip("pad");
        jaune = balle->clip("jaune");
        controle = clip("controle"), rond = controle->clip("rond");
        controle->setScale(ZOOM < 2 ? 1.5 : ZOOM < 3 ? 2 : ZOOM < 4 ? 2.5 : 3);
        controle->moveTo(SW / 2.0, STEPY * 9);
        vies = VIES, rota = 20, sensDeforme = 0;
        isDown = false;
        createLevel();
        commandes.on(controle->pressed, [this] { isDown = true; });
        commandes.on(controle->released, [this] { isDown = false; });
    }

    // Undoes what the last level's malus did to the field, the paddle and the speed. A lost life
    // doesn't come through here, so those effects outlast it.
    void createLevel() {
        clip("affVies")->gotoAndStop(vies);
        jaune->visible = false;
        malus = reverse = false;
        multi = 1;
        jeu->rotation = 0;
        jeu->setScale(ZOOM);
        jeu->clip("tete")->gotoAndPlay("guette");
        pad->scaleX = 1;
        retireParticules();
        // startGame draws dx again when the field has landed, but dy is set here alone, so a new
        // life keeps the vertical direction the ball had.
        dx = uniform(-2, 2), dy = 100;
        balle->moveTo(DEPART);
        field("affLevel.aff")->setText(format("Level {}", level));
        poseBriques();
        tween(jeu, 1).y(STEPY * 3.5).ease(Ease::BounceOut).then([this] { startGame(); });
    }

    void poseBriques() {
        const ClipPtr mur = cont->clip("mur");
        mur->removeChildren();
        TAB_BRICKS.clear();
        double y = 3;
        for (const std::string_view rangee : TAB_LEVELS.at(level - 1)) {
            // An empty cell still takes up its column. The digit is both the kind and the frame:
            // one in column 3 of the fourth row sits at x = 1 + 33 * 3 = 100, y = 3 + 12 * 3 = 39.
            for (std::size_t colonne = 0; colonne < rangee.size(); ++colonne)
                if (const int genre = rangee[colonne] - '0'; genre != VIDE) {
                    const ClipPtr brique = mur->addChild(make("Brick"));
                    brique->gotoAndStop(genre);
                    brique->moveTo(1 + CASE.x * colonne, y);
                    // The vector must keep its size during play: entame holds a reference to one
                    // of its bricks for a tenth of a second.
                    TAB_BRICKS.push_back({brique, Rect::of(brique->x, y, CASE.x, CASE.y)});
                }
            y += CASE.y;
        }
        totalBricks = static_cast<int>(TAB_BRICKS.size());
    }

    void startGame() {
        dx = uniform(-2, 2);
        retireParticules();
        jaune->visible = false;
        sensDeforme = 0;
        commenceJeu();
    }

    void branche() override {
        // Restarts the clock, so the first frame doesn't count the time the loop was stopped as
        // one huge step.
        lastFrame = clockMs();
        ecoute.on(stage().ticked, [this] { moteur(); });
    }

    // The paddle goes first, so the ball is tested against where it is now. A 16 ms frame gives
    // two steps of 0.008 s, each 0.8 pixels at a speed of 100. If the first step ends the try, the
    // second is skipped, and bougeParticules finds the list emptied by KILL, so a second life
    // can't go in the same frame.
    void moteur() {
        bougePad();
        const double d = (clockMs() - lastFrame) / 1000 / iterationsPerFrame;
        for (int i = 0; i < iterationsPerFrame && _enCours; ++i)
            bougeBalle(d);
        bougeParticules();
        lastFrame = clockMs();
    }

    void bougePad() {
        if (isDown)
            rond->x = controle->globalToLocal(stage().pointer()).x;
        rond->x = std::clamp(rond->x.get(), -COURSE, COURSE);
        // The slider's centre puts the paddle at 115 either way. At 50 to the right, it goes to
        // about 166, or to 65 when reversed. The clamp below then keeps it between 18 and 214.
        const double x = reverse ? COTE / 2 - rond->x : COTE * (COURSE + rond->x) / (2 * COURSE);
        pad->x = std::clamp(x, 18.0, 214.0);
    }

    void bougeBalle(double d) {
        balle->x += dx * d * multi;
        balle->y += dy * d * multi;
        for (Brique& brique : TAB_BRICKS)
            if (checkCollision(brique, d))
                break;
        // Breaking the last brick ends the level inside the loop above. Without this, the ball
        // could still bounce or cost a life.
        if (!_enCours)
            return;
        if (rebondPad(d) || rebondMur(d))
            playSound("clic3");
        else if (balle->y > COTE)
            perd();
    }

    bool dansLaLargeurDuPad(double x) const { return std::abs(x - pad->x) < pad->width() / 2; }

    /// Only a falling ball bounces: one caught late, from the side, would rattle inside the paddle.
    bool rebondPad(double d) {
        // Only the top half of the paddle catches the ball, measured from the ball's lower edge.
        const double bas = balle->y + rayon;
        if (dy < 0 || bas <= pad->y || bas >= pad->y + pad->height() / 2 ||
            !dansLaLargeurDuPad(balle->x))
            return false;
        balle->y -= dy * d;
        dy = -dy;
        // The angle depends on where the ball lands, not on how it came: 10 pixels right of centre
        // gives 70 pixels a second to the right, dead centre sends it straight up.
        dx = 7 * (balle->x - pad->x);
        return true;
    }

    // The sign is set rather than flipped, so a ball still past the edge on the next step isn't
    // turned back outwards. The bottom has no wall: bougeBalle counts a ball that falls below it
    // as lost.
    bool rebondMur(double d) {
        if (balle->x - rayon < 0)
            dx = std::abs(dx), balle->x += dx * d;
        else if (balle->x + rayon > COTE)
            dx = -std::abs(dx), balle->x += dx * d;
        else if (balle->y - rayon < 0)
            dy = std::abs(dy), balle->y += dy * d;
        else
            return false;
        return true;
    }

    /// Says whether the scan of the bricks is over.
    bool checkCollision(Brique& brique, double d) {
        const Rect carre = Rect::of(balle->x, balle->y, 0, 0).grown(rayon);
        if (brique.touche || !brique.boite.overlaps(carre))
            return false;
        brique.touche = true;
        if (brique.clip->currentFrame() == DURE)
            entame(brique);
        else
            casse(brique);
        // Tested before the malus, so the last brick wins the level without setting off another
        // effect.
        if (totalBricks == 0) {
            gagne();
            return true;
        }
        // Once a malus brick has been broken, this runs for each brick hit, including that first
        // one and a hard brick that merely cracks.
        if (malus)
            appliqueMalus();
        return rebondBrique(brique.boite, d);
    }

    // The side is judged from the ball's centre, above or below first, so a hit on a corner
    // bounces vertically. With the centre inside the box nothing bounces, and the scan goes on to
    // the next brick.
    bool rebondBrique(const Rect& boite, double d) {
        if (balle->y > boite.bottom)
            balle->y += dy * d, dy = std::abs(dy);
        else if (balle->y < boite.top)
            balle->y -= dy * d, dy = -std::abs(dy);
        else if (balle->x < boite.left)
            balle->x -= dx * d, dx = -std::abs(dx);
        else if (balle->x > boite.right)
            balle->x += dx * d, dx = std::abs(dx);
        else
            return false;
        return true;
    }

    // The brick now counts as normal and breaks on its next hit. The short immunity keeps the same
    // contact from breaking it at once.
    void entame(Brique& brique) {
        brique.clip->gotoAndStop(NORMALE);
        delayedCall(0.1, [&brique] { brique.touche = false; });
        playSound("clic3");
    }

    // Nothing resets touche, so the brick stays out of play. The kind is read from the frame, so a
    // malus brick that declencheMalus made normal breaks as a normal one.
    void casse(Brique& brique) {
        const int genre = brique.clip->currentFrame();
        brique.cassee = true;
        --totalBricks;
        if (genre == NORMALE || genre == MALUS) {
            brique.clip->clip("fissure")->visible = true;
            tween(brique.clip, 0.5).autoAlpha(0);
        } else {
            brique.clip->visible = false;
        }
        if (genre == MALUS)
            declencheMalus();
        else if (genre == BOMBE)
            lanceParticules(brique.clip->position());
        else if (genre == VITESSE)
            accelere();
        playSound(genre == NORMALE ? "clic3" : "bonus4");
    }

    // Adds up: two such bricks bring the factor from 1 to 1.4. It survives a lost life and goes
    // back to 1 in createLevel.
    void accelere() {
        multi += 0.2;
        jaune->visible = true;
        jaune->alpha = 1;
        tween(jaune, 1).alpha(0);
    }

    // One malus a level: the others become normal bricks, but the flag stays set and keeps
    // appliqueMalus running.
    void declencheMalus() {
        malus = true;
        for (const Brique& autre : TAB_BRICKS)
            if (!autre.cassee && autre.clip->currentFrame() == MALUS)
                autre.clip->gotoAndStop(NORMALE);
    }

    // Runs again at each hit, so the effects differ in how they repeat: bascule swings to the
    // other side, level 4 turns 20 degrees further, and level 9 starts its loop only if none is
    // running. Levels 3 and 6 have no malus brick in their rows, hence no case.
    void appliqueMalus() {
        switch (level) {
        case 1:
            return bascule(20, 2);
        case 2:
            reverse = true;
            return;
        case 4:
            tween(jeu, 2).rotationBy(20);
            return;
        case 5:
            return bascule(90, 4);
        case 7:
            multi = 2.2;
            return;
        case 8:
            pad->scaleX = 0.5, multi = 1.5;
            return;
        case 9:
            if (sensDeforme == 0)
                startDeforme();
            return;
        case 10:
            reverse = true;
            return bascule(90, 3);
        case 11:
            pad->scaleX = 0.6, multi = 1.2, reverse = true;
            return bascule(120, 3);
        }
    }

    void bascule(int angle, double secondes) {
        // The same angle again means the other side. As rota starts at 20, level 1 leans to -20
        // first, then to 20; level 5 goes to 90, then to -90.
        rota = rota == angle ? -angle : angle;
        tween(jeu, secondes).rotation(rota);
    }

    // Calls itself every 5 seconds, squeezing the width and the height in turn, until KILL ends
    // the tween. startGame sets sensDeforme back to 0 so that the loop can start again.
    void startDeforme() {
        sensDeforme = sensDeforme == 2 ? 1 : 2;
        const Point echelle = (sensDeforme == 2 ? Point{0.3, 1} : Point{1, 0.3}) * ZOOM;
        tween(jeu, 5).scaleX(echelle.x).scaleY(echelle.y).then([this] { startDeforme(); });
    }

    void lanceParticules(Point brique) {
        for (int i = 0; i < 2; ++i) {
            const ClipPtr particule = cont->clip("bombes")->addChild(make("Particule"));
            particule->moveTo(brique + Point{uniform(0, CASE.x), 5});
            const double vitesse = 0.5 + uniform();
            TAB_PARTICULES.push_back({particule, vitesse * randomSign(), uniform()});
        }
    }

    void bougeParticules() {
        // perd clears this very list through KILL, so the loop must be left at once when a bomb
        // hits the paddle.
        for (Particule& p : TAB_PARTICULES) {
            p.clip->x += p.dx, p.clip->y += p.dy;
            // Slows the drift by at most 0.01 a frame and stops it at exactly 0: from 0.005, the
            // clamp takes off just 0.005, so it doesn't turn back.
            p.dx -= std::clamp(p.dx, -0.01, 0.01);
            p.dy += 0.01;
            if (p.clip->y > 225)
                p.clip->removeFromParent();
            else if (p.clip->y > pad->y && dansLaLargeurDuPad(p.clip->x))
                return perd();
        }
        // Bombs past the bottom were only detached in the loop, as erasing them there would have
        // upset the iteration.
        std::erase_if(TAB_PARTICULES, [](const Particule& p) { return !p.clip->parent(); });
    }

    void retireParticules() {
        cont->clip("bombes")->removeChildren();
        TAB_PARTICULES.clear();
    }

    // KILL has to come first, since it kills all tweens and would take the field's exit with them.
    // The life gained is capped at 3.
    void gagne() {
        KILL();
        jeu->clip("tete")->gotoAndPlay("sonne");
        playSound("bonus3");
        if (level == DERNIER_LEVEL)
            return termine();
        ++level;
        vies = std::min(vies + 1, VIES);
        tween(jeu, 1).y(-STEPY * 5).delay(2).ease(Ease::BackIn).then([this] { createLevel(); });
        showCerebrino(true);
        saveScore(level);
    }

    void perd() {
        KILL();
        // A hard brick hit just before the loss may still be immune; copying cassee frees it and
        // leaves the broken ones out of play.
        for (Brique& brique : TAB_BRICKS)
            brique.touche = brique.cassee;
        jeu->clip("tete")->gotoAndPlay("rit");
        showCerebrino(false);
        --vies;
        playSound("lose2");
        if (vies == 0)
            return termine();
        clip("affVies")->gotoAndStop(vies);
        tween(jeu, 0.5).scale(ZOOM);
        tween(pad, 0.5).x(DEPART.x).delay(2);
        tween(rond, 0.5).x(0).delay(2);
        tween(balle, 0.5).position(DEPART).delay(2);
        // The last tween to end, 3 seconds after the loss, against 2.5 for the paddle, the slider
        // and the ball, so all are in place when restart runs.
        tween(jeu, 1).rotation(0).delay(2).then([this] { restart(); });
    }

    void restart() {
        startGame();
        // Level 9 takes up its distortion at once if its malus was on; on other levels, the next
        // brick hit brings the effect back.
        if (level == 9 && malus)
            startDeforme();
    }

    void termine() {
        commandes.clear();
        delayedCall(2, [this] { endGame(level); });
    }

    void KILL() override {
        retireParticules();
        arreteJeu();
        killAllTweens();
    }

    // rota is the last lean asked for. sensDeforme is 0 when no distortion runs, 2 while the width
    // shrinks and 1 while the height does.
    int vies = 0, totalBricks = 0, rota = 0, sensDeforme = 0;
    /// In pixels a second, before `multi`.
    double dx = 0, dy = 0;
    double multi = 1, lastFrame = 0;
    bool malus = false, reverse = false, isDown = false;
    /// The ball's frame loop runs.
    const bool& _enCours = jeuEnCours();
    std::vector<Brique> TAB_BRICKS;
    std::vector<Particule> TAB_PARTICULES;
    ClipPtr jeu, cont, balle, jaune, pad, controle, rond;
    /// The slider is heard for the whole run; the frame loop only while the ball moves.
    Listeners commandes;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Breakout)
