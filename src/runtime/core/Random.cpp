#include "runtime/core/Random.h"

#include "runtime/Runtime.h"

namespace rv {

double Random::uniform() {
    // SplitMix64; the top 53 bits fill a double exactly.
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
}

double uniform() {
    return Runtime::current().random.uniform();
}

} // namespace rv
