/*
 * Turns a method's limits into the texts that explain a missing MAC, and works out one element's
 * MAC with those same texts. ElementMacAt goes from the cheapest check to the dearest: the
 * absorber, the model's own lower energy limit, the tables, the element's data, then the point
 * itself. The first check that fails gives the reason, so their order decides what the user reads.
 */
#include "core/absorb/no_value.h"

#include <algorithm>
#include <exception>

#include "core/misc/format.h"
#include "core/misc/strings.h"

namespace vexal {

std::string AbsorberNotCovered(const MethodInfo& method, int16_t absorber, std::string_view symbol) {
  const std::string name(method.name);
  // The search needs `unfit` in ascending order; otherwise an absorber without a fit could pass as
  // covered. An empty text here does not promise data, since Prepare can still decline the
  // element.
  if (std::binary_search(method.unfit.begin(), method.unfit.end(), absorber))
    return name + " has no fit for " + std::string(symbol);
  if (absorber > method.lastAbsorber) return NoDataFor(method, symbol);
  return {};
}

std::string EnergyNotCovered(const MethodInfo& method, float energyKeV) {
  // Both limits count as covered: for a range of 1 to 30 keV, 30 gives the empty text and 30.5
  // gives "has no value above 30 keV".
  if (energyKeV >= method.lowestKeV && energyKeV <= method.highestKeV) return {};
  const std::string name(method.name);
  if (energyKeV < method.lowestKeV) return name + " has no value below " + BareNumber(method.lowestKeV) + " keV";
  if (energyKeV > method.highestKeV) return name + " has no value above " + BareNumber(method.highestKeV) + " keV";
  return {};
}

std::string PointNotCovered(const MethodInfo& method, PointNoValue why, std::string_view symbol) {
  if (why == PointNoValue::kFallsBelowZero)
    return std::string(method.name) + " falls below zero for " + std::string(symbol) + " at this energy";
  return std::string(method.name) + " has no value for " + std::string(symbol) + " at this energy";
}

std::string NoDataFor(const MethodInfo& method, std::string_view symbol) {
  return std::string(method.name) + " has no data for " + std::string(symbol);
}

std::string FailsFor(const MethodInfo& method, std::string_view symbol, const std::exception& failure) {
  return std::string(method.name) + " fails for " + std::string(symbol) + ": " + failure.what();
}

std::string TablesNotRead(const MethodInfo& method) {
  return "The " + std::string(method.name) + " data file could not be read";
}

MethodMac ElementMacAt(const MethodTables& tables, MacMethod method, int16_t z, float energyKeV) {
  const MethodInfo& info = Row(method);
  // The symbol is looked up before any check, so `z` must already be a valid index of the element
  // tables.
  const std::string symbol(TrimBlanks(tables.elements->ElementFormulaSymbols[z]));
  if (std::string reason = AbsorberNotCovered(info, z, symbol); !reason.empty()) return {std::nullopt, reason};
  // The wording comes from lowestKeV, so evaluatedFromKeV must not lie above it: an energy between
  // the two would get neither a value nor a reason.
  if (energyKeV < info.evaluatedFromKeV) return {std::nullopt, EnergyNotCovered(info, energyKeV)};
  const std::optional<AnyModel> model = ModelFor(tables, method);
  if (!model) return {std::nullopt, TablesNotRead(info)};
  return std::visit(
      [&]<MacModel M>(const M& m) -> MethodMac {
        const std::optional<typename M::Absorber> absorber = m.Prepare(z);
        if (!absorber) return {std::nullopt, NoDataFor(info, symbol)};
        // A failure in PointAt or At becomes a reason for this element; an exception from Prepare,
        // outside the try, goes on to the caller.
        try {
          if (std::optional<MacValue> mac = absorber->At(M::PointAt(energyKeV))) return {mac, {}};
          return {std::nullopt, PointNotCovered(info, M::kPointNoValue, symbol)};
        } catch (const std::exception& e) {
          return {std::nullopt, FailsFor(info, symbol, e)};
        }
      },
      *model);
}

}  // namespace vexal
