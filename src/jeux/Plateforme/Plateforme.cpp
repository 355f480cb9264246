// One tap, one jump: reach the goal over platforms that each serve only once.

#include "jeux/ModuleJeu.h"
#include "jeux/Piece.h"

namespace rv {
namespace {

constexpr int NIVEAUX = 20, NIVEAU_ESCALADE = 10;
// World units per pixel: sizes and positions in pixels are multiplied by it on the way to the
// physics, and world values are divided by it on the way back.
constexpr double E = 1 / PIXELS_PER_UNIT;
constexpr double SAUT = -14;
/// An x beyond the world's bounds.
constexpr double HORS_JEU = 9999;
/// The player and the sliding platforms' supports pass through each other.
constexpr int GROUPE_PLAYER = -1;

// The traits by which a coloured platform differs. An absent optional is handed on as absent to
// the body's record, a `course` of 0 means that the platform doesn't slide, and an absent `etage`
// means that it is no lift.
struct Sorte {
    std::string_view couleur;
    std::optional<Color> fond;
    std::optional<double> friction, restitution;
    /// A sliding platform's travel to each side, in pixels, and its speed in units per second.
    double course = 0, vitesse = 0;
    /// The y, in pixels, to which a lift goes.
    std::optional<double> etage;
};

constexpr Sorte SOCLE{"socle"};
constexpr std::array<Sorte, 7> SORTES{{
    {.couleur = "bleu", .friction = 5, .course = 75, .vitesse = 3},
    {.couleur = "bleufonce", .friction = 5, .course = 50, .vitesse = 4},
    {.couleur = "rouge"},
    {.couleur = "jaune", .fond = 0xFFC800, .restitution = 1.2},
    {.couleur = "vert", .fond = 0x00BE46, .friction = 0.001},
    {.couleur = "orange", .etage = -100},
    {.couleur = "rose", .fond = 0x00BE46, .friction = 0.001, .etage = -50},
}};

// A sliding platform with the fixed body it slides along; `vide` destroys both bodies together.
struct Glissiere {
    BodyPtr plateforme, support;
    JointPtr joint;
};

// Each try runs `construit`, then the world's steps, then `gagne` or `perd`, both of which call
// `arrete` and, unless the last level was won, schedule `vide` and `construit` again.
// `peutClicker` and `CUR_PLATEFORME` link the jumps: `atterrit` sets them, `saute` consumes them.
// Positions of clips such as `goal` are in pixels, those of bodies in units.
class Plateforme : public ModuleJeu {
private:
    // Counts the levels finished. Level 5 in play gives 4, but the last win leaves `level` at 20,
    // so `toutGagne` has to tell 20 from 19.
    int bilan() const override { return toutGagne ? NIVEAUX : level - 1; }

    void demarre() override {
        jeuPlateforme = pose(addNew());
        jeuPlateforme->name = "jeuPlateforme";
        _SIM = std::make_shared<World>(jeuPlateforme, art());
        _SIM->setDefault(
            {.fillColor = 0x00B8B8, .lineColor = 0xFFFFFF, .lineAlpha = 0.5, .lineThickness = 3});
        _SIM->setGravity({0, 25});
        clip("bg")->setSize(SW, SH);
        level = levelInit;
        toutGagne = false;
        N = make("NiveauxPlateforme");
        construit();
    }

    void construit() {
        // The levels lie on odd frames: level 1 on frame 1, level 10 on 19, level 20 on 39.
        N->gotoAndStop(2 * level - 1);
        playerSaut = {0, SAUT};
        // Undoes the scrolling that `saute` adds on level 10, so that a new try starts centred.
        jeuPlateforme->moveTo(centreEcran());
        peutClicker = true;
        for (const Piece& piece : Piece::readAll(*N))
            ajoute(piece);
        // `arrete` clears `ecoute` at the end of each try, so the listeners have to be set again
        // here.
        ecoute.on(_SIM->stepped, [this] { avance(); });
        ecoute.on(stage().pressed, [this] { saute(); });
        ecoute.on(_SIM->contactAdded, [this](const Contact& contact) { atterrit(contact); });
        _SIM->start();
    }

