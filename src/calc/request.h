// One MAC request: the main window's entries are copied into the calculator's
// sample record and checked, the chosen method is called, and the result is
// shown in the result grid and the log.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/absorb/recommended.h"
#include "element/sample.h"

namespace vexal {

struct Program;

// The texts of the four request controls, exactly as shown.
struct MacRequest {
  std::string element;   // emitting element symbol
  std::string xray;      // X-ray line symbol
  std::string absorber;  // absorbing element symbol
  std::string keV;       // operating voltage of the beam, kV (goes through LeadingNumber)
};

// Copies the request into MacSample and validates it; ErrorFlag on failure.
void VexalCheckMAC(Program& p, const MacRequest& request);

// The emission energy (keV) of `element`'s line `xray`, both as typed, checked
// as VexalCheckMAC checks a request's emitter and line (with the same
// messages, the overvoltage against DefaultKiloVolts); 0 and ErrorFlag on bad
// input. The calculator's request sample is left as it was.
float VexalLineEnergy(Program& p, std::string_view element, std::string_view xray);

// Calls the method of MACMethod for the absorber of MacSample at `energy`
// (keV; MACJTA replaces a zero energy by the emitter's line energy). Only the
// McMaster method sets photo, coherent and incoherent. Results in cm²/g.
void VexalGetMAC(Program& p, float& energy, float& photo, float& coherent, float& incoherent, float& total);

// The plain log line that says why the method of MACMethod gave no MAC (a
// total of 0) for the absorber of `request` (channel 2) at `energyKeV`, the
// emitter and line of channel 1 as typed with the line's energy (also when
// `energyKeV` is another energy of a range), and the methods that cover the
// case, e.g. "McMaster has no value below 1 keV (O ka, .5249 keV): choose
// MAC30 or MACJTA in the Method menu". The reason is the core's; it is
// written in every mode beside the method's own warnings. With a
// `recommended` value the advice names only the methods that agree with it
// within its uncertainty ("no other method agrees with the recommended value
// here" where none does); their data files are read first.
std::string NoValueNote(Program& p, const SampleRecord& request, float energyKeV,
                        const std::optional<Recommendation>& recommended = std::nullopt);

// After a request's result at the line: "Recommended: 3903 cm²/g ± 11 % (MAC30
// and the references)" (unless `offOnly`) and, where `total` of the method of
// MACMethod (0 for none) is more than 25 % off it, "MACJTA is 2.1 times the
// recommended value here (3903 cm²/g): see Recommended".
void LogRecommended(Program& p, const std::optional<Recommendation>& recommended, float total, bool offOnly = false);

// "Calculate MAC": one MAC at the emitter's line energy into row 1 of the
// result grid, and both grid rows to the log.
void VexalCalculate(Program& p, const MacRequest& request);

}  // namespace vexal
