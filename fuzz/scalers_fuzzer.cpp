// SCALERS.DAT as start-up reads it, then the crystal slots of every scaler.
#include "fuzz_support.h"
#include "init/scalers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "SCALERS.DAT", fuzz::Before::Scalers, &InitScalers);
  if (p.ErrorFlag) return 0;
  const int scalers = p.settings.NumberOfFixedSpecs + p.settings.NumberOfTunableSpecs;
  for (int scaler = 1; scaler <= scalers; ++scaler)
    for (const char* crystal : {"LIF", "PET", "TAP", ""}) MiscGetCrystalIndex(p, static_cast<int16_t>(scaler), crystal);
  return 0;
}
