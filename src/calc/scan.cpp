// Energy scans: log-spaced energies plus a pair of points at every edge where
// a method steps, each point holding the three methods' compound MACs.
#include "calc/scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "calc/calculator.h"
#include "calc/method_data.h"
#include "element/record_file.h"
#include "misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

constexpr std::string_view kScanTitle = "ScanEnergies";
constexpr int kMaxScanEnergies = 100000;
constexpr std::size_t kSliceEnergies = 256;  // energies taken together, one element after the other
constexpr double kJustBelow = 1.0 - 1e-6;    // relative step of the point below an edge
constexpr double kSameEdgeKeV = 0.005;       // edges closer than 5 eV make one step of the scan
constexpr int kShells = 9;                   // K, L1, L2, L3, M1..M5
constexpr int kMac30StepColumns = 10;        // LINES2.DAT's nine edges and the next one below M5, where its ramp starts
constexpr const char* kShellNames[kShells] = {"K", "L1", "L2", "L3", "M1", "M2", "M3", "M4", "M5"};

// Loads the three methods' data files; false with ErrorFlag set when one cannot be read.
bool LoadAllMethods(Program& p) {
  for (const int16_t method : {kMcMaster, kMac30, kMacJta}) {
    VexalLoadMethodData(p, method);
    if (p.ErrorFlag) return false;
  }
  return true;
}

// The edges to label, note and mark come from XEDGE.DAT, the suite's modern
// edge table; each method's curve keeps stepping at its own edges.
std::vector<AbsorptionEdge> LabelledEdges(const Program& p, const Compound& c, float fromKeV, float toKeV) {
  std::vector<AbsorptionEdge> edges;
  RecordFile xedge(p.files.XEdgeFile);  // opened once for all the elements
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    const std::string symbol(TrimBlanks(p.elements.ElementFormulaSymbols[z]));
    const std::array<float, kShells> energies = ReadEdgesKeV(xedge, z);
    for (int shell = 1; shell <= kShells; ++shell) {
      const float energy = energies[static_cast<std::size_t>(shell - 1)];
      if (energy <= 0.0f || energy < fromKeV || energy > toKeV) continue;
      edges.push_back({z, static_cast<int16_t>(shell), energy, symbol + " " + kShellNames[shell - 1]});
    }
  }
  std::sort(edges.begin(), edges.end(), [](const AbsorptionEdge& a, const AbsorptionEdge& b) {
    return std::tie(a.energy, a.atomicNumber, a.shell) < std::tie(b.energy, b.atomicNumber, b.shell);
  });
  return edges;
}

// ---------------------------------------------------------------- where the methods step

// One method's edge as that method tests it: McMaster and MACJTA have stepped
// at a single-precision energy at or above the edge, MAC30 once the energy
// times 1000 (double) lies above the edge in eV.
struct StepEdge {
  double keV;
  bool inElectronVolts;  // MAC30's test
  double threshold;      // keV or eV

  bool SteppedAt(float energy) const {
    if (inElectronVolts) return static_cast<double>(energy) * 1000.0 > threshold;
    return energy >= static_cast<float>(threshold);
  }
};

std::vector<StepEdge> StepEdges(const Program& p, const Compound& c) {
  std::vector<StepEdge> steps;
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    for (const float e : p.mcmaster.elements[z].edges)
      if (e > 0.0f) steps.push_back({e, false, e});
    if (z <= kJtaElements)
      for (const float e : p.calc.JtaEdges[z])
        if (e > 0.0f) steps.push_back({e, false, e});
    if (z <= kMac30Elements)
      for (int column = 1; column <= kMac30StepColumns; ++column)
        if (const double eV = p.calc.Mac30Edges[z][column]; eV > 0.0) steps.push_back({eV / 1000.0, true, eV});
  }
  std::sort(steps.begin(), steps.end(), [](const StepEdge& a, const StepEdge& b) { return a.keV < b.keV; });
  return steps;
}

