// The comparison of the methods at one line: the spread of their values, the
// references' band and median, the absorber's edge nearest the line, and the
// notes that say it in words.
#include "core/absorb/method_comparison.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>
#include <vector>

#include "core/absorb/edge_placement.h"

namespace vexal {
namespace {

// Largest over smallest total, less 1, in %; none with fewer than two values.
std::optional<double> SpreadPercent(const ByMethod<MethodMac>& methods) {
  // Only the calculator's methods count here; a reference or the recommended value far from them
  // does not widen the spread.
  std::vector<double> totals;
  for (const MethodInfo& method : kCalculatorMethods)
    if (const auto total = methods[method.method].Total()) totals.push_back(*total);
  if (totals.size() < 2) return std::nullopt;
  const auto [smallest, largest] = std::minmax_element(totals.begin(), totals.end());
  // Keeps the division below from a zero or negative divisor.
  if (*smallest <= 0.0) return std::nullopt;
  // Totals of 1000 and 1200 give 20 %.
  return (*largest / *smallest - 1.0) * 100.0;
}

// Needs c.methods filled in. An early return leaves the ratios unset and the flags false, which
// Notes relies on.
void AddReferenceBand(MethodComparison& c) {
  std::vector<double> totals;
  for (const MethodInfo& reference : kReferences)
    if (const auto total = c.methods[reference.method].Total()) totals.push_back(*total);
  if (totals.empty()) return;
  std::sort(totals.begin(), totals.end());
  const std::size_t n = totals.size();
  c.referenceLow = totals.front();
  c.referenceHigh = totals.back();
  // Needs the sorted order. Totals of 100, 120 and 200 give 120; 100 and 120 alone give 110.
  c.referenceMedian = n % 2 == 1 ? totals[n / 2] : (totals[n / 2 - 1] + totals[n / 2]) / 2.0;
  // The ratios divide by the median, so it must be above 0; the band set just before stays.
  if (!(*c.referenceMedian > 0.0)) return;
  const double outside = 1.0 + kOutsideBandPercent / 100.0;
  // Symmetric as a ratio, not as a difference: around a median of 100, totals above 125 or below
  // 80 are off, and the limits themselves are not.
  const auto off = [&](double total) { return total > *c.referenceMedian * outside || total * outside < *c.referenceMedian; };
  for (const MethodInfo& method : kCalculatorMethods) {
    const MacMethod i = method.method;
    const auto total = c.methods[i].Total();
    if (!total) continue;
    c.ratioToMedian[i] = *total / *c.referenceMedian;
    // Measured from the band's ends, so it can differ from offMedian: with references at 90, 100
    // and 120, a total of 130 is off the median but not outside the band, which reaches to 150.
    c.outsideBand[i] = *total > *c.referenceHigh * outside || *total * outside < *c.referenceLow;
    c.offMedian[i] = off(*total);
  }
  // Two references lie equally far from their mean, so neither could be named as the odd one out;
  // a single one is its own median.
  if (totals.size() < 3) return;
  for (const MethodInfo& reference : kReferences) {
    const MacMethod i = reference.method;
    if (const auto total = c.methods[i].Total()) c.offMedian[i] = off(*total);
  }
}

// The edge nearest the line; the lower one of two at the same distance.
std::optional<AbsorptionEdge> NearestEdge(const std::vector<AbsorptionEdge>& edges, float lineEnergy) {
  std::optional<AbsorptionEdge> nearest;
  // The strict comparison keeps the earlier edge on a tie, which is the lower one as long as
  // `edges` ascends in energy.
  for (const AbsorptionEdge& edge : edges)
    if (!nearest || std::fabs(edge.energy - lineEnergy) < std::fabs(nearest->energy - lineEnergy)) nearest = edge;
  return nearest;
}

// Puts the finished comparison into words and computes no flags itself, so it has to run after all
// other fields are set.
std::vector<std::string> Notes(const MethodComparison& c) {
  std::vector<std::string> notes;
  if (c.spreadHigh) notes.push_back("The methods disagree by more than 10 %: the MAC is uncertain here");
  // edgeNear is set only where there is a nearest edge, so nearestEdge can be dereferenced here.
  if (c.edgeNear)
    notes.push_back("The " + c.nearestEdge->label + " edge lies " + std::to_string(std::lround(c.edgeDistanceEv)) +
                    " eV " + (c.nearestEdge->energy > c.lineEnergy ? "above" : "below") +
                    " the line: MACs change abruptly at an edge, so small errors in either energy matter");
  notes.insert(notes.end(), c.edgePlacements.begin(), c.edgePlacements.end());
  // Each row is held against one yardstick only: the recommended value in this branch, the
  // references' median in the other. Using both could give a row two conflicting notes.
  if (c.recommended && (c.recommended->basis != RecommendedBasis::kRule || c.recommended->medianMisleads)) {
    // A measured value, or the rule's where the median misleads, is what each row is held against.
    for (const MethodInfo& row : kMethods)
      if (const auto total = c.methods[row.method].Total(); total && row.kind != MethodKind::kRecommended)
        if (std::string off = OffRecommendedNote(row.name, *total, *c.recommended); !off.empty())
          notes.push_back(std::move(off));
  } else {
    // offMedian is set for a method only together with its ratio, so the ratio is there to read.
    for (const MethodInfo& method : kCalculatorMethods)
      if (const MacMethod i = method.method; c.offMedian[i])
        notes.push_back(std::string(method.name) + " is " + RatioText(*c.ratioToMedian[i]) +
                        " times the references' median here");
    // Where the references place a near edge at different energies, the placement notes already
    // account for their disagreement. A flagged reference has a value, so reading its total is
    // valid.
    for (const MethodInfo& reference : kReferences)
      if (const MacMethod i = reference.method; c.offMedian[i] && c.edgePlacements.empty())
        notes.push_back("The references disagree here: " + std::string(reference.name) + " is " +
                        RatioText(c.methods[i].value->total / *c.referenceMedian) + " times their median");
  }
  // Goes over every row, the references and the recommended value included.
  for (const MethodMac& m : c.methods)
    if (!m.value) notes.push_back(m.noValue);
  if (!c.spreadPercent) notes.push_back("Fewer than two methods give a value: no spread");
  return notes;
}

}  // namespace

// Two significant digits would turn 123 into "1.2e+02", hence the whole-number branch. Below 10,
// 2.17 gives "2.2" and 9.96 gives "10".
std::string RatioText(double ratio) {
  // Whole while a long long holds it, with digits to spare; beyond that
  // llround has no result.
  if (ratio >= 10.0 && ratio < 1e15) return std::to_string(std::llround(ratio));
  char text[32];
  // to_chars writes no terminating zero, so the string is built from the range up to `end`.
  const auto [end, error] = std::to_chars(text, text + sizeof text, ratio, std::chars_format::general, 2);
  return std::string(text, error == std::errc() ? end : text);
}

// The steps build on each other: every row's value first, then spread and band, then the edges,
// then the recommended value, and the notes last.
MethodComparison CompareAtLine(const MethodTables& tables, const Compound& absorber, float lineEnergy,
                               const std::vector<AbsorptionEdge>& edges, std::span<const MeasuredMac> measured) {
  MethodComparison c;
  c.lineEnergy = lineEnergy;
  for (const MethodInfo& method : kMethods)
    c.methods[method.method] = CompoundMethod::Prepare(tables, absorber, method.method).At(lineEnergy);
  c.spreadPercent = SpreadPercent(c.methods);
  // Exactly 10 % is not yet high.
  c.spreadHigh = c.spreadPercent && *c.spreadPercent > kHighSpreadPercent;
  AddReferenceBand(c);
  c.nearestEdge = NearestEdge(edges, c.lineEnergy);
  if (c.nearestEdge) {
    // Energies are in keV, the distance in eV: an edge at 7.11 for a line at 7.06 is about 50
    // away.
    c.edgeDistanceEv = std::fabs(c.nearestEdge->energy - c.lineEnergy) * 1000.0f;
    c.edgeNear = c.edgeDistanceEv <= kNearEdgeEv;
  }
  // Looks at every edge in reach, not just the nearest, since a second one close by may be placed
  // differently. An empty note means there is nothing to report.
  for (const AbsorptionEdge& edge : edges)
    if (std::fabs(edge.energy - lineEnergy) * 1000.0f <= kNearEdgeEv)
      if (std::string note = PlacementNote(edge, PlaceEdge(tables, edge)); !note.empty())
        c.edgePlacements.push_back(std::move(note));
  // The rule starts from the recommended row already computed above, and the measured records are
  // weighed against its result.
  c.recommended = RecommendAtLine(
      measured, RuleRecommendation(tables, absorber, lineEnergy, c.methods[MacMethod::kRecommended]));
  c.notes = Notes(c);
  return c;
}

}  // namespace vexal
