#pragma once

#include "runtime/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rv {

/// Pixels as 0xAARRGGBB, the colours multiplied by the alpha.
struct Image {
    Image() = default;
    explicit Image(Size of, std::uint32_t pixel = 0)
        : size(of), pixels(static_cast<std::size_t>(of.width) * of.height, pixel) {}

    /// Reads a JPEG or a PNG; throws when it can't.
    static Image load(const std::string& file);
    /// Without its alpha.
    void savePng(const std::string& file) const;

    std::uint32_t at(int x, int y) const { return pixels[y * size.width + x]; }

    Size size;
    std::vector<std::uint32_t> pixels;
};

} // namespace rv
