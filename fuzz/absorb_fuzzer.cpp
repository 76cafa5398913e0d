// ABSORB.DAT: the McMaster table read on first use, then the MAC of a range
// of absorbers at fixed energies and at, and just above, each of their edges.
#include <cmath>

#include "absorb/mcmaster.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("ABSORB.DAT", data, size);
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  p.settings.DebugMode = size % 2 == 1;
  float photo = 0, coherent = 0, incoherent = 0, total = 0;
  AbsorbGetMAC(p, 26, 6.4f, photo, coherent, incoherent, total);
  if (!p.mcmaster.McMasterLoaded) return 0;  // the file was refused
  for (int16_t absorber = 1; absorber <= kMaxElements; absorber = static_cast<int16_t>(absorber + 3)) {
    const McMasterElement& e = p.mcmaster.elements[absorber];
    for (float energy : {0.5f, 1.0f, 1.5f, 6.4f, 8.04f, 20.0f, 100.0f, 1000.0f})
      AbsorbGetMAC(p, absorber, energy, photo, coherent, incoherent, total);
    for (float edge : e.edges) {
      if (!std::isfinite(edge)) continue;
      AbsorbGetMAC(p, absorber, edge, photo, coherent, incoherent, total);
      AbsorbGetMAC(p, absorber, std::nextafter(edge, 2.0f * edge + 1.0f), photo, coherent, incoherent, total);
    }
    if (!p.ErrorFlag && !std::isfinite(total)) __builtin_trap();  // a MAC given without a failure is a number
  }
  return 0;
}
