// Remember a colour, then pick it out of five shades that get closer at every level.

#include "jeux/ModuleJeu.h"

// A namespace of its own, since the runtime has a `Gradient` too.
namespace rv::nuances {
namespace {

// Says which HSV component moves from one disc to the next. The two hue families differ in the
// fixed saturation and value, 100 and 100 against 50 and 50.
enum class Famille { Teintes, TeintesTernes, Saturations, Valeurs };
using enum Famille;

// The five discs spread over four steps of `pas`. A saturation or value step must therefore stay
// at 25 or less, or the last disc would go below 0; the largest here is 23, which leaves 100 - 92
// = 8.
struct Palier {
    Famille famille;
    int pas;
    /// What the ring's counter gains at each frame.
    double temps;
};

/// Each row serves two levels; beyond them the family is drawn at random.
constexpr std::array<Palier, 14> PALIERS{{
    {Teintes, 60, 0.6},
    {Teintes, 25, 0.6},
    {Valeurs, 23, 0.6},
    {Saturations, 23, 0.7},
    {Teintes, 22, 0.7},
    {Valeurs, 19, 0.8},
    {TeintesTernes, 20, 0.8},
    {Saturations, 17, 0.9},
    {Teintes, 16, 1},
    {Valeurs, 15, 1},
    {Saturations, 14, 1},
    {TeintesTernes, 16, 1},
    {Teintes, 13, 1},
    {TeintesTernes, 14, 1},
}};

constexpr int DISQUES = 5;
constexpr double ANNEAU_PLEIN = 120;
// The frames of a disc's mark.
constexpr int SANS_MARQUE = 1, JUSTE = 2, FAUX = 3;

// The integer division pairs the levels: 1 and 2 give row 0, 27 and 28 give row 13, and from 29 on
// the row is past the table.
Palier palierDe(int level) {
    if (const std::size_t rang = (level - 1) / 2; rang < PALIERS.size())
        return PALIERS[rang];
    // A single draw serves both tests, which gives 30% TeintesTernes, 30% Teintes and 40%
    // Saturations, with a step of 11. Valeurs is not drawn here.
    const double tirage = uniform();
    return {tirage < 0.3 ? TeintesTernes : tirage < 0.6 ? Teintes : Saturations, 11, 1};
}

/// From degrees and percentages, in whole numbers so that halves always round up.
Color hsv(int teinte, int saturation, int valeur) {
    // Works out one channel; the offset turns the hue so that the same formula serves red, green
    // and blue. Pure red, hsv(0, 100, 100), has angles 300, 180 and 60, hence retreats 0, 60 and
    // 60, and gives 0xFF0000.
    const auto canal = [&](int decalage) {
        const int angle = (teinte + decalage) % 360;
        // How far the channel drops from full: it climbs from 0 to 60 over the first 60 degrees,
        // stays there until 180, is back to 0 at 240 and remains 0 up to 360.
        const int retrait = std::clamp(std::min(angle, 240 - angle), 0, 60);
        constexpr int UNITE = 100 * 100 * 60;
        const int part = valeur * (100 * 60 - saturation * retrait);
        // Adding half of UNITE before dividing rounds to the nearest. A value of 50 with no
        // retreat gives 127.5, stored as 128. The largest product, 255 * 600000, still fits a
        // 32-bit int.
        return static_cast<Color>((255 * part + UNITE / 2) / UNITE);
    };
    return canal(300) << 16 | canal(180) << 8 | canal(60);
}

// An `ecart` of 0 gives the family's base colour. Hues may run past 359, since `hsv` wraps them,
// but saturation and value aren't clamped.
Color nuance(Famille famille, int teinte, int ecart) {
    switch (famille) {
    case TeintesTernes:
        return hsv(teinte + ecart, 50, 50);
    case Saturations:
        return hsv(teinte, 100 - ecart, 100);
    case Valeurs:
        return hsv(teinte, 100, 100 - ecart);
    case Teintes:
        break;
    }
    return hsv(teinte + ecart, 100, 100);
}

class Gradient : public ModuleJeu {
    struct Disque {
        ClipPtr clip;
        // The height the disc was laid out at, to which `stopTimer` brings it back.
        double repos = 0;
    };

    void demarre() override {
        stage().quality = Quality::Medium;
        level = 1;
        jeu = pose(clip("jeu"), centreEcran());
        pose(clip("affLevel"));
        my_canvas = jeu->addNew<Shape>();
        my_canvas->name = "my_canvas";
        for (int k = 0; k < DISQUES; ++k) {
            // The laid-out height has to be read before the disc is sent down to 550, or it would
            // be lost.
            const ClipPtr disque = jeu->clip(format("r{}", k + 1));
            disques[k] = {disque, disque->y};
            disque->y = 550;
        }
        initLevelGradient();
    }

