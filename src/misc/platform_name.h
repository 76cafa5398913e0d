// The platform the program was built for, as the About window and the
// welcome line name it ("64 Bit for Linux").
#pragma once

#include <climits>
#include <string>

namespace vexal {

inline std::string PlatformName() { return std::to_string(sizeof(void*) * CHAR_BIT) + " Bit for Linux"; }

}  // namespace vexal
