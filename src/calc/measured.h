// The measured MACs of EMPMAC.DAT, the analyst's own, and LITMAC.DAT, the
// published ones, as the front ends take them: each file read on first use
// and again whenever it has changed (its size or modification time), its
// unreadable lines reported once per version of the file.
#pragma once

#include <string_view>
#include <vector>

#include "core/absorb/measured_macs.h"

namespace vexal {

struct Program;

// The files' records, EMPMAC.DAT's first; a file is read on the first call
// and again at a call after it has changed, so that a record added while the
// program runs is used at the next calculation. Each line that cannot be read
// (or a file itself) is written to the log when its file is read, with its
// number and why, and skipped; a missing LITMAC.DAT gives no records. ErrorFlag
// stays clear.
const MeasuredMacs& VexalMeasuredMacs(Program& p);

// The records for the emitter's line in the absorber (an element); the
// emitter and line as typed, in any letter case.
// At most kMostRecordsShown; `more`, when given, is set to the number beyond them.
std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber, std::size_t* more = nullptr);

}  // namespace vexal
