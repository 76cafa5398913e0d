// Energy scans as the front ends ask for them: the limits checked, the
// methods' and references' data files read, the points worked out by the core and the
// absorber's edges from EDGES.DAT.
#include "calc/scan.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "calc/method_data.h"
#include "core/absorb/edges_dat.h"
#include "core/misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kScanTitle = "ScanEnergies";
constexpr int kMaxScanEnergies = 100000;

// Loads the methods' and references' data files; false with ErrorFlag set
// when a method's cannot be read (a reference's leaves it without values).
bool LoadAllMethods(Program& p) {
  for (const MethodInfo& method : kMethods) {
    VexalLoadMethodData(p, method.method);
    if (p.ErrorFlag) return false;
  }
  return true;
}

// The edges to label, note and mark come from EDGES.DAT, every shell's; each
// method's curve keeps stepping at its own edges.
std::vector<AbsorptionEdge> TableEdges(Program& p, const Compound& c, float fromKeV, float toKeV) {
  return LabelledEdges(p.elements, c, fromKeV, toKeV, VexalEdgeTable(p));
}

// Refuses limits and counts a scan cannot use; true when they are fine.
bool LimitsAreUsable(Program& p, float fromKeV, float toKeV, int count) {
  if (!(fromKeV > 0.0f) || !std::isfinite(fromKeV) || !std::isfinite(toKeV)) {
    p.Warn("The energy limits must be numbers above 0 keV", kScanTitle);
    return false;
  }
  if (fromKeV > toKeV) {
    p.Warn("The lower energy limit must not lie above the upper one", kScanTitle);
    return false;
  }
  if (count < 1 || count > kMaxScanEnergies) {
    p.Warn("The number of energies must be 1 to " + std::to_string(kMaxScanEnergies), kScanTitle);
    return false;
  }
  return true;
}

}  // namespace

std::vector<AbsorptionEdge> AbsorberEdges(Program& p, const Compound& c, float fromKeV, float toKeV) {
  return RunProcedure(p, "AbsorberEdges", std::vector<AbsorptionEdge>(),
                      [&] { return TableEdges(p, c, fromKeV, toKeV); });
}

EnergyScan ScanEnergies(Program& p, const Compound& c, float fromKeV, float toKeV, int count) {
  return RunProcedure(p, kScanTitle, EnergyScan(), [&] {
    if (!LimitsAreUsable(p, fromKeV, toKeV, count) || !LoadAllMethods(p)) return EnergyScan();

    EnergyScan scan;
    scan.points = ScanPoints(LoadedMethodTables(p), c, fromKeV, toKeV, count);
    scan.edges = TableEdges(p, c, fromKeV, toKeV);
    return scan;
  });
}

}  // namespace vexal
