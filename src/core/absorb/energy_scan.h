// The MACs of one absorber by every method and reference over a range of
// energies.
// Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <vector>

#include "core/absorb/compound.h"
#include "core/absorb/compound_mac.h"
#include "core/absorb/methods.h"

namespace vexal {

struct ScanPoint {
  float energy = 0;                             // keV
  ByMethod<MethodMac> methods;
};

// `count` log-spaced energies from fromKeV to toKeV (both included; just
// fromKeV when count is 1; limits above 0, fromKeV not above toKeV) plus a
// pair of points at every edge where a method steps: one just below it and
// one at it, so that edges are vertical steps. The methods' edge tables
// differ by up to some tens of eV, and each method steps at its own edges
// (MAC30 also at the tenth edge of LINES2.DAT, where its ramp below the M
// shell starts; a reference at its curves' repeated energies), so the pairs
// are placed at the union of the tables:
// edges less than 5 eV apart make one group, with a point just below its
// lowest edge (energy * (1 - 1e-6), stepped further down until no method sees
// it at or above its edge) and one at its highest (stepped up in single
// precision until every method does). A pair is kept when both points lie
// inside the limits. Points are sorted by energy, equal energies once; each
// holds what CompoundMethod gives for each method; a method whose tables are
// not set adds no steps and has no value at any point.
std::vector<ScanPoint> ScanPoints(const MethodTables& tables, const Compound& c, float fromKeV, float toKeV,
                                  int count);

}  // namespace vexal
