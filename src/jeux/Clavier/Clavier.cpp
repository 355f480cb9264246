// The typing game: each right letter of the phrase is shot at the lowest invader.

#include "jeux/Clavier/Phrases.h"
#include "jeux/ModuleJeu.h"

#include <cctype>

namespace rv {
namespace {

// Keys `t1` to `t28` of the keyboard clip; each string of `CLAVIERS` must have this many
// characters.
constexpr int NB_TOUCHES = 28;
// Character n, counted from 1, goes on key `tn`. There is no space key, which is why `getTouche`
// skips spaces.
constexpr std::array<std::string_view, 2> CLAVIERS{"AZERTYUIOPQSDFGHJKLMWXCVBN?!",
                                                   "QWERTYUIOPASDFGHJKL?ZXCVBNM!"};

struct Espece {
    /// Seconds of fall.
    double duree;
    /// Hits that it survives.
    int energie;
    /// Energy that its landing costs.
    int degats;
};

/// By frame of the invader's clip, from 1.
constexpr std::array<Espece, 5> ESPECES{{
    {8, 0, 10},
    {11, 2, 10},
    {12, 3, 10},
    {13, 4, 10},
    {25, 60, 50},
}};
// Both a species number and a frame of the invader's clip, like the other species.
constexpr int BOSS = 5;

// The defaults fill a wave's unused draws: with probability 0 they leave the species as it is.
struct Tirage {
    int espece = 0;
    double probabilite = 0;
};

// The wave for the levels after the previous entry's `dernierNiveau`, up to and including its own.
struct Vague {
    int dernierNiveau;
    double delai;
    int espece;
    /// Drawn in turn: the last that hits replaces `espece`.
    std::array<Tirage, 3> tirages{};
};

// Must stay sorted by `dernierNiveau` and end at the last phrase, so that the search in
// `lanceInvader` finds an entry. In the last wave, species 1 comes out at 0.1, 2 at 0.9 * 0.2 =
// 0.18, 4 at 0.9 * 0.8 * 0.4 = 0.288, and 3 the rest, 0.432.
constexpr std::array<Vague, 9> VAGUES{{
    {2, 1, 1, {{{2, 0.2}}}},
    {4, 1, 1, {{{2, 0.4}}}},
    {5, 1, BOSS},
    {8, 1.2, 1, {{{3, 0.2}}}},
    {14, 1.2, 1, {{{3, 0.4}}}},
    {15, 1.6, BOSS},
    {19, 1.6, 3, {{{4, 0.2}}}},
    {29, 1.5, 3, {{{4, 0.4}}}},
    {NB_PHRASES, 1.5, 3, {{{4, 0.4}, {2, 0.2}, {1, 0.1}}}},
}};

// `energie` counts the hits it can still survive; `chute` is kept so that a hit can rewind the
// fall and a death can stop it.
struct Invader {
    ClipPtr graf;
    int energie;
    Tween chute;
};

// Two chains run side by side once the popup has closed. A tapped key goes through `onClavier` and
// `getTouche`, which shorten the phrase and send a letter to an invader through `tire`;
// `killInvader` takes the hit on arrival. Meanwhile `lanceInvader` keeps scheduling itself, and an
// invader that lands costs energy. The game ends in `termine`, when the energy runs out or the
// last phrase is typed.
class Clavier : public ModuleJeu {
public:
    // Stops at once and hands back the score, without the pause and the `endGame` call of
    // `termine`.
    int STOPJEU() override {
        fige();
        KILL();
        return score;
    }

private:
    void demarre() override {
        score = 0;
        ClavierDelay = 1;
        energie = 100;
        level = 1;
        // Language 3 shares the phrases of language 2; the others use their own number.
        numLangue = LANGUE == 3 ? 2 : LANGUE;
        _JEU = false;
        clavier = pose(clip("clavier"), {SW / 2.0, 1.0 * SH});
        pose(clip("affTxt"), centreEcran());
        pose(clip("affScore"));
        pose(clip("decor"), {SW / 2.0, sol()});
        clip("bg")->setSize(SW, SH);
        clip("bg")->moveTo(centreEcran());
        ouvrePopup();
    }

    double sol() const { return 7 * STEPY; }
    ClipPtr touche(int numero) const { return clavier->clip(format("t{}", numero)); }

    void ouvrePopup() {
        popup = pose(addChild(make("ClavierPopup")), centreEcran());
        popup->clip("txt")->gotoAndStop(LANGUE);
        const ClipPtr fleche = popup->clip("fleche"), btOk = popup->clip("btOk");
        // OK stays hidden until a layout is picked; the choice can still be changed until OK is
        // tapped.
        fleche->visible = btOk->visible = false;
        for (const int numero : {1, 2})
            ecoute.on(popup->clip(format("bt{}", numero))->tapped, [=, this] {
                numClavier = numero;
                fleche->gotoAndStop(numero);
                fleche->visible = btOk->visible = true;
            });
        ecoute.on(btOk->tapped, [this] { fermePopup(); });
    }