    void ajoute(const Piece& piece) {
        if (piece.kind == "socle") {
            CUR_PLATEFORME = creePlateforme(piece, SOCLE);
        } else if (piece.kind == "carre") {
            const auto sorte = std::ranges::find(SORTES, piece.colour, &Sorte::couleur);
            // A square of a colour missing from `SORTES` builds nothing.
            if (sorte != SORTES.end())
                creePlateforme(piece, *sorte);
        } else if (piece.kind == "player" || piece.kind == "player2") {
            creePlayer(piece.position, piece.kind == "player2");
        } else if (piece.kind == "goal" || piece.kind == "goal2") {
            goal = make(piece.kind == "goal" ? "Goal" : "Goal2");
            goal->moveTo(piece.holder->position());
            // Index 0 puts the goal behind everything else. It is a bare clip without a body, so
            // `avance` has to detect the player's arrival by distance.
            jeuPlateforme->addChildAt(goal, 0);
        }
    }

    BodyPtr creePlateforme(const Piece& piece, const Sorte& sorte) {
        const bool glisse = sorte.course > 0;
        // Only a sliding platform gets a density, for the joint's motor to have something to move;
        // the others stay where they are put.
        const BodyPtr corps = _SIM->addBox(piece.record({.density = glisse ? 1 : 0,
                                                         .friction = sorte.friction,
                                                         .restitution = sorte.restitution,
                                                         .fillColor = sorte.fond}));
        const ClipPtr habit = corps->userData->addChild(make("Habit"));
        habit->gotoAndStop(sorte.couleur);
        // The relief is sized on its own, in pixels, so that the rest of the skin isn't stretched
        // with the platform.
        habit->clip("relief")->setSize(piece.width / E, piece.height / E);

        if (glisse)
            monteSurGlissiere(corps, sorte);
        else
            TAB_PLATEFORMES_STATIC.push_back(corps);
        if (sorte.etage)
            vaEtVient(corps, *sorte.etage * E);
        return corps;
    }

    // Holds the platform to a one-pixel hidden support 10 pixels above it by a motorised joint.
    // The limits lie `course` pixels to either side: a "bleu" one moves 75 pixels left and right
    // of its start at 3 units per second. The motor doesn't turn round by itself;
    // `renverseEnButee` does that.
    void monteSurGlissiere(const BodyPtr& plateforme, const Sorte& sorte) {
        const BodyPtr support = _SIM->addBox({.x = plateforme->x(),
                                              .y = plateforme->y() - 10 * E,
                                              .width = E,
                                              .height = E,
                                              .density = 0,
                                              .groupIndex = GROUPE_PLAYER});
        support->userData->visible = false;
        const JointPtr joint = _SIM->addJoint({.a = support,
                                               .b = plateforme,
                                               .enableLimit = true,
                                               .lowerTranslation = -sorte.course * E,
                                               .upperTranslation = sorte.course * E,
                                               .enableMotor = true,
                                               .motorSpeed = sorte.vitesse,
                                               .maxMotorForce = 5});
        TAB_PLATEFORMES.push_back({plateforme, support, joint});
    }

    // Goes to `vers` in 2 seconds, then calls itself with the y it left from, so the two ends swap
    // on each leg. `retour` must be read before the tween moves the body. A "rose" lift runs
    // between its drawn height and -50 pixels.
    void vaEtVient(const BodyPtr& corps, double vers) {
        tween(corps, 2).y(vers).linear().then(
            [this, corps, retour = corps->y()] { vaEtVient(corps, retour); });
    }

    void creePlayer(Point depart, bool rond) {
        const BodyRecord record{.x = depart.x,
                                .y = depart.y,
                                .width = 20 * E,
                                .height = 20 * E,
                                .radius = 10 * E,
                                .mass = 0.1,
                                .friction = 1,
                                .allowSleep = false,
                                .groupIndex = GROUPE_PLAYER,
                                .skin = rond ? "skinRond" : "skinCarre",
                                .scaleSkin = false};
        player = rond ? _SIM->addCircle(record) : _SIM->addBox(record);
    }

