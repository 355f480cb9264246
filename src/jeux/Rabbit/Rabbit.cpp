// A rabbit crosses a scrolling course of bars. On odd levels it crouches and jumps; on even ones
// it bounces by itself and a held finger moves it on.

#include "jeux/ModuleJeu.h"

namespace rv {
namespace {

// In pixels per tick. Speeds are positive upwards, so gravity is subtracted.
constexpr double _grav = 0.3, REBOND = 8, CHUTE_MAX = 8;
/// The rabbit is lost below this.
constexpr double FOND = 350;
/// How far either side of the centre the course is kept in view.
constexpr double BORD = 200;

// One bar of the course. `solide` is false for a bar that gives way, `tombe` is true once it has,
// `dernier` marks the goal, and `persoDessus` tells `lache` whether the rabbit goes down with it.
struct Barre {
    ClipPtr clip;
    bool solide = true, tombe = false, dernier = false, bouge = false, persoDessus = false;

    /// The part that shakes or slides.
    ClipPtr planche() const { return clip->clips().front(); }
    double dessus() const { return clip->y - clip->height(); }

    // The feet may be up to 15 pixels below the top. A fall covers at most 8.3 pixels a tick,
    // `CHUTE_MAX` plus one tick's gravity, so the rabbit can't drop through this band between two
    // ticks.
    bool porte(Point pieds) const {
        // A moving bar is as wide as its whole track, but only its plank bears.
        const double centre = clip->x + (bouge ? planche()->x.get() : 0);
        const double largeur = (bouge ? planche() : clip)->width();
        return !tombe && std::abs(pieds.x - centre) < largeur / 2 && pieds.y >= dessus() &&
               pieds.y <= dessus() + 15;
    }
};

using BarrePtr = std::shared_ptr<Barre>;

struct Malus {
    ClipPtr clip;
    int _n;

    void anime(bool actif) const {
        // For `_n` 3 the clip itself stands in twice, so no "graf" child is looked up.
        for (const ClipPtr& partie : {clip, _n == 3 ? clip : clip->clip("graf")})
            actif ? partie->play() : partie->stop();
    }
};

// True once the whole object has left on the left: with a width of 60, when x is below -230. The
// course never scrolls back, so the object can be dropped.
bool depasse(const Clip& objet) {
    return objet.x < -BORD - objet.width() / 2;
}

// The rabbit stays in its column while `speedXDecor` carries bars, hazards and background to the
// left. `modeRabbit` selects the rules: 1 crouches and jumps, with `enVol` true only in the air; 0
// flies all the time and takes a new `speedY` from each bar. `startLevel` builds a try, `boucle`
// runs it tick by tick, and `gagne` or `perd` ends it and leads back to `startLevel` through a
// fade, except after the last level.
class Rabbit : public ModuleJeu {
public:
    void PAUSEGAME() override {
        if (_JEU) {
            // The finger's release won't be heard.
            onClick = false;
            animeMalus(false);
        }
        ModuleJeu::PAUSEGAME();
    }

    void UNPAUSEGAME() override {
        if (_JEU)
            animeMalus(true);
        ModuleJeu::UNPAUSEGAME();
    }

private:
    void demarre() override {
        level = levelInit;
        jeuRabbit = pose(clip("jeuRabbit"), centreEcran());
        pose(clip("affLevel"));
        bg = clip("bg");
        bg->setSize(2 * SW, SH);
        bgNoir = clip("bgNoir");
        bgNoir->setSize(SW, SH);
        persoRabbit = jeuRabbit->addChild(make("RabbitPerso"));
        persoRabbit->name = "persoRabbit";
        _parcours = make("RabbitLevels");
        totalLevelsRabbit = _parcours->totalFrames();
        startLevel();
    }

    // The course.

    void startLevel() {
        // A retry comes through here too, so the remains of the last try go first.
        videParcours();
        modeRabbit = level % 2;
        bg->gotoAndStop(modeRabbit + 1);
        bg->tint = Tint();
        enVol = false;
        persoRabbit->gotoAndStop(1);
        litLevel();
        // The course needs at least one bar. Taking the first as current keeps a landing on it
        // from counting as a new bar in `atterrit`.
        _curB = TAB_BARS.front();
        commenceJeu();
        tween(bgNoir, 0.5).alpha(0);
    }

