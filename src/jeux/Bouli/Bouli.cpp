// Tilt the device to roll a ball across a frozen pond to the goal, touching nothing red.

#include "jeux/Habit.h"
#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

constexpr int DERNIER_LEVEL = 15, PREMIER_LEVEL_INVERSE = 14;
// World units in a pixel: clip positions are multiplied by it before they are compared with those
// of bodies.
constexpr double E_Bouli = 1 / PIXELS_PER_UNIT;
constexpr Color GLACE = 0xBACBD6, ROUGE = 0xFF191F;

// In world units.
constexpr double GRAVITE_PAR_G = 15, RAYON_BALLE = 0.4, PORTEE_GOAL = 0.3;
constexpr std::array<Point, 3> TRIANGLE{{{0, -2}, {1.5, 0}, {-1.5, 0}}};

// A movable piece and the pose that rejoue gives back to it.
struct Mobile {
    BodyPtr body;
    Point position;
    double angle;
};

// level_construct turns the pieces drawn in a level's frame into bodies. Tilt readings are stored
// by incline and become gravity in apresLePas, which also watches for the goal, while contacts go
// to touche. A win leads through toucheGoal to gagne and the next level; a loss through perd to
// rejoue, which keeps the pieces and resets them.
class Bouli : public ModuleJeu {
    void demarre() override {
        tx_Bouli = ty_Bouli = 0;
        level = levelInit;
        N = make("NiveauxBouli");
        pose(clip("decor"), centreEcran());
        pose(clip("affLevel"), {SW / 2.0, 0});
        jeuBouli = pose(clip("scene")->addNew(), centreEcran());
        jeuBouli->name = "jeuBouli";
        g = jeuBouli->addChild(make("GoalBouli"));
        g->name = "goal";
        stage().quality = Quality::Low;
        _SIM = std::make_shared<World>(jeuBouli, art());
        _SIM->setDefault({.fillColor = GLACE, .lineColor = 0xFFFFFF, .lineAlpha = 0});
        // The walls are built once for the whole game. They enter neither table of pieces, so
        // gagne leaves them standing and touching them costs nothing.
        fermeLEcran();
        ecoute.on(stage().tilted, [this](Point lecture) { incline(lecture); });
        level_construct();
        ecoute.on(_SIM->contactAdded, [this](const Contact& contact) { touche(contact); });
        ecoute.on(_SIM->stepped, [this] { apresLePas(); });
        _SIM->start();
    }

    /// Each wall outruns its edge, whatever the screen's shape, so that no corner stays open.
    void fermeLEcran() {
        // Half the screen, first in the pixels of the zoomed scene, then in world units. A wall
        // 2.4 times this long is 1.2 times the screen's side.
        const Point demi = centreEcran() / ZOOM * E_Bouli;
        const double epaisseur = 4 * ZOOM * E_Bouli;
        const auto mur = [this](double x, double y, double width, double height) {
            _SIM->addBox(
                {.x = x, .y = y, .width = width, .height = height, .density = 0, .fillAlpha = 0});
        };
        for (const int cote : {-1, 1}) {
            mur(0, cote * demi.y, 2.4 * demi.x, epaisseur);
            mur(cote * demi.x, 0, epaisseur, 2.4 * demi.y);
        }
    }

    // Clears the tables without destroying the bodies in them, so gagne must have done that first.
    // Gravity stays at zero until apresLePas sets it after the next step.
    void level_construct() {
        N->gotoAndStop(level);
        field("affLevel.aff")->setText(format("Level {}", level));
        clip("affLevel.sens")->rotation = inverse() ? 180 : 0;
        g->gotoAndStop(1);
        _gagneBouli = perdu = false;
        _SIM->setGravity({});
        tabOKBouli.clear(), tabX_Bouli.clear(), tabReset_Bouli.clear();
        for (const Piece& piece : Piece::readAll(*N))
            if (piece.kind == "balle")
                balleCoord = piece.position, creeBalle();
            else if (piece.kind == "goal")
                g->moveTo(piece.holder->position());
            else if (piece.kind == "carre" || piece.kind == "rond" || piece.kind == "triangle")
                creePiece(piece);
    }

    // Takes its own copy of the piece because a circle's angle is set to 0. A triangle stays fixed
    // even when its flag asks for movement.
    void creePiece(Piece piece) {
        const bool rouge = piece.colour == "rouge";
        const bool mobile = piece.flag == 1 && piece.kind != "triangle";
        if (piece.kind == "rond")
            piece.angle = 0;
        BodyRecord record{.verts = {TRIANGLE.begin(), TRIANGLE.end()}, .density = 0};
        if (mobile)
            record.density = 0.5, record.restitution = 1;
        if (rouge)
            record.fillColor = ROUGE;
        const BodyPtr body = ajoutePiece(*_SIM, piece, record);
        body->userData->addChild(habit(piece, TRIANGLE, motif(piece, rouge, mobile)));
        (rouge ? tabX_Bouli : tabOKBouli).push_back(body);
        if (mobile)
            tabReset_Bouli.push_back({body, piece.position, piece.angle});
    }

