/*
 * Hosts a game from its intro panel to its exit, in static state that the methods share.
 * `selecJeu` picks the catalogue entry and must come before `initCapsule`, which reads it;
 * `initJeu` wraps the module and listens to its events. The play button waits for `suite`, then
 * `goJeu` puts the module on screen and starts it. A run ends through the module's "endGame" or
 * through `onHome2`, and both lead to `goHome2`, which clears the screen and hands over to
 * `_M->finJeu()`.
 */
#include "jeu/Jeu.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "jeu/JeuParams.h"
#include "screens/Screen.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

namespace {

/// Every animation of the panel lasts this long.
constexpr double DUREE = 0.5, DUREE_MS = DUREE * 1000;

ClipPtr panneau(std::string_view path) {
    return Jeu::_Capsule->clip(path);
}

} // namespace

void Jeu::init(Main& main) {
    release();
    _M = &main;
    _Capsule = makeSkin("ui_capsule");
    _Capsule->name = "Jeu";
    _Capsule->setScale(Config::ZOOM);
    Utils::hideMC(_Capsule);

    // The capsule is scaled by `ZOOM`, so positions inside it are in unscaled units: with `SW` at
    // 640 and `ZOOM` at 2, `largeur` is 320 and the intro is centred on 160.
    const double largeur = Config::SW / Config::ZOOM;
    panneau("accueil")->x = largeur / 2;
    panneau("centre")->y += Utils::margeHaute();
    // The content is centred, but the home button keeps to the screen's left edge.
    homeX = static_cast<int>(panneau("home")->x + (Config::ORIGINW - largeur) / 2);
    homeY = static_cast<int>(Utils::calcPosY(panneau("home")->y));
}

void Jeu::release() {
    JeuParams::release();
    boutons.clear();
    evenements.clear();
    // A step left pending, such as `goJeu`, would fire later and look for its clips in a null
    // `_Capsule`.
    suite.stop();
    finTeinte.stop();
    _Capsule = MODULE_HOLDER = _content = nullptr;
    MODULEDATA = {};
    JEU = nullptr;
    ID_JEU = 0;
    BEST_SCORE = USER_SCORE = 0;
    levelInit = 1;
    showHighScore = enCours = false;
}

void Jeu::selecJeu(int n) {
    // An index outside the catalogue throws here, before the current selection is changed.
    JEU = &JeuxDatas::TAB_JEUX.at(n);
    ID_JEU = n;
    BEST_SCORE = Database::getScore(n);
    levelInit = 1;
    showHighScore = false;
}

void Jeu::initJeu(std::shared_ptr<ModuleJeu> module) {
    _content = std::move(module);
    if (!_content)
        return;
    _content->attend();
    MODULE_HOLDER = std::make_shared<Clip>();
    MODULE_HOLDER->addChild(_content);
    ecouteModule();
}

void Jeu::ecouteModule() {
    // The handlers capture nothing, which lets them convert to the plain function pointer
    // `repond`; the state they use is static.
    const auto on = [](const char* nom, void (*repond)(const std::string& value)) {
        evenements.on(_content->event(nom), [repond](const NamedEvent& e) { repond(e.value); });
    };
    on("endGame", [](const std::string& value) {
        USER_SCORE = parseNumber(value);
        goHome2();
    });
    on("saveScore", [](const std::string& value) { onSaveScore(parseNumber(value)); });
    on("showCerebrino", [](const std::string& value) { _M->showCerebrino(value == "true"); });
    on("playSound", SoundManager::startSound);
    on("playSoundLoop", SoundManager::startSoundLoop);
    on("stopSoundLoop", SoundManager::stopSoundLoop);
}

void Jeu::onSaveScore(double score) {
    USER_SCORE = score;
    // With a stored best of 10, a score of 12 raises `BEST_SCORE` and sets the flag; a later 15
    // then changes `USER_SCORE` alone.
    if (score > BEST_SCORE && !showHighScore) {
        BEST_SCORE = score;
        showHighScore = true;
    }
}

