/*
 * Sets up push notifications in one pass and writes each later event to the debug log. The
 * listeners go on before the service is set up and asked for permission, so that an early event
 * isn't missed. Registration comes last, and only where the service reports support for both push
 * and OneSignal.
 */
#include "net/Push.h"

#include "config/Settings.h"
#include "runtime/core/Text.h"
#include "runtime/data/Store.h"
#include "runtime/device/Device.h"

#include <array>

namespace rv {

namespace {

// A reference, so demarre() uses whatever Settings holds at that moment.
const std::string& ONESIGNAL_APP_ID = Settings::pushAppId;

void onAuthorisation(const PushService::Authorisation& event) {
    debugLog(format("[PUSH] ::: {} {}", event.type, event.status));
}

void onNotification(const PushService::Notification& event) {
    debugLog(format("[PUSH] ::: {} state={} startup={}", event.type, event.applicationState,
                    event.startedApplication));
    debugLog("[PUSH] ::: " + event.payload);
    try {
        // Only tests that the payload parses; a bad one is logged and goes no further.
        checkJson(event.payload);
    } catch (const std::exception& error) {
        debugLog(format("[PUSH] ERROR::{}", error.what()));
    }
}

void onAction(const PushService::Notification& event) {
    debugLog(format("[PUSH] ::: {} {} state={} startup={} {}", event.type, event.action,
                    event.applicationState, event.startedApplication, event.payload));
}

void onRegistration(const PushService::Registration& event) {
    // Indexed by the event type, so the order must follow the enum. Error is handled first because
    // it has no entry here.
    constexpr std::array TYPES{"succeeded", "failed", "changed", "in progress", "removed"};
    if (event.type == PushService::Registration::Error)
        debugLog(" [PUSH]ERROR::" + event.data);
    else
        debugLog(format("[PUSH] ::: registration {}", TYPES[event.type]));
}

} // namespace

// A device without push support must not keep the application from starting, so exceptions end
// here as a log line.
void Push::init() {
    try {
        demarre();
    } catch (const std::exception& error) {
        debugLog(format("[PUSH] !!! PUSH NOT supported {}", error.what()));
    }
}

void Push::demarre() {
    PushService& service = device().push();
    service.initExtensions();
    if (!service.supported())
        return;
    debugLog("[PUSH] ::: PUSH is supported");
    ecoute.on(service.authorisationChanged, onAuthorisation);
    ecoute.on(service.received, onNotification);
    ecoute.on(service.selected, onNotification);
    ecoute.on(service.actionChosen, onAction);

    if (!service.supportsOneSignal())
        return debugLog("[PUSH] !!! PUSH ERROR setup");
    debugLog("[PUSH] ::: PUSH setup OK");
    service.setUp(ONESIGNAL_APP_ID, /*showWhileActive=*/true);
    service.requestAuthorisation();
    register_();
}

void Push::register_() {
    debugLog("[PUSH] ::: REGISTER");
    ecoute.on(device().push().registration, onRegistration);
    device().push().registerDevice();
}

} // namespace rv
