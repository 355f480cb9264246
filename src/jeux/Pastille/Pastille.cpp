// Hop down rows of three pads, past gaps and bombs, with a hungry chaser coming from above.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// The board has only these twelve row clips; recycle sends the one that leaves at the top back to
// the bottom.
constexpr int RANGS = 12;
/// The distance between two rows.
constexpr int decal = 74;
// This alpha is itself the flag that invincible() reads, so the character's alpha must not be set
// or animated for anything else.
constexpr double ALPHA_INVINCIBLE = 0.3;

/// The frames of the character and of a star.
enum { DEBOUT = 1, EN_SAUT, ATTRAPE };
enum { ETOILE_REPARE = 1, ETOILE_PROTEGE };

struct Saut {
    int touche;
    Point arrivee;
};

/// To the left, middle and right pads.
constexpr std::array<Saut, 3> SAUTS{{
    {KeyEvent::LEFT, {-67, 173}},
    {KeyEvent::DOWN, {0, 150}},
    {KeyEvent::RIGHT, {67, 173}},
}};

struct Palier {
    int desLeScore;
    double speedEnnemi;
    /// A draw below the first takes one pad out of a row; else, below the second, two.
    double unTrou, deuxTrous;
    /// Whether a whole row carries items too.
    bool pleinGarni = false;
};

// The highest score comes first, since garnit takes the first entry that the score has reached. In
// the last one both thresholds are 0.7, so it never leaves a single pad.
constexpr std::array<Palier, 4> PALIERS{{
    {100, 3, 0.2, 1},
    {80, 2.5, 0.3, 0.8},
    {40, 2, 0.4, 0.7},
    {20, 1.5, 0.7, 0.7, true},
}};

ClipPtr pastille(const ClipPtr& rang, int k) {
    return rang->clip(format("p{}", k));
}

// A jump runs through saute, avancePlateau and, when its tween ends, atterrit, which judges the
// landing. Meanwhile boucle slides the board back, recycles rows and moves the chaser on each
// frame.
class Pastille : public ModuleJeu {
public:
private:
    int bilan() const override { return score; }

    void demarre() override {
        stage().quality = Quality::Medium;
        score = decor = 0;
        curRang = pos = 3;
        speedEnnemi = 1;
        peutSauter = true;
        hasEtoile = false;
        plateau = clip("plateau"), perso = clip("perso"), ennemi = clip("ennemi");
        nuage = clip("nuage");
        nuage->visible = false;
        tabRangs.clear();
        for (int n = 1; n <= RANGS; ++n)
            remetANeuf(tabRangs.emplace_back(plateau->clip(format("r{}", n))));
        metEnPage();
        commenceJeu();
    }

    void metEnPage() {
        pose(clip("jeu"), {SW / 2.0, 0});
        pose(clip("affScore"));
        for (const auto& [nom, y] : {std::pair{"degHaut", 0}, {"degBas", SH}}) {
            clip(nom)->setSize(SW, STEPY);
            clip(nom)->moveTo(SW / 2.0, y);
        }
        for (const auto& [nom, x] : {std::pair{"bt1", 2.0}, {"bt2", 5.2}, {"bt3", 8.3}})
            pose(clip(nom), {x * STEPX, 8.5 * STEPY});
    }

    void branche() override {
        ecoute.on(stage().ticked, [this] { boucle(); });
        ecoute.on(stage().keyDown, [this](const KeyEvent& e) {
            for (int k = 1; k <= 3; ++k)
                if (e.code == SAUTS[k - 1].touche)
                    saute(k);
        });
        for (int k = 1; k <= 3; ++k)
            ecoute.on(clip(format("bt{}", k))->pressed, [this, k] { saute(k); });
    }

    bool invincible() const { return perso->alpha == ALPHA_INVINCIBLE; }
    ClipPtr cible() const { return pastille(tabRangs[curRang], pos); }
    bool piegee(const Clip& p) const { return p.clip("bombe")->visible && !invincible(); }

