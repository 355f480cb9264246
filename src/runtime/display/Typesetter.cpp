/*
 * Turns a string into filled and stroked outlines: Pango chooses and places the glyphs, Cairo
 * traces them. `typeset` drives it: `read` splits the source into plain text and spans, `layOut`
 * hands both to Pango, `linesOf` measures the lines and `outlineOf` traces each run. Sizes go into
 * Pango multiplied by `UNIT` and come back divided by it. A run finds its look again through the
 * byte it starts at, so the spans must stay sorted and no run may reach across two of them.
 */
#include "runtime/display/Typesetter.h"

#include "runtime/core/Text.h"
#include "runtime/data/Files.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <charconv>

namespace rv {

namespace {

/// Text is laid out magnified, since Cairo keeps outlines to 1/256 of a pixel.
constexpr double MAGNIFY = 8;
// PANGO_SCALE is 1024, so this is 8192, and a font size of 14 goes in as 114688.
constexpr double UNIT = MAGNIFY * PANGO_SCALE;
constexpr std::array FONT_FILES{"fonts/CherryBomb-Regular.otf", "fonts/Quicksand-Bold.ttf",
                                "fonts/Quicksand-Medium.ttf"};

PangoContext* makeContext(FcConfig* config) {
    for (const char* font : FONT_FILES)
        if (const std::string file = dataPath(font);
            !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str())))
            throw std::runtime_error("missing font " + file);
    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    PangoContext* context = pango_font_map_create_context(map);
    // Rounding and hinting fit glyphs to whole pixels, which mean nothing for outlines that are
    // scaled down afterwards, so both are off.
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    return context;
}

/// Our own fonts alone: quick to start, and the same on every machine.
PangoContext* ownFonts() {
    static PangoContext* const context = [] {
        FcConfig* config = FcConfigCreate();
        // Once current, this config also answers Fontconfig calls that name none; otherwise the
        // first of them would load the system's fonts. If `makeContext` throws, the static stays
        // unset and the next call tries again.
        FcConfigSetCurrent(config);
        return makeContext(config);
    }();
    return context;
}

/// Ours and the system's, for a player's name in another script.
PangoContext* allFonts() {
    static PangoContext* const context = makeContext(FcInitLoadConfigAndFonts());
    return context;
}

/// A stretch of text in one look.
struct Span {
    std::size_t start = 0;
    std::string font;
    double size;
    bool bold, italic = false;
    std::optional<Color> color;
};

struct RichText {
    std::string text;
    std::vector<Span> spans;

    // The last span that starts at or before the byte: with starts 0, 3 and 3, byte 3 gets the
    // second 3, as the one before it is empty. The `[-1]` needs a span that starts at 0, which
    // `read` puts in first.
    const Span& spanAt(std::size_t byte) const {
        return std::ranges::upper_bound(spans, byte, {}, &Span::start)[-1];
    }
};

// For the tag `font size="14"` and the name `size`, the prefix removed ends just before the
// opening quote, and the value runs to the next quote of the same kind: 14. A missing attribute
// gives an empty view.
std::string_view tagAttribute(std::string_view tag, std::string_view name) {
    const auto at = tag.find(format(" {}=", name));
    if (at == tag.npos || at + name.size() + 3 > tag.size())
        return {};
    tag.remove_prefix(at + name.size() + 2);
    return tag.substr(1, tag.find(tag[0], 1) - 1);
}

