/*
 * Compiles the SVG elements of a folder into symbols that clips can play. The `Library`
 * constructor asks a `Compiler` for each symbol the `Folder` has indexed, and from then on only
 * looks them up. Within a symbol, `add` walks the elements and `addElement` decides whether each
 * becomes plain figures or a clip of its own. Figures collect in a `Builder` and are flushed into
 * a drawing whenever a clip or a change of frames interrupts them, which keeps the stacking order
 * of the file.
 */
#include "runtime/art/Library.h"

#include "runtime/art/SvgFolder.h"
#include "runtime/art/SvgSyntax.h"
#include "runtime/core/Text.h"
#include "runtime/display/Typesetter.h"

#include <climits>

namespace rv {

using namespace svg;

namespace {

bool is(Element element, std::string_view tag) {
    return element.name() == tag;
}

bool has(Element element, const char* attribute) {
    // Tests for presence, not value: pugixml's `empty` means that there is no such attribute. So
    // data-play="" and data-play="0" both count as set.
    return !element.attribute(attribute).empty();
}

/// Turns the elements of a folder into symbols.
class Compiler {
public:
    explicit Compiler(const std::string& path) : folder(path) {}

    SymbolPtr symbolOf(Element element) {
        // Each element is compiled once and then shared. The entry is stored only after `build`
        // returns, so a symbol that contains itself recurses until `add` stops it at MAX_DEPTH.
        // The style starts from the defaults, so a symbol takes no colours from where it is used.
        if (!compiled_.contains(element)) {
            const auto symbol =
                build(element, folder.styleOf(element, {}),
                      [&](auto& into, auto& at) { addChildren(element, into, at); });
            symbol->className = element.attribute("id").value();
            compiled_[element] = symbol;
        }
        return compiled_[element];
    }

    Folder folder;

private:
    /// Where an element stands within the clip that is being built.
    struct Place {
        Style style;
        Matrix matrix;
        // Both ends are included and frames count from 1. INT_MAX stands for no end.
        int first = 1, last = INT_MAX;
    };
    /// A symbol being built, and the figures that wait to become its next drawing.
    struct Builder {
        Symbol& symbol;
        std::vector<Figure> figures;

        void flush(const Place& at) {
            // The exchange empties the list for the next drawing. With no figures waiting, no
            // placement is made.
            if (!figures.empty())
                symbol.placements.push_back(
                    {at.first, at.last, std::make_shared<Drawing>(std::exchange(figures, {}))});
        }
    };

    template <class F>
    std::shared_ptr<Symbol> build(Element element, const Style& style, F fill) {
        // `fill` gets a fresh place with no transform and the full range of frames. The last flush
        // picks up the figures that followed the final clip.
        auto symbol = std::make_shared<Symbol>();
        symbol->origin = folder.describe(element);
        symbol->plays = has(element, "data-play");
        // A lower bound: data-frame and data-keys raise it while the content is added.
        symbol->frames = static_cast<int>(number(element, "data-frames", 1));
        Builder builder{*symbol};
        const Place place{style};
        fill(builder, place);
        builder.flush(place);
        // Jumps are settled only now, since a label may stand later in the file than the jump to
        // it. A jump to "5" becomes a label "5" for frame 5, unless a label of that name exists,
        // which then wins.
        for (const auto& [frame, actions] : symbol->actions)
            if (const double target = parseNumber(actions.jump); target >= 1)
                symbol->labels.emplace(actions.jump, static_cast<int>(target));
            else if (!actions.jump.empty() && !symbol->labels.contains(actions.jump))
                throw Folder::Error(
                    format("{}: no label '{}' to go to", symbol->origin, actions.jump));
        return symbol;
    }

    Element targetOf(Element use) const {
        return folder.resolve(use, use.attribute(has(use, "href") ? "href" : "xlink:href").value());
    }

    bool isClip(Element e) const {
        return has(e, "data-name") || has(e, "data-keys") || has(e, "data-play") ||
               has(e, "data-frames") || (is(e, "use") && is(targetOf(e), "symbol"));
    }