    void saute(int k) {
        if (!peutSauter)
            return;
        peutSauter = false;
        // `pos` here and `curRang` in avancePlateau must both change before cible() can give the
        // landing pad.
        pos = k;
        playSound("jump1");
        // Joins the shift that avancePlateau gives the rest: after a landing at y = 150, a jump
        // straight down starts at 76, one row up, and ends at 150 again.
        perso->y -= decal;
        perso->gotoAndStop(EN_SAUT);
        tween(perso, 0.2).position(SAUTS[k - 1].arrivee).then([this] { atterrit(); });
        avancePlateau();
        // The point is given at take-off. atterrit judges the pad again, so a protection that ends
        // in mid-jump no longer counts there.
        if (cible()->visible && !piegee(*cible()))
            marque();
    }

    /// Everything goes up a row while the board goes down one: nothing moves on the screen until
    /// the board slides back.
    void avancePlateau() {
        ++curRang;
        for (const ClipPtr& rang : tabRangs)
            rang->y -= decal;
        plateau->y += decal;
        // A chaser at -70 or higher is not pushed further, so these shifts never carry it past
        // -144, however fast the player jumps.
        if (ennemi->y > -70)
            ennemi->y -= decal;
    }

    void marque() {
        field("affScore.aff")->setText(++score);
        if (score == 40) {
            nuage->visible = true;
        } else if (score == 45) {
            changeDecor(0x77D9EF, 0.5);
        } else if (score == 85) {
            changeDecor(0xCC0000, 0.55);
            tween(nuage, 1).tint(0x333333, 0.5).scale(1.2);
        }
    }

    void changeDecor(Color ciel, double force) {
        ++decor;
        if (_BG)
            tween(_BG, 1).tint(ciel, force);
    }

    void atterrit() {
        perso->gotoAndStop(DEBOUT);
        peutSauter = true;
        const ClipPtr p = cible();
        // Invincibility protects against bombs, not gaps, and an invincible character leaves the
        // stars where they are.
        if (!p->visible) {
            clip("drop")->moveTo(perso->position());
            clip("drop")->gotoAndPlay(2);
            disparait();
        } else if (piegee(*p)) {
            p->clip("bombe")->gotoAndStop(p->clip("bombe")->currentFrame() + 1);
            disparait();
        } else if (p->clip("etoile")->visible && !invincible()) {
            prendEtoile(*p->clip("etoile"));
        }
    }

    void prendEtoile(Clip& etoile) {
        etoile.visible = false;
        if (etoile.currentFrame() == ETOILE_REPARE) {
            for (const ClipPtr& rang : tabRangs)
                for (int k = 1; k <= 3; ++k)
                    pastille(rang, k)->visible = true;
            playSound("bonus3");
            return;
        }
        hasEtoile = false;
        perso->alpha = ALPHA_INVINCIBLE;
        finInvincible = delayedCall(5, [this] { perso->alpha = 1; });
        playSound("bonus4");
    }

    void boucle() {
        // Closes a twentieth of the gap each frame: after a jump from rest, 74 becomes 70.3.
        if (plateau->y > 0)
            plateau->y -= plateau->y / 20;
        if (nuage->visible)
            avanceNuage();
        if (tabRangs.front()->y < -200)
            recycle();
        poursuit();
    }

    void avanceNuage() {
        // The cloud rises by 3, 2, then 1 pixels a frame as `decor` goes from 0 to 2; a third
        // change of decor would stop it.
        nuage->y -= 3 - decor;
        if (nuage->y >= -100)
            return;
        nuage->y = uniform(600, 900);
        nuage->x = uniform(-160, 160);
    }

    void poursuit() {
        ennemi->y += speedEnnemi;
        ennemi->x += (perso->x - ennemi->x) / 10;
        if (std::abs(ennemi->x - perso->x) < 10 && std::abs(ennemi->y - perso->y) < 10 &&
            perso->currentFrame() == DEBOUT) {
            perso->gotoAndStop(ATTRAPE);
            perd();
        }
    }

    void recycle() {
        const ClipPtr rang = tabRangs.front();
        // Must read the last row before the rotation, which puts this row in its place.
        rang->y = tabRangs.back()->y + decal;
        std::ranges::rotate(tabRangs, tabRangs.begin() + 1);
        // The character's row is still the same clip, now one index lower.
        --curRang;
        // The row must be whole and bare before garnit takes pads out and adds items.
        remetANeuf(rang);
        for (int k = 1; k <= 3; ++k)
            pastille(rang, k)->clip("bombe")->scaleX = randomSign();
        garnit(rang);
    }

