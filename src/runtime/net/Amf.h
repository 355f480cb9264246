#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rv {

/// A value read from AMF. Undefined reads as null, a date as its milliseconds since the epoch, XML
/// and bytes as text, and a reference to an object from inside that object as null.
class AmfValue {
public:
    using Field = std::pair<std::string, AmfValue>;
    /// An array or an object, of any class.
    struct Compound {
        std::vector<AmfValue> items;
        std::vector<Field> fields;
    };

    AmfValue() = default;
    explicit AmfValue(bool value) : value_(value) {}
    explicit AmfValue(double value) : value_(value) {}
    explicit AmfValue(std::string value) : value_(std::move(value)) {}
    explicit AmfValue(Compound value) : value_(std::make_shared<Compound>(std::move(value))) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBoolean() const { return std::holds_alternative<bool>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isCompound() const { return std::holds_alternative<CompoundPtr>(value_); }

    /// A number, also when it was sent as text; otherwise not-a-number.
    double number() const;
    /// A text, a number or a Boolean as text; otherwise empty.
    std::string text() const;
    /// An array's elements, those of an associative array with numbers for keys included.
    std::span<const AmfValue> items() const;
    std::span<const Field> fields() const;
    /// Null when there is no such element or field.
    const AmfValue& operator[](std::size_t index) const;
    const AmfValue& operator[](std::string_view name) const;

private:
    using CompoundPtr = std::shared_ptr<const Compound>;
    std::variant<std::monostate, bool, double, std::string, CompoundPtr> value_;
};

struct AmfMessage {
    std::string target;
    AmfValue body;
};

using AmfArgument = std::variant<bool, int, std::string>;

/// A version 3 envelope with one call, whose answer is to be addressed to `responseUri`.
std::string encodeAmfCall(std::string_view target, std::string_view responseUri,
                          std::span<const AmfArgument> arguments);

/// The messages of an envelope, in AMF0 or AMF3; its headers are read and dropped. Throws
/// `std::runtime_error` on what is malformed, nested too deep or too large once unfolded.
std::vector<AmfMessage> decodeAmfEnvelope(std::string_view bytes);

} // namespace rv
