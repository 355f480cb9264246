#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace rv {

/// A small generator that gives the same numbers for a seed on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    double uniform();
    int below(int n) { return static_cast<int>(uniform() * n); }

private:
    std::uint64_t state_;
};

// Draws from the application's one source.

/// In [0, 1).
double uniform();
/// In [from, to).
inline double uniform(double from, double to) {
    return from + (to - from) * uniform();
}
/// 0 to n - 1.
inline int randomBelow(int n) {
    return static_cast<int>(uniform() * n);
}
/// Both ends included.
inline int randomInt(int from, int to) {
    return from + randomBelow(to - from + 1);
}
inline bool chance(double probability) {
    return uniform() < probability;
}
/// -1 or 1.
inline int randomSign() {
    return chance(0.5) ? -1 : 1;
}

/// A random element of a list that isn't empty.
template <class List>
auto pick(const List& list) {
    return *std::next(std::begin(list), randomBelow(static_cast<int>(std::size(list))));
}

/// Takes a random element out of a list that isn't empty.
template <class List>
auto takeRandom(List& list) {
    const auto place = std::next(list.begin(), randomBelow(static_cast<int>(list.size())));
    auto element = std::move(*place);
    list.erase(place);
    return element;
}

template <class List>
void shuffle(List& list) {
    for (int i = static_cast<int>(std::size(list)) - 1; i > 0; --i)
        std::swap(list[i], list[randomBelow(i + 1)]);
}

} // namespace rv
