#pragma once

#include "screens/Screen.h"

namespace rv {

/// The mascot, who rises in the bottom right corner during a game to pass a remark.
class Cerebrino : public Screen {
public:
    explicit Cerebrino(Main& main);

    /// Ignored until the last showing is over.
    void showCerebrino(bool win);
    void hideCerebrino();

    /// Up, or on the way up or down.
    bool isVisible = false;

private:
    void watch(bool on);
    void parle(bool win);
    void stopCerebrino();
    double yCache() const;

    /// The motion or the wait under way.
    Tween etape_;
    Listeners garde_;
};

} // namespace rv
