#include "comparison_dict.h"

#include <limits>
#include <vector>

#include "core/absorb/method_comparison.h"
#include "core/misc/strings.h"
#include "notes.h"
#include "number_form.h"
#include "script_json.h"

namespace vexal::python {

namespace py = pybind11;

py::dict ComparisonDict(const ModuleData& data, std::string_view emitter, std::string_view line,
                        std::string_view absorberText) {
  const ParsedAbsorber parsed = data.ParseAbsorber(absorberText);
  const Compound& absorber = parsed.compound;
  const float lineEnergy = LineEnergyKeV(data.Xray(), data.Elements(), emitter, line);
  const std::vector<AbsorptionEdge> edges =
      LabelledEdges(data.Elements(), absorber, 0.0f, std::numeric_limits<float>::max(), data.Edges());
  // What the analyst and the literature measured for the line in this
  // absorber (an element), as the programs find it.
  const int16_t emitterNumber = IPOS1(kMaxElements, emitter, Symbols(data.Elements().ElementSymbols));
  const std::vector<MeasuredMac> measured = MeasuredFor(data.Measured(), emitterNumber, line, absorber);
  MethodComparison c;
  {
    py::gil_scoped_release release;
    c = CompareAtLine(data.Tables(), absorber, lineEnergy, edges, measured);
  }
  // The document vexal-cli writes, read back as Python reads JSON: one
  // writer for both, so the two cannot drift apart; its energies and MACs
  // then in the module's one form.
  const std::string json = ComparisonJson(emitter, line, data.Elements(), absorber, c, measured)
                               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  py::dict document = py::module_::import("json").attr("loads")(json);
  InReturnedForm(document);
  WarnOf(parsed.notes);
  return document;
}

}  // namespace vexal::python
