// The stacking game: drop the swinging pieces on a structure, and let none fall for five seconds.

#include "jeux/Habit.h"
#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int DERNIER_LEVEL = 21;
// World units per pixel: multiply to enter the simulation, divide to come back to the screen.
constexpr double E_Badaboum = 1 / PIXELS_PER_UNIT;
constexpr Point DEPART{-120, -170};
/// In world units: a contact lower than this is a fall.
constexpr double LIGNE_DE_CHUTE = 8;
constexpr double GRAVITE = 10;
/// In seconds: how long the last piece must leave the structure standing.
constexpr double ATTENTE = 5;

constexpr std::array<Color, 17> TAB_COULEURS{
    0x447C69, 0x74C493, 0xE4BF80, 0xE9D78E, 0xE2975D, 0xF19670, 0xE16552, 0xC94A53, 0xBE5168,
    0xA34974, 0x993767, 0x65387D, 0x9163B6, 0xE279A3, 0xE0598B, 0x5698C4, 0x9ABF88};

// The sideways part of gravity, 0 on a calm level. Its sign is the direction: 7 pushes right, -8
// pushes left, against a downward pull of 10.
constexpr double ventDu(int level) {
    return level == 10 ? 3 : level == 18 ? -3 : level == 19 ? -8 : level == 21 ? 7 : 0;
}

// A triangle in world units around the middle of its base. At a `scaleX` of 2, `cote` is 3: the
// apex is at (0, -3) and the base runs from -3 to 3. `propose` relies on the apex coming first.
std::vector<Point> sommets(const Piece& piece) {
    const double cote = 1.5 * piece.holder->scaleX;
    return {{0, -cote}, {cote, 0}, {-cote, 0}};
}

// A level goes from `construitLevel` through one `propose` and one `lache` per piece to a final
// wait. If that wait completes, `gagne` leads to `levelSuivant`; a contact below the line calls
// `perd` instead, which rebuilds the same level.
class Badaboum : public ModuleJeu {
public:
    int STOPJEU() override {
        exitGame();
        return level;
    }

private:
    void demarre() override {
        level = levelInit;
        // Kept off the display: its frames are the level plans that `Piece::readAll` reads.
        niveaux = make("NiveauxBadaboum");
        clip("bg.fond")->setSize(SW, SH);
        pose(clip("bg.decor"), centreEcran());
        pose(clip("mer"), centreEcran());
        pose(clip("affLevel"));
        indic = pose(clip("scene")->addChild(make("BadaboumIndic")), {SW / 2.0, 2.0 * STEPY});
        jeu = pose(clip("scene")->addNew(), centreEcran());
        jeu->name = "jeu";
        _SIM = std::make_shared<World>(jeu, art());
        _SIM->setDefault({.fillColor = 0x666666, .lineColor = 0xFFFFFF, .lineAlpha = 0});
        _SIM->start();
        construitLevel();
    }

    void construitLevel() {
        leveLeVent(ventDu(level));
        // Plans sit on odd frames: level 1 on frame 1, level 3 on frame 5, level 21 on frame 41.
        niveaux->gotoAndStop(2 * level - 1);
        std::vector<Piece> pieces = Piece::readAll(*niveaux);
        // Y grows downwards, so the lowest pieces come first and the structure is dealt from the
        // bottom up. Pieces at equal heights keep the plan's order.
        std::ranges::stable_sort(pieces, std::greater{},
                                 [](const Piece& piece) { return piece.position.y; });
        TAB_OBJ.clear();
        // The "vert" pieces enter the world at once, with no density, as the base to build on. The
        // others queue in `TAB_OBJ` for the player.
        for (const Piece& piece : pieces)
            if (piece.colour == "vert")
                creeCorps(piece, {.density = 0, .friction = 0.5}, make("Pierres"));
            else
                TAB_OBJ.push_back(piece);
        indic->visible = false;
        indic->clip("barre")->scaleX = 0;
        indic->clip("chrono")->rotation = 0;
        field("affLevel.aff")->setText(format("Level {}/{}", level, DERNIER_LEVEL));
        CUR_NUM = 0;
        propose();
        commenceJeu();
    }

