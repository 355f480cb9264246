/*
 * Gives the screens their common base: a skin from the shared library, tap handlers kept in
 * ecoute, button feedback and layout helpers. A derived screen names its skin in the constructor,
 * then reaches the skin's clips by path. A tap usually runs from onTap's handler into flash, which
 * holds the action back until the feedback is over.
 */
#include "screens/Screen.h"

#include "config/Config.h"
#include "net/GAStats.h"
#include "net/Share.h"
#include "utils/SoundManager.h"
#include "utils/Utils.h"

namespace rv {

ClipPtr makeSkin(std::string_view className) {
    return Library::shared("screens").make(className);
}

// Looks up each skin by name without making a clip. A new screen's skin has to be added to this
// list to be checked.
void checkSkins() {
    for (const char* skin :
         {"ui_accueil", "ui_capsule", "ui_cerebrino", "ui_credits", "ui_fin", "ui_intro",
          "ui_leaderboard", "ui_params", "ui_pause", "ui_popup", "ui_popupPseudo", "ui_quitter"})
        Library::shared("screens").symbol(skin);
}

Screen::Screen(Main& main, std::string screenName, std::string_view skin)
    : _M(main), _skin(addChild(makeSkin(skin))) {
    name = std::move(screenName);
}

void Screen::onTap(std::string_view button, Action action) {
    ecoute.on(clip(button)->tapped, std::move(action));
}

void Screen::flash(std::string_view path, Action action) {
    const ClipPtr button = clip(path);
    const Point rest =
        restScales_.emplace(path, Point{button->scaleX, button->scaleY}).first->second;
    button->scaleX = rest.x;
    button->scaleY = rest.y;
    Utils::flashBtn(button, whileAlive([this, action = std::move(action)] {
                        // A screen can still exist but be off the display, and then the action is
                        // dropped too.
                        if (action && onStage())
                            action();
                    }));
}

void Screen::onTapReseaux() {
    struct Reseau {
        const char *button, *label;
        void (*ouvre)();
    };
    for (const Reseau reseau : {Reseau{"btFB", "FACEBOOK-PLOMDOR", Share::gotoFB},
                                {"btTW", "TWITTER-PLOMDOR", Share::gotoTW},
                                {"btINSTA", "INSTAGRAM-PLOMDOR", Share::gotoINSTA}})
        onTap(reseau.button, [this, reseau] {
            GAStats::trackButtonClick(reseau.label);
            SoundManager::startSound("clic2");
            flash(reseau.button, reseau.ouvre);
        });
}

void Screen::traduit(std::initializer_list<std::string_view> paths) {
    // The language number serves as the frame number, so each clip's frames must follow the order
    // of the languages.
    for (const std::string_view path : paths)
        clip(path)->gotoAndStop(Config::LANGUE);
}

void Screen::centre(const ClipPtr& content) {
    content->setScale(Config::ZOOM);
    content->moveTo(Config::SW / 2.0, Config::SH / 2.0);
}

void Screen::pleinEcran(std::string_view content) {
    clip("bg")->setSize(Config::SW, Config::SH);
    centre(clip(content));
}

} // namespace rv
