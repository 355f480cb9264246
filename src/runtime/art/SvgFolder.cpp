/*
 * Loads the SVG files of a folder and answers questions about their elements. The constructor
 * reads each file, and `index` walks it once to check it against the supported subset and to
 * record ids, symbols and class rules. Only then can references be resolved, since they may lead
 * to another file. The remaining methods work out styles, outlines, windows and paints on request,
 * and outlines are kept for reuse.
 */
#include "runtime/art/SvgFolder.h"

#include "runtime/art/SvgSyntax.h"
#include "runtime/core/Text.h"
#include "runtime/data/Files.h"
#include "runtime/display/Typesetter.h"

#include <filesystem>
#include <set>

namespace rv::svg {

namespace fs = std::filesystem;

namespace {

using Names = std::set<std::string_view>;

Names namesOf(std::string_view list) {
    const auto names = split(list, " ");
    // The set holds views, not copies, so `list` must outlive it; the string literals below do.
    return {names.begin(), names.end()};
}

// Allowed as attributes on all elements and in class rules. `apply` handles those that children
// inherit; opacity, clip-path and visibility are asked for one element at a time through
// `property`.
const Names PROPERTIES = namesOf(
    "fill fill-opacity fill-rule stroke stroke-opacity stroke-width stroke-linecap "
    "stroke-linejoin stroke-miterlimit stroke-dasharray paint-order font-family font-size "
    "font-weight text-anchor opacity clip-path visibility overflow stop-color stop-opacity");
const Names COMMON = namesOf("id class transform data-name data-keys data-path data-orient");
// What each element takes beyond the two lists above. An element that isn't a key here is refused
// by `check`.
const std::map<std::string_view, Names> ELEMENTS{
    {"svg", namesOf("xmlns xmlns:xlink version viewBox width height")},
    {"defs", {}},
    {"style", namesOf("type")},
    {"title", {}},
    {"desc", {}},
    {"symbol", namesOf("data-play data-frames")},
    {"g",
     namesOf("data-play data-frames data-frame data-label data-stop data-goto data-call display")},
    {"use", namesOf("href xlink:href x y data-play")},
    {"path", namesOf("d")},
    {"rect", namesOf("x y width height rx ry")},
    {"circle", namesOf("cx cy r")},
    {"ellipse", namesOf("cx cy rx ry")},
    {"line", namesOf("x1 y1 x2 y2")},
    {"polyline", namesOf("points")},
    {"polygon", namesOf("points")},
    {"text", namesOf("x y data-box data-valign data-ellipsis data-input data-leading")},
    {"clipPath", {}},
    {"linearGradient", namesOf("x1 y1 x2 y2 gradientUnits gradientTransform")},
    {"radialGradient", namesOf("cx cy r fx fy gradientUnits gradientTransform")},
    {"stop", namesOf("offset")},
};

/// The position of `value` among the allowed words.
int choice(std::string_view value, std::initializer_list<std::string_view> words) {
    // Callers turn the position into a flag or an enum value, so the order of the words matters:
    // "round" among butt, round and square is 1.
    const auto at = std::ranges::find(words, value);
    if (at == words.end())
        throw std::invalid_argument(format("unknown value '{}'", value));
    return static_cast<int>(at - words.begin());
}

Color colorOf(std::string_view text) {
    if (const auto color = parseColor(text))
        return *color;
    throw std::invalid_argument(format("'{}' is not a colour of the form #RRGGBB", text));
}

/// A gradient's coordinate or offset, which may be a percentage.
double fraction(Element element, const char* name, double otherwise) {
    const std::string_view text = element.attribute(name).value();
    // "25%" and "0.25" both give 0.25.
    return text.ends_with('%') ? readNumber(text.substr(0, text.size() - 1)) / 100
                               : number(element, name, otherwise);
}

std::optional<Path> readShape(Element e) {
    const std::string_view tag = e.name();
    const auto point = [&](const char* x, const char* y) {
        return Point{number(e, x), number(e, y)};
    };
    if (tag == "path")
        return readPath(e.attribute("d").value());
    // A corner radius given once serves both directions: with rx 4 and no ry, both are 4.
    if (tag == "rect")
        return Path::rect(
            Rect::of(number(e, "x"), number(e, "y"), number(e, "width"), number(e, "height")),
            number(e, "rx", number(e, "ry")), number(e, "ry", number(e, "rx")));
    if (tag == "circle")
        return Path::circle(point("cx", "cy"), number(e, "r"));
    if (tag == "ellipse")
        return Path::ellipse(point("cx", "cy"), number(e, "rx"), number(e, "ry"));
    if (tag == "line")
        return Path::line(point("x1", "y1"), point("x2", "y2"));
    // In path syntax, the points after the first one of an M are joined by lines, so "0,0 9,0 9,9"
    // needs only the M in front, and a Z to close a polygon.
    if (tag == "polyline" || tag == "polygon")
        return readPath(
            format("M{}{}", e.attribute("points").value(), tag == "polygon" ? "Z" : ""));
    // Tells the caller that the element is no shape, which is not an error here.
    return std::nullopt;
}

} // namespace

double number(Element element, const char* name, double otherwise) {
    const pugi::xml_attribute attribute = element.attribute(name);
    // The fallback is for a missing attribute only; one that is present is read, whatever it
    // holds.
    return attribute ? readNumber(attribute.value()) : otherwise;
}

Folder::Folder(const std::string& path) : shownPath_(path) {
    // A directory is listed in no particular order. The set sorts the files, so which error comes
    // first doesn't depend on the file system.
    std::set<fs::path> found;
    // With an error code, a folder that can't be opened yields no entries instead of throwing, and
    // ends in the message below.
    std::error_code unreadable;
    for (const auto& entry : fs::directory_iterator(dataPath(path), unreadable))
        if (entry.path().extension() == ".svg")
            found.insert(entry.path());
    if (found.empty())
        throw Error(format("{}: no art in this folder", dataPath(path)));
    for (const fs::path& file : found)
        read(file);
}

void Folder::read(const std::string& path) {
    File& file = files_.emplace_back();
    file.name = fs::path(path).filename();
    const std::string text = readFile(path);
    for (auto at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1))
        file.lineStarts.push_back(static_cast<std::ptrdiff_t>(at) + 1);
    // pugixml's `load_buffer` makes its own copy, so `text` may go when this method returns.
    if (const auto result = file.document.load_buffer(text.data(), text.size()); !result)
        throw Error(
            format("{}/{}:{}: {}", shownPath_, file.name,
                   std::count(text.begin(),
                              text.begin() + std::min(result.offset, std::ssize(text)), '\n') +
                       1,
                   result.description()));
    index(file, file.document.document_element());
}

