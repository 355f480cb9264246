/*
 * Writes a remote call as bytes and gives access to values that were read. `encodeAmfCall` fills
 * one `Writer` with the arguments and another with the envelope that goes before them. The
 * accessors of `AmfValue` accept a value of any type and answer a mismatch with something empty,
 * so a caller can reach deep into a reply and test only what comes out at the end.
 */
#include "runtime/net/Amf.h"

#include "runtime/core/Text.h"
#include "runtime/net/AmfMarkers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rv {

namespace {

// Handed out by reference for whatever is missing, so it has to outlive the call; indexing it
// gives it again.
const AmfValue NOTHING;

class Writer {
public:
    void whole(std::uint64_t value, int size) {
        while (size-- > 0)
            bytes += static_cast<char>(value >> 8 * size);
    }
    void shortText(std::string_view text) {
        whole(text.size(), 2);
        bytes += text;
    }
    /// Seven bits a byte while more follow; a fourth byte holds eight.
    void u29(std::uint32_t value) {
        // 300 has a head of 2: the two empty groups above are left out, then come 0x82 and 0x2C.
        const bool four = value >= 1 << 21;
        const std::uint32_t head = four ? value >> 8 : value >> 7;
        for (int shift = 14; shift >= 0; shift -= 7)
            if (four || head >> shift)
                whole(0x80 | (head >> shift & 0x7F), 1);
        whole(value & (four ? 0xFF : 0x7F), 1);
    }
    /// The length of a text or an array that follows, as opposed to a reference.
    void length(std::size_t count) { u29(static_cast<std::uint32_t>(count) << 1 | 1); }
    void marker(auto type) { bytes += static_cast<char>(type); }

    void value(bool flag) { marker(flag ? Amf3::True : Amf3::False); }
    void value(int number) {
        // 29 bits hold −2^28 to 2^28 − 1 in two's complement, so −1 goes out as 0x1FFFFFFF. A
        // double holds the other ints exactly.
        const bool fits = number >= -(1 << 28) && number < 1 << 28;
        marker(fits ? Amf3::Integer : Amf3::Double);
        if (fits)
            u29(number & 0x1FFFFFFF);
        else
            whole(std::bit_cast<std::uint64_t>(static_cast<double>(number)), 8);
    }
    void value(const std::string& text) {
        marker(Amf3::String);
        length(text.size());
        bytes += text;
    }

    std::string bytes;
};

} // namespace

double AmfValue::number() const {
    if (const auto* written = std::get_if<std::string>(&value_))
        return parseNumber(*written);
    const auto* value = std::get_if<double>(&value_);
    return value ? *value : NAN;
}

std::string AmfValue::text() const {
    if (const auto* value = std::get_if<double>(&value_))
        return numberText(*value);
    if (const auto* value = std::get_if<bool>(&value_))
        return *value ? "true" : "false";
    return isText() ? std::get<std::string>(value_) : "";
}

// The span points into the compound, which copies of this value share, so it stays valid while one
// of them lives.
std::span<const AmfValue> AmfValue::items() const {
    return isCompound() ? std::get<CompoundPtr>(value_)->items : std::span<const AmfValue>();
}

std::span<const AmfValue::Field> AmfValue::fields() const {
    return isCompound() ? std::get<CompoundPtr>(value_)->fields : std::span<const Field>();
}

const AmfValue& AmfValue::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : NOTHING;
}

const AmfValue& AmfValue::operator[](std::string_view name) const {
    const auto all = fields();
    // Of several fields with the same name, the first wins.
    const auto found = std::ranges::find(all, name, &Field::first);
    return found == all.end() ? NOTHING : found->second;
}

std::string encodeAmfCall(std::string_view target, std::string_view responseUri,
                          std::span<const AmfArgument> arguments) {
    // One switch to AMF3 for the whole list: not every reader follows a switch inside an array.
    Writer body;
    body.marker(Amf0::SwitchToAmf3);
    body.marker(Amf3::Array);
    body.length(arguments.size());
    body.length(0); // no named elements
    for (const AmfArgument& argument : arguments)
        std::visit([&](const auto& value) { body.value(value); }, argument);

    constexpr int VERSION = 3, HEADERS = 0, MESSAGES = 1;
    // The envelope states the body's length before the body itself, so the body is finished first
    // in a writer of its own.
    Writer envelope;
    for (const int number : {VERSION, HEADERS, MESSAGES})
        envelope.whole(number, 2);
    envelope.shortText(target);
    envelope.shortText(responseUri);
    envelope.whole(body.bytes.size(), 4);
    return envelope.bytes + body.bytes;
}

} // namespace rv
