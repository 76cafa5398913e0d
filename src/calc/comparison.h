// The three methods and the references side by side at one emitter's line
// energy in one absorber: the methods' spread, the references' band and
// median, and the absorber's nearest absorption edge.
#pragma once

#include <string_view>

#include "calc/scan.h"
#include "core/absorb/compound.h"
#include "core/absorb/method_comparison.h"

namespace vexal {

struct Program;

// Compares the methods for `emitter`'s `line` (as typed in the main window,
// e.g. "Fe", "ka") in `absorber`. The emitter and line are checked as the main
// window's request checks them (VexalLineEnergy: legal symbols, a line with
// data, the overvoltage at DefaultKiloVolts); on bad input ErrorFlag is set
// with the usual message and the result is empty, as it is when a method's data
// file cannot be read. The calculator's request sample is left as it was.
// The recommended value carries the measured records of the pair.
MethodComparison CompareMethods(Program& p, std::string_view emitter, std::string_view line, const Compound& absorber);

// The recommended value for `absorber` at `keV` over the measured records
// `measured` (VexalMeasuredFor's): MAC30's and the references' files read
// first, as for CompareMethods; the rule gives none when they cannot be read.
std::optional<Recommendation> VexalRecommendation(Program& p, const Compound& absorber, float keV,
                                                  std::span<const MeasuredMac> measured);

}  // namespace vexal
