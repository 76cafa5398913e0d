// LINES2.DAT: both MAC30 tables read, then the MAC of a range of absorbers
// at every line of a few emitters and at, and just above, the edges.
#include <initializer_list>
#include <cmath>

#include "absorb/mac30.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("LINES2.DAT", data, size);
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  p.settings.DebugMode = size % 2 == 1;
  Mac30EmissionTable emission;
  Mac30EdgeTable edges;
  AbsorbLoadLINES2DataFile(p, emission, edges);
  if (p.ErrorFlag) return 0;
  for (int absorber = 1; absorber <= kMac30Elements; absorber += 3) {
    const auto a = static_cast<int16_t>(absorber);
    for (int16_t emitter : std::initializer_list<int16_t>{6, 14, 26, 79, 92, 99})
      for (int16_t line = 1; line <= 6; ++line) AbsorbGetMAC30(p, 0.0f, a, emitter, line, emission, edges);
    for (int k = 1; k <= 10; ++k) {
      const double edge = edges[absorber][k] / 1000.0;  // eV to keV
      if (!std::isfinite(edge) || edge == 0.0 || std::fabs(edge) > 1e30) continue;
      const auto keV = static_cast<float>(edge);
      for (float energy : {keV, std::nextafter(keV, 2.0f * keV + 1.0f)})
        AbsorbGetMAC30(p, energy, a, 0, 0, emission, edges);
    }
  }
  return 0;
}
