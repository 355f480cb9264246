#pragma once

#include "runtime/art/Symbol.h"

#include <pugixml.hpp>

#include <list>

namespace rv::svg {

using Element = pugi::xml_node;

/// The properties that an element inherits from those around it.
struct Style {
    /// A colour, a gradient, or neither.
    struct Ink {
        std::optional<Color> color;
        Element gradient;
        double alpha = 1;
        bool none() const { return !color && !gradient; }
    };

    Ink fill{.color = 0}, stroke;
    bool evenOdd = false, strokeFirst = false;
    Pen pen{.cap = Pen::Cap::Butt, .join = Pen::Join::Miter};
    std::string_view font = "Quicksand";
    double fontSize = 16;
    bool bold = false;
    TextStyle::Align anchor = TextStyle::Align::Left;
};

/// The SVG files of a folder, and what can be read from one element alone: its properties, its
/// outline, its paints. Internal to the art library.
class Folder {
public:
    /// An error that already names its file and element.
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit Folder(const std::string& path);

    const std::map<std::string, Element, std::less<>>& symbols() const { return symbols_; }
    /// "jeux/Frog/art.svg:12: <g id=…>"
    std::string describe(Element element) const;
    /// Follows "#id", "file.svg#id" or "url(#id)" from an element.
    Element resolve(Element from, std::string_view reference) const;

    /// Refuses an element or an attribute outside the subset.
    static void check(Element element);
    /// From the element's classes, else from its attribute; empty when it isn't set.
    std::string_view property(Element element, const char* name) const;
    Style styleOf(Element element, Style inherited) const;
    /// Null for an element that isn't a shape.
    PathPtr outlineOf(Element element);
    /// The outline of the element's clip path, in its own units, or null.
    PathPtr windowOf(Element element);
    /// `box` is that of the painted shape, to which a gradient may be relative.
    Paint paintOf(const Style::Ink& ink, const Rect& box) const;

private:
    using Declarations = std::map<std::string_view, std::string_view>;
    struct File {
        std::string name;
        std::vector<std::ptrdiff_t> lineStarts;
        pugi::xml_document document;
        std::map<std::string_view, Element> ids;
        std::vector<std::pair<std::string_view, Declarations>> rules;
    };

    void read(const std::string& path);
    void index(File& file, Element element);
    static void readRules(File& file, std::string_view css);
    const File& fileOf(Element element) const;
    void apply(Style& style, Element element, std::string_view name, std::string_view value) const;

    std::string shownPath_;
    std::list<File> files_;
    std::map<std::string, Element, std::less<>> symbols_;
    std::map<Element, PathPtr> outlines_;
};

/// A numeric attribute.
double number(Element element, const char* name, double otherwise = 0);

} // namespace rv::svg
