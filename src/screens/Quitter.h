#pragma once

#include "screens/Screen.h"

namespace rv {

/// The quit confirmation.
class Quitter : public Screen {
public:
    explicit Quitter(Main& main);

private:
    void onReponse(const char* button, Action action);
};

} // namespace rv
