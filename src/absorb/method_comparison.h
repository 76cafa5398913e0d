// The three methods side by side at one line energy. Energies in keV, MACs
// in cm²/g.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "absorb/absorption_edge.h"
#include "absorb/compound.h"
#include "absorb/compound_mac.h"
#include "absorb/methods.h"

namespace vexal {

inline constexpr double kHighSpreadPercent = 10.0;  // a spread above this is highlighted
inline constexpr float kNearEdgeEv = 100.0f;        // an edge within this of the line is highlighted

struct MethodComparison {
  float lineEnergy = 0;                         // keV, from XLINE.DAT as the main window's request takes it
  std::array<MethodMac, kMethodCount> methods;  // indexed by kMcMaster, kMac30, kMacJta: CompoundGetMAC's
  // Largest total over smallest, less 1, in %, over the methods with a value; none with fewer than two.
  std::optional<double> spreadPercent;
  std::optional<AbsorptionEdge> nearestEdge;  // of AbsorberEdges over all energies; the lower one on a tie
  float edgeDistanceEv = 0;                   // |line - edge| in eV; 0 without an edge
  bool spreadHigh = false;                    // spread above kHighSpreadPercent
  bool edgeNear = false;                      // edge within kNearEdgeEv, inclusive
  // Short explanations, in this order: of spreadHigh, of edgeNear, each
  // method's reason for no value, and "Fewer than two methods give a value:
  // no spread".
  std::vector<std::string> notes;
};

// The methods' values for `absorber` at `lineEnergy` over `tables` (each what
// CompoundMethod gives), their spread, the edge of `edges` nearest the line
// and the notes.
MethodComparison CompareAtLine(const MethodTables& tables, const Compound& absorber, float lineEnergy,
                               const std::vector<AbsorptionEdge>& edges);

}  // namespace vexal
