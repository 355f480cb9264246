#pragma once

#include "runtime/display/Clip.h"

namespace rv {

/// Captioned pictures in rows, saved as one PNG.
class ContactSheet {
public:
    /// Every picture is scaled to `width`.
    ContactSheet(int width, int columns) : width_(width), columns_(columns) {}

    void add(const Image& picture, const std::string& caption);
    void save(const std::string& file) const;

private:
    const int width_, columns_;
    Clip page_;
    int count_ = 0;
    double top_ = 0, bottom_ = 0;
};

/// The view that centres a box in a square picture, with a small margin.
Matrix fitted(const Rect& box, int side);

} // namespace rv
