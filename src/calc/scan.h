// MACs of one absorber by all three methods over a range of energies, with
// the absorption edges of its elements. Energies in keV, MACs in cm²/g.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "absorb/compound.h"
#include "absorb/compound_mac.h"

namespace vexal {

struct Program;

inline constexpr int kMethodCount = 3;  // kMcMaster, kMac30, kMacJta

struct AbsorptionEdge {
  int16_t atomicNumber = 0;
  int16_t shell = 0;  // 1 K, 2 L1, 3 L2, 4 L3, 5..9 M1..M5
  float energy = 0;   // keV
  std::string label;  // "Fe K", "Fe L3", "O K"
};

// The absorption edges of the compound's elements between the limits
// (inclusive), sorted by energy (then atomic number and shell). Energies are
// McMaster's (ABSORB.DAT); an element without McMaster edges (an
// UnfitAbsorbers member) takes MACJTA's (LINES.DAT) and, beyond those, MAC30's.
std::vector<AbsorptionEdge> AbsorberEdges(Program& p, const Compound& c, float fromKeV, float toKeV);

struct ScanPoint {
  float energy = 0;                             // keV
  std::array<MethodMac, kMethodCount> methods;  // indexed by kMcMaster, kMac30, kMacJta
};

struct EnergyScan {
  std::vector<ScanPoint> points;
  std::vector<AbsorptionEdge> edges;  // AbsorberEdges of the same limits
};

// `count` log-spaced energies from fromKeV to toKeV (both included; one point
// at fromKeV when count is 1) plus, at every edge inside the limits, a point
// just below it and one at it, sorted by energy, so that edges are vertical
// steps. The three methods' edge tables differ by a few eV, so the points are
// placed at the union of their edges: edges less than 5 eV apart form one
// group, with a point just below its lowest (energy * (1 - 1e-6), below it in
// single precision) and one at its highest, where every method has stepped.
// Each point holds what CompoundGetMAC gives, bit for bit, but the ranges are
// checked and the tables loaded once per scan, and "no value" points neither
// log nor set ErrorFlag. On a data file that cannot be read, or on limits
// that are not positive, finite and ordered, or a count below 1, ErrorFlag is
// set with a message and the scan is empty.
EnergyScan ScanEnergies(Program& p, const Compound& c, float fromKeV, float toKeV, int count);

}  // namespace vexal
