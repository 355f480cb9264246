/*
 * Turns attribute text into numbers, matrices, paths and animation keys. A Scanner walks along a
 * view of the text, passing over commas and white space, and the readers of numbers and paths pull
 * from it whatever they need next. Transforms and keys are first cut up by split, and their pieces
 * then go through the number readers. Bad text ends in unreadable, whose exception drops the
 * result being built, though readKeys has by then written earlier keys into the caller's Motion.
 */
#include "runtime/art/SvgSyntax.h"

#include "runtime/core/Text.h"

#include <charconv>
#include <stdexcept>

namespace rv::svg {

namespace {

[[noreturn]] void unreadable(std::string_view what, std::string_view text) {
    throw std::invalid_argument(format("expected {} at '{}'", what, text.substr(0, 24)));
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : rest_(text) {}

    /// The next character that isn't a separator, or 0 at the end.
    char peek() {
        // At the end the search gives npos, which min turns into the length that is left.
        rest_.remove_prefix(std::min(rest_.find_first_not_of(" ,\t\r\n"), rest_.size()));
        return rest_.empty() ? 0 : rest_[0];
    }
    char take() {
        const char next = peek();
        rest_.remove_prefix(next ? 1 : 0);
        return next;
    }
    double number() {
        // from_chars refuses a leading plus sign, which SVG allows.
        if (peek() == '+')
            take();
        double value = 0;
        // Stops at the first character that can't continue the number, so the packed "1.5.5-2"
        // gives 1.5, 0.5 and -2 in turn.
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
        // from_chars also accepts "inf" and "nan".
        if (error != std::errc() || !std::isfinite(value))
            unreadable("a number", rest_);
        rest_.remove_prefix(end - rest_.data());
        return value;
    }
    // Braces guarantee that x is read before y; function arguments have no such order.
    Point point() { return {number(), number()}; }
    // Takes one character only, since arc flags may be packed: "0110" is 0, 1, then the number 10.
    bool flag() {
        if (peek() != '0' && peek() != '1')
            unreadable("0 or 1", rest_);
        return take() == '1';
    }

private:
    std::string_view rest_;
};

void addArc(Path& path, Point from, Point radii, double degrees, bool large, bool sweep, Point to) {
    if (from == to)
        return;
    if (radii.x == 0 || radii.y == 0) {
        path.lineTo(to);
        return;
    }
    // Work where the ellipse is the unit circle, enlarged if it can't span the two points.
    Matrix shape =
        Matrix::rotation(degrees) * Matrix::scaling(std::abs(radii.x), std::abs(radii.y));
    // Half the chord, measured in radii. Radii of 2 between points 10 apart give 5 / 2 = 2.5, so
    // both grow to 5.
    const double excess = std::max((shape.inverse() * (to - from)).length() / 2, 1.0);
    shape = shape * Matrix::scaling(excess, excess);
    const Point a = shape.inverse() * from, b = shape.inverse() * to, half = (b - a) / 2;
    // Times the half chord, this is the centre's distance from the chord. The max guards the root
    // against rounding when the chord is a full diameter.
    const double side = std::sqrt(std::max(1 / (half.x * half.x + half.y * half.y) - 1, 0.0));
    // Two unit circles pass through both points; the flags pick one.
    const Point centre = a + half + Point{-half.y, half.x} * (large == sweep ? -side : side);

    double angle = (a - centre).radians(), turn = (b - centre).radians() - angle;
    // The plain difference may go the wrong way round: from 170° to -170° it is -340°, which a
    // positive sweep turns into 20°.
    if ((turn > 0) != sweep)
        turn += sweep ? 2 * PI : -2 * PI;
    // At most a quarter turn per curve. The tolerance keeps rounding from cutting an exact quarter
    // in two.
    const int steps = std::max(static_cast<int>(std::ceil(std::abs(turn) / (PI / 2) - 1e-6)), 1);
    // The handle length that makes a cubic follow the unit circle, about 0.552 for a quarter turn.
    // It takes the sign of step, so the handles point along the direction of travel.
    const double step = turn / steps, handle = 4.0 / 3 * std::tan(step / 4);
    for (int i = 1; i <= steps; ++i, angle += step) {
        const Point p = centre + Point::polar(1, angle), q = centre + Point::polar(1, angle + step);
        // The last curve ends on the given point itself, so rounding leaves no gap before the next
        // segment.
        path.curveTo(shape * (p + Point::polar(handle, angle + PI / 2)),
                     shape * (q - Point::polar(handle, angle + step + PI / 2)),
                     i == steps ? to : shape * q);
    }
}

Matrix transformOf(std::string_view name, const std::vector<double>& v) {
    const std::size_t n = v.size();
    if (name == "translate" && (n == 1 || n == 2))
        return Matrix::translation({v[0], n == 2 ? v[1] : 0});
    // With a single number, back() is that number again and the scale is uniform.
    if (name == "scale" && (n == 1 || n == 2))
        return Matrix::scaling(v[0], v.back());
    if (name == "rotate" && n == 1)
        return Matrix::rotation(v[0]);
    // From right to left: bring the pivot to the origin, turn, put it back.
    if (name == "rotate" && n == 3)
        return Matrix::translation({v[1], v[2]}) * Matrix::rotation(v[0]) *
               Matrix::translation({-v[1], -v[2]});
    if (name == "skewX" && n == 1)
        return {1, 0, std::tan(toRadians(v[0])), 1, 0, 0};
    if (name == "skewY" && n == 1)
        return {1, std::tan(toRadians(v[0])), 0, 1, 0, 0};
    if (name == "matrix" && n == 6)
        return {v[0], v[1], v[2], v[3], v[4], v[5]};
    unreadable("a transform", name);
}

Ease easeOf(std::string_view name) {
    static const std::map<std::string_view, Ease> EASES{
        {"linear", Ease::Linear},    {"in", Ease::QuadIn},    {"out", Ease::QuadOut},
        {"inout", Ease::QuadInOut},  {"back", Ease::BackOut}, {"elastic", Ease::ElasticOut},
        {"bounce", Ease::BounceOut}, {"hold", Ease::Hold}};
    if (!EASES.contains(name))
        unreadable("an ease", name);
    return EASES.at(name);
}

// Creates a track at its first mention. The pointers survive later additions, because a std::map
// doesn't move its elements.
std::vector<Motion::Track*> tracksOf(std::string_view name, Motion& motion) {
    static const std::map<std::string_view, Property> PROPERTIES{
        {"x", Property::X},           {"y", Property::Y},         {"scaleX", Property::ScaleX},
        {"scaleY", Property::ScaleY}, {"alpha", Property::Alpha}, {"rotation", Property::Rotation}};
    if (name == "along")
        return {&motion.along};
    if (name == "scale")
        return {&motion.tracks[Property::ScaleX], &motion.tracks[Property::ScaleY]};
    if (!PROPERTIES.contains(name))
        unreadable("a property", name);
    return {&motion.tracks[PROPERTIES.at(name)]};
}

} // namespace

// The pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const auto end = std::min(text.find_first_of(separators), text.size());
        if (const auto piece = trimmed(text.substr(0, end)); !piece.empty())
            pieces.push_back(piece);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

double readNumber(std::string_view text) {
    Scanner scanner(text);
    const double number = scanner.number();
    // Refuses leftovers such as the unit in "12px".
    if (scanner.peek())
        unreadable("a plain number", text);
    return number;
}

std::vector<double> readNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (Scanner scanner(text); scanner.peek();)
        numbers.push_back(scanner.number());
    return numbers;
}

