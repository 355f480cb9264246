// The AMF decoder under libFuzzer; `tests/fuzz/run [SECONDS]` builds and runs it.

#include "runtime/net/Amf.h"

#include <cstdint>
#include <stdexcept>

namespace {

/// Whatever the decoder accepts must also be safe and quick to read in full.
void walk(const rv::AmfValue& value) {
    value.text();
    value.number();
    for (const rv::AmfValue& item : value.items())
        walk(item);
    for (const auto& [name, field] : value.fields())
        walk(field);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        for (const auto& message :
             rv::decodeAmfEnvelope({reinterpret_cast<const char*>(data), size}))
            walk(message.body);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
