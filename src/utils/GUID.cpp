/*
 * Makes an identifier by hashing the time, the device's capabilities, a random number and a
 * counter that tells apart calls made together.
 */
#include "utils/GUID.h"

#include "runtime/core/Random.h"
#include "runtime/core/Text.h"
#include "runtime/device/Device.h"

#include <cctype>
#include <cfloat>

namespace rv {

std::string GUID::create() {
    std::string id = sha1(format("{}{}{}{}", device().epochMs(), device().capabilities(),
                                 uniform() * DBL_MAX, counter++));
    for (char& digit : id)
        digit = static_cast<char>(std::toupper(digit));
    // Ascending, as each position counts the dashes already put in.
    for (const int dash : {8, 13, 18, 23})
        id.insert(dash, "-");
    // 40 digits and 4 dashes make 44 characters; the cut at 36 leaves 12 in the last group.
    return id.substr(0, LENGTH);
}

} // namespace rv
