// compare: the three methods and the references at one emitter line's energy,
// and what the analyst measured for the pair.
#include <array>

#include "calc/comparison.h"
#include "calc/measured.h"
#include "cli_commands.h"

namespace vexal::cli {
namespace {

constexpr std::array<const char*, 7> kCompareColumns = {
    "method", "kind", "line_energy_keV", "mac_cm2g", "ratio_to_median", "spread_percent", "source"};

std::optional<double> Total(const MethodMac& mac) {
  return mac.value ? std::optional<double>(mac.value->total) : std::nullopt;
}

std::string KindText(MethodKind kind) { return kind == MethodKind::kMethod ? "method" : "reference"; }

void WriteCsv(CommandRun& run, const MethodComparison& c, const std::vector<MeasuredMac>& measured) {
  if (run.o.header) run.out << CsvLine({kCompareColumns.begin(), kCompareColumns.end()});
  const std::string energy = EnergyText(c.lineEnergy);
  for (const MethodInfo& m : kMethods) {
    const auto i = static_cast<std::size_t>(m.number);
    const bool method = m.kind == MethodKind::kMethod;
    run.out << CsvLine({std::string(m.key), KindText(m.kind), energy, MacText(Total(c.methods[i])),
                        MacText(c.ratioToMedian[i]), method ? MacText(c.spreadPercent) : "", ""});
  }
  run.out << CsvLine({"median", "median", energy, MacText(c.referenceMedian), "", "", ""});
  for (const MeasuredMac& m : measured)
    run.out << CsvLine({"measured", "measured", energy, MacText(m.mac), "", "", m.source});
}

void WriteJsonDocument(CommandRun& run, const Compound& absorber, const MethodComparison& c,
                       const std::vector<MeasuredMac>& measured) {
  nlohmann::ordered_json methods = nlohmann::ordered_json::array();
  for (const MethodInfo& m : kMethods) {
    const auto i = static_cast<std::size_t>(m.number);
    const MethodMac& mac = c.methods[i];
    nlohmann::ordered_json entry = {
        {"method", std::string(m.key)}, {"kind", KindText(m.kind)}, {"mac_cm2g", JsonNumber(MacText(Total(mac)))}};
    if (m.kind == MethodKind::kMethod) {
      entry["ratio_to_median"] = JsonNumber(MacText(c.ratioToMedian[i]));
      entry["outside_band"] = c.outsideBand[i];
    }
    if (!mac.value) entry["no_value"] = mac.noValue;
    methods.push_back(std::move(entry));
  }
  nlohmann::ordered_json measuredJson = nlohmann::ordered_json::array();
  for (const MeasuredMac& m : measured)
    measuredJson.push_back({{"mac_cm2g", JsonNumber(MacText(m.mac))}, {"source", m.source}});
  nlohmann::ordered_json edge = nullptr;
  if (c.nearestEdge) {
    edge = {{"label", c.nearestEdge->label},
            {"energy_keV", JsonNumber(EnergyText(c.nearestEdge->energy))},
            {"distance_eV", JsonNumber(EnergyText(c.edgeDistanceEv))}};
  }
  WriteJson(run.out, {{"emitter", run.o.operands[0]},
                      {"line", run.o.operands[1]},
                      {"absorber", absorber.text},
                      {"composition", CompositionJson(run.p, absorber)},
                      {"line_energy_keV", JsonNumber(EnergyText(c.lineEnergy))},
                      {"methods", std::move(methods)},
                      {"references_median_cm2g", JsonNumber(MacText(c.referenceMedian))},
                      {"measured", std::move(measuredJson)},
                      {"spread_percent", JsonNumber(MacText(c.spreadPercent))},
                      {"spread_high", c.spreadHigh},
                      {"nearest_edge", std::move(edge)},
                      {"edge_near", c.edgeNear},
                      {"notes", c.notes}});
}

}  // namespace

bool RunCompare(CommandRun& run) {
  const std::optional<Compound> absorber = ReadAbsorber(run, run.o.operands[2]);
  if (!absorber) return false;
  const MethodComparison c = CompareMethods(run.p, run.o.operands[0], run.o.operands[1], *absorber);
  if (run.p.ErrorFlag) return false;
  const std::vector<MeasuredMac> measured =
      VexalMeasuredFor(run.p, run.o.operands[0], run.o.operands[1], *absorber);

  for (const std::string& note : c.notes) run.notes.Add(note);
  for (const std::string& skipped : VexalMeasuredMacs(run.p).skipped) run.notes.Add(skipped);
  if (run.o.format == OutputFormat::Csv) {
    WriteCsv(run, c, measured);
  } else {
    WriteJsonDocument(run, *absorber, c, measured);
  }
  return true;
}

}  // namespace vexal::cli