void Folder::index(File& file, Element element) {
    try {
        check(element);
        const std::string_view tag = element.name(), id = element.attribute("id").value();
        // Ids need to be unique only within a file, because a reference names its file. Symbols
        // are looked up by id alone, so theirs must be unique across the folder.
        if (!id.empty() && !file.ids.emplace(id, element).second)
            throw std::invalid_argument("this id is taken");
        if (tag == "symbol" && !symbols_.emplace(id, element).second)
            throw std::invalid_argument("another file has a symbol of this name");
        if (tag == "style")
            readRules(file, element.child_value());
    } catch (const std::invalid_argument& error) {
        throw Error(format("{}: {}", describe(element), error.what()));
    }
    // Outside the `try`, so that an error in a child isn't wrapped again by each of its parents.
    for (const Element child : element)
        if (child.type() == pugi::node_element)
            index(file, child);
}

void Folder::check(Element element) {
    const auto known = ELEMENTS.find(element.name());
    if (known == ELEMENTS.end())
        throw std::invalid_argument("this element isn't supported");
    // Unknown attributes are refused instead of ignored, so a drawing can't silently differ from
    // what its author sees elsewhere.
    for (const pugi::xml_attribute attribute : element.attributes())
        if (const std::string_view name = attribute.name();
            !known->second.contains(name) && !PROPERTIES.contains(name) && !COMMON.contains(name))
            throw std::invalid_argument(format("the attribute '{}' isn't supported here", name));
}

