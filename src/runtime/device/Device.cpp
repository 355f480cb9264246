/*
 * Holds the device code that is the same everywhere: the capabilities line, the check of an
 * address before the device's own `launch` gets it, and the parsing of screen sizes.
 */
#include "runtime/device/Device.h"

#include "runtime/core/Text.h"

#include <stdexcept>

namespace rv {

std::string Device::capabilities() const {
    const Size screen = screenResolution();
    return format("OS={}&L={}&R={}x{}&V={}", osName(), language(), screen.width, screen.height,
                  applicationVersion());
}

void Device::openUrl(const std::string& url) {
    // Without a scheme, the opener would take it for an option or for a file to run.
    const auto colon = url.find_first_not_of("abcdefghijklmnopqrstuvwxyz-");
    // The first character outside the set must be a colon: "https:" passes, while "notes.txt"
    // stops at the dot.
    if (colon == url.npos || colon == 0 || url[colon] != ':' || url[0] == '-')
        throw std::invalid_argument(format("not an address: '{}'", url));
    launch(url);
}

Size parseSize(const std::string& text) {
    Size size;
    char extra = 0;
    // A third match means trailing text, so "640x960px" is refused. Five digits at most keep the
    // numbers within an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.width, &size.height, &extra) != 2 ||
        size.width < 100 || size.height < size.width || size.height > 8000)
        throw std::invalid_argument(format("'{}' is not a portrait size such as 640x960", text));
    return size;
}

std::string applicationVersion() {
    return APPLICATION_VERSION;
}

} // namespace rv
