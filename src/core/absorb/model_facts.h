// What a MAC model knows of itself, which the method table reads: the
// absorbers its data cover, the energies its publication covers and whether
// it gives the parts beside the total. Energies in keV.
#pragma once

#include <cstdint>
#include <span>

namespace vexal {

struct ModelFacts {
  bool givesParts;                  // photoelectric, coherent and incoherent beside the total
  int16_t lastAbsorber;             // the highest atomic number its data cover
  std::span<const int16_t> unfit;   // absorbers up to lastAbsorber without a usable fit (sorted)
  float lowestKeV;                  // the energies its publication covers
  float highestKeV;
  float evaluatedFromKeV;           // below this the model itself gives no value (McMaster's fits); 0 for none
};

}  // namespace vexal
