#include "screens/Cerebrino.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "utils/Utils.h"

namespace rv {

Cerebrino::Cerebrino(Main& main) : Screen(main, "Cerebrino", "ui_cerebrino") {
    _skin->setScale(Config::ZOOM);
    _skin->moveTo(Config::SW, yCache());
    _skin->childrenTakeInput = false;
    Utils::hideMC(_skin);
    ecoute.on(tapped, [this] { hideCerebrino(); });
}

void Cerebrino::watch(bool on) {
    // Killing all tweens would otherwise leave him standing there for good. He watches only while
    // he is out, so that a still screen has nothing to do every frame.
    if (!on)
        return garde_.clear();
    garde_.on(stage().ticked, [this] {
        if (isVisible && !etape_.active())
            hideCerebrino();
    });
}

void Cerebrino::showCerebrino(bool win) {
    if (isVisible)
        return;
    isVisible = true;
    watch(true);
    clip("tete")->gotoAndStop(win ? 2 : 1);
    stopCerebrino();
    Utils::showMC(_skin);
    _M.addOnTop(shared_from_this());
    etape_ = tween(_skin, 0.5).y(Config::SH).then([this, win] { parle(win); });
}

void Cerebrino::parle(bool win) {
    clip("bulle")->visible = field("affBulle")->visible = true;
    clip("bouche")->gotoAndStop(2);
    setText("affBulle", win ? Langues::getRandomWin() : Langues::getRandomLose());
    etape_ = delayedCall(1, [this] {
        stopCerebrino();
        etape_ = delayedCall(0.5, [this] { hideCerebrino(); });
    });
}

void Cerebrino::stopCerebrino() {
    // Even empty, the field would take touches that are meant for the game.
    clip("bulle")->visible = field("affBulle")->visible = false;
    clip("bouche")->gotoAndStop(1);
    setText("affBulle", "");
}

void Cerebrino::hideCerebrino() {
    if (!isVisible)
        return;
    stopCerebrino();
    etape_.kill();
    etape_ = tween(_skin, 0.5).y(yCache()).then([this] {
        isVisible = false;
        watch(false);
        Utils::hideMC(_skin);
    });
}

double Cerebrino::yCache() const {
    return Config::SH + _skin->height();
}

} // namespace rv
