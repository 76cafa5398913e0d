/*
 * Builds one log line from three parts: why the method gave nothing, the request it concerns, and
 * which other methods to choose. Reason and Advice use the same coverage checks, where an empty
 * text means "covered".
 */
#include "calc/no_value_note.h"

#include <string_view>
#include <vector>

#include "core/absorb/methods.h"
#include "core/absorb/no_value.h"
#include "core/misc/format.h"
#include "core/misc/strings.h"
#include "program.h"

namespace vexal {
namespace {

// Why the method gave no value: the cases in which the methods give 0.
std::string Reason(const MethodInfo& method, int16_t absorber, std::string_view symbol, float energyKeV) {
  // The order matters: an absorber outside the method's data is the reason at any energy, so it is
  // tested before the energy and the method's own rules.
  if (std::string reason = AbsorberNotCovered(method, absorber, symbol); !reason.empty()) return reason;
  if (method.number == kMcMaster) {
    if (std::string reason = EnergyNotCovered(method, energyKeV); !reason.empty()) return reason;
  }
  // Reached only once the absorber is known to be covered, so MAC30's remaining cause is a result
  // below zero.
  if (method.number == kMac30) return FallsBelowZero(method, symbol);
  return std::string(method.name) + " gives no value here";
}

// The other methods whose data and published range cover the absorber at the energy.
std::string Advice(const MethodInfo& method, int16_t absorber, std::string_view symbol, float energyKeV) {
  std::vector<std::string_view> others;
  for (const MethodInfo& other : kCalculatorMethods)
    if (other.number != method.number && AbsorberNotCovered(other, absorber, symbol).empty() &&
        EnergyNotCovered(other, energyKeV).empty())
      others.push_back(other.name);
  if (others.empty()) return "no other method covers it";
  std::string names(others.front());
  // The last name is joined by "or", earlier ones by a comma: with two names, i = 1 gives i + 1 =
  // 2, the size, hence "MAC30 or MACJTA".
  for (std::size_t i = 1; i < others.size(); ++i) names += (i + 1 == others.size() ? " or " : ", ") + std::string(others[i]);
  return "choose " + names + " in the Method menu";
}

}  // namespace

std::string NoValueNote(const Program& p, int16_t method, const SampleRecord& request, float energyKeV) {
  const MethodInfo* info = FindMethod(method);
  // Without a table row there is neither a name nor a range to report, so the note ends here.
  if (info == nullptr) return "No MAC method " + std::to_string(method);
  const int16_t absorber = request.AtomicNumber[2];
  const std::string_view symbol = TrimBlanks(p.elements.ElementFormulaSymbols[absorber]);
  const std::string energy(TrimBlanks(FormatNumber(energyKeV, Fixed8x4)));
  return Reason(*info, absorber, symbol, energyKeV) + " (" + request.ElementSymbol[1] + " " + request.XraySymbol[1] +
         ", " + energy + " keV): " + Advice(*info, absorber, symbol, energyKeV);
}

}  // namespace vexal
