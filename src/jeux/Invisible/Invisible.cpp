// Drag a ghost through a maze whose walls vanish as soon as it is picked up.

#include "jeux/ModuleJeu.h"

#include <optional>

namespace rv {
namespace {

/// The stars of each level.
constexpr std::array ETOILES{0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 3, 1, 0, 0, 2, 1};
constexpr int DERNIER_LEVEL = ETOILES.size();

/// Where the walls are felt for, around the ball's centre: in screen pixels at any zoom.
constexpr double radius = 7.5;
constexpr std::array<Point, 4> SONDES{{{-radius, 0}, {radius, 0}, {0, -radius}, {0, radius}}};

class Invisible : public ModuleJeu {
    void demarre() override {
        level = levelInit;
        pose(clip("fond"), centreEcran());
        jeu = pose(addChild(make("JeuInvisible")), centreEcran());
        jeu->name = "jeu";
        stage().quality = Quality::Low;
        tabTrails.clear();
        suit = false;
        departX = static_cast<int>(jeu->clip("depart")->x);
        departY = static_cast<int>(jeu->clip("depart")->y);
        newLevel();
    }

    /// Starts a try of `level`, the first or a later one.
    void newLevel() {
        jeu->gotoAndStop(level);
        depart = jeu->clip("depart");
        mur = jeu->clip("mur");
        depart->moveTo(departX, departY);
        depart->gotoAndStop(1);
        mur->takesInput = mur->childrenTakeInput = false;
        tween(mur, 0.1).removeTint();
        initEtoile();
        ecoute.on(depart->pressed, [this] {
            mur->alpha = 0;
            suit = true;
        });
        ecoute.on(released, [this] { suit = false; });
        ecoute.on(stage().ticked, [this] { moteur(); });
    }

    void initEtoile() {
        tabEtoile.clear();
        for (int n = 1; n <= ETOILES.at(level - 1); ++n)
            tabEtoile.emplace_back(jeu->clip(format("etoile{}", n)))->visible = true;
    }

    void moteur() {
        const Point avant = depart->localToGlobal();
        if (suit)
            suitLeDoigt();
        estompeTrails();
        const Point centre = depart->localToGlobal();
        if (const std::optional<Point> choc = toucheUnMur(avant, centre)) {
            // Shown where it met the wall, not past it.
            depart->moveTo(jeu->globalToLocal(*choc));
            perd();
            return;
        }
        ramasseEtoiles();
        if (jeu->clip("goal")->hitsShape(centre))
            gagne();
    }

    /// Feels all along the frame's move, in steps no longer than the probes' reach, so that a
    /// quick flick can't carry the ball over a wall between one frame and the next. Gives where
    /// the ball first touched one.
    std::optional<Point> toucheUnMur(Point de, Point a) const {
        const int pas = std::max(1, static_cast<int>(std::ceil(distance(de, a) / radius)));
        for (int k = 1; k <= pas; ++k) {
            const Point centre = de + (a - de) * (static_cast<double>(k) / pas);
            if (std::ranges::any_of(SONDES, [&](Point p) { return mur->hitsShape(centre + p); }))
                return centre;
        }
        return std::nullopt;
    }

    void suitLeDoigt() {
        const Point ici = depart->position();
        depart->moveTo(ici + (jeu->globalToLocal(stage().pointer()) - ici) / 6);
        const ClipPtr trail = tabTrails.emplace_back(jeu->addChild(make("Trail")));
        trail->takesInput = false;
        trail->moveTo(depart->position());
    }

    void estompeTrails() {
        for (const ClipPtr& trail : tabTrails) {
            trail->alpha -= 0.05;
            trail->setScale(trail->scaleX - 0.05);
            if (trail->alpha <= 0)
                trail->removeFromParent();
        }
        std::erase_if(tabTrails, [](const ClipPtr& trail) { return !trail->parent(); });
    }

    void ramasseEtoiles() {
        for (const ClipPtr& etoile : tabEtoile) {
            if (!etoile->visible || !etoile->overlaps(*depart))
                continue;
            etoile->visible = false;
            killTweensOf(mur);
            mur->alpha = 1;
            tween(mur, 1.3).alpha(0);
            playSound("bonus4");
        }
    }

    void perd() {
        playSound("lose3");
        suit = false;
        killJeu();
        mur->alpha = 1;
        tween(mur, 0.5).tint(0xFF0000, 0.7);
        depart->gotoAndPlay("perd");
        showCerebrino(false);
        delayedCall(1.5, [this] { newLevel(); });
    }

    void gagne() {
        suit = false;
        ecoute.clear();
        playSound("bonus3");
        tween(jeu->clip("goal.etoile"), 1).scale(1.5).rotation(180).alpha(0);
        depart->gotoAndPlay("gagne");
        if (level == DERNIER_LEVEL) {
            tween(mur, 0.5).alpha(1);
            delayedCall(1.5, [this] {
                KILL();
                endGame(level);
            });
            return;
        }
        killJeu();
        tween(mur, 0.5).alpha(1);
        saveScore(++level);
        showCerebrino(true);
        delayedCall(1.5, [this] { newLevel(); });
    }

    void killJeu() {
        for (const ClipPtr& trail : std::exchange(tabTrails, {}))
            trail->removeFromParent();
        killTweensOf(mur);
        ecoute.clear();
    }

    void KILL() override {
        killJeu();
        removeChild(std::exchange(jeu, nullptr));
        killAllTweens();
    }

    ClipPtr jeu, depart, mur;
    /// Where the ball starts on every level.
    int departX = 0, departY = 0;
    /// Whether the ball follows the pointer.
    bool suit = false;
    std::vector<ClipPtr> tabEtoile, tabTrails;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Invisible)
