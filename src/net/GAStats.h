#pragma once

#include <string_view>

namespace rv {

/// The one place where the shell reports its use. It records nothing: an analytics service can be
/// put behind it without touching the callers.
class GAStats {
public:
    using Text = std::string_view;

    static void init() {}
    static void trackScreenView(Text /*label*/) {}
    static void trackButtonClick(Text /*label*/) {}
    static void trackSpecialEvent(Text /*category*/, Text /*action*/, Text /*label*/,
                                  double /*value*/ = 0, Text /*extra*/ = {}) {}
    static void trackSocialEvent(Text /*network*/, Text /*action*/, Text /*label*/) {}
    static void trackError(Text /*id*/) {}
};

} // namespace rv
