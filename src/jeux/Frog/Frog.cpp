// Hop up the river from lily pad to lily pad, ahead of the current and of the net.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

/// The river runs this much faster while the frog is in the air.
constexpr double COURANT_EN_SAUT = 2.5;
/// The slide that turns the frog all the way round, in screen pixels whatever the zoom.
constexpr double GLISSE_PAR_TOUR = 700;
constexpr double speedFilet = 0.3, powerFilet = 1;

// A pad's scale is drawn between `minimum` and `minimum + marge`, before the zoom.
struct Taille {
    int desLeScore;
    double minimum, marge;
};

// The first row that the score reaches wins, so the rows must go down by score and end at 0, or
// `tireTaille` would find none. With 12 points, the scale lies between 0.9 and 1.4.
constexpr std::array<Taille, 5> TAILLES{{
    {30, 0.8, 0.5},
    {20, 1, 0.4},
    {10, 0.9, 0.5},
    {5, 1, 0.2},
    {0, 1.1, 0.2},
}};

enum class Bonus { Aucun, Fleur, Rouge, Etoile };

class Nenu : public Clip {
public:
    explicit Nenu(const Library& art) : Clip(art.symbol("Nenu")) { porte(Bonus::Aucun); }

    // Each part is set whether shown or not, since a recycled pad still has its last look.
    void porte(Bonus nouveau) {
        bonus = nouveau;
        clip("vert")->visible = bonus != Bonus::Rouge;
        clip("rouge")->visible = bonus == Bonus::Rouge;
        tint = bonus == Bonus::Rouge ? Tint(0xFF0000, 0.2) : Tint();
        clip("fleur")->visible = bonus == Bonus::Fleur;
        clip("etoile")->visible = bonus == Bonus::Etoile;
    }
    /// Spends the bonus. A red pad stays red while it sinks.
    Bonus cueille() {
        clip("fleur")->visible = clip("etoile")->visible = false;
        return std::exchange(bonus, Bonus::Aucun);
    }
    // Tests a point of the object against the zone, not one outline against another.
    bool estSous(const Node& objet) const { return clip("zs")->hitsShape(objet.localToGlobal()); }

    Bonus bonus = Bonus::Aucun;
    /// The frog stands on this pad, or has just left it.
    bool touche = false;
};

using NenuPtr = std::shared_ptr<Nenu>;

// A press, a slide and a release aim the frog and launch it; from then on `boucle` moves
// everything and looks for a landing, a fall or a catch.
class Frog : public ModuleJeu {
    int bilan() const override { return score; }

    void demarre() override {
        stage().quality = Quality::Low;
        score = compte = 0;
        maxCompte = 3;
        speed = 0.75, speedSaut = 6, speedAlpha = 2;
        SAUTE = false;

        pose(clip("riviere"), centreEcran());
        pose(clip("affScore"), {9.0 * STEPX, 1.0 * STEPY});
        plouf = pose(clip("plouf"));
        plouf->visible = false;
        frog = addChild(pose(make("Froggy"), centreEcran()));
        frog->name = "frog";
        frog->rotation = -90;
        filet = addChild(pose(make("Filet"), {SW / 2.0, 1.0 * SH}));
        filet->name = "filet";

        for (const int rang : {1, 3})
            newNenu(randomBelow(10) * STEPX, rang * STEPY);
        // Marked as just left, or the first jump would land on it at once.
        newNenu(SW / 2, SH / 2)->touche = true;
        for (const int rang : {7, 9, 11})
            newNenu(randomBelow(10) * STEPX, rang * STEPY);

        ecoute.on(stage().ticked, [this] { boucle(); });
        ecoute.on(frog->event("attente"), [](const NamedEvent& e) {
            if (chance(0.7))
                std::static_pointer_cast<Clip>(e.target)->gotoAndPlay(1);
        });
        attendDoigt();
    }

    NenuPtr newNenu(int x, int y) {
        const NenuPtr nenu = clip("nenus")->addNew<Nenu>(art());
        nenu->moveTo(x, y);
        nenu->rotation = uniform(0, 360);
        nenu->setScale(tireTaille());
        return tabN.emplace_back(nenu);
    }

    double tireTaille() const {
        const Taille& taille =
            *std::ranges::find_if(TAILLES, [&](const Taille& t) { return score >= t.desLeScore; });
        return (taille.minimum + taille.marge * uniform()) * ZOOM;
    }

