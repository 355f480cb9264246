// A pattern of shapes shows for a few seconds: rebuild it on the empty grid.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

enum Effet { AUCUN, TOURNE, RETRECIT, TOURNE_ET_RETRECIT };

// `temps` is the number of seconds the time bar takes to fill, and `grille`, counted from 1, also
// picks the entry of GRILLES. `pieces` must not exceed the number of cells in that grid, since
// initLevel gives each piece its own.
struct Niveau {
    int pieces;
    double temps;
    /// The look of the shapes, and the grid: both are frames of the art.
    int diff, grille;
    Effet fx;
};

constexpr std::array<Niveau, 15> TAB_LEVELS{{
    {3, 5, 1, 1, AUCUN},
    {4, 5, 2, 1, AUCUN},
    {4, 8, 1, 1, TOURNE},
    {5, 4, 5, 1, AUCUN},
    {5, 6, 6, 2, AUCUN},
    {4, 6, 3, 1, RETRECIT},
    {5, 4, 2, 2, AUCUN},
    {6, 6, 1, 2, AUCUN},
    {6, 9, 2, 2, TOURNE},
    {5, 6, 5, 1, AUCUN},
    {6, 7, 4, 2, AUCUN},
    {5, 10, 3, 1, TOURNE_ET_RETRECIT},
    {6, 7, 3, 3, AUCUN},
    {7, 6, 4, 3, AUCUN},
    {7, 12, 6, 2, TOURNE_ET_RETRECIT},
}};

struct Case {
    int colonne, ligne;
    bool operator==(const Case&) const = default;
};

struct Grille {
    Case premiere, derniere;
    /// Where the two boards go to be compared, and at what scale.
    Point joueur, modele;
    double echelle;

    // Both corners are included: the three grids have 3 x 3, 5 x 3 and 5 x 5 cells, that is 9, 15
    // and 25.
    std::vector<Case> cases() const {
        std::vector<Case> toutes;
        for (int colonne = premiere.colonne; colonne <= derniere.colonne; ++colonne)
            for (int ligne = premiere.ligne; ligne <= derniere.ligne; ++ligne)
                toutes.push_back({colonne, ligne});
        return toutes;
    }
};

constexpr std::array<Grille, 3> GRILLES{{
    {{1, 2}, {3, 4}, {-145, -60}, {-145, -305}, 1},
    {{0, 2}, {4, 4}, {-145, -60}, {-145, -305}, 1},
    {{0, 1}, {4, 5}, {-108, -17}, {-108, -262}, 0.75},
}};

constexpr Point CASE{58, 50}, ORIGINE_PLATEAU{-145, -200};
constexpr int FORMES = 4;

struct Forme {
    Case place;
    ClipPtr clip;

    // The look set by `diff` is left out, because both boards use the same one within a level.
    bool pareille(const Forme& autre) const {
        return place == autre.place && clip->currentFrame() == autre.clip->currentFrame();
    }
};

// A level runs as a chain of callbacks: initLevel, montreModele, cacheModele, auJoueur, valide,
// juge, then niveauSuivant, which goes back to initLevel. Taps on the board and on `btOK` are
// heard only between auJoueur and valide.
class Neurones : public ModuleJeu {
    const Niveau& niveau() const { return TAB_LEVELS.at(level - 1); }
    const Grille& grille() const { return GRILLES[niveau().grille - 1]; }
    ClipPtr bouton(int forme) const { return distributeur->clip(format("p{}", forme)); }

    void demarre() override {
        level = levelInit;
        pose(clip("decor"), centreEcran());
        pose(clip("affScore"));
        jeu = pose(clip("jeu"), centreEcran());
        plateau = jeu->clip("plateau");
        plateau2 = jeu->clip("plateau2");
        reponse = jeu->clip("reponse");
        barreTemps = jeu->clip("barreTemps");
        distributeur = jeu->clip("distributeur");
        btOK = distributeur->clip("btOK");
        choisit(1);
        for (int forme = 1; forme <= FORMES; ++forme)
            ecoute.on(bouton(forme)->tapped, [this, forme] {
                choisit(forme);
                playSound("miniclic1");
            });
        initLevel();
    }

    // Also undoes what the last level left behind: valide moved and scaled the boards, and juge
    // showed the answer.
    void initLevel() {
        videPlateaux();
        field("affScore.aff")->setText(format("Level {}", level));
        plateau->visible = reponse->visible = distributeur->visible = btOK->visible = false;
        for (const ClipPtr& p : {plateau, plateau2}) {
            p->gotoAndStop(niveau().grille);
            p->moveTo(ORIGINE_PLATEAU);
            p->setScale(1);
        }
        // Taking the first of the shuffled cells gives each piece a different one, while the
        // shapes are drawn independently and may repeat.
        std::vector<Case> cases = grille().cases();
        shuffle(cases);
        for (int k = 0; k < niveau().pieces; ++k)
            TAB_PIECES.push_back(creeForme(*plateau2, cases[k], randomInt(1, FORMES)));
        for (int forme = 1; forme <= FORMES; ++forme)
            bouton(forme)->gotoAndStop(niveau().diff);
        montreModele();
    }

    // The piece goes to the centre of its cell: place {1, 2} gives x = 1.5 * 58 = 87 and y = 2.5 *
    // 50 = 125.
    Forme creeForme(Clip& sur, Case place, int forme) const {
        const ClipPtr piece = sur.addChild(make("Forme"));
        // Makes the piece itself the target of a tap, which touchePlateau compares with the stored
        // clips.
        piece->childrenTakeInput = false;
        piece->gotoAndStop(forme);
        piece->clip("graf")->gotoAndStop(niveau().diff);
        piece->moveTo((place.colonne + 0.5) * CASE.x, (place.ligne + 0.5) * CASE.y);
        return {place, piece};
    }

