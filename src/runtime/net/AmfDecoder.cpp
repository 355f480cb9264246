/*
 * Decodes an envelope in one pass from front to back. Each body starts in AMF0; a value may switch
 * to AMF3, and all that it holds then stays AMF3. `amf0` and `amf3` read a marker and call
 * themselves for what the value holds, while `nested`, `remember` and `recall` count depth and
 * weight and serve the tables that references point into. Dropped parts are read too, since the
 * next one starts where they end. The first rule broken throws and ends the decoding.
 */
#include "runtime/net/Amf.h"
#include "runtime/net/AmfMarkers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <map>
#include <stdexcept>

namespace rv {

namespace {

using Compound = AmfValue::Compound;

constexpr int MAX_DEPTH = 64;
/// References let a few bytes stand for a great deal, so an envelope is weighed as if each of them
/// were a copy. That bounds the memory taken here and the work of whoever walks the result.
constexpr std::size_t MAX_WEIGHT = 48 << 20, VALUE_WEIGHT = 64;

void require(bool condition, const char* otherwise) {
    if (!condition)
        throw std::runtime_error(std::string("bad AMF: ") + otherwise);
}

/// The fields of an associative array whose keys are numbers are elements, in their keys' order.
AmfValue arrayOf(Compound array) {
    // The keys "2", "0" and "name" leave two elements, that of "0" first, and one field: gaps
    // close up. A key such as "-1", or one beyond 32 bits, stays a field, and so does a second key
    // with the same number.
    std::map<std::uint32_t, AmfValue> numbered;
    std::erase_if(array.fields, [&](const AmfValue::Field& field) {
        const char* end = field.first.data() + field.first.size();
        std::uint32_t index = 0;
        const auto [stop, error] = std::from_chars(field.first.data(), end, index);
        return error == std::errc() && stop == end && numbered.emplace(index, field.second).second;
    });
    for (auto& [index, item] : numbered)
        array.items.push_back(std::move(item));
    return AmfValue(std::move(array));
}

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : rest_(bytes) {}

    std::vector<AmfMessage> envelope() {
        require(whole(2) <= 3, "unknown version");
        // The headers' values are decoded although nobody gets them, because their length may be
        // unstated.
        for (auto headers = whole(2); headers > 0; --headers) {
            text(whole(2)); // its name
            take(1);        // whether it must be understood
            body();
        }
        std::vector<AmfMessage> messages;
        for (auto count = whole(2); count > 0; --count) {
            std::string target = text(whole(2));
            text(whole(2)); // where to answer
            messages.push_back({std::move(target), body()});
        }
        return messages;
    }

private:
    struct Remembered {
        AmfValue value;
        std::size_t weight = 0;
    };
    using Objects = std::vector<Remembered>;
    // The names are views into the input, which must outlive the decoder; texts that go into the
    // result are copied.
    struct Traits {
        std::string_view className;
        bool externalizable = false, dynamic = false;
        std::vector<std::string_view> members;
    };
    /// What references refer to. Each header and each message starts afresh.
    struct Tables {
        Objects objects0, objects3;
        std::vector<std::string_view> strings;
        // Shared, since reading an object's members can add traits and move this vector while the
        // object's own are still in use.
        std::vector<std::shared_ptr<const Traits>> traits;
    };

    // Bytes

    std::string_view take(std::size_t count) {
        // Nothing else moves through the input, so no read can pass its end.
        require(count <= rest_.size(), "cut short");
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return taken;
    }

    std::uint64_t whole(int size) {
        std::uint64_t value = 0;
        for (const unsigned char byte : take(size))
            value = value << 8 | byte;
        return value;
    }

    std::uint32_t u29() {
        std::uint32_t value = 0;
        // 0x82 0x2C gives 2 × 128 + 44 = 300. A fourth byte has no flag and adds all its eight
        // bits, which makes 29.
        for (int i = 0; i < 3; ++i) {
            const auto byte = whole(1);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return value;
        }
        return value << 8 | whole(1);
    }

    AmfValue number() { return AmfValue(std::bit_cast<double>(whole(8))); }
    std::string text(std::size_t size) { return copy(take(size)); }

    // Limits and references

    void weigh(std::size_t weight) {
        weight_ += weight;
        require(weight_ <= MAX_WEIGHT, "too large");
    }

    std::string copy(std::string_view text) {
        weigh(text.size());
        return std::string(text);
    }

    AmfValue nested(auto read) {
        weigh(VALUE_WEIGHT);
        // 64 levels pass and the 65th throws. The count stays raised after a throw, which doesn't
        // matter, as the decoder is given up.
        require(++depth_ <= MAX_DEPTH, "nested too deep");
        AmfValue value = read();
        --depth_;
        return value;
    }

