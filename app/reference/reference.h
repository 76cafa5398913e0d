// A modern reference beside the library's three methods: xraylib's total
// cross-section tabulation. Energies in keV, results in cm²/g.
#pragma once

#include <optional>

#include "absorb/compound.h"

namespace vexal {

// xraylib's CS_Total of each constituent weighted by its mass fraction; none
// when xraylib gives no value for any constituent at that energy.
std::optional<double> ReferenceTotal(const Compound& c, double energyKeV);

}  // namespace vexal
