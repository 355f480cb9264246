#pragma once

// What a phone's system and its store offer an application.

#include "runtime/core/Signal.h"

#include <string>

namespace rv {

/// The dialog that asks the player to rate the application.
class RatingService {
public:
    struct Setup {
        /// Whether the service may show the dialog of its own accord.
        bool promptsByItself = true;
        std::string androidId, iosId;
        /// Where a rating is given, when no store application takes the identifiers.
        std::string storePage;
        std::string title, message, rateLabel, neverLabel, laterLabel;
    };
    struct Event {
        enum Type { Shown, Cancelled, Rate, Later, Never, IdError } type;
        std::string error;
    };

    virtual ~RatingService() = default;
    virtual bool supported() const = 0;
    virtual void setUp(Setup setup) = 0;
    virtual void countLaunch() = 0;
    virtual void show() = 0;
    /// While it shows, the back key is the dialog's.
    virtual bool showing() const = 0;

    Signal<Event> happened;
};

/// Push notifications. Any operation may throw. This base class stands for a device without them.
class PushService {
public:
    struct Authorisation {
        std::string type, status;
    };
    struct Notification {
        std::string type, applicationState;
        bool startedApplication = false;
        std::string payload;
        /// For an action: which one.
        std::string action;
    };
    struct Registration {
        enum Type { Succeeded, Failed, Changed, InProgress, Removed, Error } type;
        std::string data;
    };

    virtual ~PushService() = default;
    virtual void initExtensions() {}
    virtual bool supported() const { return false; }
    virtual bool supportsOneSignal() const { return false; }
    virtual void setUp(const std::string& /*appId*/, bool /*showWhileActive*/) {}
    virtual void requestAuthorisation() {}
    virtual void registerDevice() {}

    Signal<Authorisation> authorisationChanged;
    Signal<Notification> received, selected, actionChosen;
    Signal<Registration> registration;
};

} // namespace rv
