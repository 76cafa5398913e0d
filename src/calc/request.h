// One MAC request: the main window's entries are copied into the calculator's
// sample record and checked, the chosen method is called, and the result is
// shown in the result grid and the log.
#pragma once

#include <array>
#include <string>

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

// Calls the method of MACMethod for the absorber of MacSample at `energy`
// (keV; MACJTA replaces a zero energy by the emitter's line energy). Only the
// McMaster method sets photo, coherent and incoherent. Results in cm²/g.
void VexalGetMAC(Program& p, float& energy, float& photo, float& coherent, float& incoherent, float& total);

// "Calculate MAC": one MAC at the emitter's line energy into row 1 of the
// result grid, and both grid rows to the log.
void VexalCalculate(Program& p, const MacRequest& request);

}  // namespace vexal