    void apparait(const ClipPtr& objet, double secondes) {
        objet->visible = true;
        objet->alpha = 0;
        tween(objet, secondes).alpha(1);
    }

    void montreModele() {
        apparait(plateau2, 0.5);
        apparait(barreTemps, 0.5);
        const ClipPtr graf = barreTemps->clip("graf");
        graf->scaleX = 0;
        // The end of this tween hides the model, so the full bar and the end of the time are one
        // event.
        tween(graf, niveau().temps).scaleX(1).linear().then([this] { cacheModele(); });

        const Effet fx = niveau().fx;
        // The effects act on `jeu`, bar included, and last as long as the bar. With both at once
        // the turn goes the other way; the shrinking ends at a fifth of ZOOM, the normal scale.
        if (fx == TOURNE || fx == TOURNE_ET_RETRECIT)
            tween(jeu, niveau().temps).rotation(fx == TOURNE ? 360 : -360).linear();
        if (fx == RETRECIT || fx == TOURNE_ET_RETRECIT)
            tween(jeu, niveau().temps).scale(0.2 * ZOOM).linear();
    }

    void cacheModele() {
        tween(barreTemps, 0.5).autoAlpha(0);
        tween(plateau2, 0.5).autoAlpha(0).then([this] { auJoueur(); });
    }

    // Runs once the model has faded out, so that `jeu` is not seen jumping back to its upright,
    // normal size.
    void auJoueur() {
        jeu->setScale(ZOOM);
        jeu->rotation = 0;
        choisit(1);
        apparait(plateau, 0.5);
        apparait(distributeur, 0.5);
        ecoute.on(plateau->tapped, [this](const PointerEvent& e) { touchePlateau(e); });
        ecoute.on(btOK->tapped, [this] { valide(); });
    }

    void choisit(int forme) {
        SELECT = forme;
        distributeur->clip("indic")->gotoAndStop(forme);
    }

    void touchePlateau(const PointerEvent& e) {
        // A tap on a placed piece takes it back. erase_if returns the number removed, so 0 means
        // that the tap hit no piece and may place one.
        if (std::erase_if(TAB_PIECES_USER, [&](const Forme& f) { return f.clip == e.target; })) {
            plateau->removeChild(e.target);
            playSound("miniclic3");
            return;
        }
        const Point p = plateau->globalToLocal(e.position);
        // The floor matters left of the grid: x = -20 gives -0.34, hence column -1, where a plain
        // cast would give column 0.
        const Case place{static_cast<int>(std::floor(p.x / CASE.x)),
                         static_cast<int>(std::floor(p.y / CASE.y))};
        // The board's rim lies outside the grid.
        if (std::ranges::count(grille().cases(), place))
            posePiece(place);
    }

    void posePiece(Case place) {
        const ClipPtr piece = TAB_PIECES_USER.emplace_back(creeForme(*plateau, place, SELECT)).clip;
        tween(piece, 0.1).scale(1.2).then([this, piece] { tween(piece, 0.1).scale(1); });
        playSound("miniclic2");
        btOK->visible = true;
    }

    void valide() {
        playSound("miniclic3");
        // Cut before the boards move, so that the answer can't change while it is being compared.
        ecoute.off(plateau->tapped);
        ecoute.off(btOK->tapped);
        tween(btOK, 0.5).alpha(0);
        tween(distributeur, 0.3).autoAlpha(0);
        plateau2->moveTo(grille().modele);
        plateau2->setScale(grille().echelle);
        apparait(plateau2, 0.3);
        tween(plateau, 0.5).position(grille().joueur).scale(grille().echelle).then([this] {
            juge();
        });
    }

    // The pieces may be placed in any order, so the lists are compared without regard to it; a
    // missing or extra piece makes the answer wrong.
    void juge() {
        const bool juste =
            std::ranges::is_permutation(TAB_PIECES, TAB_PIECES_USER, &Forme::pareille);
        reponse->gotoAndStop(juste ? 1 : 2);
        playSound(juste ? "bonus1" : "lose3");
        if (juste)
            delayedCall(1.5, [this] { niveauSuivant(); });
        else
            delayedCall(2, [this] { endGame(level); });
        // valide faded the button out and posePiece only sets `visible`, so the alpha must be
        // restored here for the next level.
        btOK->alpha = 1;
        btOK->visible = false;
        reponse->visible = true;
        reponse->setScale(0);
        tween(reponse, 0.5).scale(1).alpha(1);
    }

    void niveauSuivant() {
        if (level == std::ssize(TAB_LEVELS)) {
            KILL();
            endGame(level);
            return;
        }
        tween({plateau, plateau2}, 0.5).alpha(0);
        tween(reponse, 0.5).alpha(0).then([this] { initLevel(); });
        // `level` goes up at once, before the fade ends and initLevel reads it.
        saveScore(++level);
    }

    void videPlateaux() {
        for (std::vector<Forme>* pieces : {&TAB_PIECES, &TAB_PIECES_USER})
            for (const Forme& piece : std::exchange(*pieces, {}))
                piece.clip->removeFromParent();
    }

    void KILL() override {
        ecoute.clear();
        videPlateaux();
        killAllTweens();
    }

    /// The shape that the next tap places.
    int SELECT = 1;
    // The model's pieces, then the player's. A piece must leave its list and its board together.
    std::vector<Forme> TAB_PIECES, TAB_PIECES_USER;
    /// `plateau` is the player's board, `plateau2` the model's.
    ClipPtr jeu, plateau, plateau2, reponse, barreTemps, distributeur, btOK;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Neurones)
