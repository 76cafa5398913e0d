/*
 * Takes energies to the curves' ln(keV) and hands blocks of them to the element's walk. The stack
 * buffers hold kMacBlock entries, so a caller must not pass a longer block.
 */
#include "core/absorb/reference_model.h"

#include <algorithm>
#include <array>

#include "core/misc/batch_math.h"

namespace vexal {

std::optional<ReferenceModel::Absorber> ReferenceModel::Prepare(int16_t z) const {
  if (z < 1 || z > kMaxElements || (*table_)[z].curves.empty()) return std::nullopt;
  return Absorber((*table_)[z]);
}

void ReferenceModel::PointsAt(std::span<const float> keV, std::span<Point> points) {
  std::array<double, kMacBlock> logs;
  // Widened to double before the logarithm, as in PointAt; the logarithms then replace the
  // energies in place.
  std::copy(keV.begin(), keV.end(), logs.begin());
  LogEach(std::span(logs.data(), keV.size()), std::span(logs.data(), keV.size()));
  for (std::size_t j = 0; j < keV.size(); ++j) points[j] = {logs[j]};
}

void ReferenceModel::Absorber::Walk::AtBlock(std::span<const Point> points, std::span<MacValue> macs,
                                             std::span<BlockMac> got) {
  std::array<double, kMacBlock> logs;
  for (std::size_t j = 0; j < points.size(); ++j) logs[j] = points[j].logKeV;
  walk_.AtBlock(std::span(logs.data(), points.size()), macs, got);
}

void ReferenceModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  if (z < 1 || z > kMaxElements) return;
  // Rows at 1, 2, 2 and 3 keV give one step, at 2 keV, if the MACs of the pair differ. The
  // threshold stays the table's own logarithm, since exp and log again could miss it by a
  // rounding.
  for (const ReferenceCurve& curve : (*table_)[z].curves)
    for (std::size_t row = 1; row < curve.logEnergy.size(); ++row)
      if (const double x = curve.logEnergy[row]; x == curve.logEnergy[row - 1] && curve.logMac[row] != curve.logMac[row - 1])
        steps.push_back({std::exp(x), StepEdge::kReferenceLog, x});
}

}  // namespace vexal
