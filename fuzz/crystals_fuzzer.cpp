// CRYSTALS.DAT as start-up reads it, then every crystal looked up by name.
#include "fuzz_support.h"
#include "init/crystals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "CRYSTALS.DAT", fuzz::Before::Crystals, &InitCrystals);
  for (int slot = 1; slot <= kMaxCrystals; ++slot) {
    const std::string name = p.crystals[slot].CrystalName;
    if (name.empty()) continue;
    float twoD = 0, k = 0;
    std::string element, xray;
    MiscGetCrystalParameters(p, name, twoD, k, element, xray);
    if (CrystalIndex(p.crystals, name) == 0) __builtin_trap();  // a stored name is always found again
  }
  return 0;
}
