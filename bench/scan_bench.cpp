// Time of one energy scan of tremolite, Ca2Mg5Si8O22(OH)2 (five elements), by
// the three methods at 2,000 log-spaced energies from 1 to 20 keV plus its
// edge pairs; beside it the same MACs through the per-call functions (one call
// per element, method and energy, as a loop over AbsorbGetMAC, AbsorbGetMAC30
// and AbsorbGetMACJTA would make them), and one CompoundGetMAC, which
// prepares the compound anew each time.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "bench_program.h"
#include "calc/method_data.h"
#include "calc/scan.h"
#include "core/absorb/compound.h"
#include "program.h"

namespace {

using namespace vexal;

constexpr const char* kMineral = "Ca2Mg5Si8O22(OH)2";  // tremolite
constexpr int kEnergies = 2000;

Compound Tremolite(const Program& p) {
  const AbsorberParse parsed = ParseAbsorber(p.elements, kMineral);
  if (!parsed.compound || parsed.compound->constituents.size() != 5) throw std::runtime_error("tremolite");
  return *parsed.compound;
}

void BM_ScanTremolite(benchmark::State& state) {
  bench::NullPlatform platform;
  auto p = bench::LoadedProgram(platform);
  const Compound tremolite = Tremolite(*p);
  std::size_t points = 0;
  for (auto _ : state) {
    const EnergyScan scan = ScanEnergies(*p, tremolite, 1.0f, 20.0f, kEnergies);
    if (p->ErrorFlag) state.SkipWithError("scan failed");
    points = scan.points.size();
    benchmark::DoNotOptimize(scan.points.data());
  }
  state.counters["points"] = static_cast<double>(points);
}

// The same 3 x 5 MACs per point through the per-call functions, not weighted.
void BM_PerCallFunctionsAtTheScansEnergies(benchmark::State& state) {
  bench::NullPlatform platform;
  auto p = bench::LoadedProgram(platform);
  const Compound tremolite = Tremolite(*p);
  std::vector<float> energies;
  for (const ScanPoint& point : ScanEnergies(*p, tremolite, 1.0f, 20.0f, kEnergies).points)
    energies.push_back(point.energy);
  const Calculator& c = p->calc;
  for (auto _ : state)
    for (float energy : energies)
      for (const Constituent& part : tremolite.constituents) {
        float photo, coherent, incoherent, total;
        AbsorbGetMAC(*p, part.atomicNumber, energy, photo, coherent, incoherent, total);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(AbsorbGetMAC30(*p, energy, part.atomicNumber, 0, 0, c.Mac30Emission, c.Mac30Edges));
        benchmark::DoNotOptimize(AbsorbGetMACJTA(*p, energy, part.atomicNumber, 0, 0, c.JtaEmission, c.JtaEdges));
      }
  state.counters["points"] = static_cast<double>(energies.size());
}

void BM_CompoundGetMAC(benchmark::State& state) {
  bench::NullPlatform platform;
  auto p = bench::LoadedProgram(platform);
  const Compound tremolite = Tremolite(*p);
  for (auto _ : state) benchmark::DoNotOptimize(CompoundGetMAC(*p, tremolite, MacMethod::kMac30, 6.4f));
}

}  // namespace

BENCHMARK(BM_ScanTremolite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerCallFunctionsAtTheScansEnergies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompoundGetMAC);