    void fermePopup() {
        // The popup takes a second to fade, during which a second tap on OK would start the game
        // twice.
        ecoute.clear();
        popup->clip("btOk")->visible = false;
        tween(popup, 1).alpha(0).then([this] {
            removeChild(std::exchange(popup, nullptr));
            initClavier();
        });
    }

    void initClavier() {
        for (int numero = 1; numero <= NB_TOUCHES; ++numero) {
            const ClipPtr t = touche(numero);
            t->field("aff")->setText(CLAVIERS.at(numClavier - 1).substr(numero - 1, 1));
            t->childrenTakeInput = false;
            ecoute.on(t->tapped, [this, t] { onClavier(t); });
        }
        // The phrase must be in place before the keys go live, since `getTouche` reads its first
        // character.
        initMot();
        _JEU = true;
        lanceInvader();
    }

    /// The phrase is centred once; what is left of it then keeps to the same left edge.
    void initMot() {
        tabATrouver = PHRASES.at(numLangue - 1).at(level - 1);
        const TextFieldPtr affPhrase = field("affTxt.affPhrase");
        // The text is measured in a wide field, which then shrinks to fit: a text 195 wide gives a
        // width of 200 and an x of -100.
        affPhrase->setWidth(320);
        affPhrase->setText(tabATrouver);
        affPhrase->setWidth(affPhrase->textWidth() + 5);
        affPhrase->x = -affPhrase->width() / 2;
    }

    void onClavier(const ClipPtr& t) {
        if (!_JEU || _PAUSE)
            return;
        eclaire(t, 0.2);
        const std::string& caractere = t->field("aff")->text();
        const ClipPtr lettre = pose(addChild(make("ClavierLettre")), t->localToGlobal());
        lettre->field("aff")->setText(caractere);
        // It starts over its key, which a double letter needs again at once.
        lettre->takesInput = lettre->childrenTakeInput = false;
        tabLettres.push_back(lettre);
        getTouche(caractere.front(), lettre);
    }

    // `tabATrouver` is never empty here: when the last character goes, `gagneMot` either loads the
    // next phrase or ends the game, which turns the keys off.
    void getTouche(char caractere, const ClipPtr& lettre) {
        if (caractere != std::toupper(tabATrouver.front())) {
            playSound("lose3");
            lettre->tint = Tint(0xFF0000, 1);
            return egare(lettre, centreEcran());
        }
        playSound("miniclic2");
        // Only the view gets shorter, not the phrase in the table. With "AB CD", typing B leaves "
        // CD", and then "CD" once the space is skipped.
        tabATrouver.remove_prefix(1);
        if (tabATrouver.starts_with(' '))
            tabATrouver.remove_prefix(1);
        tire(lettre);
        field("affTxt.affPhrase")->setText(tabATrouver);
        if (tabATrouver.empty())
            gagneMot();
    }

    void tire(const ClipPtr& lettre) {
        if (tabInvaders.empty())
            return egare(lettre, {SW / 2.0, -1.0 * STEPY});
        const ClipPtr cible =
            std::ranges::max(tabInvaders, {}, [](const Invader& i) { return i.graf->y; }).graf;
        // The letter holds on to its target's clip, so it can finish its flight even if an earlier
        // letter destroys the invader; `killInvader` then finds nothing and returns.
        tween(lettre, 0.5).follow([cible] { return cible->position(); }).then([=, this] {
            retire(tabLettres, lettre);
            killInvader(cible);
        });
    }

    void egare(const ClipPtr& lettre, Point vers) {
        tween(lettre, 0.5).position(vers).then([=, this] { retire(tabLettres, lettre); });
    }

    void gagneMot() {
        if (level == NB_PHRASES)
            return termine();
        ++level;
        initMot();
        // On both layouts E and L change places here, then R and S at level 32. The keys keep
        // their characters and listeners; only their positions move.
        if (level == 30)
            echange(touche(3), touche(19));
        if (level == 32)
            echange(touche(4), touche(12));
    }

    void echange(const ClipPtr& a, const ClipPtr& b) {
        tween(a, 0.5).position(b->position());
        tween(b, 0.5).position(a->position());
    }

