// LINES.DAT: both MACJTA tables read, then the MAC of a range of absorbers
// at the alpha lines of a few emitters and at, and just above, the edges.
#include <initializer_list>
#include <cmath>

#include "absorb/macjta.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  fuzz::WriteScratchFile("LINES.DAT", data, size);
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Elements);
  p.settings.DebugMode = size % 2 == 1;
  JtaEmissionTable emission;
  JtaEdgeTable edges;
  AbsorbLoadLINESDataFile(p, emission, edges);
  if (p.ErrorFlag) return 0;
  for (int absorber = 1; absorber <= kJtaElements; absorber += 3) {
    const auto a = static_cast<int16_t>(absorber);
    for (int16_t emitter : std::initializer_list<int16_t>{6, 14, 26, 79, 92, 95})
      for (int16_t line : std::initializer_list<int16_t>{1, 3, 5}) {
        float energy = 0.0f;
        AbsorbGetMACJTA(p, energy, a, emitter, line, emission, edges);
      }
    for (int k = 1; k <= 9; ++k) {
      const float edge = edges[absorber][k];
      if (!std::isfinite(edge) || edge == 0.0f) continue;
      for (float energy : {edge, std::nextafter(edge, 2.0f * edge + 1.0f)})
        AbsorbGetMACJTA(p, energy, a, 0, 0, emission, edges);
    }
  }
  return 0;
}
