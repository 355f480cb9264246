// A monkey bounces by himself: push him left or right to gather every banana.

#include "jeux/ModuleJeu.h"
#include "jeux/Piece.h"

namespace rv {
namespace {

constexpr int NIVEAUX = 20;
constexpr double E = 1 / PIXELS_PER_UNIT;
// Speeds in units per second, with negative y upwards. `RENVOI` is the sideways speed given by a
// tilted block.
constexpr double VITESSE_MAX = 7, REBOND = -10, REBOND_BLEU = -20, RENVOI = 10;
constexpr double RESTITUTION_BLEU = 2;
/// An x beyond the world's bounds.
constexpr double HORS_JEU = 200;

// The frames of `BlocSinge` and of `singe_graf`.
enum Bloc { VERT = 1, ROUGE, BLEU, GRIS, PLOT };
enum Allure { TOMBE = 1, MONTE, BRULE };

/// A block that a landing changes, with what it takes to put it back.
struct BlocChangeant {
    BodyPtr obj;
    BodyRecord save;
};

// A banana is a clip without a body. `pY` keeps its own height in pixels, because the picking
// animation moves the clip and `rejoue` has to put it back.
struct Banane {
    ClipPtr graf;
    double pY;
    bool touche = false;
};

// `demarre` sets the world, buttons and listeners once for all levels; `construit` fills a level
// and `lance` starts it. From then on `avance` handles steering, bananas, fire and falls at each
// step, while `atterrit` handles the bounces. A failure keeps the level and repairs it in
// `rejoue`; a win empties it in `vide` and builds the next. The listeners outlive both, so `JEU`
// and the stopped world mark the time in between.
class Singe : public ModuleJeu {
    void demarre() override {
        level = levelInit;
        niveaux = make("NiveauxSinge");
        clip("jungle")->setHeight(SH);
        clip("jungle")->scaleX = SH / 480.0;
        pose(clip("affScore"));

        jeuSinge = pose(addNew(), centreEcran());
        jeuSinge->name = "jeuSinge";
        _SIM = std::make_shared<World>(jeuSinge, art());
        _SIM->setDefault(
            {.fillColor = 0xBACBD6, .lineColor = 0xFFFFFF, .lineAlpha = 0, .scaleSkin = false});
        tete = pose(addChild(make("TeteSinge")), {SW / 2.0, 1.0 * SH});
        btGauche = bouton("btGauche", 3, -1);
        btDroite = bouton("btDroite", 7, 1);
        construit();
        // `construit` has just dimmed the buttons to 0.3, so this must follow it. They are
        // brighter only on the first level played.
        btGauche->alpha = btDroite->alpha = 0.7;

        ecoute.on(_SIM->contactAdded, [this](const Contact& contact) { atterrit(contact); });
        ecoute.on(_SIM->stepped, [this] { avance(); });
        ecoute.on(stage().keyDown, [this](const KeyEvent& touche) {
            // Right gives 1, left -1 and another key 0, which leaves the speed as it is.
            pousse((touche.code == KeyEvent::RIGHT) - (touche.code == KeyEvent::LEFT), 1);
        });
    }

    ClipPtr bouton(const char* nom, double colonne, int sens) {
        const ClipPtr bt = pose(addChild(make("BtCommande")), {STEPX * colonne, STEPY * 10.0});
        bt->name = nom;
        // The same clip serves both sides: the right button, with `sens` 1, is mirrored.
        bt->scaleX *= -sens;
        // Only notes the direction; `avance` pushes at each step until the release sets it to 0.
        ecoute.on(bt->pressed, [this, sens] { sensMove = sens; });
        ecoute.on(bt->released, [this] { sensMove = 0; });
        return bt;
    }

    void construit() {
        NUM_BANANES = sensMove = 0;
        field("affScore.aff")->setText(format("Level {}/{}", level, NIVEAUX));
        niveaux->gotoAndStop(level);
        for (const Piece& piece : Piece::readAll(*niveaux))
            ajoute(piece);
        btGauche->alpha = btDroite->alpha = 0.3;
        lance();
    }

