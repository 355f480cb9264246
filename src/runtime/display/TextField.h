#pragma once

#include "runtime/display/Node.h"

namespace rv {

struct TextStyle {
    enum class Align { Left, Centre, Right };

    std::string font = "Quicksand";
    double size = 14;
    bool bold = true;
    Paint fill;
    std::optional<Pen> outline;
    bool outlineBeneath = true;
    Align align = Align::Left;
    /// Line height, in font sizes.
    double leading = 1.25;
    /// The box to wrap in. Without one, the origin is the anchor on the first baseline.
    std::optional<Point> box;
    bool middle = false;
    bool ellipsis = false;
    /// Above 0 the field is editable, up to that many characters.
    int maxChars = 0;
};

class TextField : public Node {
public:
    explicit TextField(TextStyle style = {}, std::string text = {});

    /// Plain text, shown as it is; bytes that aren't UTF-8 become replacement characters.
    void setText(std::string_view text) { assign(text, false); }
    void setText(int number) { setText(std::to_string(number)); }
    /// Text with `<b>`, `<i>`, `<br>`, `<p>`, `<font face size color>` and entities.
    void setHtml(std::string_view html) { assign(html, true); }
    /// What is shown, without markup.
    const std::string& text() const { return text_; }
    double textWidth() const { return textSize_.x; }
    double textHeight() const { return textSize_.y; }

    const TextStyle& style() const { return style_; }
    void setColor(Color color);
    /// These resize the box; the letters keep their size.
    void setWidth(double width) override;
    void setHeight(double height) override;

    std::string className() const override { return "TextField"; }

protected:
    Rect boundsUnder(const Matrix& matrix) const override;
    bool containsLocal(Point p) const override { return box_.contains(p); }

private:
    friend class Stage;

    void assign(std::string_view source, bool html);
    void layOut();
    void needBox();
    void type(std::string_view typed);
    void pressKey(int code);
    void showCaret(bool shown);

    TextStyle style_;
    std::string source_, text_;
    bool html_ = false;
    Point textSize_;
    Rect box_;
    std::size_t caret_ = 0;
    DrawingPtr caretDrawing_;
    bool caretShown_ = false;
};

} // namespace rv
