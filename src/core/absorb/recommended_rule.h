// The rule behind the recommended MAC where nothing was measured: which of
// the rows to trust at an energy in an absorber, and how far to trust it.
//
// Scored against published electron-probe measurements of MACs (LITMAC.DAT;
// tools/validate_macs.py writes docs/validation.md):
//   - within kEdgeWindowEv of the absorber's M4 or M5 edge, Elam's value: the
//     tabulations place those edges at different energies, and Elam's
//     placement is the one the measurements bear out;
//   - elsewhere the median of MAC30 (within the energies its publication
//     covers) and the three references, each where it gives a value. McMaster
//     and MACJTA never take part: below 1 keV MACJTA is 2 to 60 times the
//     measured values, and McMaster has no value there.
// The uncertainty is the 68th percentile of the rule's |ln(rule / measured)|
// in the class of the pair, as a percentage: about two thirds of the measured
// values lie within it. Energies in keV, MACs in cm²/g.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/absorb/absorption_edge.h"

namespace vexal {

inline constexpr float kEdgeWindowEv = 50.0f;  // an M4,5 edge this near the energy takes Elam's value

// Where the energy lies for the absorber, as the rule and its uncertainty tell them apart.
enum class RuleClass : uint8_t {
  kNearM45Edge,   // within kEdgeWindowEv of the M4 or M5 edge: Elam
  kAtL23Edge,     // within kL23WindowEv of the L2 or L3 edge (an L line in its own element): every table runs low
  kElsewhere,     // the median of MAC30 and the references
};
inline constexpr float kL23WindowEv = 10.0f;

// The rows' values for one element at one energy, where each gives one.
struct RuleInputs {
  std::optional<double> mac30, chantler, elam, henke;
};

struct RuleValue {
  double mac = 0;
  double uncertaintyPercent = 0;
  RuleClass ruleClass = RuleClass::kElsewhere;
  bool elamAlone = false;  // near an M4,5 edge where Elam gives a value
};

// The class of `keV` for an element with `edges` (EDGES.DAT's, in keV, 0 for none).
RuleClass ClassOf(float keV, const ShellEdges& edges);

// The uncertainty the measurements support for a class, in %.
double ClassUncertaintyPercent(RuleClass c);

// The rule's value; none where none of the rows it takes gives a value.
std::optional<RuleValue> ApplyRule(float keV, const ShellEdges& edges, const RuleInputs& rows);

// What the rule took, for the basis of a recommended value: "Elam, near an M4,5
// edge", "MAC30 and the references".
std::string RuleBasisText(const RuleValue& v);

}  // namespace vexal
