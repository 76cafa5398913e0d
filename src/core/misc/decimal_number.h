// The decimal numbers of the suite's data files: an optional sign, digits with
// at most one point (one digit at least), and an optional exponent letter E or
// D (either case) with an optional sign and digits. "." is the decimal point
// whatever the locale.
#pragma once

#include <string_view>

namespace vexal {

// True when the whole text is such a number.
bool IsDecimalNumber(std::string_view text);

}  // namespace vexal
