// Absorber texts as typed: parsed on the shipped element tables and, when
// accepted, taken through every method at a few energies, a short energy scan
// and its edges. A parse must either give a compound whose fractions sum to 1
// or a message; messages and notes show typed text readably (no control
// character, a token cut at 40 characters); nothing may show a box.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "calc/method_data.h"
#include "calc/scan.h"
#include "core/absorb/compound.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::PrepareProgramWithMethods(p);

  const AbsorberParse parsed = ParseAbsorber(p.elements, fuzz::AsText(data, size));
  const auto readable = [](const std::string& text) {
    const auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return text.size() < 1000 && std::none_of(text.begin(), text.end(), control);
  };
  if (!readable(parsed.error) || !std::all_of(parsed.notes.begin(), parsed.notes.end(), readable)) __builtin_trap();
  if (!parsed.compound) {
    if (parsed.error.empty()) __builtin_trap();
    return 0;
  }
  double sum = 0;
  for (const Constituent& part : parsed.compound->constituents) sum += part.massFraction;
  if (!(std::fabs(sum - 1.0) < 1e-9)) __builtin_trap();

  const int messagesBefore = fuzz::Silent().messages;
  for (const MethodInfo& row : kCalculatorMethods)
    for (const float energy : {0.5f, 1.0f, 6.4f, 100.0f}) CompoundGetMAC(p, *parsed.compound, row.method, energy);
  ScanEnergies(p, *parsed.compound, 0.5f, 30.0f, 16);
  if (fuzz::Silent().messages != messagesBefore) __builtin_trap();
  return 0;
}