    void creeCorps(const Piece& piece, BodyRecord record, const ClipPtr& motif) {
        record.verts = sommets(piece);
        record.restitution = 0.1;
        // Recorded in `corps` so that `videLevel` can destroy it.
        const BodyPtr body = corps.emplace_back(ajoutePiece(*_SIM, piece, record));
        body->userData->addChild(habit(piece, record.verts, motif));
    }

    void branche() override {
        ecoute.on(stage().pressed, [this] { lache(); });
        ecoute.on(_SIM->contactAdded, [this](const Contact& contact) {
            if (contact.position.y > LIGNE_DE_CHUTE)
                perd(contact.position);
        });
    }

    void leveLeVent(double vent) {
        _SIM->setGravity({vent, GRAVITE});
        for (int i = 1; i <= 4; ++i) {
            const ClipPtr particule = pose(clip(format("bg.p{}", i)));
            particule->visible = vent != 0;
            if (vent != 0)
                souffle(particule, vent);
        }
    }

    // Crosses the screen from 10 pixels outside one edge to 10 outside the other, then starts
    // again at a new height. Stronger wind is faster: a `vent` of -8 takes 1 to 1.6 seconds, one
    // of 3 takes 2.7 to 4.3. Zero must not come here, as the duration divides by it.
    void souffle(const ClipPtr& particule, double vent) {
        const double depart = vent > 0 ? -10 : SW + 10;
        particule->scaleX = std::copysign(ZOOM, vent);
        particule->moveTo(depart, uniform(0, SH));
        particule->alpha = uniform(0.3, 1);
        tween(particule, uniform(0.8, 1.3) * 10 / std::abs(vent))
            .x(SW - depart)
            .linear()
            .then([=, this] { souffle(particule, vent); });
    }

    void propose() {
        // From here on `CUR_NUM` is one past the piece on offer, hence the `CUR_NUM - 1` in
        // `lache`.
        const Piece& piece = TAB_OBJ.at(CUR_NUM++);
        couleur = pick(TAB_COULEURS);
        CUR_OBJ = jeu->addNew();
        CUR_OBJ->name = "piece";
        CUR_OBJ->moveTo(DEPART);
        CUR_OBJ->rotation = piece.kind == "rond" ? Degrees() : piece.holder->rotation;
        const ClipPtr forme = CUR_OBJ->addChild(make(piece.kind + "Rouge"));
        forme->scaleX = piece.holder->scaleX, forme->scaleY = piece.holder->scaleY;
        forme->tint = {couleur, 1};
        const ClipPtr visage = visages.emplace_back(make("Visage"));
        // Moves the face from the base to a third of the height, the triangle's centre of gravity:
        // an apex at -3 units puts it at -1, converted to pixels.
        if (piece.kind == "triangle")
            visage->y = sommets(piece).front().y / E_Badaboum / 3;
        CUR_OBJ->addChild(habit(piece, sommets(piece), visage));
        balance();
        peutClicker = true;
    }

    void balance() {
        // Swings from -120 to 120 and back, two seconds each way, by aiming each time at the
        // opposite of where it stopped.
        tween(CUR_OBJ, 2).x(-CUR_OBJ->x).linear().then([this] { balance(); });
    }

