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
    if (colon == url.npos || colon == 0 || url[colon] != ':' || url[0] == '-')
        throw std::invalid_argument(format("not an address: '{}'", url));
    launch(url);
}

std::string applicationVersion() {
    return APPLICATION_VERSION;
}

} // namespace rv
