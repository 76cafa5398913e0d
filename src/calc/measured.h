// The measured MACs of EMPMAC.DAT, the analyst's own, and LITMAC.DAT, the
// published ones, as the front ends take them: the files read once, on first
// use, their unreadable lines reported once.
#pragma once

#include <string_view>
#include <vector>

#include "core/absorb/measured_macs.h"

namespace vexal {

struct Program;

// The files' records, EMPMAC.DAT's first; read on the first call. Each line
// that cannot be read (or a file itself) is written to the log once, with its
// number and why, and skipped; a missing LITMAC.DAT gives no records. ErrorFlag
// stays clear.
const MeasuredMacs& VexalMeasuredMacs(Program& p);

// The records for the emitter's line in the absorber (an element); the
// emitter and line as typed, in any letter case.
// At most kMostRecordsShown; `more`, when given, is set to the number beyond them.
std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber, std::size_t* more = nullptr);

}  // namespace vexal