    /// An object takes its place in the table before those that it holds.
    AmfValue remember(Objects& table, auto read) {
        // An index and not a reference, because `read` can grow the table. Until it returns, the
        // entry is a null of weight 0, which is what an object gets when it refers to itself. An
        // AMF3 array of one number weighs 64 for itself and 64 for the number, so `recall` adds
        // 128 for each reference to it.
        const std::size_t index = table.size(), before = weight_;
        table.emplace_back();
        weigh(VALUE_WEIGHT);
        AmfValue value = read();
        table[index] = {value, weight_ - before};
        return value;
    }

    template <class T>
    static const T& referred(const std::vector<T>& table, std::size_t index) {
        require(index < table.size(), "reference to nothing");
        return table[index];
    }

    AmfValue recall(const Objects& table, std::size_t index) {
        const Remembered& object = referred(table, index);
        weigh(object.weight);
        return object.value;
    }

    /// Nothing is reserved: `count` is only a claim.
    static std::vector<AmfValue> several(std::size_t count, auto read) {
        std::vector<AmfValue> values;
        // Each `read` takes at least one byte or throws, so a false count ends with the input.
        while (count-- > 0)
            values.push_back(read());
        return values;
    }

    AmfValue body() {
        // References can't reach into an earlier body, but the weight runs on through the whole
        // envelope.
        tables_ = {};
        const std::size_t claimed = whole(4), before = rest_.size();
        AmfValue value = amf0();
        // Either of these two lengths means that the sender stated none. Any other must match the
        // bytes that the value used up.
        const bool unstated = claimed == 0 || claimed == 0xFFFFFFFF;
        require(unstated || claimed == before - rest_.size(), "wrong length");
        return value;
    }

    // AMF0

    AmfValue amf0() {
        return nested([this] { return value0(static_cast<Amf0>(whole(1))); });
    }

    AmfValue value0(Amf0 type) {
        switch (type) {
        case Amf0::Null:
        case Amf0::Undefined:
        case Amf0::Unsupported:
            return {};
        case Amf0::Number:
            return number();
        case Amf0::Boolean:
            return AmfValue(whole(1) != 0);
        case Amf0::String:
            return AmfValue(text(whole(2)));
        case Amf0::LongString:
        case Amf0::XmlDocument:
            return AmfValue(text(whole(4)));
        case Amf0::Date: {
            AmfValue date = number();
            take(2); // an unused time zone
            return date;
        }
        case Amf0::Reference:
            return recall(tables_.objects0, whole(2));
        case Amf0::TypedObject:
            take(whole(2));
            [[fallthrough]];
        case Amf0::Object:
            return remember(tables_.objects0, [this] { return AmfValue(fields0()); });
        case Amf0::AssociativeArray:
            take(4); // a count that the end marker makes needless
            return remember(tables_.objects0, [this] { return arrayOf(fields0()); });
        case Amf0::StrictArray:
            return remember(tables_.objects0, [this] {
                return AmfValue(Compound{several(whole(4), [this] { return amf0(); })});
            });
        case Amf0::SwitchToAmf3:
            return amf3();
        default:
            throw std::runtime_error("bad AMF: unknown AMF0 type");
        }
    }

    Compound fields0() {
        Compound object;
        for (;;) {
            std::string name = text(whole(2));
            // An empty name alone isn't the end: with another marker behind it, it names a field.
            // The marker is only peeked at, since `amf0` has to read it in that case.
            if (name.empty() && rest_.starts_with(static_cast<char>(Amf0::ObjectEnd)))
                return take(1), object;
            object.fields.emplace_back(std::move(name), amf0());
        }
    }

    // AMF3

    AmfValue amf3() {
        return nested([this] { return value3(static_cast<Amf3>(whole(1))); });
    }

    AmfValue value3(Amf3 type) {
        // Checked first because the default case takes whatever is left, and an unknown marker
        // would end up read as a vector.
        require(type <= Amf3::Dictionary, "unknown AMF3 type");
        switch (type) {
        case Amf3::Undefined:
        case Amf3::Null:
            return {};
        case Amf3::False:
        case Amf3::True:
            return AmfValue(type == Amf3::True);
        case Amf3::Integer:
            // Moves the sign of the 29 bits to the top and back: 0x1FFFFFFF becomes 0xFFFFFFF8,
            // then −1.
            return AmfValue(static_cast<double>(static_cast<std::int32_t>(u29() << 3) >> 3));
        case Amf3::Double:
            return number();
        case Amf3::String:
            return AmfValue(copy(string3()));
        default:
            // The lowest bit tells an object that follows from a reference to an earlier one.
            const std::uint32_t head = u29();
            return head & 1 ? remember(tables_.objects3, [&] { return inline3(type, head >> 1); })
                            : recall(tables_.objects3, head >> 1);
        }
    }

