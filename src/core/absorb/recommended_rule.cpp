#include "core/absorb/recommended_rule.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <span>

namespace vexal {
namespace {

// Places in ShellEdges, numbered as kEdgeShellNames less 1.
constexpr int kL2 = 2, kL3 = 3, kM4 = 7, kM5 = 8;

bool Within(float keV, float edgeKeV, float windowEv) {
  return edgeKeV > 0.0f && std::fabs(keV - edgeKeV) * 1000.0f <= windowEv;
}

// The median of a few values; the mean of the middle two of an even count.
std::optional<double> Median(std::span<double> values) {
  if (values.empty()) return std::nullopt;
  // Sorted by insertion: there are four at most.
  for (std::size_t i = 1; i < values.size(); ++i)
    for (std::size_t j = i; j > 0 && values[j - 1] > values[j]; --j) std::swap(values[j - 1], values[j]);
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

RuleClass ClassOf(float keV, const ShellEdges& edges) {
  if (Within(keV, edges[kM4], kEdgeWindowEv) || Within(keV, edges[kM5], kEdgeWindowEv)) return RuleClass::kNearM45Edge;
  if (Within(keV, edges[kL2], kL23WindowEv) || Within(keV, edges[kL3], kL23WindowEv)) return RuleClass::kAtL23Edge;
  return RuleClass::kElsewhere;
}

double ClassUncertaintyPercent(RuleClass c) {
  // docs/validation.md derives these from the measurements, class by class.
  switch (c) {
    case RuleClass::kNearM45Edge: return 18.0;
    case RuleClass::kAtL23Edge: return 50.0;
    case RuleClass::kElsewhere: break;
  }
  return 11.0;
}

std::optional<RuleValue> ApplyRule(float keV, const ShellEdges& edges, const RuleInputs& rows) {
  const RuleClass c = ClassOf(keV, edges);
  if (c == RuleClass::kNearM45Edge && rows.elam && std::isfinite(*rows.elam) && *rows.elam > 0.0)
    return RuleValue{*rows.elam, ClassUncertaintyPercent(c), c, true};
  std::array<double, 4> given{};
  std::size_t n = 0;
  for (const std::optional<double>& row : {rows.mac30, rows.chantler, rows.elam, rows.henke})
    if (row && std::isfinite(*row) && *row > 0.0) given[n++] = *row;
  const std::optional<double> mac = Median(std::span(given).first(n));
  if (!mac) return std::nullopt;
  return RuleValue{*mac, ClassUncertaintyPercent(c), c, false};
}

std::string RuleBasisText(const RuleValue& v) {
  return v.elamAlone ? "Elam, near an M4,5 edge" : "MAC30 and the references";
}

}  // namespace vexal
