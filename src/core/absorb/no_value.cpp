#include "core/absorb/no_value.h"

#include "core/absorb/mcmaster_model.h"
#include "core/misc/format.h"

namespace vexal {

std::string AbsorberNotCovered(const MethodInfo& method, int16_t absorber, std::string_view symbol) {
  const std::string name(method.name);
  if (method.number == kMcMaster && IsUnfitAbsorber(absorber)) return name + " has no fit for " + std::string(symbol);
  if (absorber > method.lastAbsorber) return name + " has no data for " + std::string(symbol);
  return {};
}

std::string EnergyNotCovered(const MethodInfo& method, float energyKeV) {
  if (energyKeV >= method.lowestKeV && energyKeV <= method.highestKeV) return {};
  const std::string name(method.name);
  if (energyKeV < method.lowestKeV) return name + " has no value below " + BareNumber(method.lowestKeV) + " keV";
  if (energyKeV > method.highestKeV) return name + " has no value above " + BareNumber(method.highestKeV) + " keV";
  return {};
}

std::string FallsBelowZero(const MethodInfo& method, std::string_view symbol) {
  return std::string(method.name) + " falls below zero for " + std::string(symbol) + " at this energy";
}

std::string NotTabulated(const MethodInfo& method, std::string_view symbol) {
  return std::string(method.name) + " has no value for " + std::string(symbol) + " at this energy";
}

}  // namespace vexal
