#pragma once

#include "screens/Screen.h"

namespace rv {

/// The splash, with the maker's logo. `Main` runs its timing.
class Intro : public Screen {
public:
    explicit Intro(Main& main) : Screen(main, "Intro", "ui_intro") { pleinEcran("cPlomdor"); }

    void hideIntro() { tween(clip("cPlomdor"), 0.5).alpha(0); }
};

} // namespace rv
