/*
 * Chooses a recommended MAC with its uncertainty and words it for display. RuleRecommendation
 * first turns the recommended row's value into a rule-based result; RecommendAtLine then takes
 * that as its fallback and prefers usable measured records. The text functions work on the
 * finished Recommendation and round its MAC only for showing, so comparisons use the full value.
 */
#include "core/absorb/recommended.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/absorb/method_comparison.h"
#include "core/absorb/recommended_rule.h"
#include "core/misc/format.h"
#include "core/misc/shown_text.h"

namespace vexal {
namespace {

// The records' mean with their spread: the largest |ln(record / mean)| in %,
// at least kLeastMeasuredUncertaintyPercent.
Recommendation MeanOf(const std::vector<const MeasuredMac*>& records, RecommendedBasis basis, std::string_view kind) {
  // `records` must not be empty and its MACs must be positive and finite, as RecommendAtLine
  // filters them; otherwise the division or the logarithm has no meaning.
  double sum = 0;
  for (const MeasuredMac* m : records) sum += m->mac;
  const double mean = sum / static_cast<double>(records.size());
  double spread = 0;
  // With records of 3600 and 4000 the mean is 3800, the larger deviation is |ln(3600/3800)| =
  // 0.054, and the result is rounded up to 6 %. A single record has no spread and gets the least
  // uncertainty.
  for (const MeasuredMac* m : records) spread = std::max(spread, std::fabs(std::log(m->mac / mean)));
  std::vector<std::string> sources;
  // Sources are compared as shown and kept in order of first appearance, so several records from
  // one paper name it once. Records with an empty source still count in the mean.
  for (const MeasuredMac* m : records)
    if (std::string source = ShownText(m->source);
        !source.empty() && std::find(sources.begin(), sources.end(), source) == sources.end())
      sources.push_back(std::move(source));
  std::string text(kind);
  // The first source follows the kind after a comma and the last of several follows "and":
  // "measured, A, B and C".
  for (std::size_t i = 0; i < sources.size(); ++i)
    text += (i == 0 ? ", " : i + 1 == sources.size() ? " and " : ", ") + sources[i];
  return {mean, std::max(kLeastMeasuredUncertaintyPercent, std::ceil(spread * 100.0)), basis, text};
}

// Four significant digits: a recommended MAC is not known any better.
double FourDigits(double mac) {
  if (!(mac > 0.0) || !std::isfinite(mac)) return mac;
  // The unit is the place of the fourth digit: 12345.6 has a floored logarithm of 4, so the unit
  // is 10 and the result 12350.
  const double unit = std::pow(10.0, std::floor(std::log10(mac)) - 3.0);
  return std::round(mac / unit) * unit;
}

}  // namespace

std::optional<Recommendation> RuleRecommendation(const MethodTables& tables, const Compound& absorber, float keV,
                                                 const MethodMac& row) {
  if (!row.value) return std::nullopt;
  double uncertainty = 0;
  bool nearM45 = false;
  // The uncertainty and the M4,5 flag are gathered separately: with one constituent near an M4,5
  // edge (18 %) and another at an L2,3 edge (50 %), the result is 50 % with the flag still set.
  // Without an edge table the constituents fall in the general class.
  for (const Constituent& part : absorber.constituents) {
    const ShellEdges edges = tables.edges != nullptr ? (*tables.edges)[part.atomicNumber] : ShellEdges{};
    const RuleClass c = ClassOf(keV, edges);
    uncertainty = std::max(uncertainty, ClassUncertaintyPercent(c));
    nearM45 = nearM45 || c == RuleClass::kNearM45Edge;
  }
  const std::string basis = !nearM45                ? "MAC30 and the references"
                            : absorber.IsElement() ? "Elam, near an M4,5 edge"
                                                   : "Elam near M4,5 edges, elsewhere MAC30 and the references";
  return Recommendation{row.value->total, uncertainty, RecommendedBasis::kRule, basis, nearM45};
}

std::optional<Recommendation> RecommendAtLine(std::span<const MeasuredMac> measured,
                                              const std::optional<Recommendation>& rule) {
  // Own records come first and are never averaged with the literature: one usable own record is
  // enough to leave the published ones out. Unusable records are skipped, so a group holding only
  // those counts as empty.
  for (const bool literature : {false, true}) {
    std::vector<const MeasuredMac*> records;
    for (const MeasuredMac& m : measured)
      if (m.literature == literature && std::isfinite(m.mac) && m.mac > 0.0) records.push_back(&m);
    if (!records.empty())
      return MeanOf(records, literature ? RecommendedBasis::kLiterature : RecommendedBasis::kMeasured,
                    literature ? "literature" : "measured");
  }
  return rule;
}

std::string RecommendedText(const Recommendation& r) {
  return BareNumber(FourDigits(r.mac)) + " cm²/g ± " + BareNumber(r.uncertaintyPercent) + " % (" + r.basisText + ")";
}

std::string OffRecommendedNote(std::string_view name, double value, const Recommendation& r) {
  // Written as negated comparisons so that NaN also gives no note; the ratio below needs a
  // positive divisor.
  if (!(value > 0.0) || !(r.mac > 0.0)) return {};
  const double ratio = value / r.mac, off = 1.0 + kOutsideBandPercent / 100.0;
  // The band is symmetric as a ratio: at 25 % it runs from 0.8 to 1.25. Against 4000, a value of
  // 4900 (1.225) passes and 3000 (0.75) gets a note.
  if (ratio <= off && ratio * off >= 1.0) return {};
  // Literature values count as measured in this note.
  const char* what = r.basis == RecommendedBasis::kRule ? "the recommended value" : "the measured value";
  return std::string(name) + " is " + RatioText(ratio) + " times " + what + " here (" + BareNumber(FourDigits(r.mac)) +
         " cm²/g): see Recommended";
}

std::string_view BasisKey(RecommendedBasis basis) {
  switch (basis) {
    case RecommendedBasis::kMeasured: return "measured";
    case RecommendedBasis::kLiterature: return "literature";
    case RecommendedBasis::kRule: break;
  }
  return "rule";
}

}  // namespace vexal