void Jeu::initCapsule() {
    for (const char* path : {"btJouer.bg", "fleche", "home.bg", "home2.bg"}) {
        // An earlier visit leaves these clips tinted. A tween still running would write over the
        // reset, so it is killed first.
        killTweensOf(panneau(path));
        panneau(path)->tint = Tint();
    }
    panneau("fleche")->setScale(1);
    panneau("home2")->visible = false;
    panneau("accueil")->visible = true;

    _Capsule->field("aff")->setHtml(Langues::ligne(Langues::TAB_JEUX_TITRE, ID_JEU));
    _Capsule->field("titre")->setText(Langues::titre);
    _Capsule->field("affBest.champ")->setText(ligneBest());
    panneau("telephone")->gotoAndStop(JEU->touch);

    boutons.on(panneau("btJouer")->tapped, [] { onJouer(); });
    boutons.on(panneau("home")->tapped, [] { onHome(); });
    boutons.on(panneau("btLeaderboard")->tapped, [] { onLeaderboard(); });
    placeBoutons();
    JeuParams::initJeuParams(*panneau("accueil"));

    _M->addOnTop(_Capsule);
    Utils::showMC(_Capsule);
}

std::string Jeu::ligneBest() {
    const double best = Database::TAB_SCORES[ID_JEU].score;
    // Memory is tested first because its `best` is "score" too: it would otherwise show a plain
    // score instead of a percentage.
    if (JEU->isMemory())
        return format("{} {} %", Langues::cerveauUsed, numberText(best));
    if (JEU->best == "temps")
        return format("{} : {}", Langues::meilleurTemps, Utils::convertTime(best));
    return format("{} : {}",
                  JEU->best == "score" ? Langues::meilleurScore : Langues::meilleurNiveau,
                  numberText(best));
}

void Jeu::placeBoutons() {
    const ClipPtr home = panneau("home"), home2 = panneau("home2"), best = panneau("affBest");
    const ClipPtr classement = panneau("btLeaderboard");
    killTweensOf({home, home2, best, classement});
    best->y = homeY;
    best->alpha = classement->alpha = 1;
    classement->setScale(1);
    classement->moveTo(homeX, homeY + home->height());
    home2->moveTo(home2X, Utils::toBottom());
    // Starts 160 units left of its place, then slides in.
    home->moveTo(homeX - 160, homeY);
    glisse(home, homeX);
}

void Jeu::glisse(const ClipPtr& bouton, double x) {
    tween(bouton, DUREE).x(x).ease(Ease::CubicOut);
}

void Jeu::onLeaderboard() {
    const ClipPtr bouton = panneau("btLeaderboard");
    SoundManager::startSound("miniclic2");
    bouton->setScale(1);
    // The flash takes time, and the player may press play or home meanwhile. Both clear `boutons`,
    // so the check keeps the board from opening over what follows. Boards count from 1: game 0
    // opens board 1.
    Utils::flashBtn(bouton, [] {
        if (boutons.listensTo(panneau("btLeaderboard")->tapped))
            _M->showLeaderBoard(ID_JEU + 1, JEU->nom);
    });
}

void Jeu::quittePanneau() {
    // Cleared before the animation, so that a second tap can't start another exit during the 500
    // ms that `suite` waits.
    boutons.clear();
    glisse(panneau("home"), homeX - panneau("home")->width());
}

void Jeu::onJouer() {
    if (!_content)
        return;
    SoundManager::startSound("clic1");
    quittePanneau();
    tween(panneau("btJouer.bg"), DUREE).tint(0xFFFF33, 0.6);
    tween(panneau("affBest"), DUREE).alpha(0);
    tween(panneau("fleche"), DUREE).tint(0x47637A).scale(1.5).ease(Ease::ElasticOut);
    suite.once(DUREE_MS, goJeu);
}

void Jeu::goJeu() {
    _M->setEcran("JEU");
    panneau("accueil")->visible = false;
    panneau("home2")->visible = true;
    boutons.clear();
    boutons.on(panneau("home2")->tapped, [] { onHome2(); });
    SoundManager::startMusic(JEU->music);
    // The capsule goes on after the module, which keeps the in-game home button above the game.
    _M->addOnTop(MODULE_HOLDER);
    _M->addOnTop(_Capsule);
    onModuleAdded();
}

