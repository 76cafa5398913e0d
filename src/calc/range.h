// "Calculate Range": total MACs at 201 energies from 100 eV below to 100 eV
// above the emitter's line energy, in 1 eV steps, written to the log.
#pragma once

namespace vexal {

struct Program;
struct MacRequest;

void VexalCalculateRange(Program& p, const MacRequest& request);

}  // namespace vexal