void Folder::readRules(File& file, std::string_view css) {
    for (const std::string_view rule : split(css, "}")) {
        const auto parts = split(rule, "{");
        // A selector is one class or the word `symbol`. The search starts after the leading dot,
        // so combinations such as ".a .b" or ".a,.b" are refused.
        if (parts.size() != 2 || (parts[0] != "symbol" && !parts[0].starts_with('.')) ||
            parts[0].find_first_of(" ,.:>", 1) != rule.npos)
            throw std::invalid_argument(
                format("the rule '{}' isn't of the form .class {{ … }}", rule));
        Declarations declarations;
        for (const std::string_view declaration : split(parts[1], ";")) {
            const auto pair = split(declaration, ":");
            // A declaration needs exactly a name and a value, and the name must be a supported
            // property.
            if (pair.size() != 2 || !PROPERTIES.contains(pair[0]))
                throw std::invalid_argument(format("'{}' isn't supported", declaration));
            declarations[pair[0]] = pair[1];
        }
        // Rules are matched by class, so one for `symbol` is checked but not kept. The others are
        // stored without their dot, in file order, which decides which one wins.
        if (parts[0] != "symbol")
            file.rules.emplace_back(parts[0].substr(1), std::move(declarations));
    }
}

const Folder::File& Folder::fileOf(Element element) const {
    // `element` must come from one of these files, as the search has no answer for others.
    return *std::ranges::find_if(files_,
                                 [&](const File& f) { return f.document == element.root(); });
}

std::string Folder::describe(Element element) const {
    const File& file = fileOf(element);
    const auto line =
        std::ranges::upper_bound(file.lineStarts, element.offset_debug()) - file.lineStarts.begin();
    std::string text = format("{}/{}:{}: <{}", shownPath_, file.name, line + 1, element.name());
    for (const char* key : {"id", "data-name"})
        if (const pugi::xml_attribute attribute = element.attribute(key))
            text += format(" {}=\"{}\"", key, attribute.value());
    return text + ">";
}

Element Folder::resolve(Element from, std::string_view reference) const {
    // Strips the wrapper: "url(#a)" has 7 characters, and the 2 from position 4 are "#a".
    if (reference.starts_with("url(") && reference.ends_with(')'))
        reference = reference.substr(4, reference.size() - 5);
    const auto hash = reference.find('#');
    // With nothing before the '#', the reference stays in the file it is written in; otherwise the
    // part before it names a file of this folder.
    const std::string_view name = hash == 0 ? fileOf(from).name : reference.substr(0, hash);
    const auto file = std::ranges::find(files_, name, &File::name);
    // The test for a missing '#' comes first, so the text after it is only taken when there is
    // one.
    if (hash == reference.npos || file == files_.end() ||
        !file->ids.contains(reference.substr(hash + 1)))
        throw std::invalid_argument(format("'{}' leads nowhere", reference));
    return file->ids.at(reference.substr(hash + 1));
}

std::string_view Folder::property(Element element, const char* name) const {
    std::string_view value = element.attribute(name).value();
    // Starts from the attribute and lets each matching rule overwrite it, so the last rule wins,
    // as in `styleOf`. Parents aren't consulted, and the result is empty if nothing sets the
    // property.
    if (const pugi::xml_attribute classes = element.attribute("class"))
        for (const auto& [selector, declarations] : fileOf(element).rules)
            if (declarations.contains(name) &&
                std::ranges::count(split(classes.value(), " "), selector))
                value = declarations.at(name);
    return value;
}

