/*
 * Shows a rating dialog built from library art and reports through `happened` how it ended. `show`
 * fills in the texts and connects the buttons and the back key; each of them leads to `close`,
 * which takes everything down and emits one outcome.
 */
#include "runtime/device/RatingDialog.h"

#include "runtime/art/Library.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace rv {

namespace {
/// The screen that the art is drawn for.
constexpr Point DESIGN{320, 480};
} // namespace

void RatingDialog::show() {
    if (showing())
        return;
    const ClipPtr dialog = stage().addChild(Library::shared("runtime").make("RatingDialog"));
    dialog_ = dialog;
    dialog->name = "RatingDialog";
    const Size screen = stage().size;
    // The smaller ratio makes the whole design fit: 640x1136 gives min(2, 2.37), so 2.
    dialog->setScale(std::min(screen.width / DESIGN.x, screen.height / DESIGN.y));
    dialog->moveTo(screen.width / 2.0, screen.height / 2.0);
    dialog->field("title")->setText(setup_.title);
    dialog->field("message")->setText(setup_.message);

    const auto answer = [&](const char* button, const std::string& label, Action action) {
        dialog->clip(button)->field("label")->setText(label);
        listeners_.on(dialog->clip(button)->tapped, std::move(action));
    };
    answer("btRateNow", setup_.rateLabel, [this] { rate(); });
    answer("btLater", setup_.laterLabel, [this] { close({Event::Later}); });
    answer("btNever", setup_.neverLabel, [this] { close({Event::Never}); });
    listeners_.on(stage().backPressed, [this] { close({Event::Cancelled}); });
    happened.emit({Event::Shown});
}

bool RatingDialog::showing() const {
    // Held weakly, so a dialog that was destroyed with its stage counts as not showing.
    const ClipPtr dialog = dialog_.lock();
    return dialog && dialog->onStage();
}

void RatingDialog::rate() {
    try {
        device().openUrl(setup_.storePage);
    } catch (const std::exception& error) {
        // A refused address is reported in place of Rate, with the reason.
        return close({Event::IdError, error.what()});
    }
    close({Event::Rate});
}

void RatingDialog::close(Event outcome) {
    // Runs inside one of these listeners, whose handler the sending signal keeps alive. Clearing
    // comes before the emit, so that a listener of `happened` may call `show` again without losing
    // its new connections.
    listeners_.clear();
    stage().removeChild(dialog_.lock());
    happened.emit(outcome);
}

} // namespace rv