    void lache() {
        if (!peutClicker)
            return;
        // Further taps are ignored until `propose` has hung the next piece; `CUR_OBJ` is null in
        // between.
        peutClicker = false;
        playSound("clic1");
        Piece piece = TAB_OBJ[CUR_NUM - 1];
        piece.position = CUR_OBJ->position() * E_Badaboum;
        piece.angle = toRadians(CUR_OBJ->rotation);
        // The swing must stop with its clip, or its completion would call `balance` on a null
        // `CUR_OBJ`.
        killTweensOf(CUR_OBJ);
        jeu->removeChild(std::exchange(CUR_OBJ, nullptr));
        creeCorps(piece, {.density = 1, .fillColor = couleur}, visages.back());
        visages.back()->gotoAndPlay("chute");
        if (CUR_NUM < std::ssize(TAB_OBJ)) {
            delayedCall(0.5, [this] { propose(); });
            return;
        }
        indic->visible = true;
        // The hand makes one turn per second, 1800 degrees in all. The bar below it decides: its
        // completion wins the level, unless `perd` kills the tween first.
        tween(indic->clip("chrono"), ATTENTE).rotationBy(360 * ATTENTE).linear();
        tween(indic->clip("barre"), ATTENTE).scaleX(1).linear().then([this] { gagne(); });
    }

    void perd(Point contact) {
        // Comes first because it kills all tweens: that cancels a win still counting down, and the
        // delayed calls set below must not be caught by it.
        arrete();
        grimace("peur");
        clip("mer.plouf")->x = contact.x / E_Badaboum;
        clip("mer.plouf")->gotoAndPlay(2);
        showCerebrino(false);
        playSound("lose1");
        // The fall stays in view for a second, then the scene is empty for half a second before
        // the same level is rebuilt.
        delayedCall(1, [this] {
            videLevel();
            delayedCall(0.5, [this] { construitLevel(); });
        });
    }

    void gagne() {
        arrete();
        grimace("joie");
        indic->visible = false;
        noir = addChild(make("BgNoir"));
        noir->setSize(SW, SH);
        noir->alpha = 0;
        tween(noir, 0.5).alpha(0.3);
        etoile = addChild(make("EtoileBadaboum"));
        etoile->moveTo(centreEcran());
        etoile->setScale(0);
        etoile->alpha = 0;
        tween(etoile, 2).scale(ZOOM).rotation(180).alpha(1).ease(Ease::ElasticOut).then([this] {
            tween(etoile, 0.5).alpha(0).delay(0.5);
            tween(noir, 1).alpha(0).delay(0.5).then([this] { levelSuivant(); });
        });
        showCerebrino(true);
        playSound("bonus3");
    }

    void levelSuivant() {
        retireEtoile();
        // The last level is not incremented, so the game ends with 21. Its pieces stay up for one
        // more second, until `exitGame` removes them.
        if (level == DERNIER_LEVEL) {
            delayedCall(1, [this] {
                exitGame();
                endGame(level);
            });
            return;
        }
        videLevel();
        // Saves the level now reached, which `construitLevel` then builds.
        saveScore(++level);
        construitLevel();
    }

    void grimace(std::string_view humeur) {
        for (const ClipPtr& visage : visages)
            visage->gotoAndPlay(humeur);
    }

    void arrete() {
        arreteJeu();
        killAllTweens();
    }

    void videLevel() {
        for (const BodyPtr& body : std::exchange(corps, {}))
            detruit(body);
        visages.clear();
        // A loss can come while a piece is still swinging, so it has to go as well.
        jeu->removeChild(std::exchange(CUR_OBJ, nullptr));
    }

    void retireEtoile() {
        removeChild(std::exchange(noir, nullptr));
        removeChild(std::exchange(etoile, nullptr));
    }

    void exitGame() {
        clip("scene")->removeChildren();
        retireEtoile();
        arrete();
        // The bodies are destroyed while the world that holds them still exists.
        videLevel();
        _SIM = nullptr;
    }

    const bool& _JEU = jeuEnCours();
    bool peutClicker = false;
    std::vector<Piece> TAB_OBJ;
    int CUR_NUM = 0;
    /// The swinging piece and its colour.
    ClipPtr CUR_OBJ;
    Color couleur = 0;
    std::vector<BodyPtr> corps;
    std::vector<ClipPtr> visages;
    ClipPtr niveaux, jeu, indic, noir, etoile;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Badaboum)