Style Folder::styleOf(Element element, Style style) const {
    // `style` arrives as a copy of the parent's, so whatever the element leaves unset is
    // inherited.
    for (const pugi::xml_attribute attribute : element.attributes())
        apply(style, element, attribute.name(), attribute.value());
    // As in any viewer, a class wins over an attribute, and a later rule over an earlier one.
    std::vector<std::string_view> classes = split(element.attribute("class").value(), " ");
    if (classes.empty())
        return style;
    const auto& rules = fileOf(element).rules;
    for (const auto& [selector, declarations] : rules)
        if (std::ranges::count(classes, selector))
            for (const auto& [name, value] : declarations)
                apply(style, element, name, value);
    // Catches misspelt classes: each name needs a rule in the element's own file.
    for (const std::string_view name : classes)
        if (std::ranges::none_of(rules, [&](const auto& rule) { return rule.first == name; }))
            throw std::invalid_argument(format("no rule for the class '{}'", name));
    return style;
}

void Folder::apply(Style& style, Element element, std::string_view name,
                   std::string_view value) const {
    if (name == "fill" || name == "stroke") {
        Style::Ink& ink = name == "fill" ? style.fill : style.stroke;
        // Clears the previous colour or gradient, so that "none" leaves neither. The opacity
        // stays, because it is a property of its own and may have been applied earlier.
        ink = {.alpha = ink.alpha};
        if (value.starts_with("url("))
            ink.gradient = resolve(element, value);
        else if (value != "none")
            ink.color = colorOf(value);
    } else if (name == "fill-opacity") {
        style.fill.alpha = readNumber(value);
    } else if (name == "stroke-opacity") {
        style.stroke.alpha = readNumber(value);
    } else if (name == "fill-rule") {
        style.evenOdd = choice(value, {"nonzero", "evenodd"});
    } else if (name == "paint-order") {
        style.strokeFirst = value.starts_with("stroke");
    } else if (name == "stroke-width") {
        style.pen.width = readNumber(value);
    } else if (name == "stroke-linecap") {
        // The words must stand in the order of the enum's values; the same goes for the joins and
        // the anchor below.
        style.pen.cap = static_cast<Pen::Cap>(choice(value, {"butt", "round", "square"}));
    } else if (name == "stroke-linejoin") {
        style.pen.join = static_cast<Pen::Join>(choice(value, {"miter", "round", "bevel"}));
    } else if (name == "stroke-miterlimit") {
        style.pen.miterLimit = readNumber(value);
    } else if (name == "stroke-dasharray") {
        // "none" becomes an empty list, an unbroken line. A negative length or nothing but zeros
        // is refused.
        style.pen.dashes = readNumbers(value == "none" ? "" : value);
        if (!style.pen.dashes.empty() &&
            (std::ranges::min(style.pen.dashes) < 0 || std::ranges::max(style.pen.dashes) == 0))
            throw std::invalid_argument("these dashes draw nothing");
    } else if (name == "font-family") {
        // Takes the first name without its quotes, and only these two fonts are accepted.
        const auto unquoted = split(value, "'\"");
        style.font = unquoted.empty() ? "" : unquoted[0];
        choice(style.font, {"Cherry Bomb", "Quicksand"});
    } else if (name == "font-size") {
        style.fontSize =
            readNumber(value.ends_with("px") ? value.substr(0, value.size() - 2) : value);
    } else if (name == "font-weight") {
        // The positions are normal 0, bold 1, 400 2 and 700 3, so the odd ones are bold.
        style.bold = choice(value, {"normal", "bold", "400", "700"}) % 2;
    } else if (name == "text-anchor") {
        style.anchor = static_cast<TextStyle::Align>(choice(value, {"start", "middle", "end"}));
    }
}

PathPtr Folder::outlineOf(Element element) {
    if (const auto known = outlines_.find(element); known != outlines_.end())
        return known->second;
    std::optional<Path> path = readShape(element);
    // Only real shapes are remembered; for anything else the caller gets null and decides what
    // that means.
    return path ? outlines_[element] = std::make_shared<Path>(std::move(*path)) : nullptr;
}

