/*
 * Samples each reference's curve across a window around an edge and takes the steepest jump as
 * that reference's placement, then words the differences as a note. PlaceEdge's result is indexed
 * like kReferences, and PlacementNote depends on that order to name them.
 */
#include "core/absorb/edge_placement.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexal {

std::array<std::optional<double>, kReferenceCount> PlaceEdge(const MethodTables& tables, const AbsorptionEdge& edge) {
  std::array<std::optional<double>, kReferenceCount> placed;
  // 2 * 40 / 0.5 = 160 steps, so 161 samples including both ends.
  const int steps = static_cast<int>(2.0f * kPlacementWindowEv / kPlacementStepEv);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (tables.references[i] == nullptr) continue;
    const std::optional<ReferenceModel::Absorber> absorber =
        ReferenceModel(*tables.references[i]).Prepare(edge.atomicNumber);
    if (!absorber) continue;
    const auto logMacAt = [&](double eV) -> std::optional<double> {
      const std::optional<MacValue> v = absorber->At(ReferenceModel::PointAt(static_cast<float>(eV / 1000.0)));
      // Refuses zero and NaN before the logarithm; no rise is measured across such a gap.
      if (!v || !(v->total > 0.0f)) return std::nullopt;
      return std::log(static_cast<double>(v->total));
    };
    const double from = edge.energy * 1000.0 - kPlacementWindowEv;
    // Differences of logarithms are ratios, so one threshold suits any magnitude: a single step
    // must rise by more than 5 % to count.
    double steepest = std::log(1.05);
    std::optional<double> before = logMacAt(from);
    for (int k = 1; k <= steps; ++k) {
      const double eV = from + k * static_cast<double>(kPlacementStepEv);
      const std::optional<double> now = logMacAt(eV);
      if (before && now && *now - *before > steepest) {
        steepest = *now - *before;
        // For an edge at 532 eV the window starts at 492; a jump between 531.5 and 532 is placed
        // at 531.75. Of equally steep steps the first wins.
        placed[i] = eV - kPlacementStepEv / 2.0;
      }
      before = now;
    }
  }
  return placed;
}

std::string PlacementNote(const AbsorptionEdge& edge, const std::array<std::optional<double>, kReferenceCount>& eV) {
  // The references by placement, rounded to whole eV, lowest first.
  struct Group {
    long eV;
    std::vector<std::string_view> names;
  };
  std::vector<Group> groups;
  double low = HUGE_VAL, high = -HUGE_VAL;
  for (std::size_t i = 0; i < eV.size(); ++i) {
    if (!eV[i]) continue;
    low = std::min(low, *eV[i]);
    high = std::max(high, *eV[i]);
    const long rounded = std::lround(*eV[i]);
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.eV == rounded; });
    // insert may move the groups, so `g` is taken anew from its result.
    if (g == groups.end()) g = groups.insert(groups.end(), Group{rounded, {}});
    g->names.push_back(kReferences[i].name);
  }
  // The spread uses the unrounded placements: 531.75 and 534.25 form two groups, 532 and 534, but
  // differ by only 2.5 and give no note.
  if (groups.size() < 2 || high - low < kPlacementAgreeEv) return {};
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.eV < b.eV; });
  // Joins names as "A", "A and B" or "A, B and C".
  const auto names = [](const Group& g) {
    std::string text;
    for (std::size_t k = 0; k < g.names.size(); ++k)
      text += std::string(k == 0 ? "" : k + 1 == g.names.size() ? " and " : ", ") + std::string(g.names[k]);
    return text;
  };
  std::string note = names(groups[0]) + (groups[0].names.size() == 1 ? " places" : " place") + " the " + edge.label +
                     " edge at " + std::to_string(groups[0].eV) + " eV";
  for (std::size_t k = 1; k < groups.size(); ++k)
    note += ", " + names(groups[k]) + " at " + std::to_string(groups[k].eV) + " eV";
  return note + ": values between are uncertain";
}

}  // namespace vexal
