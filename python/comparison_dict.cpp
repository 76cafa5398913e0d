#include "comparison_dict.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "absorb/method_comparison.h"
#include "misc/format.h"
#include "misc/strings.h"

namespace vexal::python {
namespace {

namespace py = pybind11;

// A number as vexal-cli's JSON holds it: read back from the text it writes.
py::object NumberFromText(const std::string& text) {
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return py::float_(value);
}

// A MAC (cm²/g) to 9 significant digits, None for no value.
py::object MacNumber(std::optional<double> mac) {
  if (!mac) return py::none();
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, *mac, std::chars_format::general, 9).ptr;
  return NumberFromText(std::string(buffer, end));
}

// An energy in its shortest single-precision text.
py::object EnergyNumber(float value) { return NumberFromText(ShortestNumber(value)); }

std::optional<double> Total(const MethodMac& mac) {
  return mac.value ? std::optional<double>(mac.value->total) : std::nullopt;
}

}  // namespace

std::string KindText(MethodKind kind) { return kind == MethodKind::kMethod ? "method" : "reference"; }

namespace {

py::list CompositionList(const ModuleData& data, const Compound& absorber) {
  py::list composition;
  for (const Constituent& part : absorber.constituents) {
    py::dict entry;
    entry["element"] = ConstituentSymbol(data.Elements(), part);
    entry["mass_fraction"] = part.massFraction;
    composition.append(entry);
  }
  return composition;
}

}  // namespace

py::dict ComparisonDict(const ModuleData& data, std::string_view emitter, std::string_view line,
                        std::string_view absorberText) {
  const Compound absorber = data.ParseAbsorber(absorberText);
  const float lineEnergy = LineEnergyKeV(data.Xray(), data.Elements(), emitter, line);
  const std::vector<AbsorptionEdge> edges =
      CompoundEdges(data.Xray(), data.Elements(), absorber, 0.0f, std::numeric_limits<float>::max());
  MethodComparison c;
  {
    py::gil_scoped_release release;
    c = CompareAtLine(data.Tables(), absorber, lineEnergy, edges);
  }

  py::list methods;
  for (const MethodInfo& method : kMethods) {
    const auto i = static_cast<std::size_t>(method.number);
    const MethodMac& mac = c.methods[i];
    const bool isMethod = method.kind == MethodKind::kMethod;
    py::dict entry;
    entry["method"] = std::string(method.key);
    entry["kind"] = KindText(method.kind);
    entry["mac_cm2g"] = MacNumber(Total(mac));
    if (isMethod) {
      entry["ratio_to_median"] = MacNumber(c.ratioToMedian[i]);
      entry["outside_band"] = c.outsideBand[i];
    }
    if (!mac.value) entry["no_value"] = mac.noValue;
    methods.append(entry);
  }
  // What the analyst measured for the line in this absorber (an element), as the programs find it.
  py::list measured;
  const int16_t emitterNumber = IPOS1(kMaxElements, emitter, Symbols(data.Elements().ElementSymbols));
  for (const MeasuredMac& m : MeasuredFor(data.Measured(), emitterNumber, line, absorber)) {
    py::dict entry;
    entry["mac_cm2g"] = MacNumber(m.mac);
    entry["source"] = m.source;
    measured.append(entry);
  }
  py::object edge = py::none();
  if (c.nearestEdge) {
    py::dict nearest;
    nearest["label"] = c.nearestEdge->label;
    nearest["energy_keV"] = EnergyNumber(c.nearestEdge->energy);
    nearest["distance_eV"] = EnergyNumber(c.edgeDistanceEv);
    edge = nearest;
  }
  py::list notes;
  for (const std::string& note : c.notes) notes.append(note);

  py::dict d;
  d["emitter"] = std::string(emitter);
  d["line"] = std::string(line);
  d["absorber"] = absorber.text;
  d["composition"] = CompositionList(data, absorber);
  d["line_energy_keV"] = EnergyNumber(c.lineEnergy);
  d["methods"] = methods;
  d["references_median_cm2g"] = MacNumber(c.referenceMedian);
  d["measured"] = measured;
  d["spread_percent"] = MacNumber(c.spreadPercent);
  d["spread_high"] = c.spreadHigh;
  d["nearest_edge"] = edge;
  d["edge_near"] = c.edgeNear;
  d["notes"] = notes;
  return d;
}

}  // namespace vexal::python
