/*
 * Asks the player to rate the application through the device's rating service, and acts on what
 * the service reports back. init() must come first: it keeps the pointer to Main that a rating
 * event needs, and settles whether the prompt may be shown at all. Without that, goRate() does
 * nothing.
 */
#include "net/Rate.h"

#include "Main.h"
#include "config/Config.h"
#include "config/Langues.h"
#include "config/Settings.h"
#include "data/Database.h"
#include "data/Datas.h"
#include "net/GAStats.h"
#include "runtime/device/Device.h"
#include "screens/Params.h"

namespace rv {

void Rate::init(Main& main) {
    _M = &main;
    compteRate = 1;
    // Reset before the support check, so that leaving early keeps goRate() silent.
    RATED = RATE_available = false;
    RatingService& service = device().rating();
    if (Config::OS == Config::DESKTOP || !service.supported())
        return debugLog("[RATE] !!! Unavailable !");

    RATE_available = !Database::noRate();
    ecoute.on(service.happened, onEvent);
    service.setUp(
        {.promptsByItself = false,
         .androidId = Settings::androidStoreId,
         .iosId = Settings::iosStoreId,
         .storePage = Datas::adresses.at(Config::OS == Config::ANDROID ? "APP_ANDROID" : "APP_IOS"),
         .title = Langues::notez,
         .message = Langues::notezSstitre,
         .rateLabel = Langues::notezOui,
         .neverLabel = Langues::notezJamais,
         .laterLabel = Langues::notezPlustard});
    service.countLaunch();
}

void Rate::onAutoRate() {
    if (compteRate % 8 == 0)
        goRate();
}

void Rate::goRate() {
    // Once a rating has been reported, no more prompts appear until init() runs again.
    if (!RATE_available || RATED)
        return;
    device().rating().show();
    ++compteRate;
}

void Rate::onEvent(const RatingService::Event& event) {
    using enum RatingService::Event::Type;
    switch (event.type) {
    case Rate:
        RATED = true;
        // The settings screen may not exist when the event arrives.
        if (_M->_eParams)
            _M->_eParams->desactiveRate();
        return GAStats::trackButtonClick("RATED");
    case Never:
        Database::neverRate();
        return debugLog("[RATE] ::: Never");
    case Later:
        return debugLog("[RATE] ::: Declined");
    case Shown:
        return debugLog("[RATE] ::: Prompt is showing");
    case Cancelled:
        return debugLog("[RATE] ::: Prompt Cancelled");
    case IdError:
        return debugLog("[RATE] !!! ERROR identifier::" + event.error);
    }
}

} // namespace rv