Matrix readTransform(std::string_view text) {
    Matrix matrix;
    for (const std::string_view call : split(text, ")")) {
        const auto open = call.find('(');
        // Splitting at commas drops one that stands between two transforms.
        const auto names = split(call.substr(0, open), ",");
        if (open == call.npos || names.size() != 1)
            unreadable("a transform", call);
        // The last one written applies first: "translate(10) scale(2)" takes x = 1 to 2, then to
        // 12.
        matrix = matrix * transformOf(names[0], readNumbers(call.substr(open + 1)));
    }
    return matrix;
}

Path readPath(std::string_view text) {
    Path path;
    Scanner in(text);
    Point at, start, control;
    char command = 0, former = 0;
    while (in.peek()) {
        // Without a letter the former command repeats, except that further pairs after M are
        // lines, and Z has nothing to repeat.
        if (std::isalpha(in.peek()))
            command = in.take();
        else if (former == 'M')
            command = command == 'M' ? 'L' : 'l';
        else if (former == 'Z')
            unreadable("a command after Z", text);
        const char verb = static_cast<char>(std::toupper(command));
        // Capitals measure from the origin, small letters from the current point.
        const Point base = verb == command ? Point{} : at, from = at;
        if (verb != 'M' && !former)
            unreadable("a path that starts with M", text);
        // Z ended the subpath, so drawing on needs a new one where the closed one began.
        if (verb != 'M' && former == 'Z')
            path.moveTo(at);
        // The last control point mirrored about the current point: (8, 3) about (10, 0) gives (12,
        // -3). After a command of another family it is the current point itself.
        const auto mirrored = [&](std::string_view after) {
            return after.find(former) != after.npos ? from * 2 - control : from;
        };
        if (verb == 'M') {
            path.moveTo(start = at = base + in.point());
        } else if (verb == 'L') {
            path.lineTo(at = base + in.point());
        } else if (verb == 'H') {
            path.lineTo(at = {base.x + in.number(), at.y});
        } else if (verb == 'V') {
            path.lineTo(at = {at.x, base.y + in.number()});
        } else if (verb == 'C' || verb == 'S') {
            // Must come before the next line, which overwrites the control point that is mirrored.
            const Point first = verb == 'C' ? base + in.point() : mirrored("CS");
            control = base + in.point();
            path.curveTo(first, control, at = base + in.point());
        } else if (verb == 'Q' || verb == 'T') {
            control = verb == 'Q' ? base + in.point() : mirrored("QT");
            at = base + in.point();
            // The same curve as a cubic, each handle two thirds of the way to the control point:
            // ends 0 and 6 with control 3 give 2 and 4.
            path.curveTo((from + control * 2) / 3, (at + control * 2) / 3, at);
        } else if (verb == 'A') {
            const Point radii = in.point();
            const double degrees = in.number();
            const bool large = in.flag(), sweep = in.flag();
            addArc(path, from, radii, degrees, large, sweep, at = base + in.point());
        } else if (verb == 'Z') {
            path.close();
            at = start;
        } else {
            unreadable("a path command", {&command, 1});
        }
        former = verb;
    }
    return path;
}

int readKeys(std::string_view text, Motion& motion) {
    int last = 0;
    for (const std::string_view key : split(text, ";")) {
        const auto colon = key.find(':');
        const int frame = static_cast<int>(readNumber(key.substr(0, colon)));
        // Frames start at 1 and must rise, which keeps each track sorted for the search in
        // valueAt.
        if (colon == key.npos || frame <= last)
            unreadable("a later frame and a colon", key);
        last = frame;
        Ease ease = Ease::Linear;
        std::vector<Motion::Track*> touched;
        for (const std::string_view setting : split(key.substr(colon + 1), " \n")) {
            const auto pair = split(setting, "=");
            if (pair.size() != 2)
                unreadable("name=value", setting);
            if (pair[0] == "ease")
                ease = easeOf(pair[1]);
            else
                for (Motion::Track* track : tracksOf(pair[0], motion))
                    touched.emplace_back(track)->push_back({frame, readNumber(pair[1]), ease});
        }
        // The ease may be written after the values it governs, so the keys just added get the
        // final one here.
        for (Motion::Track* track : touched)
            track->back().ease = ease;
    }
    return last;
}

} // namespace rv::svg
