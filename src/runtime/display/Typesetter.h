#pragma once

#include "runtime/display/TextField.h"

namespace rv {

/// Loads the fonts shipped beside the program; throws, naming the file, when one is missing.
void loadFonts();

/// Text as outlines, in the units of its field.
struct TypesetText {
    std::vector<Figure> figures;
    /// Valid UTF-8, without markup.
    std::string plain;
    Point size;
    /// The box of the lines.
    Rect extent;
    /// The line that stands before the byte `caret` of the text.
    Rect caret;
};

TypesetText typeset(std::string_view source, bool html, const TextStyle& style,
                    std::size_t caret = 0);

/// Reads "#RGB" or "#RRGGBB".
std::optional<Color> parseColor(std::string_view text);

} // namespace rv
