// Heinrich's MAC30 (1987) as the calculator calls it: LINES2.DAT read into
// the calculator's tables, the checks, messages and log lines around the
// formula (absorb/mac30_model.h). Energies: the argument in keV, the tables
// in eV; results are cm²/g.
#pragma once

#include <cstdint>

#include "core/absorb/mac30_model.h"

namespace vexal {

struct Program;

// Reads LINES2.DAT from the program folder into both tables. The tables are
// changed only when the whole file has been read; on any failure ErrorFlag is
// set and they keep their previous content.
void AbsorbLoadLINES2DataFile(Program& p, Mac30EmissionTable& emission, Mac30EdgeTable& edges);

// The MAC of `absorber` at `energy` (keV), or, when energy is 0, at the
// energy of `emitter`'s line `xrayLine` (1..6) from the emission table.
// Where the formula falls below zero (energies far below the absorber's
// lowest edges) the result is 0, with a log warning in DebugMode.
float AbsorbGetMAC30(Program& p, float energy, int16_t absorber, int16_t emitter, int16_t xrayLine,
                     const Mac30EmissionTable& emission, const Mac30EdgeTable& edges);

// x raised to the power y; on failure the message titled "Pow", ErrorFlag set, 0 returned.
double Pow(Program& p, double x, double y);

}  // namespace vexal