void Jeu::onModuleAdded() {
    MODULEDATA = {._BG = _M->BG,
                  .BEST_SCORE = BEST_SCORE,
                  .ZOOM = Config::ZOOM,
                  .SW = Config::SW,
                  .SH = Config::SH,
                  .STEPX = Config::STEPX,
                  .STEPY = Config::STEPY,
                  .levelInit = levelInit,
                  .LANGUE = Config::LANGUE,
                  ._OS = Config::OS};
    USER_SCORE = 0;
    // Set before `joue()`, because the module may send "endGame" while it starts. `goHome2` then
    // resets the flag, and the test below doesn't darken a background that is already being
    // restored.
    enCours = true;
    _content->injecteModuleData(MODULEDATA);
    try {
        _content->joue();
    } catch (const std::exception&) {
        abandonne();
        throw;
    }
    if (enCours && JEU->bg != 1)
        tween(_M->BG, DUREE).tint(0x000000, JEU->bg);
    // The application may have been left during the play button's animation.
    if (_M->_ePause)
        PAUSE();
}

void Jeu::abandonne() {
    removeCapsuleAndGame();
    // Emptying the module's slot makes `JeuxDatas::charge` load a new one at the next launch,
    // instead of reusing the half-started one.
    JeuxDatas::TAB_LOADERS[ID_JEU] = JeuxDatas::LOADER_JEU = _content = nullptr;
    stage().quality = Quality::Low;
    _M->goHome();
}

void Jeu::onHome() {
    if (!boutons.listensTo(panneau("home")->tapped))
        return;
    SoundManager::startSound("clic2");
    quittePanneau();
    Utils::flashTint(panneau("home.bg"), VERT, DUREE);
    suite.once(DUREE_MS, [] {
        removeCapsuleAndGame();
        _M->goHome();
    });
}

void Jeu::onHome2() {
    const ClipPtr home2 = panneau("home2");
    if (!boutons.listensTo(home2->tapped))
        return;
    boutons.clear();
    enCours = false;
    SoundManager::startSound("miniclic3");
    SoundManager::stopMusic();
    // Set first, so that the run ends even if the module fails to stop.
    suite.once(DUREE_MS, goHome2);
    USER_SCORE = _content->STOPJEU();
    Utils::flashTint(home2->clip("bg"), VERT, DUREE);
    glisse(home2, home2X - home2->width());
}

void Jeu::sauvePartie() {
    if (_M->ECRAN != "JEU")
        return;
    onHome2();
    // `onHome2` has just put the module's result in `USER_SCORE`. The save can't wait for
    // `goHome2`, which is still half a second away.
    Database::setScore();
}

void Jeu::goHome2() {
    removeCapsuleAndGame();
    _M->finJeu();
}

void Jeu::removeCapsuleAndGame() {
    enCours = false;
    // Cancels the `goHome2` that `onHome2` may have scheduled, so a run that has already ended
    // isn't ended again.
    suite.stop();
    boutons.clear();
    evenements.clear();

    killTweensOf(_M->BG);
    tween(_M->BG, DUREE).removeTint();
    // This has its own timer because `suite` may soon serve the next panel. It restores the plain
    // background even if the tween was killed on the way.
    finTeinte.once(DUREE_MS, [] {
        killTweensOf(_M->BG);
        _M->BG->tint = Tint();
    });

    if (_content)
        _content->removeFromParent();
    _M->removeChild(std::exchange(MODULE_HOLDER, nullptr));
    Utils::hideMC(_Capsule);
}

void Jeu::PAUSE() {
    if (enCours)
        _content->PAUSEGAME();
}

void Jeu::UNPAUSE() {
    if (enCours)
        _content->UNPAUSEGAME();
    else // a run that ended under the overlay leaves the shell's tweens paused
        resumeAllTweens();
}

} // namespace rv
