/*
 * Keeps a text field's drawings in step with its source, style and caret. New text, a new colour
 * or box, typing and key presses all end in `layOut`, which typesets the whole text anew and
 * stores the plain text, the sizes and the figures. The caret is a byte offset, so edits step over
 * whole UTF-8 characters.
 */
#include "runtime/display/TextField.h"

#include "runtime/display/Typesetter.h"

namespace rv {

namespace {

bool continues(char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Where the character that starts at `at` ends, and where the one before it starts.
std::size_t after(std::string_view text, std::size_t at) {
    while (at < text.size() && ++at < text.size() && continues(text[at])) {
    }
    return at;
}

// In "aé", three bytes long, 3 goes back over the continuation byte at 2 and stops at 1. At 0 it
// stays.
std::size_t before(std::string_view text, std::size_t at) {
    while (at > 0 && --at > 0 && continues(text[at])) {
    }
    return at;
}

} // namespace

TextField::TextField(TextStyle style, std::string text)
    : style_(std::move(style)), source_(std::move(text)), caret_(source_.size()) {
    takesInput = style_.maxChars > 0;
    layOut();
}

void TextField::assign(std::string_view source, bool html) {
    if (source == source_ && html == html_)
        return;
    source_ = source;
    html_ = html;
    caret_ = source_.size();
    layOut();
}

void TextField::layOut() {
    TypesetText set = typeset(source_, html_, style_, caret_);
    text_ = std::move(set.plain);
    textSize_ = set.size;
    box_ = style_.box ? Rect::of(0, 0, style_.box->x, style_.box->y) : set.extent;
    // The text is always the first drawing; `showCaret` counts on that when it cuts the list to
    // one.
    drawings_ = {std::make_shared<Drawing>(std::move(set.figures))};
    DisplayChanges::note();
    if (style_.maxChars > 0) {
        caretDrawing_ = std::make_shared<Drawing>(
            std::vector{Figure::fill(std::make_shared<Path>(Path::rect(set.caret)), style_.fill)});
        showCaret(caretShown_);
    }
}

void TextField::showCaret(bool shown) {
    const bool was = drawings_.size() > 1;
    caretShown_ = shown;
    drawings_.resize(1);
    if (shown)
        drawings_.push_back(caretDrawing_);
    if (shown != was)
        DisplayChanges::note();
}

void TextField::setColor(Color color) {
    style_.fill = {color, style_.fill.alpha};
    layOut();
}

// Without a box the origin lies on the first baseline, with one it is the box's corner, so the
// field moves by the difference to keep its letters in place. The spare width, 42 for a text of
// 40.3, keeps rounding from wrapping it.
void TextField::needBox() {
    if (style_.box)
        return;
    moveTo(matrix() * Point{box_.left, box_.top});
    style_.box = {std::ceil(box_.width()) + 1, box_.height()};
}

void TextField::setWidth(double width) {
    needBox();
    // The width asked for is the scaled one: 100 at a scale of 2 makes a box of 50.
    style_.box->x = width / std::abs(scaleX);
    layOut();
}

void TextField::setHeight(double height) {
    needBox();
    style_.box->y = height / std::abs(scaleY);
    layOut();
}

Rect TextField::boundsUnder(const Matrix& m) const {
    return m * box_;
}

void TextField::type(std::string_view typed) {
    const std::string valid = typeset(typed, false, style_).plain;
    std::string text = text_;
    caret_ = std::min(caret_, text.size());
    for (std::size_t at = 0; at < valid.size(); at = after(valid, at)) {
        const std::string letter = valid.substr(at, after(valid, at) - at);
        if (static_cast<unsigned char>(letter[0]) < ' ' || letter[0] == 0x7F)
            continue;
        const std::string longer = std::string(text).insert(caret_, letter);
        // Characters are counted as bytes less continuation bytes, so "é" is one. The first that
        // is too many, or too wide for the box, ends the typing; those before it stay.
        if (std::ssize(longer) - std::ranges::count_if(longer, continues) > style_.maxChars ||
            (style_.box && typeset(longer, false, style_).size.x > style_.box->x))
            break;
        text = longer;
        caret_ += letter.size();
    }
    source_ = text;
    layOut();
}

void TextField::pressKey(int code) {
    source_ = text_;
    const std::size_t former = std::min(caret_, source_.size());
    if (code == KeyEvent::RIGHT)
        caret_ = after(source_, former);
    if (code == KeyEvent::LEFT || code == KeyEvent::BACKSPACE)
        caret_ = before(source_, former);
    if (code == KeyEvent::BACKSPACE)
        source_.erase(caret_, former - caret_);
    layOut();
}

} // namespace rv
