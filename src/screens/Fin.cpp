/*
 * Ranks the finished run and fills the end screen from that rank: the portrait, the brain's frame,
 * the percentage, the remark and the mascot's pose. init does it all in one pass, reading the run
 * from Jeu's static fields and posting the score on the way. The buttons then fall into two kinds:
 * those that leave the screen, which first stop all that is still moving, and those that share or
 * show a board, which can be tapped again.
 */
#include "screens/Fin.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "jeu/Jeu.h"
#include "net/AMFPHP.h"
#include "net/Rate.h"
#include "net/Share.h"
#include "runtime/data/Files.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

namespace {

// One band of ranks, up to and including rankMax, with its source of remarks, its range of mascot
// frames and whether a rating may be asked for.
struct Verdict {
    int rankMax;
    std::string (*commentaire)();
    int poseMin, poseMax;
    bool demandeNote;
};

// Must stay sorted by rankMax for the binary search in commente, and the last rankMax must cover
// the highest rank.
constexpr std::array VERDICTS{
    Verdict{6, Langues::getRandomLoseFin, 1, 4, false},
    Verdict{14, Langues::getRandomMediumFin, 2, 4, true},
    Verdict{20, Langues::getRandomWinFin, 5, 9, true},
};

} // namespace

Fin::Fin(Main& main) : Screen(main, "Fin", "ui_fin") {
    setScale(Config::ZOOM);
    x = Config::SW / 2.0;
}

void Fin::init() {
    // Comes first: the percentage, the portrait, the brain's frame and the verdict all depend on
    // it. Rank 13 gives 65 percent, shown as a number from 61 to 65.
    rank = Utils::calculRank(*Jeu::JEU, Jeu::USER_SCORE);
    percent = rank * 5;
    AMFPHP::addNewScore(Utils::partieEntiere(Jeu::USER_SCORE), Jeu::JEU->nom);
    place();
    setText("affFinal", ligneResultat());
    clip("cCerveau")->gotoAndStop(rank);
    chargeCeleb();
    commente();
    setText("affPerc", format("{}%", randomInt(percent - 4, percent)));
    setText("affScore", Langues::strMemeScore);
    setText("affCerveau", Langues::cerveauUsed);
    setText("affPartager", Langues::partagerScore);
    traduit({"btRejouer", "btMenu"});
    initListeners();
    SoundManager::startMusic("Zik1");
}

void Fin::place() {
    for (const char* path :
         {"bulle", "affCelebrite", "btRejouer", "btMenu", "cerebrinofubb", "bgScore", "btFB"})
        clip(path)->y = Utils::calcPosY(clip(path)->y);
    // Read after the loop has moved btFB, since btTW and the label above take their places from
    // its new y.
    const ClipPtr btFB = clip("btFB");
    const TextFieldPtr partager = field("affPartager");
    clip("btTW")->y = btFB->y;
    partager->y = btFB->y - btFB->width() / 2 - partager->height() - 5;
    clip("deg")->y = Utils::toBottom();
}

std::string Fin::ligneResultat() {
    // A score that is infinite or not a number is shown as 0.
    const double resultat = std::isfinite(Jeu::USER_SCORE) ? Jeu::USER_SCORE : 0;
    if (Jeu::JEU->best == "temps")
        return format("{} {}", Langues::strTemps, Utils::convertTime(resultat));
    return format("{} {}", Jeu::JEU->best == "score" ? Langues::strScore : Langues::strNiveau,
                  numberText(resultat));
}

void Fin::chargeCeleb() {
    const bool francais = Config::LANGUE == Config::FRENCH;
    // In French, ranks 1 to 4 have five portraits each, so rank 3 may load 1/3-2.jpg; in other
    // languages it loads 2/3.jpg.
    const std::string variante = francais && rank < 5 ? format("-{}", randomInt(1, 5)) : "";
    const std::string file =
        format("assets/celebrites/{}/{}{}.jpg", francais ? 1 : 2, rank, variante);
    clip("masque")->visible = false;
    // A portrait that can't be loaded is only logged, and the rest of the end screen still
    // appears.
    try {
        const auto image = clip("affCelebrite")->addNew<Bitmap>(Image::load(dataPath(file)));
        image->setScale(0.5);
        image->setMask(clip("masque"));
    } catch (const std::exception& error) {
        debugLog(format("::: ERREUR CELEB {}", error.what()));
    }
}

void Fin::commente() {
    // Finds the first band whose rankMax is not below the rank: 6 falls in the first, 7 and 14 in
    // the second, 15 in the third. A rank above 20 would find none, and there would be nothing to
    // dereference.
    const Verdict& verdict = *std::ranges::lower_bound(VERDICTS, rank, {}, &Verdict::rankMax);
    const TextFieldPtr affiche = field("affiche");
    affiche->setText(verdict.commentaire());
    affiche->y = (clip("cAffiche")->height() - affiche->textHeight()) / 2 - 5;
    clip("cerebrinofubb")->gotoAndStop(randomInt(verdict.poseMin, verdict.poseMax));
    clip("bouche")->gotoAndStop(2);
    parole_.once(2000, [this] { stopCerebrino(); });
    if (verdict.demandeNote)
        Rate::onAutoRate();
}

void Fin::stopCerebrino() {
    clip("bouche")->gotoAndStop(1);
}

void Fin::initListeners() {
    // Copied into the handlers, so a later tap doesn't need Jeu::JEU.
    const std::string nom = Jeu::JEU->nom;
    onSortie("btRejouer", [this] { _M.rejouer(); });
    onSortie("btMenu", [this] { _M.retourMenu(); });
    onBouton("btFB", "miniclic1", [nom] { Share::postFacebook(nom); });
    onBouton("btTW", "miniclic1", [this, nom] { Share::postTwitter(percent, nom); });
    onBouton("btLeaderboard", "miniclic2",
             [this, nom] { _M.showLeaderBoard(Jeu::ID_JEU + 1, nom); });
}

void Fin::onSortie(const char* button, Action action) {
    // The clean-up comes before flash, so that it can't cut short the feedback that leads to the
    // action.
    onTap(button, [=, this] {
        parole_.stop();
        killAllTweens();
        removeListeners();
        SoundManager::startSound("clic2");
        flash(button, action);
    });
}

void Fin::onBouton(const char* button, const char* sound, Action action) {
    onTap(button, [=, this] {
        SoundManager::startSound(sound);
        flash(button, action);
    });
}

} // namespace rv