    // The kind is tested before the colour, so a colour matters only for a piece of no special
    // kind. A piece that fits nothing is skipped.
    void ajoute(const Piece& piece) {
        BodyRecord record = piece.record({.density = 0, .skin = "BlocSinge"});
        if (piece.kind == "singe") {
            creeSinge(piece.position);
        } else if (piece.kind == "banane") {
            TAB_BANANES.push_back({decor("Banane", piece), piece.holder->y});
        } else if (piece.kind == "feu") {
            TAB_FEU.push_back(decor("Feu", piece));
        } else if (piece.kind == "plot") {
            tabOK.push_back(creeBloc(record, PLOT));
        } else if (piece.colour == "vert") {
            tabOK.push_back(creeBloc(record, VERT));
        } else if (piece.colour == "bleu") {
            record.restitution = RESTITUTION_BLEU;
            tabOK.push_back(creeBloc(record, BLEU));
        } else if (piece.colour == "rouge") {
            // The record is kept beside the body, for `rejoue` to rebuild or reposition the block.
            tabX.push_back({creeBloc(record, ROUGE), record});
        } else if (piece.colour == "gris") {
            tabBouge.push_back({creeBloc(record, GRIS), record});
        }
    }

    BodyPtr creeBloc(const BodyRecord& record, Bloc sorte) {
        const BodyPtr bloc = _SIM->addBox(record);
        bloc->userData->gotoAndStop(sorte);
        return bloc;
    }

    // `isBullet` asks for continuous collision, so that a fast fall doesn't pass through a thin
    // block, and the fixed rotation keeps his feet at the bottom for the test in `atterrit`.
    void creeSinge(Point depart) {
        STARTPOS = depart;
        singe = _SIM->addBox({.x = depart.x,
                              .y = depart.y,
                              .width = 24 * E,
                              .height = 43 * E,
                              .allowSleep = false,
                              .isBullet = true,
                              .fixedRotation = true,
                              .skin = "SingeGraf"});
    }

    ClipPtr decor(const char* classe, const Piece& piece) {
        const ClipPtr objet = jeuSinge->addChild(make(classe));
        objet->moveTo(piece.holder->position());
        return objet;
    }

    ClipPtr graf() const { return singe->userData->clip("singe_graf"); }

    // Shared by a new level and a retry. The speed is cleared too, or he would set off with the
    // one he had when the last try ended.
    void lance() {
        singe->setVelocity({});
        singe->place(STARTPOS, 0);
        graf()->gotoAndStop(TOMBE);
        JEU = true;
        _SIM->start();
    }

    // The cap looks at the speed in the direction of the push, so braking always works: at -9, a
    // push to the right gives -8 with a gain of 1. A push from 6.8 with 0.5 still reaches 7.3, and
    // a faster throw from a tilted block isn't cut back.
    void pousse(int sens, double gain) {
        if (const Point v = singe->velocity(); v.x * sens < VITESSE_MAX)
            singe->setVelocity({v.x + sens * gain, v.y});
    }

    void avance() {
        pousse(sensMove, 0.5);
        graf()->gotoAndStop(singe->velocity().y < 0 ? MONTE : TOMBE);
        for (auto banane = TAB_BANANES.rbegin(); banane != TAB_BANANES.rend(); ++banane)
            if (const Point d = ecart(*banane->graf);
                !banane->touche && std::abs(d.x) < 1 && std::abs(d.y) < 1)
                cueille(*banane);
        // Picking the last banana has just won and cleared `JEU`; the checks below must not turn
        // that into a loss.
        if (!JEU)
            return;
        if (std::ranges::any_of(TAB_FEU, [this](const ClipPtr& feu) { return brule(*feu); })) {
            graf()->gotoAndPlay(BRULE);
            perd();
        } else if (std::abs(singe->x()) > 200 * E || singe->y() > 300 * E) {
            perd();
        }
    }

    /// From the monkey's centre to an object, in units.
    Point ecart(const Clip& objet) const { return objet.position() * E - singe->position(); }

    // Fire burns from below only: it must lie under the monkey's centre, by less than 1.8 units,
    // and within 0.7 to the side.
    bool brule(const Clip& feu) const {
        const Point d = ecart(feu);
        return std::abs(d.x) < 0.7 && d.y > 0 && d.y < 1.8;
    }

    void cueille(Banane& banane) {
        banane.touche = true;
        tween(banane.graf, 0.5).y(banane.pY - 50).alpha(0).scale(2).rotation(360);
        // The count goes up before the comparison, so the last banana wins and plays the winning
        // sound in place of its own.
        if (++NUM_BANANES == TAB_BANANES.size())
            gagne();
        else
            playSound("bonus2");
    }

