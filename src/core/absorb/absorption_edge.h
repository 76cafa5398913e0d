// An absorption edge of an absorber's element, labelled for notes, markers
// and tables.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/absorb/compound.h"
#include "core/element/element_tables.h"
#include "core/misc/one_based.h"

namespace vexal {

// The shells whose edges are labelled, in the order of their numbers (1 K,
// 2..4 L1..L3, 5..9 M1..M5, 10..16 N1..N7, 17..23 O1..O7).
inline constexpr std::string_view kEdgeShellNames[] = {"K",  "L1", "L2", "L3", "M1", "M2", "M3", "M4",
                                                       "M5", "N1", "N2", "N3", "N4", "N5", "N6", "N7",
                                                       "O1", "O2", "O3", "O4", "O5", "O6", "O7"};
inline constexpr int kEdgeShells = static_cast<int>(std::size(kEdgeShellNames));

struct AbsorptionEdge {
  int16_t atomicNumber = 0;
  int16_t shell = 0;  // 1..kEdgeShells, numbered as kEdgeShellNames
  float energy = 0;   // keV
  std::string label;  // "Fe K", "Fe L3", "Pb N7"
};

// An element's edge of each shell of kEdgeShellNames in keV; 0 where it has none.
using ShellEdges = std::array<float, kEdgeShells>;
// Every element's edges, by atomic number.
using EdgeTable = OneBased<ShellEdges, kMaxElements>;

// The edges of the compound's elements between the limits (inclusive),
// labelled ("Fe K", "O K") and sorted by energy, then atomic number and shell.
std::vector<AbsorptionEdge> LabelledEdges(const ElementTables& elements, const Compound& c, float fromKeV,
                                          float toKeV, const EdgeTable& edges);

}  // namespace vexal