    void litLevel() {
        _parcours->gotoAndStop(level);
        field("affLevel.aff")->setText(format("Level {} / {}", level, totalLevelsRabbit));
        onClick = false;
        speedY = speedXDecor = 0;
        for (const ClipPtr& modele : _parcours->clips()) {
            const std::string classe = modele->className();
            if (classe == "RabbitPerso") {
                persoRabbit->moveTo(modele->position());
                persoRabbit->setScale(1);
            } else if (classe.starts_with("RabbitBarre")) {
                creeBarre(*modele);
            } else if (classe.starts_with("RabbitMalus")) {
                creeMalus(*modele);
            }
        }
        // Adding the rabbit again puts it above the bars and hazards just copied.
        jeuRabbit->addChild(persoRabbit);
    }

    ClipPtr copie(const Clip& modele) {
        const ClipPtr objet = jeuRabbit->addChild(make(modele.className()));
        objet->moveTo(modele.position());
        return objet;
    }

    void creeBarre(const Clip& modele) {
        const std::string classe = modele.className();
        const auto barre = std::make_shared<Barre>(Barre{.clip = copie(modele),
                                                         .solide = classe != "RabbitBarre2",
                                                         .dernier = classe == "RabbitBarreFin",
                                                         .bouge = classe == "RabbitBarre4"});
        barre->clip->scaleX = modele.scaleX;
        barre->clip->scaleY = modele.scaleY;
        barre->clip->gotoAndStop(modeRabbit + 1);
        if (barre->bouge) {
            const ClipPtr planche = barre->planche();
            // The plank starts 100 pixels left of its drawn place and travels 200, so it swings
            // evenly about it: drawn at 0, it runs from -100 to 100.
            planche->x = std::trunc(planche->x) - 100;
            glisse(planche, 200);
        }
        TAB_BARS.push_back(barre);
    }

    // Each two-second leg starts the next with the sign reversed. The chain runs until `atterrit`
    // or `arrete` kills the tween.
    void glisse(const ClipPtr& planche, double course) {
        tween(planche, 2).xBy(course).linear().then([=, this] { glisse(planche, -course); });
    }

    void creeMalus(const Clip& modele) {
        // The class name's last character is its number: "RabbitMalus3" gives 3.
        const Malus malus{copie(modele), modele.className().back() - '0'};
        malus.clip->rotation = modele.rotation;
        TAB_MALUS_RABBIT.push_back(malus);
    }

    void animeMalus(bool actif) const {
        for (const Malus& malus : TAB_MALUS_RABBIT)
            malus.anime(actif);
    }

    void videParcours() {
        for (const BarrePtr& barre : std::exchange(TAB_BARS, {}))
            barre->clip->removeFromParent();
        for (const Malus& malus : std::exchange(TAB_MALUS_RABBIT, {}))
            malus.clip->removeFromParent();
    }

    // Play.

    void branche() override {
        ecoute.on(stage().ticked, [this] { boucle(); });
        ecoute.on(stage().pressed, [this] { onClick = true; });
        ecoute.on(stage().released, [this] {
            onClick = false;
            // Letting go is what jumps, and only from a bar on an odd level. While the finger is
            // down, `boucle` lowers `scaleY`.
            if (!rebondit() && !enVol)
                saute();
        });
    }

    // Kills every tween, so callers have to start their own animations after it.
    void arrete() {
        arreteJeu();
        killAllTweens();
    }

    bool rebondit() const { return modeRabbit == 0; }

    void saute() {
        enVol = true;
        // The deeper the crouch, the stronger the jump: a `scaleY` of 1 gives 4 up and 2 along,
        // 0.5 gives 8 and 4, and the limit near 0.4 gives about 10 and 5.
        speedY = 4 / persoRabbit->scaleY;
        speedXDecor = speedY / 2;
        for (const BarrePtr& barre : TAB_BARS)
            barre->persoDessus = false;
        playSound("jump1");
    }

    void boucle() {
        if (rebondit() || enVol)
            vole();
        else if (onClick && persoRabbit->scaleY > 0.4)
            persoRabbit->scaleY -= 0.01;
    }

    /// The tick runs to its end after a win, so a hazard touched on the goal still loses.
    void vole() {
        speedY -= _grav;
        persoRabbit->y -= speedY;
        speedY = std::max(speedY, -CHUTE_MAX);
        // Stretches the rabbit as it rises and returns it to 1 as it falls, which also undoes the
        // crouch.
        persoRabbit->scaleY = 1 + std::max(speedY, 0.0) / 10;
        if (persoRabbit->y > FOND)
            return perd();
        bg->x -= speedXDecor / 3;
        // The background is two screens wide, so it starts over once one screen's width has gone
        // by.
        if (bg->x < -bg->width() / 2)
            bg->x = 0;
        defileBarres();
        defileMalus();
        if (rebondit())
            speedXDecor = onClick ? 4 : 0;
    }