// The highest energy below every edge of a group, and the lowest at or above
// all of them: every method steps between the two.
std::pair<float, float> StepPoints(std::span<const StepEdge> group) {
  const auto anyStepped = [&](float f) {
    return std::any_of(group.begin(), group.end(), [f](const StepEdge& s) { return s.SteppedAt(f); });
  };
  const auto allStepped = [&](float f) {
    return std::all_of(group.begin(), group.end(), [f](const StepEdge& s) { return s.SteppedAt(f); });
  };
  auto below = static_cast<float>(group.front().keV * kJustBelow);
  while (anyStepped(below)) below = std::nextafter(below, 0.0f);
  auto at = static_cast<float>(group.back().keV);
  while (!allStepped(at)) at = std::nextafter(at, std::numeric_limits<float>::infinity());
  return {below, at};
}

// Pairs of points at the edges, grouped, inside the limits.
std::vector<float> EdgePoints(const Program& p, const Compound& c, float fromKeV, float toKeV) {
  const std::vector<StepEdge> steps = StepEdges(p, c);
  std::vector<float> points;
  for (std::size_t first = 0; first < steps.size();) {
    std::size_t last = first;
    while (last + 1 < steps.size() && steps[last + 1].keV - steps[last].keV < kSameEdgeKeV) ++last;
    const auto [below, at] = StepPoints(std::span(steps).subspan(first, last - first + 1));
    if (below >= fromKeV && at <= toKeV) points.insert(points.end(), {below, at});
    first = last + 1;
  }
  return points;
}

std::vector<float> LogSpaced(float fromKeV, float toKeV, int count) {
  std::vector<float> energies{fromKeV};
  const double ratio = static_cast<double>(toKeV) / fromKeV;
  for (int i = 1; i < count - 1; ++i)
    energies.push_back(static_cast<float>(fromKeV * std::pow(ratio, static_cast<double>(i) / (count - 1))));
  if (count > 1) energies.push_back(toKeV);
  return energies;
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
                      [&] { return LabelledEdges(p, c, fromKeV, toKeV); });
}

EnergyScan ScanEnergies(Program& p, const Compound& c, float fromKeV, float toKeV, int count) {
  return RunProcedure(p, kScanTitle, EnergyScan(), [&] {
    if (!LimitsAreUsable(p, fromKeV, toKeV, count) || !LoadAllMethods(p)) return EnergyScan();

    std::array<std::optional<CompoundMethod>, kMethodCount> methods;
    for (const int16_t method : {kMcMaster, kMac30, kMacJta}) {
      auto& prepared = methods[static_cast<std::size_t>(method)];
      prepared = PrepareCompound(p, c, method);
      if (!prepared) return EnergyScan();
    }

    // Both lists are sorted already.
    std::vector<float> energies = LogSpaced(fromKeV, toKeV, count);
    const std::vector<float> atEdges = EdgePoints(p, c, fromKeV, toKeV);
    const auto middle = energies.insert(energies.end(), atEdges.begin(), atEdges.end());
    std::inplace_merge(energies.begin(), middle, energies.end());
    energies.erase(std::unique(energies.begin(), energies.end()), energies.end());

    // In slices of energies, so the working memory stays small beside the scan.
    EnergyScan scan;
    scan.points.resize(energies.size());
    for (std::size_t first = 0; first < energies.size(); first += kSliceEnergies) {
      const std::span<const float> slice =
          std::span(energies).subspan(first, std::min(kSliceEnergies, energies.size() - first));
      for (std::size_t m = 0; m < methods.size(); ++m) {
        std::vector<MethodMac> macs = methods[m]->AtEach(slice);
        for (std::size_t i = 0; i < slice.size(); ++i) {
          ScanPoint& point = scan.points[first + i];
          point.energy = slice[i];
          point.methods[m] = std::move(macs[i]);
        }
      }
    }
    scan.edges = LabelledEdges(p, c, fromKeV, toKeV);
    return scan;
  });
}

}  // namespace vexal