PathPtr Folder::windowOf(Element element) {
    const std::string_view reference = property(element, "clip-path");
    if (reference.empty() || reference == "none")
        return nullptr;
    const Element clip = resolve(element, reference);
    // Shares the cache with `outlineOf` without clashing, since a clipPath is no shape there.
    // `known` refers to the entry itself, which the last line fills.
    PathPtr& known = outlines_[clip];
    if (known)
        return known;
    Path window;
    for (Element shape : clip) {
        // The transform of the clip path applies outside that of each shape.
        Matrix matrix = readTransform(clip.attribute("transform").value()) *
                        readTransform(shape.attribute("transform").value());
        if (shape.name() == std::string_view("use")) {
            matrix = matrix * Matrix::translation({number(shape, "x"), number(shape, "y")});
            // The loop variable is a copy, so it can be replaced by the shape the `use` leads to,
            // whose own transform then applies innermost.
            shape = resolve(shape, shape.attribute("href").value());
            matrix = matrix * readTransform(shape.attribute("transform").value());
        }
        const PathPtr outline = outlineOf(shape);
        if (!outline)
            throw std::invalid_argument("a clip path holds only shapes");
        // All shapes join one path, so the window is a single outline.
        window.append(*outline, matrix);
    }
    return known = std::make_shared<Path>(std::move(window));
}

Paint Folder::paintOf(const Style::Ink& ink, const Rect& box) const {
    const Element e = ink.gradient;
    // Without a gradient or a colour the paint is fully transparent.
    if (!e)
        return {ink.color.value_or(0), ink.color ? ink.alpha : 0};
    auto gradient = std::make_shared<Gradient>();
    // Gives 1 for radial and 0 for linear, and throws if the reference led to some other element.
    if (choice(e.name(), {"linearGradient", "radialGradient"})) {
        gradient->to = {fraction(e, "cx", 0.5), fraction(e, "cy", 0.5)};
        // For a radial gradient `to` is the centre and `from` the focal point, which falls back to
        // the centre.
        gradient->from = {fraction(e, "fx", gradient->to.x), fraction(e, "fy", gradient->to.y)};
        gradient->radius = fraction(e, "r", 0.5);
    } else {
        gradient->from = {fraction(e, "x1", 0), fraction(e, "y1", 0)};
        gradient->to = {fraction(e, "x2", 1), fraction(e, "y2", 0)};
    }
    gradient->matrix = readTransform(e.attribute("gradientTransform").value());
    // Unless the units are the drawing's own, coordinates are fractions of the shape's box: with a
    // left edge of 50 and a width of 200, 0.5 lands at 150.
    if (e.attribute("gradientUnits").value() != std::string_view("userSpaceOnUse"))
        gradient->matrix =
            Matrix{box.width(), 0, 0, box.height(), box.left, box.top} * gradient->matrix;
    // A box with no width or height, such as that of a level line, can't be mapped back and ends
    // here.
    if (!gradient->matrix.invertible())
        throw std::invalid_argument("a gradient needs a shape with a width and a height");
    for (const Element stop : e.children("stop")) {
        // Read through `property`, so classes work on stops too. A stop without a colour is black,
        // and without an opacity it is opaque.
        const std::string_view color = property(stop, "stop-color");
        const std::string_view alpha = property(stop, "stop-opacity");
        gradient->stops.push_back({fraction(stop, "offset", 0), color.empty() ? 0 : colorOf(color),
                                   alpha.empty() ? 1 : readNumber(alpha)});
    }
    if (gradient->stops.empty())
        throw std::invalid_argument("a gradient needs stops");
    // The ink's opacity applies to the gradient as a whole, on top of that of its stops.
    return {0, ink.alpha, std::move(gradient)};
}

} // namespace rv::svg