    // Movement is decided before shape, so a movable piece looks the same whether round or square.
    // Only the fixed red circle has a skin scaled to its radius.
    ClipPtr motif(const Piece& piece, bool rouge, bool mobile) const {
        if (mobile)
            return make(rouge ? "Furieux" : "Glacon");
        if (!rouge || piece.kind != "rond")
            return make(rouge ? "Braise" : "Glace");
        const ClipPtr tison = make("Tison");
        tison->setScale(piece.radius);
        return tison;
    }

    void creeBalle() {
        // The ball is kept from sleeping because the pull changes with the tilt, and a resting
        // ball has to answer it. isBullet is for a fast ball, which could otherwise pass through a
        // thin piece between two steps.
        b = _SIM->addCircle({.x = balleCoord.x,
                             .y = balleCoord.y,
                             .radius = RAYON_BALLE,
                             .density = 0.5,
                             .allowSleep = false,
                             .isBullet = true,
                             .skin = "BalleBouli"});
        b->userData->name = "balle";
    }

    bool inverse() const { return level >= PREMIER_LEVEL_INVERSE; }

    // Only stores the reading. From level 14 both axes flip: (0.2, 0.1) gives (-0.2, 0.1) on level
    // 13 and (0.2, -0.1) on level 14.
    void incline(Point lecture) {
        const int sens = inverse() ? -1 : 1;
        tx_Bouli = -lecture.x * sens;
        ty_Bouli = lecture.y * sens;
    }

    void apresLePas() {
        // Set even once the try is won, so the movable pieces go on sliding. A tilt of 0.2 pulls
        // at 3 units.
        _SIM->setGravity(Point{tx_Bouli, ty_Bouli} * GRAVITE_PAR_G);
        // Must come before the ball is used, as it is null after a win.
        if (_gagneBouli || perdu)
            return;
        const Point ecart = b->position() - g->position() * E_Bouli;
        // A square test on the ball's centre. The reach of 0.3 is less than the ball's radius of
        // 0.4, so brushing the goal isn't enough.
        if (std::abs(ecart.x) < PORTEE_GOAL && std::abs(ecart.y) < PORTEE_GOAL)
            toucheGoal();
    }

    void toucheGoal() {
        _gagneBouli = true;
        playSound("bonus3");
        // The ball's pointer is null from here on, and touche checks it, so a won try can't be
        // lost to a late contact.
        std::exchange(b, nullptr)->destroy();
        g->play();
        showCerebrino(true);
        saveScore(level);
        delayedCall(2, [this] { gagne(); });
    }

    // The two tables are the record of the level's bodies, so they are emptied of bodies before
    // level_construct clears them.
    void gagne() {
        for (const auto& pieces : {tabOKBouli, tabX_Bouli})
            for (const BodyPtr& body : pieces)
                detruit(body);
        if (level == DERNIER_LEVEL) {
            KILL();
            return endGame(level);
        }
        ++level;
        level_construct();
    }

    void touche(const Contact& contact) {
        const auto brule = [&](const BodyPtr& rouge) { return contact.between(b, rouge); };
        if (b && !perdu && std::ranges::any_of(tabX_Bouli, brule))
            perd();
    }

    // The world stops, so everything freezes while the ball burns; rejoue starts it again two
    // seconds later.
    void perd() {
        perdu = true;
        playSound("lose1");
        _SIM->stop();
        showCerebrino(false);
        b->userData->gotoAndPlay("brule");
        tween(b->userData, 0.5).tint(0xFF0000, 0.5);
        delayedCall(2, [this] { rejoue(); });
    }

    // The ball is destroyed and built anew, which also gets rid of its burnt look. Movable pieces
    // keep their bodies, so their speed and spin must be zeroed or they would drift off from their
    // starting places.
    void rejoue() {
        perdu = false;
        _SIM->start();
        _SIM->setGravity({});
        detruit(b);
        g->gotoAndStop(1);
        creeBalle();
        for (const Mobile& mobile : tabReset_Bouli) {
            mobile.body->place(mobile.position, mobile.angle);
            mobile.body->setVelocity({});
            mobile.body->setAngularVelocity(0);
        }
    }

    void KILL() override {
        ecoute.clear();
        _SIM = nullptr;
        clip("scene")->removeChildren();
        jeuBouli = g = nullptr;
        killAllTweens();
    }

    ClipPtr N, jeuBouli, g;
    /// Null from the goal to the next level.
    BodyPtr b;
    // The ball's start in world units, kept because rejoue builds a ball without reading the level
    // again.
    Point balleCoord;
    // Harmless pieces, then red ones, fixed or movable. Only the second table is searched by
    // touche.
    std::vector<BodyPtr> tabOKBouli, tabX_Bouli;
    std::vector<Mobile> tabReset_Bouli;
    /// A try ends once, by one or the other.
    bool _gagneBouli = false, perdu = false;
    double tx_Bouli = 0, ty_Bouli = 0;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Bouli)
