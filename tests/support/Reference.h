#pragma once

#include <string>

namespace rv {

/// Expects the clips of an art folder to look the same drawn by the runtime and by librsvg.
void expectStandardArt(const std::string& folder);

} // namespace rv