// Empty when the name is unknown or the number is no character, such as a surrogate; `read` then
// keeps the ampersand as it stands. Both `#65` and `#x41` give "A".
std::string entityText(std::string_view name) {
    static const std::map<std::string_view, std::string> NAMED{
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00A0"}};
    if (const auto found = NAMED.find(name); found != NAMED.end())
        return found->second;
    gunichar code = 0;
    const bool hex = name.starts_with("#x");
    if (name.starts_with('#'))
        std::from_chars(name.data() + 1 + hex, name.data() + name.size(), code, hex ? 16 : 10);
    char bytes[6];
    return code && g_unichar_validate(code) ? std::string(bytes, g_unichar_to_utf8(code, bytes))
                                            : "";
}

// `open` is a stack of looks, with the field's own at the bottom, which is never popped. An
// opening tag copies the top and changes only what it names, so looks nest; a closing tag takes
// off the top one, whichever tag put it there. The search for the name's end starts at 1 to keep
// the slash of `/b`.
void applyTag(std::string_view tag, std::vector<Span>& open, RichText& rich) {
    const std::string_view name = tag.substr(0, tag.find_first_of(" /", 1));
    if (name == "br" || (name == "p" && !rich.text.empty() && !rich.text.ends_with('\n')))
        rich.text += '\n';
    if (name == "b" || name == "i" || name == "font") {
        Span span = open.back();
        span.bold |= name == "b";
        span.italic |= name == "i";
        if (const auto face = tagAttribute(tag, "face"); !face.empty())
            span.font = face;
        if (const double size = parseNumber(tagAttribute(tag, "size")); size > 0)
            span.size = size;
        if (const auto color = parseColor(tagAttribute(tag, "color")))
            span.color = color;
        open.push_back(span);
    } else if ((name == "/b" || name == "/i" || name == "/font") && open.size() > 1) {
        open.pop_back();
    }
    rich.spans.emplace_back(open.back()).start = rich.text.size();
}

RichText read(std::string_view source, bool html, const TextStyle& style) {
    // An empty view may hold a null pointer, which GLib refuses, hence the literal. `source`
    // points into this copy from here on.
    const std::unique_ptr<char, decltype(&g_free)> valid(
        g_utf8_make_valid(source.empty() ? "" : source.data(), std::ssize(source)), g_free);
    source = valid.get();
    std::vector<Span> open{{.font = style.font, .size = style.size, .bold = style.bold}};
    RichText rich{html ? "" : std::string(source), open};
    while (html && !source.empty()) {
        const char first = source[0];
        // A `<` without its `>`, or an `&` that begins no known entity, is plain text: "R&D" comes
        // out unchanged. Only that one byte is used up, and reading goes on behind it.
        const auto end = first == '<' ? source.find('>') : first == '&' ? source.find(';') : 0;
        const std::string_view inside = source.substr(1, end - 1);
        if (first == '<' && end != source.npos) {
            applyTag(inside, open, rich);
            source.remove_prefix(end + 1);
        } else if (first == '&' && end != source.npos && !entityText(inside).empty()) {
            rich.text += entityText(inside);
            source.remove_prefix(end + 1);
        } else {
            rich.text += first;
            source.remove_prefix(1);
        }
    }
    return rich;
}

using LayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

LayoutPtr layOut(PangoContext* context, const RichText& rich, const TextStyle& style) {
    LayoutPtr layout(pango_layout_new(context), g_object_unref);
    pango_layout_set_text(layout.get(), rich.text.c_str(), -1);
    PangoAttrList* attributes = pango_attr_list_new();
    for (const Span& span : rich.spans) {
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, span.font.c_str());
        pango_font_description_set_absolute_size(font, span.size * UNIT);
        // Cherry Bomb has one weight, which must not be thickened.
        pango_font_description_set_weight(font, span.font != "Quicksand" ? PANGO_WEIGHT_NORMAL
                                                : span.bold              ? PANGO_WEIGHT_BOLD
                                                                         : PANGO_WEIGHT_MEDIUM);
        // The colour only serves to cut the runs where the spans change.
        for (PangoAttribute* attribute :
             {pango_attr_font_desc_new(font),
              pango_attr_foreground_new(static_cast<guint16>(span.start), 0, 0)}) {
            // A new attribute reaches to the end of the text, and `pango_attr_list_change` lets
            // each one replace its forerunner from its own start on. That works because the spans
            // come in ascending order.
            attribute->start_index = static_cast<guint>(span.start);
            pango_attr_list_change(attributes, attribute);
        }
        pango_font_description_free(font);
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);

    const bool oneLine = style.ellipsis || style.maxChars > 0;
    pango_layout_set_single_paragraph_mode(layout.get(), oneLine);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    // An editable field without an ellipsis gets no width, so Pango neither wraps nor cuts it;
    // `TextField::type` keeps the line within the box instead.
    if (style.box && (style.ellipsis || !oneLine))
        pango_layout_set_width(layout.get(), static_cast<int>(style.box->x * UNIT));
    if (style.ellipsis)
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    return layout;
}

Path outlineOf(const PangoGlyphItem& run, const Matrix& place) {
    // An unbounded surface: Cairo leaves out the glyphs that lie far outside a bounded one.
    static cairo_t* const cr =
        cairo_create(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr));
    cairo_new_path(cr);
    pango_cairo_glyph_string_path(cr, run.item->analysis.font, run.glyphs);
    cairo_path_t* traced = cairo_copy_path(cr);
    Path path;
    for (int i = 0; i < traced->num_data; i += traced->data[i].header.length) {
        const auto point = [&](int n) {
            return place * Point{traced->data[i + n].point.x, traced->data[i + n].point.y};
        };
        const cairo_path_data_type_t type = traced->data[i].header.type;
        if (type == CAIRO_PATH_MOVE_TO)
            path.moveTo(point(1));
        else if (type == CAIRO_PATH_LINE_TO)
            path.lineTo(point(1));
        else if (type == CAIRO_PATH_CURVE_TO)
            path.curveTo(point(1), point(2), point(3));
        else
            path.close();
    }
    cairo_path_destroy(traced);
    return path;
}

