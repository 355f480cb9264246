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
    void marker(Amf0 type) { bytes += static_cast<char>(type); }

    void value(bool flag) {
        marker(Amf0::Boolean);
        whole(flag, 1);
    }
    void value(int number) {
        marker(Amf0::Number);
        whole(std::bit_cast<std::uint64_t>(static_cast<double>(number)), 8);
    }
    void value(const std::string& text) {
        const bool isLong = text.size() > 0xFFFF;
        marker(isLong ? Amf0::LongString : Amf0::String);
        whole(text.size(), isLong ? 4 : 2);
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
    // A version 3 body starts in AMF0 and only needs to switch to AMF3 for an object. Plain values
    // stay in AMF0, which every reader takes; not all follow a switch in the middle of an array.
    Writer body;
    body.marker(Amf0::StrictArray);
    body.whole(arguments.size(), 4);
    for (const AmfArgument& argument : arguments)
        std::visit([&](const auto& value) { body.value(value); }, argument);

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