    /// Whether anything but plain drawing lies inside.
    bool holdsClips(Element e, int depth = 0) const {
        // A `use` is followed to its target, so a loop of references would never end without this
        // limit.
        if (depth > MAX_DEPTH)
            throw std::invalid_argument("it contains itself");
        const auto isOrHolds = [&](Element child) {
            return isClip(child) || has(child, "data-frame") || holdsClips(child, depth + 1);
        };
        return is(e, "use") ? isOrHolds(targetOf(e)) : std::any_of(e.begin(), e.end(), isOrHolds);
    }

    void addChildren(Element parent, Builder& into, const Place& at) {
        for (const Element child : parent)
            if (child.type() == pugi::node_element)
                add(child, into, at);
    }

    void add(Element e, Builder& into, const Place& outer) {
        // These draw nothing where they stand; the ones that matter are reached through
        // references.
        for (const char* tag : {"title", "desc", "defs", "style", "symbol", "clipPath",
                                "linearGradient", "radialGradient"})
            if (is(e, tag))
                return;
        try {
            // Counts nested calls, including those through `use`, which is how a loop of
            // references is caught.
            if (++depth_ > MAX_DEPTH)
                throw std::invalid_argument("it contains itself");
            Place at = outer;
            at.style = folder.styleOf(e, outer.style);
            if (has(e, "data-frame")) {
                // Figures gathered so far belong to the outer frames, so they are flushed before
                // this element's own. The second flush then closes its drawing with the narrower
                // range, before later siblings add to it.
                into.flush(outer);
                enterFrames(e, into.symbol, at);
                addElement(e, into, at);
                into.flush(at);
            } else {
                for (const char* name :
                     {"data-label", "data-stop", "data-goto", "data-call", "display"})
                    if (has(e, name))
                        throw std::invalid_argument(format("{} needs data-frame", name));
                addElement(e, into, at);
            }
            --depth_;
        } catch (const std::invalid_argument& error) {
            // The throw skipped the decrement above, so the count is reset here.
            depth_ = 0;
            throw Folder::Error(format("{}: {}", folder.describe(e), error.what()));
        }
    }

    static void enterFrames(Element e, Symbol& symbol, Place& at) {
        const auto ends = split(e.attribute("data-frame").value(), "-");
        // A single number is both ends: "7" gives 7 to 7, "2-20" gives 2 to 20. A missing value
        // gives 0, which the next check refuses.
        const int first = ends.empty() ? 0 : static_cast<int>(readNumber(ends.front()));
        const int last = ends.empty() ? 0 : static_cast<int>(readNumber(ends.back()));
        if (first < 1 || last < first || ends.size() > 2)
            throw std::invalid_argument("data-frame is a frame, or a range such as 2-20");
        // Nested ranges intersect: "2-20" inside frames 5 to 10 shows from 5 to 10. The symbol's
        // length, the label and the actions still use the numbers as written, here 20, 2 and 20.
        at.first = std::max(at.first, first), at.last = std::min(at.last, last);
        symbol.frames = std::max(symbol.frames, last);
        if (has(e, "data-label") &&
            !symbol.labels.emplace(e.attribute("data-label").value(), first).second)
            throw std::invalid_argument("this label is taken");
        // Actions fall on the last frame of the range, the label above on its first. Elements that
        // end on the same frame share one entry: their calls add up, while a later jump replaces
        // an earlier one.
        if (has(e, "data-stop"))
            symbol.actions[last].stop = true;
        if (has(e, "data-goto"))
            symbol.actions[last].jump = e.attribute("data-goto").value();
        if (has(e, "data-call"))
            symbol.actions[last].calls.emplace_back(e.attribute("data-call").value());
    }

