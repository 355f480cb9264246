#pragma once

#include "runtime/display/Clip.h"

namespace rv {

/// The clips drawn in the SVG files of one folder; docs/art.md gives the format. Whatever is
/// wrong or missing throws an error that names the file and the element.
class Library {
public:
    /// `folder` is relative to the program, or absolute.
    explicit Library(const std::string& folder);

    /// A library that is read once and then shared for the rest of the run.
    static Library& shared(const std::string& folder);

    bool has(std::string_view className) const { return symbols_.contains(className); }
    SymbolPtr symbol(std::string_view className) const;
    ClipPtr make(std::string_view className) const {
        return std::make_shared<Clip>(symbol(className));
    }
    std::vector<std::string> classNames() const;

private:
    std::string folder_;
    std::map<std::string, SymbolPtr, std::less<>> symbols_;
};

} // namespace rv
