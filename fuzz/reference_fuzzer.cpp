// CHANTLER.DAT, ELAM.DAT, HENKE.DAT: a reference table read, then every
// element it holds evaluated at each of its tabulated energies, between them
// and just beyond them, alone and in a compound. A value given is a finite
// number above 0; a failure is one of the model's own.
#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/absorb/compound_mac.h"
#include "core/absorb/reference_dat.h"
#include "fuzz_support.h"

namespace {

using namespace vexal;

bool Usable(float mac) { return std::isfinite(mac) && mac > 0.0f; }

// The energies (keV) worth trying for a curve: its rows, the points between
// them and the points just outside it.
void AddEnergies(const ReferenceCurve& curve, std::vector<float>& energies) {
  const std::vector<double>& x = curve.logEnergy;
  for (std::size_t row = 0; row < x.size() && energies.size() < 4096; ++row) {
    const auto keV = static_cast<float>(std::exp(x[row]));
    energies.push_back(keV);
    energies.push_back(std::nextafter(keV, 0.0f));
    if (row + 1 < x.size()) energies.push_back(static_cast<float>(std::exp((x[row] + x[row + 1]) / 2.0)));
  }
}

// The element half and half by mass with oxygen (or oxygen alone), so that
// the compound's sum is taken over the element and another.
Compound WithOxygen(int16_t z) {
  if (z == 8) return {"O", {{8, 1.0, 0.0}}};
  const Constituent element{z, 0.5, 0.0}, oxygen{8, 0.5, 0.0};
  return {"oxide", z < 8 ? std::vector<Constituent>{element, oxygen} : std::vector<Constituent>{oxygen, element}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile("REFERENCE.DAT", data, size);
  const Loaded<ReferenceTable> loaded = ReadReferenceDat(fuzz::ScratchProgramPath() + "REFERENCE.DAT");
  if (!loaded) return 0;  // refused, naming the file and line
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  MethodTables tables{&p.elements};
  tables.references.fill(loaded.tables.get());

  for (int16_t z = 1; z <= kMaxElements; ++z) {
    const ReferenceElement& element = (*loaded.tables)[z];
    std::vector<float> energies;
    for (const ReferenceCurve& curve : element.curves) AddEnergies(curve, energies);
    for (const float keV : energies) {
      try {
        const std::optional<MacValue> v = element.At(std::log(static_cast<double>(keV)));
        if (v && !Usable(v->total)) __builtin_trap();
      } catch (const std::overflow_error&) {
      } catch (const std::underflow_error&) {
      } catch (const std::domain_error&) {
        // The arithmetic failed: the model's own failures, with their reasons.
      }
    }
    if (energies.empty()) continue;
    const Compound compound = WithOxygen(z);
    for (const MacMethod method : {MacMethod::kChantler, MacMethod::kElam, MacMethod::kHenke})
      for (const MethodMac& mac : CompoundMethod::Prepare(tables, compound, method).AtEach(energies)) {
        if (mac.value && (!Usable(mac.value->total) || !std::isfinite(mac.value->photo))) __builtin_trap();
        if (!mac.value && mac.noValue.empty()) __builtin_trap();
      }
  }
  return 0;
}
