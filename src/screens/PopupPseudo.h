#pragma once

#include "screens/Screen.h"

namespace rv {

/// Asks for the name that the player's results are posted under.
class PopupPseudo : public Screen {
public:
    explicit PopupPseudo(Main& main);

private:
    void onReminder();
    void onOk();
    void onCancel();
    void ferme(const char* button, const std::string& pseudo);
};

} // namespace rv
