#include "runtime/net/Amf.h"

#include "runtime/core/Text.h"
#include "runtime/net/AmfMarkers.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace rv {

namespace {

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
    void marker(auto type) { bytes += static_cast<char>(type); }

    void amf3(bool value) { marker(value ? Amf3::True : Amf3::False); }
    void amf3(int value) {
        if (value >= -(1 << 28) && value < 1 << 28) {
            marker(Amf3::Integer);
            u29(value & 0x1FFFFFFF);
        } else {
            marker(Amf3::Double);
            whole(std::bit_cast<std::uint64_t>(static_cast<double>(value)), 8);
        }
    }
    void amf3(const std::string& text) {
        marker(Amf3::String);
        u29(text.size() << 1 | 1);
        bytes += text;
    }

    std::string bytes;

private:
    /// Seven bits a byte, but all eight in a fourth.
    void u29(std::size_t value) {
        const int lastBits = value >> 21 ? 8 : 7;
        for (int shift = lastBits + 14; shift >= lastBits; shift -= 7)
            if (lastBits == 8 || value >> shift)
                whole(value >> shift | 0x80, 1);
        whole(value & ((1 << lastBits) - 1), 1);
    }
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
    const auto found = std::ranges::find(all, name, &Field::first);
    return found == all.end() ? NOTHING : found->second;
}

std::string encodeAmfCall(std::string_view target, std::string_view responseUri,
                          std::span<const AmfArgument> arguments) {
    // Even in version 3 the arguments are an AMF0 array, each of whose elements switches to AMF3.
    Writer body;
    body.marker(Amf0::StrictArray);
    body.whole(arguments.size(), 4);
    for (const AmfArgument& argument : arguments) {
        body.marker(Amf0::SwitchToAmf3);
        std::visit([&](const auto& value) { body.amf3(value); }, argument);
    }

    constexpr int VERSION = 3, HEADERS = 0, MESSAGES = 1;
    Writer envelope;
    for (const int number : {VERSION, HEADERS, MESSAGES})
        envelope.whole(number, 2);
    envelope.shortText(target);
    envelope.shortText(responseUri);
    envelope.whole(body.bytes.size(), 4);
    return envelope.bytes + body.bytes;
}

} // namespace rv