    void addElement(Element e, Builder& into, const Place& at) {
        Matrix own = readTransform(e.attribute("transform").value());
        if (is(e, "use"))
            own = own * Matrix::translation({number(e, "x"), number(e, "y")});
        // Read for this element alone: `styleOf` doesn't carry opacity, so children don't inherit
        // it and fade twice.
        const std::string_view opacity = folder.property(e, "opacity");
        Placement placed{.first = at.first,
                         .last = at.last,
                         .name = e.attribute("data-name").value(),
                         .alpha = opacity.empty() ? 1 : readNumber(opacity),
                         .visible = folder.property(e, "visibility") != "hidden",
                         .window = folder.windowOf(e)};

        // Opacity and a window apply to the content as a whole. Figures can do that by themselves,
        // but once there are clips or frames inside, the element has to become a clip.
        const bool grouped = placed.alpha != 1 || placed.window;
        if (isClip(e) || !placed.visible || (grouped && holdsClips(e))) {
            addClip(e, std::move(placed), own, into, at);
            return;
        }
        Place inside = at;
        // A grouped element is built in its own units, because the finished figure gets the full
        // transform below. Using it here as well would apply it twice.
        inside.matrix = grouped ? Matrix{} : at.matrix * own;
        if (!grouped) {
            addContent(e, into, inside);
            return;
        }
        Builder group{into.symbol};
        addContent(e, group, inside);
        // A lone figure fades by itself, which spares a layer.
        const bool lone = group.figures.size() == 1 && !placed.window;
        // One figure with alpha 0.8 under an opacity of 0.5 simply gets 0.4. A shape with both
        // fill and stroke makes two figures and needs the group, or the fill would show through
        // the stroke.
        Figure figure = lone ? group.figures[0] : Figure::group(group.figures, 1, placed.window);
        figure.paint.alpha *= placed.alpha;
        figure.matrix = at.matrix * own * figure.matrix;
        into.figures.push_back(std::move(figure));
    }

    void addClip(Element e, Placement placed, Matrix own, Builder& into, const Place& at) {
        // Only a named text becomes a field. Its origin moves into the matrix, so the field itself
        // starts at zero.
        if (is(e, "text") && has(e, "data-name")) {
            Point origin;
            placed.field = std::make_shared<Placement::Field>(
                Placement::Field{textStyleOf(e, at.style, origin), textOf(e)});
            own = own * Matrix::translation(origin);
        } else if (is(e, "use") && is(targetOf(e), "symbol")) {
            placed.symbol = symbolOf(targetOf(e));
            if (has(e, "data-play")) {
                // The symbol is shared with other uses, so the change is made on a copy.
                auto playing = std::make_shared<Symbol>(*placed.symbol);
                playing->plays = true;
                placed.symbol = playing;
            }
        } else {
            placed.symbol =
                build(e, at.style, [&](auto& inner, auto& place) { addContent(e, inner, place); });
        }
        placed.matrix = at.matrix * own;
        if (has(e, "data-keys")) {
            auto motion = std::make_shared<Motion>();
            const int last = readKeys(e.attribute("data-keys").value(), *motion);
            // The symbol must last at least until the last key.
            into.symbol.frames = std::max(into.symbol.frames, last);
            // Refuses both halves of the mistake: a path with no 'along' key, and 'along' keys
            // with no path.
            if (has(e, "data-path") == motion->along.empty())
                throw std::invalid_argument("data-path and the key 'along' go together");
            if (has(e, "data-path"))
                motion->route.emplace(routeOf(folder.resolve(e, e.attribute("data-path").value())));
            motion->orient = has(e, "data-orient");
            // Kept apart here, whereas `placed.matrix` holds only their product.
            motion->rest = own, motion->outer = at.matrix;
            placed.motion = std::move(motion);
        }
        // What was drawn before the clip must lie beneath it, so it becomes a placement first.
        // Later figures start a new drawing above.
        into.flush(at);
        into.symbol.placements.push_back(std::move(placed));
    }

    Path routeOf(Element shape) {
        const PathPtr outline = folder.outlineOf(shape);
        if (!outline)
            throw std::invalid_argument("data-path must lead to a shape");
        // The shape's own transform counts, those of its parents don't.
        return Path().append(*outline, readTransform(shape.attribute("transform").value()));
    }

