#pragma once

#include "runtime/core/Text.h"

namespace rv {

/// Minutes, seconds and hundredths, without whole hours: 01' 05" 20.
inline std::string timeText(int ms) {
    return format("{:02}' {:02}\" {:02}", ms / 60'000 % 60, ms / 1000 % 60, ms % 1000 / 10);
}

} // namespace rv