    /// Whatever his feet touch bounces him, the side of a block included.
    void atterrit(const Contact& contact) {
        // Contacts less than half a unit below his centre, such as those at his head, are left to
        // the physics.
        if (contact.position.y - singe->y() <= 0.5)
            return;
        const BodyPtr bloc = contact.a == singe ? contact.b : contact.a;
        Point rebondSinge{singe->velocity().x, REBOND};
        playSound("jump1");
        if (std::ranges::count(tabOK, bloc)) {
            // A tilted block throws him the way it leans: an angle of 0.3 gives an x speed of 10,
            // -0.3 gives -10. On a level one he keeps his own.
            if (bloc->angle() != 0 && std::abs(bloc->angle()) < 1)
                rebondSinge.x = std::copysign(RENVOI, bloc->angle());
            // An exact comparison works because the value is the very constant that `ajoute` put
            // in the record.
            if (bloc->params.restitution == RESTITUTION_BLEU) {
                rebondSinge.y = REBOND_BLEU;
                bloc->userData->clip("anim")->gotoAndPlay(2);
            }
        } else if (std::ranges::count(tabX, bloc, &BlocChangeant::obj)) {
            // A red block stays solid while it fades for half a second, and only then leaves the
            // world's reach.
            tween(bloc->userData, 0.5).alpha(0).then([bloc] { bloc->setX(HORS_JEU); });
        } else {
            // Whatever is in neither list is taken for a grey block. Its y is read after the
            // delay, so each landing sinks it one unit further from where it then is.
            delayedCall(0.1, [this, bloc] { tween(bloc, 0.1).y(bloc->y() + 1); });
        }
        // Set last, so that the bounce has a fixed strength however hard he fell.
        singe->setVelocity(rebondSinge);
    }

    void arrete(const char* son, const char* mine) {
        _SIM->stop();
        JEU = false;
        playSound(son);
        tete->gotoAndPlay(mine);
    }

    void perd() {
        arrete("lose1", "perd");
        delayedCall(1.5, [this] { rejoue(); });
    }

    // Puts back what `cueille` and `atterrit` changed. The bananas' full turn ends where it began,
    // so their rotation needs nothing.
    void rejoue() {
        for (Banane& banane : TAB_BANANES) {
            banane.graf->alpha = 1;
            banane.graf->setScale(1);
            banane.graf->y = banane.pY;
            banane.touche = false;
        }
        NUM_BANANES = 0;
        for (BlocChangeant& rouge : tabX) {
            detruit(rouge.obj);
            // A red block may be faded and far away, so it is built anew from its record; a grey
            // one has only moved down.
            rouge.obj = creeBloc(rouge.save, ROUGE);
        }
        for (const BlocChangeant& gris : tabBouge)
            gris.obj->setY(*gris.save.y);
        lance();
    }

    void gagne() {
        arrete("bonus1", "gagne");
        delayedCall(2, [this] { suite(); });
    }

    // The old level is emptied before `level` goes up and `construit` reads it. The last win
    // returns early, since `KILL` has already dropped the world.
    void suite() {
        if (level == NIVEAUX) {
            KILL();
            endGame(NIVEAUX);
            return;
        }
        vide();
        saveScore(++level);
        clip("jungle")->gotoAndStop(clip("jungle")->currentFrame() + 1);
        construit();
    }

    // Swapping each list for an empty one before destroying its contents makes a second call
    // harmless, as when `KILL` follows a win.
    void vide() {
        for (const BodyPtr& bloc : std::exchange(tabOK, {}))
            detruit(bloc);
        for (auto* blocs : {&tabX, &tabBouge})
            for (const BlocChangeant& bloc : std::exchange(*blocs, {}))
                detruit(bloc.obj);
        for (const Banane& banane : std::exchange(TAB_BANANES, {}))
            banane.graf->removeFromParent();
        for (const ClipPtr& feu : std::exchange(TAB_FEU, {}))
            feu->removeFromParent();
        if (singe)
            detruit(std::exchange(singe, nullptr));
    }

    // `vide` needs the world and `jeuSinge` still in place, so it runs before they are released.
    void KILL() override {
        vide();
        ecoute.clear();
        _SIM = nullptr;
        for (ClipPtr* objet : {&jeuSinge, &btGauche, &btDroite, &tete})
            removeChild(std::exchange(*objet, nullptr));
        JEU = false;
        killAllTweens();
    }

    /// Whether a level is running, as opposed to waiting after a win or a failure.
    bool JEU = false;
    int sensMove = 0;
    std::size_t NUM_BANANES = 0;
    Point STARTPOS;
    BodyPtr singe;
    /// Blocks that stay, red ones that vanish and grey ones that sink.
    std::vector<BodyPtr> tabOK;
    std::vector<BlocChangeant> tabX, tabBouge;
    std::vector<Banane> TAB_BANANES;
    std::vector<ClipPtr> TAB_FEU;
    ClipPtr niveaux, jeuSinge, tete, btGauche, btDroite;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Singe)
