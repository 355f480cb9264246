#pragma once

#include "runtime/display/Image.h"

namespace rv {

/// The number of pixels that differ by more than `tolerance` in some channel.
int differingPixels(const Image& one, const Image& other, int tolerance);

/// Expects the clips of an art folder to look the same drawn by the runtime and by librsvg.
void expectStandardArt(const std::string& folder);

} // namespace rv
