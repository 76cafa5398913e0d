// The points of an energy scan: log-spaced energies plus a pair of points at
// every edge where a method or reference steps, each point holding every
// method's and reference's compound MACs.
#include "core/absorb/energy_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace vexal {
namespace {

constexpr std::size_t kSliceEnergies = 256;  // energies taken together, one element after the other
constexpr double kJustBelow = 1.0 - 1e-6;    // relative step of the point below an edge
constexpr double kSameEdgeKeV = 0.005;       // edges closer than 5 eV make one step of the scan

// Every row's steps for each element of the compound, sorted by energy; a
// row whose tables are not set adds none.
std::vector<StepEdge> StepEdges(const MethodTables& tables, const Compound& c) {
  std::vector<StepEdge> steps;
  for (const MethodInfo& method : kMethods)
    if (const std::optional<AnyModel> model = ModelFor(tables, method.method))
      for (const Constituent& part : c.constituents)
        std::visit([&](const auto& m) { m.AddSteps(part.atomicNumber, steps); }, *model);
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
    // A step at or below 0 keV has no point below it.
    if (steps[first].keV > 0.0) {
      const auto [below, at] = StepPoints(std::span(steps).subspan(first, last - first + 1));
      if (below >= fromKeV && at <= toKeV) points.insert(points.end(), {below, at});
    }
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
  for (const MethodInfo& method : kMethods) methods.push_back(CompoundMethod::Prepare(tables, c, method.method));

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
