/*
 * Asks whether to quit: either answer first takes both handlers off, so that only one counts, then
 * acts once its button has flashed.
 */
#include "screens/Quitter.h"

#include "Main.h"
#include "runtime/device/Device.h"

namespace rv {

Quitter::Quitter(Main& main) : Screen(main, "Quitter", "ui_quitter") {
    traduit({"contenu", "btOui", "btNon"});
    pleinEcran("contenu");
    onReponse("btOui", [] { device().exit(); });
    onReponse("btNon", [this] { _M.quitterNON(); });
}

void Quitter::onReponse(const char* button, Action action) {
    onTap(button, [=, this] {
        removeListeners();
        flash(button, action);
    });
}

} // namespace rv
