// The element tables as the start-up leaves them, for tests that need them.
#pragma once

#include <string>

#include "program.h"

namespace vexal::testing {

// Sets the X-ray line symbols and reads CRYSTALS.DAT, then ELEMENTS.DAT, of
// `folder` (names found without regard to case). A failure shows in
// p.ErrorFlag and the platform's messages.
void LoadElementTables(Program& p, const std::string& folder);

}  // namespace vexal::testing