    void attendDoigt() {
        doigt.clear();
        doigt.on(stage().pressed, [this](const PointerEvent& e) {
            // No aiming in the air: a second release would speed up the river again, with a single
            // landing to undo it.
            if (!SAUTE)
                vise(e.position.x);
        });
    }

    // The slide counts from the press and adds to the heading of that moment: 175 pixels to the
    // right turn the frog by 360 * 175 / 700 = 90 degrees, so from facing up to facing right.
    void vise(double startX) {
        const double startRotation = frog->rotation;
        doigt.clear();
        doigt.on(stage().moved, [this, startX, startRotation](const PointerEvent& e) {
            frog->rotation = startRotation + 360 * (e.position.x - startX) / GLISSE_PAR_TOUR;
        });
        doigt.on(stage().released, [this] { saute(); });
    }

    void saute() {
        attendDoigt();
        SAUTE = true;
        frog->gotoAndPlay(2);
        // The heading is fixed at take-off: -90 degrees gives {0, -1}, straight up the screen.
        speedX = std::cos(toRadians(frog->rotation));
        speedY = std::sin(toRadians(frog->rotation));
        playSound("jump1");
        // `atterrit` divides by the same factor, so each jump must end in one landing at most.
        speed *= COURANT_EN_SAUT;
    }

    void boucle() {
        if (_PAUSE)
            return;
        avanceFilet();
        if (SAUTE)
            frog->moveTo(frog->position() + Point{speedX, speedY} * speedSaut * ZOOM);
        // The frog drifts just as the pads do, which keeps it on its pad at rest. A first jump
        // straight up climbs the screen by 6 - 0.75 * 2.5 = 4.125 a frame.
        frog->y += speed * ZOOM;
        if (horsEcran())
            perd();
        if (plouf->visible)
            plouf->y += speed * ZOOM;
        for (const NenuPtr& nenu : tabN) {
            nenu->y += speed * ZOOM;
            // The pad just left is ruled out until another landing, and so is a pad that has begun
            // to sink, as its alpha is below 1.
            if (SAUTE && !nenu->touche && nenu->alpha == 1 && nenu->estSous(*frog))
                atterrit(nenu);
            else if (nenu->y > SH + nenu->height() / 2)
                recycle(nenu);
        }
    }

    void avanceFilet() {
        const double remetFilet = SAUTE ? powerFilet : 0;
        // The net closes a twentieth of the sideways gap each frame: 5 pixels when it is 100 away.
        filet->x += (frog->x - filet->x) / 20;
        filet->y = std::min(filet->y + (remetFilet - speedFilet) * ZOOM, SH + 50 * ZOOM);
        if (std::abs(filet->x - frog->x) < 20 * ZOOM && std::abs(filet->y - frog->y) < 20 * ZOOM)
            attrape();
    }

    bool horsEcran() const {
        // A margin of one frog on each side lets it leave the view entirely before the run is
        // lost.
        const double largeur = frog->width(), hauteur = frog->height();
        return !Rect{-largeur, -hauteur, SW + largeur, SH + hauteur}.contains(frog->position());
    }

    void atterrit(const NenuPtr& nenu) {
        marque();
        speed /= COURANT_EN_SAUT;
        eclabousse(*nenu);
        // The sound must be chosen before `prendBonus`, which spends the bonus.
        playSound(nenu->bonus == Bonus::Aucun ? "miniclic2" : "bonus1");
        prendBonus(nenu);
        for (const NenuPtr& autre : tabN)
            autre->touche = autre == nenu;
        frog->gotoAndStop(1);
        const double cap = toDegrees((nenu->position() - frog->position()).radians());
        tween(frog, 0.2).position(nenu->position()).rotationBy(Degrees(cap - frog->rotation));
        SAUTE = false;
    }

    void marque() {
        saveScore(++score);
        clip("affScore")->setScale(1.5 * ZOOM);
        field("affScore.aff")->setText(score);
        // The steps take 3 landings, then 4, then 5, so the game gets faster at 3, 7, 12 and 18
        // points.
        if (++compte < maxCompte)
            return;
        compte = 0;
        ++maxCompte;
        speed += 0.4; // still the speed of a jump: the current at rest gains 0.16
        speedSaut += 0.3;
        if (speedAlpha > 1)
            speedAlpha -= 0.1;
    }