    void remetANeuf(const ClipPtr& rang) const {
        for (int k = 1; k <= 3; ++k) {
            const ClipPtr p = pastille(rang, k);
            p->visible = true;
            // Each decor has three looks of pad: frames 1 to 3, 4 to 6 or 7 to 9.
            p->clip("pad")->gotoAndStop(3 * decor + randomInt(1, 3));
            p->clip("etoile")->visible = p->clip("bombe")->visible = false;
        }
    }

    void garnit(const ClipPtr& rang) {
        const auto palier =
            std::ranges::find_if(PALIERS, [&](const Palier& p) { return score >= p.desLeScore; });
        if (palier == PALIERS.end()) {
            if (chance(0.5))
                pastille(rang, randomInt(1, 3))->visible = false;
            return;
        }
        // The chaser's speed changes when a row is recycled, not at the moment the score is
        // reached.
        speedEnnemi = palier->speedEnnemi;
        // One draw decides the row. At a score of 45 the thresholds are 0.4 and 0.7: 0.3 takes one
        // pad out, 0.5 leaves a single pad, and 0.8 leaves all three without items.
        const double d = uniform();
        if (d < palier->unTrou) {
            pastille(rang, randomInt(1, 3))->visible = false;
            // The star comes first, since poseBombe gives way to one on the same pad.
            poseEtoile(rang);
            poseBombe(rang);
        } else if (d < palier->deuxTrous) {
            const int seule = randomInt(1, 3);
            for (int k = 1; k <= 3; ++k)
                pastille(rang, k)->visible = k == seule;
            poseEtoile(rang);
        } else if (palier->pleinGarni) {
            poseEtoile(rang);
            poseBombe(rang);
        }
    }

    // The pad is drawn blindly and a gap gets nothing: when a star is allowed, a row with one gap
    // receives it with a chance of 0.3 * 2 / 3 = 0.2.
    void poseEtoile(const ClipPtr& rang) {
        const ClipPtr p = pastille(rang, randomInt(1, 3));
        if (hasEtoile || invincible() || !chance(0.3) || !p->visible)
            return;
        p->clip("etoile")->visible = hasEtoile = true;
        p->clip("etoile")->gotoAndStop(chance(0.5) ? ETOILE_PROTEGE : ETOILE_REPARE);
    }

    void poseBombe(const ClipPtr& rang) const {
        int k = randomInt(1, 3);
        // Goes round 1, 2, 3, 1 to the next pad present. It would not end on a row without pads;
        // garnit calls this with two or three.
        while (!pastille(rang, k)->visible)
            k = k % 3 + 1;
        const ClipPtr p = pastille(rang, k);
        const bool tiree = (score < 40 && chance(0.4)) || (score < 60 && chance(0.5)) ||
                           (score < 90 && chance(0.6)) || (score >= 90 && chance(0.7));
        if (!tiree || p->clip("etoile")->visible)
            return;
        p->clip("bombe")->visible = true;
        p->clip("bombe")->gotoAndStop(1 + 2 * decor);
    }

    void disparait() {
        perso->visible = false;
        playSound("lose1");
        perd();
    }

    void perd() {
        arrete();
        // Leaves two seconds to see the end. The call is kept in `fin` so that KILL can cancel it.
        fin = delayedCall(2, [this] {
            saveScore(score);
            endGame(score);
        });
    }

    void arrete() {
        arreteJeu();
        finInvincible.kill();
    }

    void KILL() override {
        arrete();
        killTweensOf({perso, nuage});
        fin.kill();
    }

    int score = 0;
    /// The look of new rows: sweets, sky or volcano.
    int decor = 0;
    /// From the top down.
    std::vector<ClipPtr> tabRangs;
    /// The character's row in `tabRangs`, and its pad, 1 to 3.
    int curRang = 0, pos = 0;
    double speedEnnemi = 0;
    const bool& _enCours = jeuEnCours();
    // False from take-off to landing, so that a second press in mid-air is ignored.
    bool peutSauter = false;
    /// No star comes while this is set, and only an invincibility star, once taken, clears it.
    bool hasEtoile = false;
    ClipPtr plateau, perso, ennemi, nuage;
    Tween finInvincible, fin;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Pastille)
