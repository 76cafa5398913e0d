// compare: the three methods and xraylib at one emitter line's energy.
#include <array>

#include "calc/comparison.h"
#include "cli_commands.h"
#include "reference.h"

namespace vexal::cli {
namespace {

constexpr std::array<const char*, 4> kCompareColumns = {"method", "line_energy_keV", "mac_cm2g", "spread_percent"};
constexpr char kReferenceKey[] = "xraylib";

std::optional<double> Total(const MethodMac& mac) {
  return mac.value ? std::optional<double>(mac.value->total) : std::nullopt;
}

void WriteCsv(CommandRun& run, const MethodComparison& c, std::optional<double> reference) {
  if (run.o.header) run.out << CsvLine({kCompareColumns.begin(), kCompareColumns.end()});
  const std::string energy = EnergyText(c.lineEnergy);
  const std::string spread = MacText(c.spreadPercent);
  for (int16_t method = 0; method < kMethodCount; ++method)
    run.out << CsvLine({std::string(MethodKey(method)), energy, MacText(Total(c.methods[method])), spread});
  run.out << CsvLine({kReferenceKey, energy, MacText(reference), ""});
}

void WriteJsonDocument(CommandRun& run, const Compound& absorber, const MethodComparison& c,
                       std::optional<double> reference) {
  nlohmann::ordered_json methods = nlohmann::ordered_json::array();
  for (int16_t method = 0; method < kMethodCount; ++method) {
    const MethodMac& mac = c.methods[method];
    nlohmann::ordered_json entry = {{"method", std::string(MethodKey(method))},
                                    {"mac_cm2g", JsonNumber(MacText(Total(mac)))}};
    if (!mac.value) entry["no_value"] = mac.noValue;
    methods.push_back(std::move(entry));
  }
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
                      {"xraylib_cm2g", JsonNumber(MacText(reference))},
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
  const std::optional<double> reference = ReferenceTotal(*absorber, c.lineEnergy);

  for (const std::string& note : c.notes) run.notes.Add(note);
  if (!reference) run.notes.Add("xraylib's CS_Total has no value at the line's energy");
  if (run.o.format == OutputFormat::Csv) {
    WriteCsv(run, c, reference);
  } else {
    WriteJsonDocument(run, *absorber, c, reference);
  }
  return true;
}

}  // namespace vexal::cli
