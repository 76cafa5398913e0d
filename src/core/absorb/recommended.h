// The MAC Vexal recommends for an emitter's line in an absorber, with its
// uncertainty and what it rests on: the analyst's own measurements where
// there are some, else the published ones, else the rule of
// recommended_rule.h. MACs in cm²/g, energies in keV.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/absorb/compound.h"
#include "core/absorb/mac_value.h"
#include "core/absorb/measured_macs.h"
#include "core/absorb/method_tables.h"

namespace vexal {

enum class RecommendedBasis : uint8_t { kMeasured, kLiterature, kRule };

// The least uncertainty given to measured values: the spread between papers
// that measured the same pair (68th percentile, LITMAC.DAT).
inline constexpr double kLeastMeasuredUncertaintyPercent = 3.0;

struct Recommendation {
  double mac = 0;
  double uncertaintyPercent = 0;  // relative, ± in %
  RecommendedBasis basis = RecommendedBasis::kRule;
  // "measured, Our SX100", "literature, Bastin & Heijligers 1985-1989 and
  // Pouchou & Pichoir 1991", "MAC30 and the references".
  std::string basisText;
  // Near an M4,5 edge, where the rule takes Elam alone: the references'
  // median misleads there, and rows are held against this value instead.
  bool medianMisleads = false;
};

// The rule's recommendation for `absorber` at `keV` over `tables`, where the
// recommended row (`row`, as CompoundMethod gives it there) has a value: its
// uncertainty the largest of the constituents' classes.
std::optional<Recommendation> RuleRecommendation(const MethodTables& tables, const Compound& absorber, float keV,
                                                 const MethodMac& row);

// The recommendation at the line: the mean of the analyst's own records of
// `measured` (MeasuredFor's, own records first), else of the literature's,
// with their spread (at least kLeastMeasuredUncertaintyPercent), else `rule`.
std::optional<Recommendation> RecommendAtLine(std::span<const MeasuredMac> measured,
                                              const std::optional<Recommendation>& rule);

// "3690 cm²/g ± 8 % (measured, Our SX100)", as every front end shows it.
std::string RecommendedText(const Recommendation& r);

// When `value`, the MAC of the row named `name`, is more than 25 % off the
// recommendation `r`: "MACJTA is 67 times the measured value here (4100
// cm²/g): see Recommended" ("the recommended value" where nothing was
// measured); empty otherwise.
std::string OffRecommendedNote(std::string_view name, double value, const Recommendation& r);

// "measured", "literature" or "rule": the basis in CSV and JSON.
std::string_view BasisKey(RecommendedBasis basis);

}  // namespace vexal
