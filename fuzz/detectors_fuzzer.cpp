// DETECTORS.DAT as start-up reads it, then the option lookups of every scaler.
#include "fuzz_support.h"
#include "init/detectors.h"

// Runs the loader over the input, stopping there if it raised the error flag. Scaler numbers count
// from 1 to the fixed plus the tunable spectrometers; the lookup results are dropped, the calls
// alone being exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "DETECTORS.DAT", fuzz::Before::Charges, &InitDetectors);
  if (p.ErrorFlag) return 0;
  const int scalers = p.settings.NumberOfFixedSpecs + p.settings.NumberOfTunableSpecs;
  for (int scaler = 1; scaler <= scalers; ++scaler) {
    const auto s = static_cast<int16_t>(scaler);
    MiscGetSlitSizeIndex(p, s, "100");
    MiscGetSlitPositionIndex(p, s, "");
    MiscGetDetectorModeIndex(p, s, "Normal");
  }
  return 0;
}
