#pragma once

#include <string>

namespace rv {

/// Makes the device identifier.
class GUID {
public:
    static constexpr std::size_t LENGTH = 36;

    /// Upper-case hexadecimal digits, in groups of 8, 4, 4, 4 and 12.
    static std::string create();

    /// How many were made in this run.
    static inline int counter = 0;
};

} // namespace rv
