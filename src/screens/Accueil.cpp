#include "screens/Accueil.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "data/Datas.h"
#include "jeu/Jeu.h"
#include "net/AMFPHP.h"
#include "screens/Popup.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

namespace {

constexpr int MAX_JEUX = JeuxDatas::MAX_JEUX;
constexpr int PAR_PAGE = 9;
/// Where the strip of games stands for each page.
constexpr std::array X_PAGES{0, -284, -577, -861};
constexpr int PAGES = X_PAGES.size();

} // namespace

Accueil::Accueil(Main& main) : Screen(main, "Accueil", "ui_accueil") {
    _skin->setScale(Config::ZOOM);
    _skin->x = Config::SW / 2.0;
    clip("centre")->y += Utils::margeHaute();
    for (const char* enBas : {"btParams", "btCredits", "fbtw"})
        clip(enBas)->y = Utils::toBottom();
    Utils::desinitMC({clip("titre"), clip("nouveau")});
    if (Config::CHEAT)
        clip("titre")->scaleY = 0.3;
    for (int n = 1; n <= MAX_JEUX; ++n)
        bouton(n)->visible = false;
    afficheFleches();
    addListeners();
}

void Accueil::addListeners() {
    for (int n = 1; n <= MAX_JEUX; ++n)
        onTap(bouton(n)->name, [this, n] { choisitJeu(n); });
    onTap("f1", [this] { tournePage(-1); });
    onTap("f2", [this] { tournePage(1); });
    onTap("btParams", [this] {
        escamote("btParams");
        _M.lanceParams();
    });
    onTap("btCredits", [this] {
        escamote("btCredits");
        _M.lanceCredits();
    });
    onTap("btLeaderboard", [this] {
        SoundManager::startSound("miniclic2");
        flash("btLeaderboard", [this] {
            if (disponible())
                _M.showLeaderBoard(0, "Cerveau");
        });
    });
    onTapReseaux();
}

bool Accueil::disponible() const {
    return visible && ecoute.listensTo(clip("btParams")->tapped);
}

void Accueil::initLangues() {
    traduit({"titre", "nouveau.mc"});
    texteAccueil();
    setText("affBientot", Langues::bientot);
}

void Accueil::texteAccueil() {
    if (Config::DEBUG)
        setText("affAccueil",
                format("SW : {} / SH : {} / ZOOM : {}", Config::SW, Config::SH, Config::ZOOM));
    else
        setText("affAccueil", Config::INSULTES ? Langues::getRandomAccueil()
                                               : Langues::ligne(Langues::tabAccueil, 0));
    texteTotal();
    clip("barreTotal")->scaleX = 0;
    tween(clip("barreTotal"), 2).scaleX(partDuTotal());
    AMFPHP::addNewScore(SCORE_TOTAL, "Cerveau");
}

void Accueil::texteTotal() {
    setText("affTotal", format("{} {}%", Langues::scoreTotal, SCORE_TOTAL));
}

void Accueil::animeAccueil() {
    litScores();
    texteAccueil();
    animePage();
    isOldVersion();
    _M.showPopupPseudo();
    SoundManager::startMusic("Zik1");
}

void Accueil::afficheScores() {
    litScores();
    texteTotal();
    killTweensOf(clip("barreTotal"));
    clip("barreTotal")->scaleX = partDuTotal();
}

void Accueil::litScores() {
    SCORE_TOTAL = Database::getScoreTotal();
    for (int n = 1; n <= MAX_JEUX; ++n)
        afficheBouton(n);
}

double Accueil::partDuTotal() const {
    return SCORE_TOTAL / (MAX_JEUX * 100.0);
}

bool Accueil::verrouille(int n) const {
    return !Config::CHEAT && SCORE_TOTAL < JeuxDatas::TAB_JEUX[n - 1].debloque;
}

void Accueil::afficheBouton(int n) {
    const ClipPtr bt = bouton(n);
    const double best = Database::TAB_SCORES[n - 1].score;
    const double rank = best > 0 ? Utils::calculRank(JeuxDatas::TAB_JEUX[n - 1], best) : 0;
    bt->visible = true;
    bt->clip("barreIcone.barre")->scaleX = rank / Utils::MAX_RANK;
    if (const NodePtr cadenas = bt->find("cadenas")) {
        cadenas->visible = verrouille(n);
        bt->clip("graf")->tint = verrouille(n) ? Tint(0x000000, 0.5) : Tint();
    }
}

void Accueil::animePage() {
    const double style = uniform();
    // The newest games come first.
    const int premier = MAX_JEUX - PAR_PAGE * (numEcran - 1);
    for (int c = 1; c <= std::min(PAR_PAGE, premier); ++c) {
        Tween entree = tweenFrom(bouton(premier + 1 - c), 1);
        if (style < 0.33)
            entree.rotation(uniform(0, 360));
        if (style < 0.66)
            entree.scale(0).delay(c / 10.0).ease(Ease::ElasticOut);
        else
            entree.alpha(0).delay(0.2 + c / 10.0).ease(Ease::CubicOut);
    }
}

void Accueil::raz() {
    // Every entry animation is ended here: one killed halfway would stay that way.
    for (int n = 1; n <= MAX_JEUX; ++n) {
        const ClipPtr bt = bouton(n);
        killTweensOf(bt);
        bt->setScale(1);
        bt->rotation = 0;
        bt->alpha = 1;
    }
    addListeners();
}

void Accueil::tournePage(int pas) {
    numEcran = std::clamp(numEcran + pas, 1, PAGES);
    removeListeners();
    clip("f1")->visible = clip("f2")->visible = false;
    SoundManager::startSound("miniclic1");
    tween(clip("jeux"), 0.5).x(X_PAGES[numEcran - 1]).then([this] {
        afficheFleches();
        addListeners();
    });
}

void Accueil::afficheFleches() {
    clip("f1")->visible = numEcran > 1;
    clip("f2")->visible = numEcran < PAGES;
}

void Accueil::choisitJeu(int n) {
    if (verrouille(n)) {
        SoundManager::startSound("miniclic3");
        const int seuil = JeuxDatas::TAB_JEUX[n - 1].debloque;
        showPopup(replaceFirst(Langues::popupDebloque, "##", std::to_string(seuil)));
        return;
    }
    removeListeners();
    Jeu::selecJeu(n - 1);
    Utils::flashBtn(bouton(n), whileAlive(JeuxDatas::lanceJeu));
    SoundManager::startSound("clic2");
}

void Accueil::escamote(const char* button) {
    tween(clip(button), 0.5).y(Utils::toBottom() + Config::STEPY);
    SoundManager::startSound("clic2");
}

void Accueil::quitteParams() {
    tween(clip("btParams"), 0.5).y(Utils::toBottom());
}

void Accueil::quitteCredits() {
    tween(clip("btCredits"), 0.5).y(Utils::toBottom());
}

void Accueil::isOldVersion() {
    if (!std::exchange(Config::OLDVERSION, false))
        return;
    showPopup(Langues::popupOldVersion, [] {
        Utils::openURL(
            Datas::adresses.at(Config::OS == Config::ANDROID ? "APP_ANDROID" : "APP_IOS"));
    });
}

void Accueil::showPopup(const std::string& text, Action onOk) {
    _M._popup = std::make_shared<Popup>(_M, text, true, std::move(onOk));
    _M.addOnTop(_M._popup);
}

} // namespace rv