    /// What is inside an element, in the element's own units.
    void addContent(Element e, Builder& into, const Place& at) {
        const Style& style = at.style;
        std::vector<Figure> figures;
        if (is(e, "g")) {
            addChildren(e, into, at);
        } else if (is(e, "use")) {
            // Goes through `add`, so the target's own style and transform apply on top and the
            // depth is counted.
            add(targetOf(e), into, at);
        } else if (is(e, "text")) {
            Point origin;
            figures = typeset(textOf(e), false, textStyleOf(e, style, origin)).figures;
            for (Figure& figure : figures)
                figure.matrix = Matrix::translation(origin);
        } else if (const PathPtr outline = folder.outlineOf(e)) {
            // The bounds serve only gradients, so other shapes are spared the measuring.
            const Rect box =
                style.fill.gradient || style.stroke.gradient ? outline->bounds() : Rect{};
            // A line has no inside to fill.
            if (!style.fill.none() && !is(e, "line"))
                figures.push_back(
                    Figure::fill(outline, folder.paintOf(style.fill, box), style.evenOdd));
            if (const auto pen = penOf(style, box))
                figures.insert(style.strokeFirst ? figures.begin() : figures.end(),
                               Figure::stroke(outline, *pen));
        } else {
            throw std::invalid_argument("this can't be drawn");
        }
        for (Figure& figure : figures) {
            // From the element's units to those of the clip being built.
            figure.matrix = at.matrix * figure.matrix;
            into.figures.push_back(std::move(figure));
        }
    }

    std::optional<Pen> penOf(const Style& style, const Rect& box) const {
        if (style.stroke.none() || style.pen.width <= 0)
            return std::nullopt;
        Pen pen = style.pen;
        pen.paint = folder.paintOf(style.stroke, box);
        return pen;
    }

    static std::string textOf(Element e) {
        std::string text;
        // Runs of white space become one space, and both ends are trimmed, so line breaks in the
        // file don't show.
        for (const std::string_view word : split(e.child_value(), " \t\r\n"))
            text.append(text.empty() ? "" : " ").append(word);
        return text;
    }

    TextStyle textStyleOf(Element e, const Style& style, Point& origin) const {
        if (style.fill.gradient || style.stroke.gradient)
            throw std::invalid_argument("text takes no gradient");
        TextStyle text{.font = std::string(style.font),
                       .size = style.fontSize,
                       .bold = style.bold,
                       .fill = folder.paintOf(style.fill, {}),
                       .outline = penOf(style, {}),
                       .outlineBeneath = style.strokeFirst,
                       .align = style.anchor,
                       .leading = number(e, "data-leading", 1.25),
                       .middle = e.attribute("data-valign").value() == std::string_view("middle"),
                       .ellipsis = has(e, "data-ellipsis"),
                       .maxChars = static_cast<int>(number(e, "data-input"))};
        origin = {number(e, "x"), number(e, "y")};
        // The box takes precedence over x and y: "10 20 300 40" puts the origin at 10, 20 and
        // makes the box 300 by 40.
        if (has(e, "data-box")) {
            const std::vector<double> box = readNumbers(e.attribute("data-box").value());
            if (box.size() != 4)
                throw std::invalid_argument("data-box is x, y, width and height");
            origin = {box[0], box[1]};
            text.box = {box[2], box[3]};
        }
        return text;
    }

    static constexpr int MAX_DEPTH = 64;
    std::map<Element, SymbolPtr> compiled_;
    int depth_ = 0;
};

} // namespace

Library::Library(const std::string& folder) : folder_(folder) {
    Compiler compiler(folder);
    for (const auto& [className, element] : compiler.folder.symbols())
        try {
            symbols_[className] = compiler.symbolOf(element);
        } catch (const std::invalid_argument& error) {
            throw Folder::Error(format("{}: {}", compiler.folder.describe(element), error.what()));
        }
}

Library& Library::shared(const std::string& folder) {
    static std::map<std::string, Library> libraries;
    // A folder is read only if its key is new. References handed out earlier stay valid, since
    // adding to a map doesn't move its entries. The key is the text as given, so another spelling
    // of the same path is read again.
    return libraries.try_emplace(folder, folder).first->second;
}

SymbolPtr Library::symbol(std::string_view className) const {
    if (const auto found = symbols_.find(className); found != symbols_.end())
        return found->second;
    throw std::runtime_error(format("{}: no symbol '{}'", folder_, className));
}

std::vector<std::string> Library::classNames() const {
    // The map keeps its keys sorted, so the names come out in order.
    std::vector<std::string> names;
    for (const auto& [className, symbol] : symbols_)
        names.push_back(className);
    return names;
}

} // namespace rv
