// An absorption edge of an absorber's element, labelled for notes, markers
// and tables.
#pragma once

#include <cstdint>
#include <string>

namespace vexal {

struct AbsorptionEdge {
  int16_t atomicNumber = 0;
  int16_t shell = 0;  // 1 K, 2 L1, 3 L2, 4 L3, 5..9 M1..M5
  float energy = 0;   // keV
  std::string label;  // "Fe K", "Fe L3", "O K"
};

}  // namespace vexal