    void initLevelGradient() {
        field("affLevel.aff")->setText(format("Level {}", level));
        jeu->clip("question")->alpha = 0;
        jeu->clip("reponse")->visible = false;
        if (level >= 7 && chance(0.5) && _BG)
            tween(_BG, 1).tint(randomInt(0, 0xFFFFFF), 0.3);

        const Palier palier = palierDe(level);
        const int teinte = randomBelow(360);
        // With a base hue of 300 and a step of 60, the hues are 300, 360, 420, 480 and 540, which
        // wrap to 300, 0, 60, 120 and 180.
        for (int k = 0; k < DISQUES; ++k)
            TAB_COLORS[k] = nuance(palier.famille, teinte, k * palier.pas);
        // Taken from the array itself, so the search in `clicReponse` is sure to find it.
        COUL_OK = pick(TAB_COLORS);
        tween(jeu->clip("r.graf"), 0.5).tint(COUL_OK);

        temps = palier.temps;
        power = 0;
        ecoute.on(stage().ticked, [this] { avanceAnneau(); });
    }

    void avanceAnneau() {
        if (_PAUSE)
            return;
        // The gain sets how long the colour can be studied: 120 frames at 1, about 200 at 0.6.
        power += temps;
        if (power >= ANNEAU_PLEIN)
            stopTimer();
        else
            dessineAnneau(power * 3);
    }

    void dessineAnneau(double degres) {
        const ClipPtr r = jeu->clip("r");
        const double rayon = r->width() / 2;
        // About one segment per degree. The smallest gain, 0.6, already gives 1.8 degrees and so 2
        // segments, which keeps the division below away from zero.
        const long segments = std::lround(degres);
        std::vector<Point> arc;
        for (long i = 0; i <= segments; ++i)
            arc.push_back(r->position() +
                          Point::polar(rayon, toRadians(270 + degres * i / segments)));
        my_canvas->clear();
        my_canvas->stroke(Path::polyline(arc), {15, {0xFFFFFF, 0.8}});
    }

    // Ends the memorising phase and opens the answers. The discs get their tints and their tap
    // listeners here, so the choices stay unknown until the ring is full.
    void stopTimer() {
        ecoute.off(stage().ticked);
        my_canvas->clear();
        power = 0;
        tween(jeu->clip("question"), 0.5).alpha(1);
        for (int k = 0; const Disque& disque : disques) {
            tween(disque.clip->clip("graf"), 1).tint(TAB_COLORS[k]);
            tween(disque.clip, 1).y(disque.repos);
            ecoute.on(disque.clip->tapped, [this, k] { clicReponse(k); });
            ++k;
        }
    }

    void clicReponse(int k) {
        // Dropped before anything else, so that a second tap can't give another answer while the
        // result is shown.
        ecoute.clear();
        tween(jeu->clip("question"), 0.2).alpha(0);
        const bool juste = TAB_COLORS[k] == COUL_OK;
        if (juste) {
            marque(k, JUSTE);
            playSound("bonus2");
            delayedCall(1.5, [this] { newLevel(); });
        } else {
            playSound("lose3");
            marque(k, FAUX);
            marque(std::ranges::find(TAB_COLORS, COUL_OK) - TAB_COLORS.begin(), JUSTE);
            delayedCall(3, [this] { endGame(level); });
        }
        const ClipPtr reponse = jeu->clip("reponse");
        reponse->gotoAndStop(juste ? 1 : 2);
        reponse->visible = true;
        tweenFrom(reponse, 0.5).scale(0).ease(Ease::ElasticOut);
    }

    void marque(std::size_t k, int image) { disques[k].clip->clip("indic")->gotoAndStop(image); }

    void newLevel() {
        // The level goes up first, so the score saved is the level reached, not the one just
        // passed.
        saveScore(++level);
        for (int k = 0; k < DISQUES; ++k) {
            tween(disques[k].clip, 1).y(600);
            marque(k, SANS_MARQUE);
        }
        initLevelGradient();
    }

    // Runs parallel to `disques`: the same index gives a disc and its colour.
    std::array<Color, DISQUES> TAB_COLORS{};
    Color COUL_OK = 0;
    /// The ring's counter and its gain per frame.
    double power = 0, temps = 0;
    std::array<Disque, DISQUES> disques;
    ClipPtr jeu;
    ShapePtr my_canvas;
};

} // namespace
} // namespace rv::nuances

MODULE_JEU(rv::nuances::Gradient)
