#pragma once

#include "runtime/all.h"

namespace rv {

class Main;

/// A new clip of the shell's art.
ClipPtr makeSkin(std::string_view className);
/// Throws when a screen has no art, which would otherwise strand the player on the way to it.
void checkSkins();

/// What all screens share: a skin, the way back to the main object, and buttons.
class Screen : public Actor {
public:
    std::string className() const override { return name; }

    /// Takes every button's handler off.
    void removeListeners() { ecoute.clear(); }

protected:
    Screen(Main& main, std::string screenName, std::string_view skin);

    /// Gives a button its one handler.
    void onTap(std::string_view button, Action action);
    /// The button's feedback, then `action`, unless the screen is gone by then. A second tap
    /// during the feedback starts it over, and the action runs once.
    void flash(std::string_view button, Action action = {});
    /// Handlers for `btFB`, `btTW` and `btINSTA`, which open the maker's social pages.
    void onTapReseaux();

    void setText(std::string_view path, std::string_view text) { field(path)->setText(text); }
    /// Shows the current language's frame of these clips.
    void traduit(std::initializer_list<std::string_view> paths);
    /// Scales a clip by `ZOOM` and puts it at the centre of the screen.
    static void centre(const ClipPtr& content);
    /// A full-screen page: `bg` is stretched over the screen, and the content centred.
    void pleinEcran(std::string_view content);

    Main& _M;
    const ClipPtr _skin;

private:
    std::map<std::string, Point, std::less<>> restScales_;
};

} // namespace rv
