/*
 * Builds a message box sized to its text, with an optional close button and an optional OK button.
 * Both go through ferme, which takes the handlers off and removes the box after the flash.
 */
#include "screens/Popup.h"

#include "utils/SoundManager.h"

namespace rv {

Popup::Popup(Main& main, const std::string& text, bool close, Action onOk)
    : Screen(main, "Popup", "ui_popup") {
    centre(_skin);
    const TextFieldPtr aff = field("aff");
    const ClipPtr bg = clip("bg"), btClose = clip("btClose"), btOK = clip("btOK");
    aff->setText(text);
    aff->setHeight(aff->textHeight() + 10);
    aff->y = -aff->height() / 2;

    bg->setHeight(aff->textHeight() + 20 + (onOk ? btOK->height() : 0));
    btClose->visible = close;
    btClose->y = -bg->height() / 2;
    btOK->visible = onOk != nullptr;
    btOK->y = bg->height() / 2;

    onTap("btClose", [this] {
        SoundManager::startSound("miniclic1");
        ferme("btClose");
    });
    onTap("btOK", [this, onOk] {
        // The box starts closing first, and onOk then runs at once, without waiting for the flash.
        ferme("btOK");
        onOk();
    });
}

void Popup::ferme(const char* button) {
    removeListeners();
    flash(button, [this] { removeFromParent(); });
}

} // namespace rv
