// The plain log line that says why a request's method gave no MAC and what
// to do instead, written in every mode beside the method's own warnings.
#pragma once

#include <cstdint>
#include <string>

#include "element/sample.h"

namespace vexal {

struct Program;

// Why `method` gave no value (a total of 0) for the absorber of `request`
// (channel 2) at `energyKeV`, the emitter and line of channel 1 as typed, and
// the methods that cover the case, e.g. "McMaster has no value below 1 keV
// (O ka, .5249 keV): choose MAC30 or MACJTA in the Method menu".
std::string NoValueNote(const Program& p, int16_t method, const SampleRecord& request, float energyKeV);

}  // namespace vexal