    void saute() {
        // Taking the flag spends the tap: further presses do nothing until `atterrit` sets it
        // again.
        if (!std::exchange(peutClicker, false))
            return;
        if (CUR_PLATEFORME) {
            // The jump keeps the sideways speed that the platform gave the player and replaces
            // only the vertical one.
            playerSaut.x = player->velocity().x;
            // The used platform is moved out of reach, not destroyed. It stays in its list, and
            // `vide` destroys it with the others.
            std::exchange(CUR_PLATEFORME, nullptr)->setX(HORS_JEU);
            if (level == NIVEAU_ESCALADE)
                tween(jeuPlateforme, 0.5).yBy(50 * ZOOM);
        }
        player->setVelocity(playerSaut);
        playSound("jump2");
    }

    /// All that the player can touch is a platform.
    void atterrit(const Contact& contact) {
        const BodyPtr autre = contact.a == player ? contact.b : contact.a;
        // Smaller y is higher, so only a contact with the player's centre above the platform's
        // counts. Bumping a platform from below gives no new jump.
        if (contact.between(player, autre) && player->y() < autre->y()) {
            CUR_PLATEFORME = autre;
            peutClicker = true;
        }
    }

    void avance() {
        for (const Glissiere& glissiere : TAB_PLATEFORMES)
            renverseEnButee(glissiere);
        const Point ecart = player->position() - goal->position() * E;
        // Repeated bounces can throw the player out of the world, from where nothing comes back.
        if (player->y() / E > SH / 2.0 || player->outOfBounds())
            perd();
        else if (std::abs(ecart.x) < 0.5 && std::abs(ecart.y) < 0.5)
            gagne();
    }

    // Tests just the limit towards which the motor is driving. After the reversal the platform is
    // still within `SLOP` of that limit, and a test of both ends would flip it again at the next
    // step.
    static void renverseEnButee(const Glissiere& g) {
        const double x = g.plateforme->x() - g.support->x(), vitesse = g.joint->motorSpeed();
        if (vitesse > 0 ? x > g.joint->upperLimit() - PrismaticJoint::SLOP
                        : x < g.joint->lowerLimit() + PrismaticJoint::SLOP)
            g.joint->setMotorSpeed(-vitesse);
    }

    // Ends a try. With the listeners gone, neither a step nor a press can reach the destroyed
    // player, and a try can't be won or lost twice.
    void arrete() {
        std::exchange(player, nullptr)->destroy();
        ecoute.clear();
        _SIM->stop();
    }

    void gagne() {
        goal->gotoAndPlay("tombe");
        arrete();
        playSound("bonus3");
        toutGagne = level == NIVEAUX;
        if (toutGagne) {
            delayedCall(2, [this] { KILL(), endGame(NIVEAUX); });
        } else {
            ++level;
            delayedCall(2, [this] { vide(), construit(); });
        }
        // Runs after the increment, so winning level 3 saves 4, while winning level 20 saves 20.
        saveScore(level);
    }

    void perd() {
        playSound("lose2");
        arrete();
        delayedCall(1, [this] { vide(), construit(); });
    }

    // Each list is emptied as it is read, so a second call finds nothing to destroy. The player
    // isn't handled here: `arrete` or `KILL` has to let go of it.
    void vide() {
        for (const Glissiere& glissiere : std::exchange(TAB_PLATEFORMES, {}))
            detruit(glissiere.plateforme), detruit(glissiere.support);
        for (const BodyPtr& corps : std::exchange(TAB_PLATEFORMES_STATIC, {}))
            detruit(corps);
        if (goal)
            std::exchange(goal, nullptr)->removeFromParent();
    }

    // The bodies go before the world that holds them, and the goal before its parent clip.
    void KILL() override {
        ecoute.clear();
        vide();
        player = CUR_PLATEFORME = nullptr;
        _SIM = nullptr;
        removeChild(std::exchange(jeuPlateforme, nullptr));
        killAllTweens();
    }

    bool peutClicker = false, toutGagne = false;
    Point playerSaut;
    BodyPtr player, CUR_PLATEFORME;
    std::vector<Glissiere> TAB_PLATEFORMES;
    std::vector<BodyPtr> TAB_PLATEFORMES_STATIC;
    ClipPtr N, jeuPlateforme, goal;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Plateforme)