    void prendBonus(const NenuPtr& nenu) {
        switch (nenu->cueille()) {
        case Bonus::Fleur:
            // The pads keep this size until `recycle` draws them a new one.
            for (const NenuPtr& chacun : tabN)
                tween(chacun, 0.5).scale(1.5 * chacun->scaleX).ease(Ease::ElasticOut);
            break;
        case Bonus::Rouge:
            // The frog has `speedAlpha` seconds to leave before `coule` checks whether it is still
            // there.
            tween(nenu, speedAlpha).alpha(0).linear().then([this, nenu] { coule(nenu); });
            break;
        case Bonus::Etoile:
            filet->tint = {0xFFFFFF, 1};
            tween(filet, 0.5).yBy(STEPY).removeTint();
            break;
        case Bonus::Aucun:
            break;
        }
    }

    void coule(const NenuPtr& nenu) {
        killTweensOf(nenu);
        // The frog may be in the air or on another pad by now; the sunken pad then stays invisible
        // until it is recycled.
        if (SAUTE || !nenu->estSous(*frog))
            return;
        perd();
        frog->visible = false;
        eclabousse(*nenu);
    }

    void recycle(const NenuPtr& nenu) {
        killTweensOf(nenu); // or a pad that was still sinking would come back invisible
        // The new size must be set before the height is read below.
        nenu->setScale(tireTaille());
        nenu->alpha = 1;
        nenu->touche = false;
        // The list is not in river order, so the topmost pad has to be looked for.
        const NenuPtr premier = std::ranges::min(tabN, {}, [](const NenuPtr& n) { return n->y; });
        const int ecartMax = score > 25 ? 110 : score > 13 ? 80 : 50;
        nenu->x = uniform(0, SW - 100);
        // The gap is measured from edge to edge: with pads 80 and 60 pixels high and a gap of 20,
        // the centres are 40 + 30 + 20 = 90 apart.
        nenu->y = premier->y - premier->height() / 2 - nenu->height() / 2 -
                  std::floor(uniform(0, ecartMax * ZOOM));
        // The draw comes before the old bonus is replaced, so a flower nobody picked on this very
        // pad still rules out a new one.
        nenu->porte(tireBonus());
    }

    Bonus tireBonus() const {
        if (chance(0.5))
            return Bonus::Aucun;
        // Over all pads, this makes 12.5% flowers, 17.5% red and 20% stars. When a flower is not
        // allowed, its share goes to red, which rises to 30%.
        const double d = uniform();
        const auto fleuri = [](const NenuPtr& nenu) { return nenu->bonus == Bonus::Fleur; };
        if (d < 0.25 && score > 7 && std::ranges::none_of(tabN, fleuri))
            return Bonus::Fleur;
        return d < 0.6 ? Bonus::Rouge : Bonus::Etoile;
    }

    void eclabousse(const Nenu& nenu) {
        // One clip serves for each splash, and the last may have left it large, faded or hidden.
        plouf->setScale(1);
        plouf->alpha = 1;
        plouf->visible = true;
        plouf->moveTo(nenu.position());
        tween(plouf, 1).scale(4.5 * ZOOM).autoAlpha(0);
    }

    void attrape() {
        filet->setScale(1.2 * filet->scaleX);
        filet->moveTo(frog->position());
        filet->gotoAndStop(2);
        frog->gotoAndPlay("chope");
        perd(1.5);
    }

    void perd(double delai = 1) {
        playSound("lose1");
        // This stops `boucle`, so the scene stands still while the closing animations play out the
        // delay.
        ecoute.clear();
        doigt.clear();
        delayedCall(delai, [this] {
            KILL();
            endGame(score);
        });
    }

    void KILL() override {
        ecoute.clear();
        doigt.clear();
        removeChild(frog);
        removeChild(filet);
        clip("nenus")->removeChildren();
        tabN.clear();
        killAllTweens();
    }

    int score = 0;
    /// Landings since the game last got faster, and how many the next step takes.
    int compte = 0, maxCompte = 0;
    /// The current and the jump, in design pixels a frame.
    double speed = 0, speedSaut = 0;
    /// The seconds that a red pad takes to sink.
    double speedAlpha = 0;
    bool SAUTE = false;
    /// The direction of the jump, of length 1.
    double speedX = 0, speedY = 0;
    std::vector<NenuPtr> tabN;
    ClipPtr frog, filet, plouf;
    /// Either the press, or the slide and the release that follow it.
    Listeners doigt;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Frog)
