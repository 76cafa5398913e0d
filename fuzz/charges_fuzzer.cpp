// CHARGES.DAT as start-up reads it.
#include "fuzz_support.h"
#include "init/charges.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "CHARGES.DAT", fuzz::Before::Scalers, &InitCharges);
  if (p.ErrorFlag) return 0;
  for (int z = 1; z <= kMaxElements; ++z) {
    const float charge = p.instrument.ElementCharges[z];
    if (!(charge >= -10.0f && charge <= 10.0f)) __builtin_trap();  // a loaded charge lies within -10..10
  }
  return 0;
}
