// Reserved file names: the suite's own data and database files may not be
// chosen as output files.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexal {

struct Runtime;

// Mode 0: refuses a path that contains one of the suite's reserved names as
// an exact substring (letter case counts) with a warning titled
// "MiscCheckName", and sets ErrorFlag.
void MiscCheckName(Runtime& rt, int16_t mode, std::string_view name);

}  // namespace vexal
