// xraylib's total cross-section of a compound: a peer that the tests hold the
// library's methods against; no program links it. Energies in keV, results
// in cm²/g.
#pragma once

#include <optional>

#include "core/absorb/compound.h"

namespace vexal {

// xraylib's CS_Total of each constituent weighted by its mass fraction; none
// when xraylib gives no value for any constituent at that energy.
std::optional<double> ReferenceTotal(const Compound& c, double energyKeV);

}  // namespace vexal
