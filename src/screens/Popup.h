#pragma once

#include "screens/Screen.h"

namespace rv {

/// A message in a box, which takes itself off the display when it is closed.
class Popup : public Screen {
public:
    /// Without `onOk` there is no OK button.
    Popup(Main& main, const std::string& text, bool close, Action onOk = {});

private:
    void ferme(const char* button);
};

} // namespace rv
