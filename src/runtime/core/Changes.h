#pragma once

#include <cstdint>

namespace rv {

/// Counts the changes to anything that can show on the screen: a pose, a look, a drawing, a child
/// added or taken away. A frame loop that reads the same count twice knows, without looking at the
/// display, that the picture is as it was.
class DisplayChanges {
public:
    static std::uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static std::uint64_t count_;
};

/// A field of a display object. It reads as a `T`; a write that changes it is counted.
template <class T>
class Watched {
public:
    Watched(T value = {}) : value_(value) {}
    Watched(const Watched&) = default;
    Watched& operator=(const Watched& other) { return *this = other.value_; }
    Watched& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            DisplayChanges::note();
        }
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

    template <class U>
    Watched& operator+=(const U& by) {
        return *this = value_ + by;
    }
    template <class U>
    Watched& operator-=(const U& by) {
        return *this = value_ - by;
    }
    template <class U>
    Watched& operator*=(const U& by) {
        return *this = value_ * by;
    }
    template <class U>
    Watched& operator/=(const U& by) {
        return *this = value_ / by;
    }

private:
    T value_;
};

} // namespace rv
