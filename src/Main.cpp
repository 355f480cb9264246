/*
 * Starts the services, builds the first screens and swaps screens and overlays. `ready` loads the
 * texts, after which `init` builds the home menu under a splash that fades away. Pages then slide
 * over the home menu through `ouvrePage` and leave through `fermePage`, while a finished run goes
 * through `finJeu` to `rejouer` or `retourMenu`. The name in `ECRAN` ties this together:
 * `setEcran` changes it before a page moves, and `goBack` and the closing methods test it to
 * decide what may happen.
 */
#include "Main.h"

#include "config/Config.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "data/DistantParams.h"
#include "jeu/Jeu.h"
#include "net/AMFPHP.h"
#include "net/GAStats.h"
#include "net/Push.h"
#include "net/Rate.h"
#include "runtime/device/Device.h"
#include "screens/Accueil.h"
#include "screens/Cerebrino.h"
#include "screens/Credits.h"
#include "screens/Fin.h"
#include "screens/Intro.h"
#include "screens/Leaderboard.h"
#include "screens/Params.h"
#include "screens/Pause.h"
#include "screens/Popup.h"
#include "screens/PopupPseudo.h"
#include "screens/Quitter.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

#include <system_error>

namespace rv {

namespace {

constexpr double GLISSEMENT = 0.5;
// Odds that `showCerebrino` uses for a won and a lost game; a call that fails the draw shows
// nothing.
constexpr double CHANCE_APRES_GAIN = 0.22, CHANCE_APRES_PERTE = 0.12;
// Frame rate while the pause overlay is up; `quittePause` puts back `Runtime::TICKS_PER_SECOND`.
constexpr int CADENCE_PAUSE = 4;

constexpr double dureeSplash(double seconds) {
    return Config::SPEED_SPLASH ? 0.3 : seconds;
}

} // namespace

Main::Main() {
    name = "Main";
}

Main::~Main() {
    // Tween callbacks capture `this` and the screens, so they are stopped before anything they use
    // is released.
    if (Runtime::exists())
        killAllTweens();
    AMFPHP::release();
    Rate::release();
    Push::release();
    Jeu::release();
    JeuxDatas::release();
    Config::release();
}

template <class Screen>
void Main::drop(std::shared_ptr<Screen>& screen) {
    // The member is emptied before `removeChild` runs, so code reached during the removal already
    // sees the screen as absent. The temporary pointer keeps the object alive until the call
    // returns.
    removeChild(std::exchange(screen, nullptr));
}

void Main::addOnTop(NodePtr object) {
    addChild(std::move(object));
    if (_ePause)
        addChild(_ePause);
}

// Start-up

void Main::ready() {
    // The order matters. `Config::init` takes the language from the device, then `Database::init`
    // replaces it with the saved one and walks `JeuxDatas::TAB_JEUX`, so both must come before it.
    // `newLangue` reads the language that results.
    checkSkins();
    stage().quality = Quality::Low;
    Config::init(*this);
    JeuxDatas::init(*this);
    Database::init();
    Langues::init(*this);
    Langues::newLangue();
    GAStats::init();
    Push::init();
    Rate::init(*this);
    Jeu::init(*this);
    AMFPHP::initAMFPHP();
    SoundManager::initSounds();
    DistantParams::chargeXML();
    ecoute.on(Runtime::current().uncaught,
              [this](const std::exception& error) { onUncaughtError(error); });
}

void Main::init() {
    dessineFond();
    // Creation order is stacking order: the splash is added last and covers the rest.
    _eAccueil = addNew<Accueil>(*this);
    _cerebrino = addNew<Cerebrino>(*this);
    _eIntro = addNew<Intro>(*this);
    Utils::hideMC(BG);
    Utils::hideMC(_eAccueil);

    _eIntro->alpha = 0;
    // `etapeIntro_` holds whichever step is pending, so that `finIntro` can cancel it. Normally
    // the splash waits 1 s, fades in for 1 s and stays 2 s, so `FadeOutIntro` runs after 4 s; with
    // `SPEED_SPLASH` it runs after 0.9 s.
    etapeIntro_ = tween(_eIntro, dureeSplash(1)).alpha(1).delay(dureeSplash(1)).then([this] {
        etapeIntro_ = delayedCall(dureeSplash(2), [this] { FadeOutIntro(); });
    });
    // Comes after the screens are made, because it writes into `_eAccueil`.
    Langues::initLangue();
}

// Uses the size measured by `Config::init`; the gradient runs from the top edge down to `SH`.
void Main::dessineFond() {
    const Rect ecran = Rect::of(0, 0, Config::SW, Config::SH);
    const Gradient degrade{.to = {0, ecran.bottom}, .stops = {{0, 0x47637A}, {1, 0x253641}}};
    BG = addNew();
    BG->name = "BG";
    // Two shapes: by itself, the gradient is cached as a single column of pixels.
    BG->addNew<Shape>()->fill(Path::rect(ecran), {.gradient = std::make_shared<Gradient>(degrade)});
    BG->addNew<Shape>()->stroke(Path::rect(ecran), {5, {0xCCE0EB}});
}

// The home menu appears and starts its animation at once, underneath; the splash waits 0.5 s, then
// takes 1 s to uncover it.
void Main::FadeOutIntro() {
    _eIntro->hideIntro();
    etapeIntro_ = tween(_eIntro, 1).alpha(0).delay(0.5).then([this] { drop(_eIntro); });
    montreAccueil();
    animAccueil();
}

void Main::montreAccueil() {
    Utils::showMC(BG);
    Utils::showMC(_eAccueil);
}

void Main::finIntro() {
    if (!_eAccueil)
        throw std::runtime_error("the application has no screen: its language file is broken");
    // The pending step must die first: `FadeOutIntro` uses `_eIntro`, which the next line empties.
    etapeIntro_.kill();
    drop(_eIntro);
    montreAccueil();
}

void Main::sauteIntro() {
    // Read before `finIntro`, which makes the menu visible. If the splash was already fading, the
    // menu's animation has started and isn't played again.
    const bool dejaAffiche = _eAccueil && _eAccueil->visible;
    finIntro();
    if (!dejaAffiche)
        animAccueil();
}

void Main::demarreJeu(int index, int level) {
    // Loading comes first, so a module that fails to load leaves the splash running.
    JeuxDatas::charge(index);
    finIntro();
    Jeu::selecJeu(index);
    JeuxDatas::lanceJeu();
    // Must be set before `goJeu` starts the run.
    Jeu::levelInit = level;
    Jeu::goJeu();
}

// Only a `std::system_error` carries a number; other exceptions report 0 and skip `trackError`.
// With no game, an error on the home menu has "ACCUEIL_" as its place.
void Main::onUncaughtError(const std::exception& error) const {
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    const int number = system ? system->code().value() : 0;
    const std::string lieu = format("{}_{}", ECRAN, Jeu::JEU ? Jeu::JEU->nom : "");
    GAStats::trackSpecialEvent("ERROR", format("{}_{}", typeid(error).name(), number), lieu);
    if (system)
        GAStats::trackError(std::to_string(number));
    debugLog(format("!!! ERROR {} : {}", lieu, error.what()));
}

// Navigation

void Main::setEcran(const std::string& ecran) {
    // Setting the same name again emits nothing and leaves an open leaderboard alone.
    if (ecran == ECRAN)
        return;
    // A leaderboard goes with the screen that opened it; the quit confirmation only covers both.
    if (ecran != "QUIT" && ECRAN != "QUIT")
        closeLeaderboard();
    // Changed before the signal, so listeners that read `ECRAN` find the new name.
    ECRAN = ecran;
    ecranChange.emit(ECRAN);
}

void Main::animAccueil() {
    setEcran("ACCUEIL");
    _eAccueil->animeAccueil();
}

// Slides a page from `depuisX` to 0; with `SW` at 320, -320 enters from the left and 320 from the
// right. The home menu stops listening until the page is closed. The tween is returned so that the
// caller can chain a step on arrival.
Tween Main::ouvrePage(const std::string& ecran, const ClipPtr& page, double depuisX) {
    setEcran(ecran);
    _eAccueil->removeListeners();
    addOnTop(page);
    page->x = depuisX;
    return tween(page, GLISSEMENT).x(0);
}

template <class Page>
void Main::fermePage(std::shared_ptr<Page>& page) {
    // Changed before the slide, so a second request to close fails the caller's test on `ECRAN`.
    setEcran("ACCUEIL");
    page->removeListeners();
    // `page` is captured by reference and emptied when the slide ends, so it must be a member of
    // this object, not a local. The home menu listens again only then.
    tween(page, GLISSEMENT).x(-Config::SW).then([this, &page] {
        drop(page);
        _eAccueil->addListeners();
        SoundManager::startMusic("Zik1");
    });
}

void Main::lanceParams() {
    GAStats::trackScreenView("RUZIRAVUDORED-Share");
    _eParams = std::make_shared<Params>(*this);
    _eParams->activate();
    ouvrePage("PARAMS", _eParams, -Config::SW).then([this] { _eParams->showEnd(); });
}

void Main::quitteParams() {
    if (ECRAN != "PARAMS")
        return;
    fermePage(_eParams);
    // Runs while the page is still sliding out, not after it.
    _eAccueil->quitteParams();
}

void Main::lanceCredits() {
    GAStats::trackScreenView("RUZIRAVUDORED-Credits");
    _eCredits = std::make_shared<Credits>(*this);
    ouvrePage("CREDITS", _eCredits, -Config::SW);
}

void Main::quitteCredits() {
    if (ECRAN != "CREDITS")
        return;
    fermePage(_eCredits);
    _eAccueil->quitteCredits();
}

void Main::quitter() {
    _eQuitter = std::make_shared<Quitter>(*this);
    ouvrePage("QUIT", _eQuitter, Config::SW);
}

// Unlike `fermePage`, this removes the page at once, so the home menu can listen again straight
// away.
void Main::quitterNON() {
    if (ECRAN != "QUIT")
        return;
    setEcran("ACCUEIL");
    killTweensOf(_eQuitter); // its slide would keep it alive, and its buttons' actions with it
    _eQuitter->removeListeners();
    drop(_eQuitter);
    _eAccueil->addListeners();
}

void Main::goHome() {
    addOnTop(_eAccueil);
    animAccueil();
}

void Main::finJeu() {
    // Saved before the end screen is built, so whatever that screen asks of `Database` already
    // counts this run.
    Database::setScore();
    setEcran("FIN");
    _cerebrino->hideCerebrino();
    stage().quality = Quality::Low;
    JeuxDatas::LOADER_JEU.reset();
    _eFin = std::make_shared<Fin>(*this);
    addOnTop(_eFin);
    _eFin->init();
}

void Main::rejouer() {
    // `_eFin` is empty once the end screen has been left, so a repeated tap doesn't launch a
    // second run.
    if (!_eFin)
        return;
    _cerebrino->hideCerebrino();
    drop(_eFin);
    JeuxDatas::lanceJeu();
}

void Main::retourMenu() {
    if (!_eFin)
        return;
    drop(_eFin);
    goHome();
}

void Main::goBack() {
    // The back action is ignored under the rating prompt or the pause overlay, and before the home
    // menu exists. On a home menu that isn't `disponible`, no branch matches and nothing happens.
    if (device().rating().showing() || _ePause || !_eAccueil)
        return;
    if (ECRAN == "ACCUEIL" && _eAccueil->disponible())
        quitter();
    else if (ECRAN == "PARAMS")
        quitteParams();
    else if (ECRAN == "CREDITS")
        quitteCredits();
    else if (ECRAN == "QUIT")
        quitterNON();
    else if (ECRAN == "JEU_ACCUEIL")
        Jeu::onHome();
    else if (ECRAN == "JEU")
        Jeu::onHome2();
    else if (ECRAN == "FIN")
        retourMenu();
}

// Overlays

void Main::showLeaderBoard(int n, const std::string& board) {
    // At most one leaderboard is open: a new one replaces the old.
    closeLeaderboard();
    _leaderBoard = std::make_shared<Leaderboard>(*this, n, board);
    addOnTop(_leaderBoard);
}

void Main::closeLeaderboard() {
    drop(_leaderBoard);
}

void Main::showPopupPseudo() {
    // Asks only a player without a name whose reminder is still on, and never twice at once. A
    // message pop-up is hidden meanwhile and comes back in `closePopupPseudo`.
    if (_popupPseudo || !Database::getPseudo().empty() || Database::isPseudoReminder() != 1)
        return;
    if (_popup)
        Utils::hideMC(_popup);
    _popupPseudo = std::make_shared<PopupPseudo>(*this);
    addOnTop(_popupPseudo);
    // The name can be typed at once, without a click on the field first.
    stage().setFocus(_popupPseudo->field("affPseudo"));
}

void Main::closePopupPseudo() {
    if (_popup)
        Utils::showMC(_popup);
    drop(_popupPseudo);
}

void Main::showCerebrino(bool won) {
    if (chance(won ? CHANCE_APRES_GAIN : CHANCE_APRES_PERTE))
        _cerebrino->showCerebrino(won);
}

void Main::pauseAppli() {
    // Repeated deactivations must not stack overlays or pause the game twice.
    if (_ePause)
        return;
    _ePause = addNew<Pause>(*this);
    ecoute.on(_ePause->tapped, [this] { quittePause(); });
    stage().frameRate = CADENCE_PAUSE;
    Jeu::PAUSE();
}

void Main::quittePause() {
    if (!_ePause)
        return;
    drop(_ePause);
    stage().frameRate = Runtime::TICKS_PER_SECOND;
    Jeu::UNPAUSE();
}

} // namespace rv
