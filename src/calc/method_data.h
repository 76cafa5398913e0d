// The data files of the three MAC methods, each read once on first use and
// kept for the whole run.
#pragma once

#include <cstdint>

namespace vexal {

struct Program;

// Reads the data file of `method` unless it has been read: ABSORB.DAT for
// kMcMaster, LINES2.DAT for kMac30, LINES.DAT for kMacJta. ErrorFlag and the
// reader's message when it cannot be read; a later call tries again.
void VexalLoadMethodData(Program& p, int16_t method);

}  // namespace vexal
