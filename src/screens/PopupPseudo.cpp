/*
 * Asks for a player name and lets the player turn the reminder off. OK insists on a name that
 * isn't blank, while Cancel closes in any case; both end in ferme, which saves the name and
 * returns to Main after the flash.
 */
#include "screens/PopupPseudo.h"

#include "Main.h"
#include "config/Langues.h"
#include "data/Database.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

PopupPseudo::PopupPseudo(Main& main) : Screen(main, "PopupPseudo", "ui_popupPseudo") {
    centre(_skin);
    setText("aff", Langues::strPseudoVide);
    setText("affReminder", Langues::strPseudoReminder);
    setText("affPseudo", "");
    field("aff")->setHeight(field("aff")->textHeight() + 10);
    onTap("btOk", [this] { onOk(); });
    onTap("btCancel", [this] { onCancel(); });
    onTap("btReminder", [this] { onReminder(); });
}

void PopupPseudo::onReminder() {
    const ClipPtr box = clip("btReminder");
    // The box's frame is its only state: a tap on frame 1 moves to frame 2 and stores 0, the next
    // goes back and stores 1.
    const bool coche = box->currentFrame() == 1;
    SoundManager::startSound("miniclic3");
    box->gotoAndStop(coche ? 2 : 1);
    Database::setPseudoReminder(coche ? 0 : 1);
}

void PopupPseudo::onOk() {
    const std::string pseudo = Utils::trim(field("affPseudo")->text());
    if (pseudo.empty()) {
        // The tap on OK took the keyboard: give it back, so that the name can be typed at once.
        stage().setFocus(field("affPseudo"));
        return;
    }
    SoundManager::startSound("miniclic1");
    ferme("btOk", pseudo);
}

void PopupPseudo::onCancel() {
    SoundManager::startSound("clic2");
    // A name already typed is kept even on Cancel, as ferme skips only an empty one.
    ferme("btCancel", field("affPseudo")->text());
}

void PopupPseudo::ferme(const char* button, const std::string& pseudo) {
    removeListeners();
    if (!pseudo.empty())
        Database::savePseudo(pseudo);
    flash(button, [this] { _M.closePopupPseudo(); });
}

} // namespace rv