    void lanceInvader() {
        // Finds the first wave whose last level is not below this one: level 3 gets the entry for
        // 4, level 5 the boss.
        const Vague& vague = *std::ranges::lower_bound(VAGUES, level, {}, &Vague::dernierNiveau);
        ClavierDelay = vague.delai;
        int espece = vague.espece;
        for (const Tirage& tirage : vague.tirages)
            if (chance(tirage.probabilite))
                espece = tirage.espece;

        const double depart = espece == BOSS ? SW / 2.0 : uniform(STEPX, 10 * STEPX);
        const ClipPtr graf = clip("ciel")->addChild(make("ClavierInvader"));
        // The frame records the species: `toucheTerre` and `explose` read it back, so it must not
        // change during the fall.
        pose(graf, {depart, -SH / 10.0})->gotoAndStop(espece);
        const Espece& fiche = ESPECES[espece - 1];
        Tween chute = tween(graf, fiche.duree).y(sol()).linear();
        chute.then([=, this] { toucheTerre(graf); });
        tabInvaders.push_back({graf, fiche.energie, chute});
        // A boss schedules nothing here; `explose` restarts the stream when it goes.
        if (espece != BOSS)
            prevoitInvader();
    }

    void prevoitInvader() {
        delayedCall(ClavierDelay, [this] { lanceInvader(); });
    }

    void killInvader(const ClipPtr& graf) {
        const auto invader = std::ranges::find(tabInvaders, graf, &Invader::graf);
        if (invader == tabInvaders.end())
            return;
        // An invader dies on the hit after its energy has run out: species 1 on the first, species
        // 2 on the third, the boss on the 61st.
        if (invader->energie == 0) {
            explose(graf);
            score += 20;
            return field("affScore.aff")->setText(format("SCORE : {}", score));
        }
        --invader->energie;
        eclaire(graf, 0.5);
        // A surviving invader is knocked back 0.2 seconds along its fall, from 3 to 2.8 for
        // example; in its first 0.2 seconds it keeps its place.
        if (const double recul = invader->chute.time() - 0.2; recul >= 0)
            invader->chute.seek(recul);
        playSound("hurt2");
    }

    void toucheTerre(const ClipPtr& graf) {
        energie -= ESPECES[graf->currentFrame() - 1].degats;
        explose(graf);
        // From 100, ten ordinary landings or two bosses bring the energy to 0 and end the game.
        if (energie > 0)
            tween(clavier->clip("affEnergie"), 0.2).scaleX(energie / 100.0);
        else
            termine();
    }

    /// Shot down or landed. The stream waits for as long as a boss is there.
    void explose(const ClipPtr& graf) {
        // The invader must still be listed: `killInvader` checks this, and `toucheTerre` is called
        // by the fall, which is stopped below when an invader goes.
        const auto invader = std::ranges::find(tabInvaders, graf, &Invader::graf);
        invader->chute.kill();
        tabInvaders.erase(invader);
        graf->removeFromParent();
        addExplosion(graf->position());
        if (graf->currentFrame() == BOSS)
            prevoitInvader();
    }

    void addExplosion(Point place) {
        playSound("hurt1");
        const ClipPtr explo = pose(clip("ciel")->addChild(make("ClavierExplo")), place);
        explo->rotation = uniform(0, 360);
        tabExplosions.push_back(explo);
        tween(explo, 0.5).scale(1.5 * ZOOM).then([=, this] { retire(tabExplosions, explo); });
    }

    void eclaire(const ClipPtr& objet, double secondes) {
        objet->tint = Tint(0xFFFFFF, 1);
        tween(objet, secondes).removeTint();
    }

    static void retire(std::vector<ClipPtr>& liste, const ClipPtr& objet) {
        objet->removeFromParent();
        std::erase(liste, objet);
    }

    void termine() {
        fige();
        // Set after `fige`, since that cancels what is already running. The picture stays still
        // for a second before it is cleared.
        delayedCall(1, [this] {
            KILL();
            endGame(score);
        });
    }

    void fige() {
        _JEU = false;
        ecoute.clear();
        killAllTweens();
    }

    void KILL() override {
        // Takes away invaders and explosions together, as both are drawn in `ciel`; the letters
        // belong to the game itself and are removed one by one.
        clip("ciel")->removeChildren();
        tabInvaders.clear();
        tabExplosions.clear();
        for (const ClipPtr& lettre : std::exchange(tabLettres, {}))
            removeChild(lettre);
        removeChild(std::exchange(popup, nullptr));
    }

    ClipPtr clavier, popup;
    int numClavier = 1, numLangue = 1, score = 0, energie = 100;
    /// Seconds between two invaders.
    double ClavierDelay = 1;
    /// What is left to type of the phrase.
    std::string_view tabATrouver;
    // In order of launch, which is not order of height: speeds differ and hits push invaders back,
    // so `tire` compares positions.
    std::vector<Invader> tabInvaders;
    std::vector<ClipPtr> tabLettres, tabExplosions;
    /// Whether the keyboard is live.
    bool _JEU = false;
};

} // namespace
} // namespace rv

MODULE_JEU(rv::Clavier)
