#include "core/absorb/reference_model.h"

namespace vexal {

std::optional<ReferenceModel::Absorber> ReferenceModel::Prepare(int16_t z) const {
  if (z < 1 || z > kMaxElements || (*table_)[z].curves.empty()) return std::nullopt;
  return Absorber((*table_)[z]);
}

void ReferenceModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  if (z < 1 || z > kMaxElements) return;
  for (const ReferenceCurve& curve : (*table_)[z].curves)
    for (std::size_t row = 1; row < curve.logEnergy.size(); ++row)
      if (const double x = curve.logEnergy[row]; x == curve.logEnergy[row - 1] && curve.logMac[row] != curve.logMac[row - 1])
        steps.push_back({std::exp(x), StepEdge::kReferenceLog, x});
}

}  // namespace vexal
