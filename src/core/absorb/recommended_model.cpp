/*
 * Combines MAC30 and the reference tables into one recommended MAC per element and energy. Prepare
 * collects the rows that cover an element, together with its edges, into an Absorber; PointAt or
 * PointsAt prepares the energies for both kinds of row. A single point and a block then follow
 * separate paths, but both fill RuleInputs and end in ApplyRule. The two paths must take the same
 * rows under the same conditions, or a MAC would depend on how it was asked for.
 */
#include "core/absorb/recommended_model.h"

#include <array>

#include "core/absorb/methods.h"

namespace vexal {

std::optional<RuleValue> RecommendedModel::Absorber::Rule(const Point& point) const {
  return Rule(point, references_);
}

// `references` is either the absorber's constant array or a Walk's own walkers, which may change
// as they advance. Example: with MAC30 900, Chantler 1000, Elam 1100 and Henke 1040 the rule gives
// the median, 1020; beyond MAC30's range it gives 1040, and near an M4,5 edge Elam's 1100.
template <class References>
std::optional<RuleValue> RecommendedModel::Absorber::Rule(const Point& point, References& references) const {
  // MAC30 within the energies its publication covers; the references where
  // they tabulate the energy.
  const MethodInfo& mac30 = Row(MacMethod::kMac30);
  RuleInputs rows;
  if (mac30_ && point.keV >= mac30.lowestKeV && point.keV <= mac30.highestKeV)
    if (const std::optional<MacValue> v = mac30_->At(point.mac30)) rows.mac30 = v->total;
  // The order must match the references' order in the model: a swap would hand another table's
  // value to the rule as Elam's, which it takes alone near M4,5 edges.
  std::array<std::optional<double>*, kReferenceRows> into{&rows.chantler, &rows.elam, &rows.henke};
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (references[i])
      if (const std::optional<MacValue> v = references[i]->At(point.reference)) *into[i] = v->total;
  return ApplyRule(point.keV, edges_, rows);
}

// The walk keeps a pointer to the absorber, which must outlive it. References that do not cover
// the element stay empty and are passed over.
RecommendedModel::Absorber::Walk::Walk(const Absorber& absorber) : absorber_(&absorber) {
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (absorber.references_[i]) references_[i].emplace(absorber.references_[i]->Walker());
}

std::optional<MacValue> RecommendedModel::Absorber::Walk::At(const Point& point) {
  return ValueOf(absorber_->Rule(point, references_));
}

// A block holds at most kMacBlock points, the size of the local arrays, and `macs` and `got` need
// room for as many. A MAC is written only where `got` says kValue.
void RecommendedModel::Absorber::Walk::AtBlock(std::span<const Point> points, std::span<MacValue> macs,
                                               std::span<BlockMac> got) {
  const std::size_t n = points.size();
  const Absorber& a = *absorber_;
  const MethodInfo& mac30 = Row(MacMethod::kMac30);
  // Each row's block; a point any row leaves to At goes to At whole.
  std::array<std::array<MacValue, kMacBlock>, 1 + kReferenceRows> values;
  std::array<std::array<BlockMac, kMacBlock>, 1 + kReferenceRows> gotBy;
  // Rows not taken leave their values and states unset, so this flag must be checked before either
  // is read.
  std::array<bool, 1 + kReferenceRows> rowTaken{};
  if (a.mac30_) {
    std::array<Mac30Model::Point, kMacBlock> mac30Points;
    for (std::size_t j = 0; j < n; ++j) mac30Points[j] = points[j].mac30;
    // MAC30 is run over the whole block, even at energies outside its range; the loop over the
    // rows drops those results.
    a.mac30_->AtBlock(std::span(mac30Points.data(), n), std::span(values[0].data(), n), std::span(gotBy[0].data(), n));
    rowTaken[0] = true;
  }
  std::array<ReferenceModel::Point, kMacBlock> referencePoints;
  for (std::size_t j = 0; j < n; ++j) referencePoints[j] = points[j].reference;
  for (std::size_t i = 0; i < kReferenceRows; ++i) {
    if (!references_[i]) continue;
    references_[i]->AtBlock(std::span(referencePoints.data(), n), std::span(values[1 + i].data(), n),
                            std::span(gotBy[1 + i].data(), n));
    rowTaken[1 + i] = true;
  }
  for (std::size_t j = 0; j < n; ++j) {
    const float keV = points[j].keV;
    RuleInputs rows;
    std::array<std::optional<double>*, 1 + kReferenceRows> into{&rows.mac30, &rows.chantler, &rows.elam, &rows.henke};
    got[j] = BlockMac::kValue;
    for (std::size_t r = 0; r < into.size(); ++r) {
      // The range check comes before MAC30's state is read, so a kAt outside its range neither
      // sends the point to At nor enters the median. The limits are those of Rule.
      if (!rowTaken[r] || (r == 0 && !(keV >= mac30.lowestKeV && keV <= mac30.highestKeV))) continue;
      if (gotBy[r][j] == BlockMac::kAt) got[j] = BlockMac::kAt;
      if (gotBy[r][j] == BlockMac::kValue) *into[r] = values[r][j].total;
    }
    if (got[j] == BlockMac::kAt) continue;  // At throws, or computes it whole
    const std::optional<MacValue> mac = ValueOf(ApplyRule(keV, a.edges_, rows));
    if (mac) macs[j] = *mac;
    got[j] = mac ? BlockMac::kValue : BlockMac::kNoValue;
  }
}

// Takes at most kMacBlock energies, since the rows' points pass through arrays of that size.
void RecommendedModel::PointsAt(std::span<const float> keV, std::span<Point> points) {
  const std::size_t n = keV.size();
  std::array<ReferenceModel::Point, kMacBlock> references;
  ReferenceModel::PointsAt(keV, std::span(references.data(), n));
  // An energy not above 0 has no value at all: its MAC30 point is never used.
  std::array<Mac30Model::Point, kMacBlock> mac30;
  Mac30Model::PointsAt(keV, std::span(mac30.data(), n));
  for (std::size_t j = 0; j < n; ++j) points[j] = {keV[j], mac30[j], references[j]};
}

ShellEdges RecommendedModel::EdgesOf(int16_t z) const {
  // Without edges the rule finds no edge window and stays in its general class, so a missing table
  // or an element beyond it does not prevent a value.
  if (edges_ == nullptr || z < 1 || z > kMaxElements) return {};
  return (*edges_)[z];
}

std::optional<RecommendedModel::Absorber> RecommendedModel::Prepare(int16_t z) const {
  std::optional<Mac30Model::Absorber> mac30;
  if (mac30_) mac30 = mac30_->Prepare(z);
  std::array<std::optional<ReferenceModel::Absorber>, kReferenceRows> references;
  bool any = mac30.has_value();
  // The assignment stands left of the ||, so each reference is prepared even when an earlier row
  // already covers the element. The other way round, MAC30 covering it would leave all the
  // references out of the median.
  for (std::size_t i = 0; i < kReferenceRows; ++i)
    if (references_[i]) any = (references[i] = references_[i]->Prepare(z)).has_value() || any;
  if (!any) return std::nullopt;
  return Absorber(std::move(mac30), std::move(references), EdgesOf(z));
}

void RecommendedModel::AddSteps(int16_t z, std::vector<StepEdge>& steps) const {
  // The rows append to the same list in turn; nothing here sorts it or merges edges that several
  // rows share.
  if (mac30_) mac30_->AddSteps(z, steps);
  for (const std::optional<ReferenceModel>& reference : references_)
    if (reference) reference->AddSteps(z, steps);
}

}  // namespace vexal
