/*
 * Shows the settings and applies each change at once, through Config, SoundManager and Database.
 * Deleting the scores takes a question and an answer, kept as a state in effacement_: a tap only
 * moves it on from the state that the button belongs to. Handlers are set when the page is built
 * and again when it has slid in, unless it has been closed by then. The name is read from its
 * field only on closing.
 */
#include "screens/Params.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "net/Rate.h"
#include "runtime/device/Device.h"
#include "screens/Accueil.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

Params::Params(Main& main) : Screen(main, "Params", "ui_params") {
    traduit({"cLangue.bt"});
    afficheVolumes();
    pleinEcran("contenu");
    if (Config::OS != Config::DESKTOP)
        setText("affVersion", "Version : " + applicationVersion());
    initListeners();
    SoundManager::startMusic("Zik2");
}

void Params::activate() {
    Utils::showMC(clip("options"));
    showStart();
}

// A deletion left at its question or already done goes back to the first state each time the page
// is activated.
void Params::showStart() {
    afficheEffacement(Effacement::Repos);
}

void Params::showEnd() {
    // Without this test, a page closed while still sliding in would get its handlers back.
    if (!fermee_)
        initListeners();
}

void Params::initListeners() {
    using enum Effacement;
    onTap("cLangue.zs", [this] { onLangue(); });
    onTap("cDeleteScores.zs", [this] { onEffacement("cDeleteScores.bt", Repos, Question); });
    onTap("btCancel", [this] { onEffacement("btCancel", Question, Repos); });
    onTap("btOK", [this] { onEffacement("btOK", Question, Fait); });
    onTap("btInsultes", [this] { onInsultes(); });
    onTap("btBruitages", [this] { onBruitages(); });
    onTap("btMusique", [this] { onMusique(); });
    onTap("btFermer", [this] { onFermer(); });
    if (Rate::RATE_available && !Rate::RATED)
        onTap("btRate", [this] { onRate(); });
    else
        desactiveRate();
}

// Writes the page's texts again from Langues, so it can be called after a change of language as
// well as of state. The deletion label is the one that also depends on effacement_.
void Params::initLangue() {
    setText("affPseudoTitle", Langues::strPseudoTitle);
    setText("affPseudo", Database::getPseudo());
    setText("affLangue", Langues::strLangue);
    setText("cDeleteScores.aff", effacement_ == Effacement::Repos ? Langues::scoresEffacer
                                 : effacement_ == Effacement::Question
                                     ? Langues::scoresEffacerAsk
                                     : Langues::scoresEffacerDone);
    setText("affRate", Langues::rate);
    setText("affBruitages", Langues::bruitages);
    setText("affMusique", Langues::musique);
    afficheInsultes();
}

void Params::afficheInsultes() {
    setText("affInsultes", Langues::insultes + (Config::INSULTES ? " : ON" : " : OFF"));
}

void Params::afficheVolumes() {
    // The cross stands for any volume other than 1, not just for 0.
    clip("btBruitages.croix")->visible = SoundManager::SoundVolume != 1;
    clip("btMusique.croix")->visible = SoundManager::MusicVolume != 1;
}

void Params::afficheEffacement(Effacement etat) {
    effacement_ = etat;
    const bool question = etat == Effacement::Question;
    // While the question is up, OK and Cancel take the place of the delete button and its touch
    // zone.
    clip("cDeleteScores.bt")->visible = clip("cDeleteScores.zs")->visible = !question;
    // Once done, the button is back but dimmed, and a tap on it has no effect, because
    // onEffacement expects Repos.
    clip("cDeleteScores.bt")->alpha = etat == Effacement::Fait ? 0.5 : 1;
    clip("btOK")->visible = clip("btCancel")->visible = question;
    initLangue();
}

void Params::desactiveRate() {
    ecoute.off(clip("btRate")->tapped);
    clip("btRate")->alpha = 0.5;
}

void Params::onLangue() {
    // Languages are numbered from 1 to SPANISH: the remainder is 0 for the last one, which goes
    // round to 1, and the others move up by one.
    Config::LANGUE = Config::LANGUE % Config::SPANISH + 1;
    Langues::newLangue(false);
    // The button is folded to no width, changes its frame while it can't be seen, and unfolds.
    tween(clip("cLangue.bt"), 0.2).scaleX(0).then([this] {
        traduit({"cLangue.bt"});
        tween(clip("cLangue.bt"), 0.2).scaleX(1);
    });
    Database::sauveLangue();
    SoundManager::startSound("miniclic1");
}

// Moves the deletion from depuis to vers, at the end of the button's flash. The state stays at
// depuis until then, so the running flash also has to block further taps.
void Params::onEffacement(const char* button, Effacement depuis, Effacement vers) {
    // One answer at a time: a cancel can't be overtaken by an OK, nor the other way round.
    if (effacement_ != depuis || flashEffacement_.active())
        return;
    SoundManager::startSound("miniclic1");
    // whileAlive guards the callback, which uses this, in case the page is gone before the flash
    // ends.
    flashEffacement_ = Utils::flashTint(clip(button), 0xFFFFFF, 0.5).then(whileAlive([this, vers] {
        if (vers == Effacement::Fait) {
            Database::deleteScores();
            // The menu beneath must not show, nor post, the total that is gone.
            _M._eAccueil->afficheScores();
        }
        afficheEffacement(vers);
    }));
}

void Params::onRate() {
    SoundManager::startSound("miniclic1");
    flash("btRate", [] { Rate::onClicRate(); });
}

void Params::onInsultes() {
    flash("btInsultes");
    Config::INSULTES = !Config::INSULTES;
    afficheInsultes();
    Database::sauveInsultes();
    SoundManager::startSound("miniclic1");
}

void Params::onBruitages() {
    flash("btBruitages");
    // Any volume other than 1 goes to 1, so the button only switches between off and full.
    Database::setSoundVolume(SoundManager::SoundVolume == 1 ? 0 : 1);
    afficheVolumes();
}

void Params::onMusique() {
    flash("btMusique");
    Database::setMusicVolume(SoundManager::MusicVolume == 1 ? 0 : 1);
    afficheVolumes();
}

void Params::onFermer() {
    // Compared after trimming, so spaces added around the stored name don't cause a save.
    if (const std::string pseudo = Utils::trim(field("affPseudo")->text());
        pseudo != Database::getPseudo())
        Database::savePseudo(pseudo);
    // Tells showEnd, which may still be to come, not to put back the handlers removed here.
    fermee_ = true;
    removeListeners();
    SoundManager::startSound("clic2");
    flash("btFermer", [this] { _M.quitteParams(); });
}

} // namespace rv