    void defileBarres() {
        // Runs backwards so that erasing a bar doesn't shift those still to be visited.
        for (auto i = std::ssize(TAB_BARS); i-- > 0;) {
            const BarrePtr barre = TAB_BARS[i];
            Clip& objet = *barre->clip;
            objet.x -= speedXDecor;
            const bool enVue = std::abs(objet.x) <= BORD + objet.width() / 2;
            // Acts only when visibility changes. Setting alpha at each tick would undo the fade of
            // a falling bar.
            if (enVue != objet.visible) {
                objet.visible = enVue;
                objet.alpha = enVue ? 1 : 0;
            }
            if (depasse(objet)) {
                objet.removeFromParent();
                TAB_BARS.erase(TAB_BARS.begin() + i);
            } else if ((rebondit() || enVol) && barre->porte(persoRabbit->position())) {
                atterrit(barre);
            }
        }
    }

    void defileMalus() {
        const ClipPtr zone = persoRabbit->clip("zone");
        for (auto i = std::ssize(TAB_MALUS_RABBIT); i-- > 0;) {
            // A copy, as the element may be erased below.
            const Malus malus = TAB_MALUS_RABBIT[i];
            malus.clip->x -= speedXDecor;
            if (zone->overlaps(*malus.clip->clip("zone"))) {
                malus.anime(false);
                perd();
            }
            if (depasse(*malus.clip)) {
                malus.clip->removeFromParent();
                TAB_MALUS_RABBIT.erase(TAB_MALUS_RABBIT.begin() + i);
            }
        }
    }

    void atterrit(const BarrePtr& barre) {
        persoRabbit->y = barre->dessus();
        barre->persoDessus = true;
        // Not every frame of the rabbit has eyes.
        if (persoRabbit->has("yeux"))
            persoRabbit->clip("yeux")->gotoAndPlay(2);
        if (!barre->solide)
            tremble(barre, rebondit() ? 0 : 21);
        if (barre != _curB) {
            _curB = barre;
            if (barre->bouge)
                killTweensOf(barre->planche());
            if (barre->dernier)
                gagne();
        }
        if (rebondit()) {
            playSound("jump1");
            // The next tick lifts the rabbit 7.7 pixels, clear of the bar's top, so the same bar
            // doesn't catch it twice.
            speedY = REBOND;
        }
        enVol = false;
    }

    // Each call plays one shake and hands on one fewer; at 0 the bar is let go.
    void tremble(const BarrePtr& barre, int fois) {
        if (fois == 0)
            return lache(*barre);
        barre->planche()->x = -3;
        tween(barre->planche(), 0.1).x(3).then([=, this] { tremble(barre, fois - 1); });
    }

    void lache(Barre& barre) {
        // A rabbit still standing there falls with the bar and loses on reaching `FOND`. `arrete`
        // comes first, as it would kill the two tweens started below.
        if (barre.persoDessus && !rebondit()) {
            arrete();
            tween(persoRabbit, 1).y(FOND).then([this] { perd(); });
        }
        barre.tombe = true;
        tween(barre.clip, 1).alpha(0).yBy(200).rotation(uniform(-5, 15));
    }

    // The end of a try.

    void gagne() {
        arrete();
        tween(bg, 0.5).tint(0x000000, 0.5).ease(Ease::CubicOut);
        persoRabbit->gotoAndStop(2);
        playSound("bonus1");
        showCerebrino(true);
        delayedCall(2, [this] { levelSuivant(); });
    }

    void levelSuivant() {
        if (level == totalLevelsRabbit) {
            videParcours();
            return endGame(level);
        }
        fonduPuisLevel();
        // The fade takes half a second before `startLevel` reads `level`, so the increment here is
        // in time.
        saveScore(++level);
    }

    void perd() {
        playSound("lose2");
        arrete();
        showCerebrino(false);
        // Undoes a crouch or stretch before the losing frame is shown.
        persoRabbit->setScale(1);
        persoRabbit->gotoAndStop(3);
        delayedCall(1, [this] { fonduPuisLevel(); });
    }

    // Rebuilds the course only when the screen is black; `startLevel` then fades the black out.
    void fonduPuisLevel() {
        tween(bgNoir, 0.5).alpha(1).then([this] { startLevel(); });
    }

    int modeRabbit = 1, totalLevelsRabbit = 0;
    /// Upward for the rabbit, leftward for the course.
    double speedY = 0, speedXDecor = 0;
    bool enVol = false, onClick = false;
    // A reference, so it follows the running state without being refreshed.
    const bool& _JEU = jeuEnCours();
    std::vector<BarrePtr> TAB_BARS;
    std::vector<Malus> TAB_MALUS_RABBIT;
    BarrePtr _curB;
    ClipPtr jeuRabbit, persoRabbit, bg, bgNoir, _parcours;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Rabbit)
