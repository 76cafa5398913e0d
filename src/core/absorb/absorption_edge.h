// An absorption edge of an absorber's element, labelled for notes, markers
// and tables.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/absorb/compound.h"
#include "core/element/element_tables.h"

namespace vexal {

struct AbsorptionEdge {
  int16_t atomicNumber = 0;
  int16_t shell = 0;  // 1 K, 2 L1, 3 L2, 4 L3, 5..9 M1..M5
  float energy = 0;   // keV
  std::string label;  // "Fe K", "Fe L3", "O K"
};

// An element's edges K, L1..L3, M1..M5 in keV; 0 where it has none.
using ShellEdges = std::array<float, 9>;

// The edges of the compound's elements between the limits (inclusive), each
// element's as `edgesOf` gives them, labelled ("Fe K", "O K") and sorted by
// energy, then atomic number and shell.
std::vector<AbsorptionEdge> LabelledEdges(const ElementTables& elements, const Compound& c, float fromKeV,
                                          float toKeV, const std::function<ShellEdges(int16_t)>& edgesOf);

}  // namespace vexal