struct Line {
    PangoLayoutLine* line;
    std::vector<const PangoGlyphItem*> runs;
    double width = 0, size = 0;
};

// A line is as tall as its largest run asks: sizes 14 and 20 give 20. An empty line has no runs
// and takes the size of the span at its start. The pointers belong to the layout, which must
// outlive the result.
std::vector<Line> linesOf(PangoLayout* layout, const RichText& rich) {
    std::vector<Line> lines;
    for (GSList* at = pango_layout_get_lines_readonly(layout); at; at = at->next) {
        Line& line = lines.emplace_back(Line{static_cast<PangoLayoutLine*>(at->data)});
        line.size = rich.spanAt(line.line->start_index).size;
        for (GSList* item = line.line->runs; item; item = item->next) {
            const auto* run = line.runs.emplace_back(static_cast<PangoGlyphItem*>(item->data));
            line.width += pango_glyph_string_get_width(run->glyphs) / UNIT;
            line.size = std::max(line.size, rich.spanAt(run->item->offset).size);
        }
    }
    return lines;
}

} // namespace

void loadFonts() {
    ownFonts();
}

std::optional<Color> parseColor(std::string_view text) {
    Color value = 0;
    const char* end = text.data() + text.size();
    if (!text.starts_with('#') || (text.size() != 4 && text.size() != 7) ||
        std::from_chars(text.data() + 1, end, value, 16).ptr != end)
        return std::nullopt;
    // The short form spreads its digits apart, and times 17 doubles each: `#F80` becomes 0xF0800,
    // then 0xFF8800.
    return text.size() == 7 ? value
                            : ((value & 0xF00) << 8 | (value & 0xF0) << 4 | (value & 0xF)) * 17;
}

TypesetText typeset(std::string_view source, bool html, const TextStyle& style, std::size_t caret) {
    const RichText rich = read(source, html, style);
    LayoutPtr layout = layOut(ownFonts(), rich, style);
    // A single glyph missing from our fonts sets the whole text again with the system's, which are
    // loaded when first needed.
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0)
        layout = layOut(allFonts(), rich, style);
    const std::vector<Line> lines = linesOf(layout.get(), rich);

    TypesetText result{.plain = rich.text};
    for (const Line& line : lines)
        result.size = {std::max(result.size.x, line.width),
                       result.size.y + line.size * style.leading};
    // Lower-case letters look centred in their line with the baseline here.
    const auto ascent = [&](const Line& line) { return line.size * (style.leading / 2 + 0.34); };
    // Without a box the top lies one ascent above 0, which puts the first baseline at 0: for size
    // 14 and leading 1.25 that is 14 × 0.965 = 13.51. Pango gives even an empty text one line, so
    // `front` exists.
    double top = !style.box     ? -ascent(lines.front())
                 : style.middle ? (style.box->y - result.size.y) / 2
                                : 0;

    std::vector<Figure> outlines;
    for (const Line& line : lines) {
        const double spare = (style.box ? style.box->x : 0) - line.width;
        // `Align` counts 0, 1, 2, so a spare 60 moves the line by 0, 30 or 60. Without a box the
        // spare is minus the width, and the line starts, centres or ends at the origin.
        double x = spare * static_cast<int>(style.align) / 2;
        const Rect box = Rect::of(x, top, line.width, line.size * style.leading);
        result.extent = result.extent | box;
        // An editable text is a single line, so the caret needs only the first. `x` is still the
        // line's left edge here; the runs below move it on.
        if (&line == lines.data()) {
            int offset = 0;
            pango_layout_line_index_to_x(line.line, static_cast<int>(caret), FALSE, &offset);
            result.caret = Rect::of(x + offset / UNIT - 0.75, box.top, 1.5, box.height());
        }
        for (const PangoGlyphItem* run : line.runs) {
            const Span& span = rich.spanAt(run->item->offset);
            // Pango is never asked for an italic font, so the slant is made here: y grows
            // downwards, and a point 10 above the baseline moves 2 to the right.
            const Matrix place{1 / MAGNIFY, 0, span.italic ? -0.2 / MAGNIFY : 0,
                               1 / MAGNIFY, x, top + ascent(line)};
            const auto path = std::make_shared<Path>(outlineOf(*run, place));
            result.figures.push_back(
                Figure::fill(path, span.color ? Paint{*span.color, style.fill.alpha} : style.fill));
            if (style.outline)
                outlines.push_back(Figure::stroke(path, *style.outline));
            x += pango_glyph_string_get_width(run->glyphs) / UNIT;
        }
        top = box.bottom;
    }
    // The outlines go in as one block, so with `outlineBeneath` no letter's outline covers its
    // neighbour.
    result.figures.insert(style.outlineBeneath ? result.figures.begin() : result.figures.end(),
                          outlines.begin(), outlines.end());
    return result;
}

} // namespace rv
