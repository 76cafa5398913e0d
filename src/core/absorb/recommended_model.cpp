#include "core/absorb/recommended_model.h"

#include "core/absorb/methods.h"

namespace vexal {

std::optional<RuleValue> RecommendedModel::Absorber::Rule(const Point& point) const {
  return Rule(point, references_);
}

template <class References>
std::optional<RuleValue> RecommendedModel::Absorber::Rule(const Point& point, References& references) const {
  // MAC30 within the energies its publication covers; the references where
  // they tabulate the energy.
  const MethodInfo& mac30 = Row(MacMethod::kMac30);
  RuleInputs rows;
  if (mac30_ && point.keV >= mac30.lowestKeV && point.keV <= mac30.highestKeV)
    if (const std::optional<MacValue> v = mac30_->At(point.mac30)) rows.mac30 = v->total;
  std::array<std::optional<double>*, kReferenceRows> into{&rows.chantler, &rows.elam, &rows.henke};
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (references[i])
      if (const std::optional<MacValue> v = references[i]->At(point.reference)) *into[i] = v->total;
  return ApplyRule(point.keV, edges_, rows);
}

RecommendedModel::Absorber::Walk::Walk(const Absorber& absorber) : absorber_(&absorber) {
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (absorber.references_[i]) references_[i].emplace(absorber.references_[i]->Walker());
}

std::optional<MacValue> RecommendedModel::Absorber::Walk::At(const Point& point) {
  return ValueOf(absorber_->Rule(point, references_));
}

ShellEdges RecommendedModel::EdgesOf(int16_t z) const {
  if (edges_ == nullptr || z < 1 || z > kMaxElements) return {};
  return (*edges_)[z];
}

std::optional<RecommendedModel::Absorber> RecommendedModel::Prepare(int16_t z) const {
  std::optional<Mac30Model::Absorber> mac30;
  if (mac30_) mac30 = mac30_->Prepare(z);
  std::array<std::optional<ReferenceModel::Absorber>, kReferenceRows> references;
  bool any = mac30.has_value();
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (references_[i]) any = (references[i] = references_[i]->Prepare(z)).has_value() || any;
  if (!any) return std::nullopt;
  return Absorber(std::move(mac30), std::move(references), EdgesOf(z));
}

void RecommendedModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  if (mac30_) mac30_->AddSteps(z, steps);
  for (const std::optional<ReferenceModel>& reference : references_)
    if (reference) reference->AddSteps(z, steps);
}

}  // namespace vexal
