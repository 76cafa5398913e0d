// The comparison of the methods as the front ends ask for it: the line
// checked as the main window's request checks it, the data files read and
// the absorber's edges taken from EDGES.DAT.
#include "calc/comparison.h"

#include <limits>
#include <optional>

#include "calc/measured.h"
#include "calc/method_data.h"
#include "calc/request.h"
#include "program.h"

namespace vexal {

MethodComparison CompareMethods(Program& p, std::string_view emitter, std::string_view line, const Compound& absorber) {
  return RunProcedure(p, "CompareMethods", MethodComparison(), [&] {
    const float lineEnergy = VexalLineEnergy(p, emitter, line);
    if (p.ErrorFlag) return MethodComparison();
    for (const MethodInfo& method : kMethods)
      if (!ReadMethodDataFor(p, absorber, method.method)) return MethodComparison();
    const std::vector<AbsorptionEdge> edges = AbsorberEdges(p, absorber, 0.0f, std::numeric_limits<float>::max());
    if (p.ErrorFlag) return MethodComparison();
    const std::vector<MeasuredMac> measured = VexalMeasuredFor(p, emitter, line, absorber);
    return CompareAtLine(LoadedMethodTables(p), absorber, lineEnergy, edges, measured);
  });
}

std::optional<Recommendation> VexalRecommendation(Program& p, const Compound& absorber, float keV,
                                                  std::span<const MeasuredMac> measured) {
  std::optional<Recommendation> rule;
  if (ReadMethodDataFor(p, absorber, MacMethod::kRecommended)) {
    const MethodTables tables = LoadedMethodTables(p);
    rule = RuleRecommendation(tables, absorber, keV,
                              CompoundMethod::Prepare(tables, absorber, MacMethod::kRecommended).At(keV));
  }
  return RecommendAtLine(measured, rule);
}

}  // namespace vexal
