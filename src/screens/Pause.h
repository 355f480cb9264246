#pragma once

#include "screens/Screen.h"

namespace rv {

/// The pause overlay. `Main` listens for the tap that resumes.
class Pause : public Screen {
public:
    explicit Pause(Main& main) : Screen(main, "Pause", "ui_pause") { pleinEcran("cPause"); }
};

} // namespace rv
