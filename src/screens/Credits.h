#pragma once

#include "screens/Screen.h"

namespace rv {

/// The credits, with links to the maker's other work.
class Credits : public Screen {
public:
    explicit Credits(Main& main);

private:
    void initListeners();
    void onLien(const char* button, void (*ouvre)(const std::string& key), const char* key);
};

} // namespace rv
