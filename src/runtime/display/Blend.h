#pragma once

#include "runtime/display/Image.h"
#include "runtime/display/Paint.h"

namespace rv {

/// Lays pixels over others, faded and tinted, in one pass. This is most of a frame's work.
class Blend {
public:
    Blend(double alpha, const Tint& tint);

    /// `area` is in the pixels of `onto`, where the corner of `picture` stands at `corner`.
    void picture(Image& onto, const Rect& area, const Image& picture, Point corner,
                 bool opaque = false) const;
    /// The same for a picture one pixel wide, stretched across the area.
    void stripes(Image& onto, const Rect& area, const Image& column, double top) const;
    /// The same for a picture with a clear border, turned and scaled by `place`.
    void turned(Image& onto, const Rect& area, const Image& picture, const Matrix& place) const;

private:
    void row(std::uint32_t* onto, const std::uint32_t* from, int count, bool opaque) const;

    /// In 256ths, as two 16-bit lanes: blue and red, then green and alpha.
    std::uint32_t keptLow_, keptHigh_, addedLow_, addedHigh_;
};

} // namespace rv
