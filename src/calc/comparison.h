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
MethodComparison CompareMethods(Program& p, std::string_view emitter, std::string_view line, const Compound& absorber);

}  // namespace vexal
