// MACs of one absorber by every method and reference over a range of energies, with
// the absorption edges of its elements. Energies in keV, MACs in cm²/g.
#pragma once

#include <vector>

#include "core/absorb/absorption_edge.h"
#include "core/absorb/compound.h"
#include "core/absorb/energy_scan.h"

namespace vexal {

struct Program;

// The absorption edges (every shell, K to O7) of the compound's elements
// between the limits (inclusive), sorted by energy, then atomic number and
// shell, from the program folder's edge table EDGES.DAT, not from any one
// method's table. ErrorFlag, a message naming the file (and the line) and no
// edges when EDGES.DAT cannot be read.
std::vector<AbsorptionEdge> AbsorberEdges(Program& p, const Compound& c, float fromKeV, float toKeV);

struct EnergyScan {
  std::vector<ScanPoint> points;
  std::vector<AbsorptionEdge> edges;  // AbsorberEdges of the same limits
};

// The points of ScanPoints over the program's tables, each what CompoundGetMAC
// gives, bit for bit, but with the ranges checked and the tables loaded once
// per scan; "no value" points neither log nor set ErrorFlag. `edges` are
// AbsorberEdges of the same limits. Limits not above 0 or not finite, a lower
// limit above the upper one, a count outside 1..100000, or a data file that
// cannot be read: ErrorFlag, a message and an empty scan.
EnergyScan ScanEnergies(Program& p, const Compound& c, float fromKeV, float toKeV, int count);

}  // namespace vexal
