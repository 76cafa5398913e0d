// Heinrich's MAC30 parametric formula (1987): total MAC only.
// Energies: the argument in keV, the tables in eV; results are cm²/g.
// This method and its tables work in double precision.
#pragma once

#include <cstdint>

#include "misc/one_based.h"

namespace vexal {

struct Program;

inline constexpr int kMac30Elements = 99;
inline constexpr int kMac30Columns = 12;

using Mac30Row = OneBased<double, kMac30Columns>;
// Emission energies (eV): columns 1, 2, 3, 4, 10, 11 are ka, kb, la, lb, ma, mb.
using Mac30EmissionTable = OneBased<Mac30Row, kMac30Elements>;
// Edge energies (eV): columns 1..9 K, L1..L3, M1..M5; 10 the edge next below M5.
using Mac30EdgeTable = OneBased<Mac30Row, kMac30Elements>;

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
