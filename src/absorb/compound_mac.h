// The MAC of a compound: the mass-fraction-weighted sum of its elements'
// MACs by one method. Energies in keV, results in cm²/g.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "absorb/compound.h"

namespace vexal {

struct Program;

struct MacValue {
  float photo = 0, coherent = 0, incoherent = 0, total = 0;  // only McMaster fills the three parts
};

// One method's MAC, or why there is none.
struct MethodMac {
  std::optional<MacValue> value;
  std::string noValue;  // why there is no value, empty when there is
};

// The compound's MAC by `method` (kMcMaster, kMac30, kMacJta) at `energyKeV`.
// "No value" (never a 0 passed off as a MAC) when any constituent has none:
// McMaster below 1 keV or for an UnfitAbsorbers member, MAC30 beyond
// kMac30Elements, MACJTA beyond kJtaElements, or a method whose formula gives
// 0 at that energy (MAC30 far below an element's lowest edge). These checks
// are made before any method is called, so a "no value" leaves ErrorFlag
// clear and writes nothing to the log. The method data files are read on
// first use as for the main window's request; when one cannot be read,
// ErrorFlag is set, the usual message shown and no value returned.
MethodMac CompoundGetMAC(Program& p, const Compound& c, int16_t method, float energyKeV);

}  // namespace vexal
