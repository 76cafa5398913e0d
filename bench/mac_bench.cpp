// Time per MAC of each method, through the calculator's procedures and
// through the core's models, of each reference's value, and of a whole range request (201 MACs,
// formatting and logging), on the shipped program folder, beside xraylib's
// CS_Total for the same absorber and energies.
#include <benchmark/benchmark.h>
#include <xraylib.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <variant>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "bench_program.h"
#include "calc/range.h"
#include "calc/request.h"
#include "core/absorb/compound_mac.h"
#include "core/absorb/method_files.h"
#include "core/misc/batch_math.h"
#include "core/misc/work_pool.h"
#include "io/log.h"
#include "program.h"

// The replacement operator new below allocates with malloc, so its operator
// delete frees with free; GCC cannot see that pairing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every heap allocation of the process is counted, so each benchmark can show
// how many allocations one call makes.
static std::atomic<long> gAllocations{0};

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace vexal;

// Reports allocations per iteration of the loop that `state` ran.
class AllocationCounter {
 public:
  explicit AllocationCounter(benchmark::State& state) : state_(state), start_(gAllocations.load()) {}
  ~AllocationCounter() {
    state_.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(gAllocations.load() - start_),
                                                        benchmark::Counter::kAvgIterations);
  }

 private:
  benchmark::State& state_;
  long start_;
};

using bench::LoadedProgram;
using bench::NullPlatform;

constexpr int16_t kIron = 26;
// Energies around Fe K-alpha, stepping like the range table.
float EnergyAt(int64_t i) { return 6.3f + static_cast<float>(i % 201) * 0.001f; }

void BM_McMaster(benchmark::State& state) {
  NullPlatform platform;
  auto p = LoadedProgram(platform);
  int64_t i = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    float photo, coherent, incoherent, total;
    AbsorbGetMAC(*p, kIron, EnergyAt(i++), photo, coherent, incoherent, total);
    benchmark::DoNotOptimize(total);
  }
}

void BM_Mac30(benchmark::State& state) {
  NullPlatform platform;
  auto p = LoadedProgram(platform);
  int64_t i = 0;
  AllocationCounter allocations(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(AbsorbGetMAC30(*p, EnergyAt(i++), kIron, 0, 0, p->calc.Mac30Emission, p->calc.Mac30Edges));
}

void BM_MacJta(benchmark::State& state) {
  NullPlatform platform;
  auto p = LoadedProgram(platform);
  int64_t i = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    float energy = EnergyAt(i++);
    benchmark::DoNotOptimize(AbsorbGetMACJTA(*p, energy, kIron, 0, 0, p->calc.JtaEmission, p->calc.JtaEdges));
  }
}

// Each row's model through the model concept, as compounds, scans and the
// command line use it: the element prepared once, then a point (ln E or the
// wavelength) and a value per energy.
template <MacModel M>
void RunModel(benchmark::State& state, const M& model) {
  const std::optional<typename M::Absorber> iron = model.Prepare(kIron);
  if (!iron) return state.SkipWithError("no model of iron");
  int64_t i = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(iron->At(M::PointAt(EnergyAt(i++))));
}

void BM_CoreModel(benchmark::State& state) {
  const MacMethod method = *MethodOfNumber(static_cast<int>(state.range(0)));
  NullPlatform platform;
  const auto p = LoadedProgram(platform);
  const MethodFiles files = ReadMethodFiles(p->files.ProgramPath);
  const std::optional<AnyModel> model = ModelFor(files.View(p->elements), method);
  if (!model) return state.SkipWithError(files.Error(method).c_str());
  std::visit([&](const auto& m) { RunModel(state, m); }, *model);
  state.SetLabel(std::string(Row(method).name));
}

// Each row's MACs of iron at a span of sorted energies (1 to 20 keV, as the
// Python module, `table` and `energy -` hand them over), per energy: the
// span's size is the argument.
void BM_CompoundSpan(benchmark::State& state) {
  const MacMethod method = *MethodOfNumber(static_cast<int>(state.range(0)));
  const auto n = static_cast<std::size_t>(state.range(1));
  NullPlatform platform;
  const auto p = LoadedProgram(platform);
  const MethodFiles files = ReadMethodFiles(p->files.ProgramPath);
  const AbsorberParse iron = ParseAbsorber(p->elements, "Fe");
  const CompoundMethod prepared = CompoundMethod::Prepare(files.View(p->elements), *iron.compound, method);
  std::vector<float> energies(n), totals(n);
  for (std::size_t j = 0; j < n; ++j) energies[j] = 1.0f + 19.0f * static_cast<float>(j) / static_cast<float>(n);
  for (auto _ : state) {
    prepared.TotalsAt(energies, totals);
    benchmark::DoNotOptimize(totals.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
  state.SetLabel(std::string(Row(method).name));
}

void BM_XraylibCsTotal(benchmark::State& state) {
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(CS_Total(kIron, EnergyAt(i++), nullptr));
}

// A whole "Calculate Range" request: checks, 201 MACs, formatting and logging.
void BM_RangeRequest(benchmark::State& state) {
  NullPlatform platform;
  auto p = LoadedProgram(platform);
  p->calc.MACMethod = static_cast<int16_t>(state.range(0));
  const MacRequest request{"Fe", "ka", "Fe", " 15"};
  AllocationCounter allocations(state);
  for (auto _ : state) {
    VexalCalculateRange(*p, request);
    IODumpLog(*p);
    if (p->ErrorFlag) state.SkipWithError("range request failed");
  }
}

// The vector instructions and the threads the spans run with, in the run's context.
const bool kContextAdded = [] {
  benchmark::AddCustomContext("vector_instructions",
                              std::string(BatchMathTarget()) + ", " + std::to_string(BatchMathLanes()) + " doubles");
  benchmark::AddCustomContext("span_threads", std::to_string(WorkPool::Shared().Threads()));
  return true;
}();

}  // namespace

BENCHMARK(BM_McMaster);
BENCHMARK(BM_Mac30);
BENCHMARK(BM_MacJta);
BENCHMARK(BM_CoreModel)->DenseRange(0, kMethodCount - 1);
BENCHMARK(BM_CompoundSpan)->ArgsProduct({benchmark::CreateDenseRange(0, kMethodCount - 1, 1), {10, 1000000}});
BENCHMARK(BM_XraylibCsTotal);
BENCHMARK(BM_RangeRequest)->Arg(kMACMethodMcMaster)->Arg(kMACMethodMAC30)->Arg(kMACMethodMACJTA)->Unit(benchmark::kMicrosecond);
