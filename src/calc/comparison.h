// The three methods side by side at one emitter's line energy in one
// absorber: their spread and the absorber's nearest absorption edge.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "absorb/compound.h"
#include "calc/scan.h"

namespace vexal {

struct Program;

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

// Compares the methods for `emitter`'s `line` (as typed in the main window,
// e.g. "Fe", "ka") in `absorber`. The emitter and line are checked as the main
// window's request checks them (VexalLineEnergy: legal symbols, a line with
// data, the overvoltage at DefaultKiloVolts); on bad input ErrorFlag is set
// with the usual message and the result is empty, as it is when a method's data
// file cannot be read. The calculator's request sample is left as it was.
MethodComparison CompareMethods(Program& p, std::string_view emitter, std::string_view line, const Compound& absorber);

}  // namespace vexal
