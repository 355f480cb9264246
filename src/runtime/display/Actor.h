#pragma once

#include "runtime/display/Clip.h"
#include "runtime/tween/Tween.h"

namespace rv {

/// A clip with behaviour: the base of screens, games and their moving parts. Its listeners,
/// tweens and delayed calls end with it, so their callbacks may freely capture `this`.
class Actor : public Clip {
public:
    using Clip::Clip;

protected:
    Tween tween(TweenTargets targets, double seconds) const {
        return rv::tween(std::move(targets), seconds).ownedBy(life_);
    }
    Tween tweenFrom(TweenTargets targets, double seconds) const {
        return rv::tweenFrom(std::move(targets), seconds).ownedBy(life_);
    }
    Tween tween(double seconds) const { return rv::tween(seconds).ownedBy(life_); }
    Tween delayedCall(double seconds, Action action) const {
        return rv::delayedCall(seconds, std::move(action)).ownedBy(life_);
    }
    /// For a callback handed to other code: it does nothing once this actor is gone.
    Action whileAlive(Action action) const {
        return [life = std::weak_ptr(life_), action = std::move(action)] {
            if (!life.expired())
                action();
        };
    }

    Listeners ecoute;

private:
    std::shared_ptr<const void> life_ = std::make_shared<char>();
};

} // namespace rv
