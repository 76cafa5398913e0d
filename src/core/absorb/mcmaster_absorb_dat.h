// ABSORB.DAT, the coefficients of McMaster's fits: 2,900 delimited numbers,
// one pass of the nine edges of the 100 elements, then four passes of five
// coefficients each (C N0 N1 M0 M1, L0 L1 L2 K0 K1, K2 K3 H0 H1 H2,
// H3 I0 I1 I2 I3). Anything after them is not read.
#pragma once

#include <string_view>

#include "core/absorb/loaded.h"
#include "core/absorb/mcmaster_model.h"

namespace vexal {

// The whole table, or why not: the file is missing, ends early or holds a
// field that is not a number (the reason names the file and the field).
Loaded<McMasterElements> ReadAbsorbDat(std::string_view path);

}  // namespace vexal
