// The start of a run: the start-up sequence of init/startup.h, then the
// calculator set to its first method.
#pragma once

#include <string_view>

#include "init/outcome.h"

namespace vexal {

struct Program;

// InitFiles, InitINI and InitData, then McMaster as the calculator's method,
// once per run: after it has completed, calling it again does nothing.
Outcome RunStartup(Program& p, std::string_view executablePath);

}  // namespace vexal
