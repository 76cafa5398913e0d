// McMaster's method as the calculator calls it: the table read once, the
// checks and log lines around the fits (absorb/mcmaster_model.h).
// Energies in keV; results are cm²/g.
#pragma once

#include <cstdint>

#include "core/absorb/mcmaster_model.h"

namespace vexal {

struct Program;

// Reads ABSORB.DAT (AbsorbFile) into p.mcmaster unless it has been read;
// ErrorFlag and a message when it cannot be read.
void AbsorbLoadABSORBDataFile(Program& p);

// The MAC of `absorber` (atomic number 1..100) at `energy` (keV), in cm²/g.
// Reads ABSORB.DAT (AbsorbFile) on first use. Below 1 keV and for the
// UnfitAbsorbers all four are 0 (a warning is logged in DebugMode).
void AbsorbGetMAC(Program& p, int16_t absorber, float energy, float& photo, float& coherent,
                  float& incoherent, float& total);

}  // namespace vexal
