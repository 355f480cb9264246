/*
 * Fetches one board's scores and shows them as a list that can be dragged and thrown. The
 * constructor listens to the shared AMFPHP dispatcher, then sends the request; the reply leads
 * either to the rows or to an error with a retry button, which sends the request again. The list
 * scrolls by moving container's y, and after each move placeLignes makes the rows that enter the
 * window and drops those that leave it. Handlers that last as long as the screen are in ecoute,
 * those of a drag in glisse_, so closing has to clear both.
 */
#include "screens/Leaderboard.h"

#include "Main.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "utils/SoundManager.h"

namespace rv {

namespace {

/// The window on the list, in the skin's units.
constexpr Rect BOUNDS = Rect::of(-150, -149, 300, 367);
// Row i sits at 15 + 25 * i inside the container, so row 4 is at 115.
constexpr double PREMIERE_LIGNE = 15, INTERLIGNE = 25;
constexpr long ECHANTILLON_MS = 50;

long now() {
    return std::lround(clockMs());
}

/// Shows whatever the service sends inside the field's box, and quickly.
void affiche(TextField& field, std::string_view text) {
    constexpr std::size_t MAX_OCTETS = 160; // far more than a row can show
    field.setText(text.substr(0, MAX_OCTETS));
    // Accents can be piled up without end.
    field.setWindow(field.boundsIn(field).grown(1));
}

} // namespace

Leaderboard::Leaderboard(Main& main, int n, std::string board)
    : Screen(main, "Leaderboard", "ui_leaderboard"), _game(std::move(board)),
      container(clip("container")), btRessayer(clip("btRessayer")) {
    centre(_skin);
    setText("aff", Langues::leaderboard);
    setText("affChargement", Langues::chargement);
    clip("icone")->gotoAndStop(n + 1);
    cacheErreur();

    const TextFieldPtr label = btRessayer->field("aff");
    label->setText(Langues::ressayer);
    label->setWidth(label->textWidth() + 10);
    label->x = -label->width() / 2;
    btRessayer->clip("bg")->setWidth(label->width() + 10);

    onTap("btFermer", [this] { onFermer(); });
    ecoute.on(AMFPHP::dispatcher["getTopScoresReceived"], [this] { onScoresLoaded(); });
    ecoute.on(AMFPHP::dispatcher["errorConnexion"], [this] { onErreur(); });
    // Sent once both listeners are in place, so that no reply can be missed.
    AMFPHP::getTopScores(_game);
}

void Leaderboard::onScoresLoaded() {
    finChargement();
    scores_ = AMFPHP::DATA_ARRAY;
    debugLog(format("[Leaderboard] ::: {} : {} scores", _game, scores_.size()));

    // Ends any drag or throw over an earlier list before its rows go.
    glisse_.clear();
    killTweensOf(container);
    lignes_.clear();
    container->removeChildren();
    // Set before placeLignes, which works out the visible rows from it.
    container->y = BOUNDS.top;
    placeLignes();
    ecoute.on(clip("fenetre")->pressed, [this](const PointerEvent& press) { onPress(press); });
}

void Leaderboard::onErreur() {
    debugLog(format("[Leaderboard] !!! {} : no connection", _game));
    finChargement();
    setText("affError", Langues::connexionUnavailable);
    clip("panne")->visible = btRessayer->visible = true;
    tween(btRessayer, 0.5).alpha(1).delay(0.5);
    onTap("btRessayer", [this] { onRessayer(); });
}

void Leaderboard::onRessayer() {
    cacheErreur();
    AMFPHP::tryAgain(AMFPHP::getTopScores, _game);
}

void Leaderboard::onFermer() {
    removeListeners();
    glisse_.clear();
    killTweensOf(container);
    SoundManager::startSound("clic2");
    flash("btFermer", [this] { _M.closeLeaderboard(); });
}

void Leaderboard::finChargement() {
    setText("affChargement", "");
    clip("attente")->visible = false;
}

void Leaderboard::cacheErreur() {
    setText("affError", "");
    // The fade-in may still be waiting out its delay, and would bring the alpha back up after the
    // reset below.
    killTweensOf(btRessayer);
    clip("panne")->visible = btRessayer->visible = false;
    btRessayer->alpha = 0;
}

// Rows

void Leaderboard::placeLignes() {
    // Turns a height in the window into the nearest row. With the container at -149, the top gives
    // -0.6, so -1, raised to 0, and the bottom at 218 gives 14.08, so 14: rows 0 to 14 exist. With
    // an empty list last is -1, and no row is made.
    const auto indexAt = [this](double y) {
        const double index = std::round((y - container->y - PREMIERE_LIGNE) / INTERLIGNE);
        return static_cast<int>(index);
    };
    const int first = std::max(indexAt(BOUNDS.top), 0);
    const int last = std::min(indexAt(BOUNDS.bottom), static_cast<int>(scores_.size()) - 1);
    // A row must leave the display as well as the map, or it would stay on screen with nothing
    // left to remove it.
    std::erase_if(lignes_, [&](const auto& entry) {
        const bool sortie = entry.first < first || entry.first > last;
        if (sortie)
            entry.second->removeFromParent();
        return sortie;
    });
    for (int index = first; index <= last; ++index)
        if (!lignes_.contains(index))
            lignes_[index] = container->addChild(ligne(index));
}

ClipPtr Leaderboard::ligne(int index) const {
    const AMFPHP::TopScore& score = scores_[index];
    const ClipPtr item = makeSkin("LeaderboardItem");
    item->y = PREMIERE_LIGNE + INTERLIGNE * index;
    // Frame 2 marks the player's own row.
    item->clip("bg")->gotoAndStop(score.user_id == Database::getUDID() ? 2 : 1);
    item->clip("medaille")->gotoAndStop(index + 1);
    item->field("affNum")->setText(index + 1);
    affiche(*item->field("affPseudo"), score.pseudo);
    affiche(*item->field("affScore"), score.score);
    return item;
}

// Drag and throw

double Leaderboard::pointerY(const PointerEvent& event) const {
    // In the skin's own units, like BOUNDS, so the screen's zoom doesn't alter the drag.
    return _skin->globalToLocal(event.position).y;
}

void Leaderboard::onPress(const PointerEvent& press) {
    // A finger put down on a thrown list stops it where it is.
    killTweensOf(container);
    y1 = y2 = container->y;
    t1 = t2 = now();
    // The distance from the list's y to the finger, kept through the drag so that the list doesn't
    // jump at the first move.
    yOffset = pointerY(press) - container->y;
    // The last row keeps the same margin as the first.
    const double hauteur = 2 * PREMIERE_LIGNE + INTERLIGNE * (std::ssize(scores_) - 1);
    // How far the list can go up. 50 rows make 1255 high, less 367 leaves 888, so y runs from
    // -1037 to -149. A list shorter than the window gives 0 and stays at the top.
    yOverlap = std::max(0.0, hauteur - BOUNDS.height());

    // Only the finger that began the drag moves or ends it.
    glisse_.on(stage().moved, [this, id = press.id](const PointerEvent& move) {
        if (move.id == id)
            onMove(move);
    });
    glisse_.on(stage().released, [this, id = press.id](const PointerEvent& release) {
        if (release.id == id)
            onRelease();
    });
}

void Leaderboard::onMove(const PointerEvent& move) {
    // Past either end the list goes half as far as the finger.
    const double candidat = pointerY(move) - yOffset;
    // Within the limits the clamp changes nothing and the average is candidat itself. Pulled 40
    // past the top, to -109, the list stands at -129.
    container->y = (candidat + std::clamp(candidat, BOUNDS.top - yOverlap, BOUNDS.top)) / 2;
    placeLignes();
    // Once the older sample is over 50 ms old, the newer takes its place and the present becomes
    // the newer. The speed at release is thus measured from an earlier position, not just from the
    // last move.
    if (now() - t2 > ECHANTILLON_MS) {
        y2 = std::exchange(y1, container->y);
        t2 = std::exchange(t1, now());
    }
    stage().redrawNow = true;
}

void Leaderboard::onRelease() {
    glisse_.clear();
    // In units per second: 30 upwards in 100 ms gives -300. A release in the same millisecond as
    // the older sample counts as no speed, which avoids dividing by zero.
    yVelocity = now() == t2 ? 0 : (container->y - y2) / ((now() - t2) / 1000.0);
    tween(container, 0)
        .thrown(Property::Y, {.velocity = yVelocity,
                              .resistance = 1000,
                              .min = BOUNDS.top - yOverlap,
                              .max = BOUNDS.top,
                              .minSeconds = 0.3,
                              .maxSeconds = 10,
                              .overshootSeconds = 1})
        .onUpdate([this] { placeLignes(); });
}

} // namespace rv