    // `head` has lost its lowest bit and means something else for each type: a length for text and
    // bytes, a count for lists and dictionaries, flags for an object, nothing for a date.
    AmfValue inline3(Amf3 type, std::uint32_t head) {
        switch (type) {
        case Amf3::Date:
            return number();
        case Amf3::XmlDocument:
        case Amf3::Xml:
        case Amf3::ByteArray:
            return AmfValue(text(head));
        case Amf3::Array: {
            Compound array;
            // The named part comes before the elements in the bytes, yet its numbered fields end
            // up behind them: after two elements, the key "5" gets index 2.
            addDynamicFields(array);
            array.items = several(head, [this] { return amf3(); });
            return arrayOf(std::move(array));
        }
        case Amf3::Object:
            return object3(*traits3(head));
        case Amf3::Dictionary:
            return dictionary3(head);
        default:
            return vector3(type, head);
        }
    }

    std::string_view string3() {
        const std::uint32_t head = u29();
        if (!(head & 1))
            return referred(tables_.strings, head >> 1);
        // The empty text takes no place in the table; if it did, every later index would be off by
        // one.
        return head == 1 ? "" : tables_.strings.emplace_back(take(head >> 1));
    }

    void addDynamicFields(Compound& object) {
        for (std::string name; !(name = copy(string3())).empty();)
            object.fields.emplace_back(std::move(name), amf3());
    }

    std::shared_ptr<const Traits> traits3(std::uint32_t head) {
        if (!(head & 1))
            return referred(tables_.traits, head >> 1);
        // From the lowest bit up: traits follow, externalizable, dynamic, then the number of
        // members. A head of 17, in binary 10001, is a class with two members and neither flag.
        Traits traits{string3(), (head & 2) != 0, (head & 4) != 0};
        for (std::uint32_t count = traits.externalizable ? 0 : head >> 3; count > 0; --count) {
            weigh(sizeof(std::string_view));
            traits.members.push_back(string3());
        }
        return tables_.traits.emplace_back(std::make_shared<Traits>(std::move(traits)));
    }

    AmfValue object3(const Traits& traits) {
        if (traits.externalizable) {
            // Such a class has a format of its own. The usual wrappers just hold one value.
            const auto named = [&](const char* end) { return traits.className.ends_with(end); };
            require(named(".ArrayCollection") || named(".ArrayList") || named(".ObjectProxy"),
                    "class with a private format");
            // The wrapper vanishes: the value it holds takes its place, for later references to
            // the wrapper too.
            return amf3();
        }
        Compound object;
        for (const std::string_view member : traits.members)
            object.fields.emplace_back(copy(member), amf3());
        if (traits.dynamic)
            addDynamicFields(object);
        return AmfValue(std::move(object));
    }

    AmfValue dictionary3(std::uint32_t count) {
        take(1); // whether the keys are weak
        Compound dictionary;
        while (count-- > 0) {
            // Read in a statement of its own, because both reads move through the input and the
            // arguments of one call may be evaluated in either order. Keys become text, and
            // numbers among them stay fields, unlike in an array.
            std::string key = amf3().text();
            dictionary.fields.emplace_back(std::move(key), amf3());
        }
        return AmfValue(std::move(dictionary));
    }

    AmfValue vector3(Amf3 type, std::uint32_t count) {
        take(1); // whether its length is fixed
        // The class is dropped but must go through `string3`, since a new name takes a place in
        // the table of strings.
        if (type == Amf3::ObjectVector)
            string3(); // the elements' class
        return AmfValue(Compound{several(count, [&] { return vectorItem(type); })});
    }

    AmfValue vectorItem(Amf3 type) {
        if (type == Amf3::ObjectVector)
            return amf3();
        // Plain numbers have no marker and bypass `nested`, which would have weighed them.
        weigh(VALUE_WEIGHT);
        if (type == Amf3::DoubleVector)
            return number();
        const auto bits = static_cast<std::uint32_t>(whole(4));
        // The bits 0xFFFFFFFF are −1 in an `IntVector` and otherwise 4294967295.
        return AmfValue(type == Amf3::IntVector ? 1.0 * static_cast<std::int32_t>(bits) : bits);
    }

    std::string_view rest_;
    Tables tables_;
    std::size_t weight_ = 0;
    int depth_ = 0;
};

} // namespace

std::vector<AmfMessage> decodeAmfEnvelope(std::string_view bytes) {
    return Decoder(bytes).envelope();
}

} // namespace rv
