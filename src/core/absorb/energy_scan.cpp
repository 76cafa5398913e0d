// The points of an energy scan: log-spaced energies plus a pair of points at
// every edge where a method or reference steps, each point holding every
// method's and reference's compound MACs.
#include "core/absorb/energy_scan.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace vexal {
namespace {

constexpr std::size_t kSliceEnergies = 256;  // energies taken together, one element after the other
constexpr double kJustBelow = 1.0 - 1e-6;    // relative step of the point below an edge
constexpr double kSameEdgeKeV = 0.005;       // edges closer than 5 eV make one step of the scan
constexpr int kMac30StepColumns = 10;        // LINES2.DAT's nine edges and the next one below M5, where its ramp starts

// One method's edge as that method tests it: McMaster and MACJTA have stepped
// at a single-precision energy at or above the edge, MAC30 once the energy
// times 1000 (double) lies above the edge in eV, a reference once the energy's
// logarithm (double) reaches the edge's.
struct StepEdge {
  enum Test : uint8_t { kSingleKeV, kMac30ElectronVolts, kReferenceLog };
  double keV;
  Test test;
  double threshold;  // keV, eV or ln(keV)

  bool SteppedAt(float energy) const {
    switch (test) {
      case kMac30ElectronVolts: return static_cast<double>(energy) * 1000.0 > threshold;
      case kReferenceLog: return std::log(static_cast<double>(energy)) >= threshold;
      case kSingleKeV: break;
    }
    return energy >= static_cast<float>(threshold);
  }
};

// A reference's edges: its curves' repeated energies where the MAC steps (a
// repeated energy with one MAC only joins two pieces of a spline).
void AddReferenceSteps(const ReferenceElement& element, std::vector<StepEdge>& steps) {
  for (const ReferenceCurve& curve : element.curves)
    for (std::size_t row = 1; row < curve.logEnergy.size(); ++row)
      if (const double x = curve.logEnergy[row];
          x == curve.logEnergy[row - 1] && curve.logMac[row] != curve.logMac[row - 1])
        steps.push_back({std::exp(x), StepEdge::kReferenceLog, x});
}

std::vector<StepEdge> StepEdges(const MethodTables& tables, const Compound& c) {
  std::vector<StepEdge> steps;
  for (const Constituent& part : c.constituents) {
    const int16_t z = part.atomicNumber;
    if (tables.mcmaster != nullptr)
      for (const float e : (*tables.mcmaster)[z].edges)
        if (e > 0.0f) steps.push_back({e, StepEdge::kSingleKeV, e});
    if (tables.jtaEdges != nullptr && z <= kJtaElements)
      for (const float e : (*tables.jtaEdges)[z])
        if (e > 0.0f) steps.push_back({e, StepEdge::kSingleKeV, e});
    if (tables.mac30Edges != nullptr && z <= kMac30Elements)
      for (int column = 1; column <= kMac30StepColumns; ++column)
        if (const double eV = (*tables.mac30Edges)[z][column]; eV > 0.0)
          steps.push_back({eV / 1000.0, StepEdge::kMac30ElectronVolts, eV});
    for (const ReferenceTable* reference : tables.references)
      if (reference != nullptr) AddReferenceSteps((*reference)[z], steps);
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
std::vector<float> EdgePoints(const MethodTables& tables, const Compound& c, float fromKeV, float toKeV) {
  const std::vector<StepEdge> steps = StepEdges(tables, c);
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

}  // namespace

std::vector<ScanPoint> ScanPoints(const MethodTables& tables, const Compound& c, float fromKeV, float toKeV,
                                  int count) {
  std::vector<CompoundMethod> methods;
  for (const MethodInfo& method : kMethods) methods.push_back(CompoundMethod::Prepare(tables, c, method.number));

  // Both lists are sorted already.
  std::vector<float> energies = LogSpaced(fromKeV, toKeV, count);
  const std::vector<float> atEdges = EdgePoints(tables, c, fromKeV, toKeV);
  const auto middle = energies.insert(energies.end(), atEdges.begin(), atEdges.end());
  std::inplace_merge(energies.begin(), middle, energies.end());
  energies.erase(std::unique(energies.begin(), energies.end()), energies.end());

  // In slices of energies, so the working memory stays small beside the scan.
  std::vector<ScanPoint> points(energies.size());
  for (std::size_t first = 0; first < energies.size(); first += kSliceEnergies) {
    const std::span<const float> slice =
        std::span(energies).subspan(first, std::min(kSliceEnergies, energies.size() - first));
    for (std::size_t m = 0; m < methods.size(); ++m) {
      std::vector<MethodMac> macs = methods[m].AtEach(slice);
      for (std::size_t i = 0; i < slice.size(); ++i) {
        ScanPoint& point = points[first + i];
        point.energy = slice[i];
        point.methods[m] = std::move(macs[i]);
      }
    }
  }
  return points;
}

}  // namespace vexal
