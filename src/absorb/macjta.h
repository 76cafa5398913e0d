// Armstrong's MACJTA (1992) as the calculator calls it: LINES.DAT read into
// the calculator's tables, the checks and log lines around the formula
// (absorb/macjta_model.h). Energies in keV; results are cm²/g.
#pragma once

#include <cstdint>

#include "core/absorb/macjta_model.h"

namespace vexal {

struct Program;

// Reads LINES.DAT from the program folder into both tables. The tables are
// changed only when the whole file has been read; on any failure ErrorFlag is
// set and they keep their previous content.
void AbsorbLoadLINESDataFile(Program& p, JtaEmissionTable& emission, JtaEdgeTable& edges);

// The MAC of `absorber` at `energy` (keV). When energy is 0 it becomes the
// energy of `emitter`'s alpha line `xrayLine` (1, 3 or 5), and the caller sees it.
float AbsorbGetMACJTA(Program& p, float& energy, int16_t absorber, int16_t emitter, int16_t xrayLine,
                      const JtaEmissionTable& emission, const JtaEdgeTable& edges);

}  // namespace vexal
