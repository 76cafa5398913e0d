// MACs of one absorber by all three methods over a range of energies, with
// the absorption edges of its elements. Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "absorb/compound.h"
#include "absorb/compound_mac.h"
#include "absorb/methods.h"

namespace vexal {

struct Program;

inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));  // indexed by MacMethodNumber

struct AbsorptionEdge {
  int16_t atomicNumber = 0;
  int16_t shell = 0;  // 1 K, 2 L1, 3 L2, 4 L3, 5..9 M1..M5
  float energy = 0;   // keV
  std::string label;  // "Fe K", "Fe L3", "O K"
};

// The absorption edges (K, L1..L3, M1..M5) of the compound's elements
// between the limits (inclusive), sorted by energy, then atomic number and
// shell, from the suite's modern edge table XEDGE.DAT (the one the request's
// overvoltage test reads), not from any one method's table.
// ErrorFlag, a message and no edges when XEDGE.DAT cannot be read.
std::vector<AbsorptionEdge> AbsorberEdges(Program& p, const Compound& c, float fromKeV, float toKeV);

struct ScanPoint {
  float energy = 0;                             // keV
  std::array<MethodMac, kMethodCount> methods;  // indexed by kMcMaster, kMac30, kMacJta
};

struct EnergyScan {
  std::vector<ScanPoint> points;
  std::vector<AbsorptionEdge> edges;  // AbsorberEdges of the same limits
};

// `count` log-spaced energies from fromKeV to toKeV (both included; just
// fromKeV when count is 1) plus a pair of points at every edge where a method
// steps: one just below it and one at it, so that edges are vertical steps.
// The methods' edge tables differ by up to some tens of eV, and each method
// steps at its own edges (MAC30 also at the tenth edge of LINES2.DAT, where its
// ramp below the M shell starts), so the pairs are placed at the union of the
// three tables: edges less than 5 eV apart make one group, with a point just
// below its lowest edge (energy * (1 - 1e-6), stepped further down until no
// method sees it at or above its edge) and one at its highest (stepped up in
// single precision until every method does). A pair is kept when both points
// lie inside the limits. Points are sorted by energy, equal energies once.
// Each point holds what CompoundGetMAC gives, bit for bit, but the ranges are
// checked and the tables loaded once per scan, and "no value" points neither
// log nor set ErrorFlag. `edges` are AbsorberEdges of the same limits.
// Limits not above 0 or not finite, a lower limit above the upper one, a count
// outside 1..100000, or a data file that cannot be read: ErrorFlag, a message
// and an empty scan.
EnergyScan ScanEnergies(Program& p, const Compound& c, float fromKeV, float toKeV, int count);

}  // namespace vexal
