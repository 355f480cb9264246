/*
 * Shows the credits page and wires its links, social buttons and close button. A link tap plays a
 * click, calls the opener given to onLien with its key and flashes the button; those handlers stay
 * on, so another link can follow. Closing alone takes the handlers off, then leaves through Main
 * once the flash is over.
 */
#include "screens/Credits.h"

#include "Main.h"
#include "config/Config.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

Credits::Credits(Main& main) : Screen(main, "Credits", "ui_credits") {
    pleinEcran("contenu");
    traduit({"contenu.texte", "kebab.texte"});
    clip("btFermer")->moveTo(Config::STEPX * 9, Config::STEPY * 0.5);
    clip("btFermer.bg")->setScale(Config::ZOOM);
    clip("kebab")->setScale(Config::ZOOM);
    clip("kebab")->moveTo(Config::SW, Config::SH);
    initListeners();
    SoundManager::startMusic("Zik2");
}

void Credits::initListeners() {
    onLien("btMolvetron", Utils::gotoURL, "MOLVETRON");
    onLien("btTumblax", Utils::gotoURL, "TUMBLAX");
    onLien("btFlibbernot", Utils::gotoURL, "FLIBBERNOT");
    onLien("btDrombulator", Utils::gotoURL, "DROMBULATOR");
    onLien("btLivre", Utils::gotoURLsimple, "JOURNAVEX");
    onTapReseaux();
    onTap("btnBlog", [this] {
        SoundManager::startSound("clic2");
        Utils::gotoURLsimple("BLOG");
        Utils::flashBtn2(clip("btnBlog"));
    });
    onTap("btFermer", [this] {
        SoundManager::startSound("clic2");
        // Handlers go before the flash starts, so no link can be opened while the page is on its
        // way out.
        removeListeners();
        flash("btFermer", [this] { _M.quitteCredits(); });
    });
}

void Credits::onLien(const char* button, void (*ouvre)(const std::string& key), const char* key) {
    onTap(button, [=, this] {
        SoundManager::startSound("clic2");
        ouvre(key);
        flash(button);
    });
}

} // namespace rv
