// energy: one absorber's MAC by one method at each energy.
#include <array>

#include "absorb/compound_mac.h"
#include "cli_commands.h"
#include "misc/shown_text.h"

namespace vexal::cli {
namespace {

constexpr std::array<const char*, 5> kEnergyColumns = {"energy_keV", "photo_cm2g", "coherent_cm2g", "incoherent_cm2g",
                                                       "total_cm2g"};

// The fields of one energy: the energy and the four MACs, empty where there is none.
std::array<std::string, 5> EnergyFields(float energy, const MethodMac& mac, bool parts) {
  std::array<std::string, 5> fields{EnergyText(energy)};
  if (!mac.value) return fields;
  const MacValue& v = *mac.value;
  if (parts) {
    fields[1] = MacText(v.photo);
    fields[2] = MacText(v.coherent);
    fields[3] = MacText(v.incoherent);
  }
  fields[4] = MacText(v.total);
  return fields;
}

}  // namespace

std::optional<Compound> ReadAbsorber(CommandRun& run, const std::string& text) {
  AbsorberParse parse = ParseAbsorber(run.p.elements, text);
  if (!parse.compound) {
    run.err << "vexal-cli: the absorber \"" << ShownText(text) << "\": " << parse.error << "\n";
    return std::nullopt;
  }
  for (const std::string& note : parse.notes) run.notes.Add(note);
  return std::move(parse.compound);
}

nlohmann::ordered_json CompositionJson(const Program& p, const Compound& absorber) {
  nlohmann::ordered_json composition = nlohmann::ordered_json::array();
  for (const Constituent& part : absorber.constituents)
    composition.push_back({{"element", ConstituentSymbol(p.elements, part)}, {"mass_fraction", part.massFraction}});
  return composition;
}

bool RunEnergy(CommandRun& run, const std::vector<float>& energies) {
  const std::optional<Compound> absorber = ReadAbsorber(run, run.o.operands[0]);
  if (!absorber) return false;
  const std::optional<CompoundMethod> method = CompoundMethod::Prepare(run.p, *absorber, run.o.method);
  if (!method) return false;

  // Only McMaster splits its total into parts.
  const bool parts = run.o.method == kMcMaster;
  if (!parts)
    run.notes.Add(std::string(MethodName(run.o.method)) +
                  " gives the total alone, without photo, coherent and incoherent parts");

  const bool csv = run.o.format == OutputFormat::Csv;
  if (csv && run.o.header) run.out << CsvLine({kEnergyColumns.begin(), kEnergyColumns.end()});
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  const std::vector<MethodMac> macs = method->AtEach(energies);
  for (std::size_t at = 0; at < energies.size(); ++at) {
    const float energy = energies[at];
    const MethodMac& mac = macs[at];
    if (!mac.value) run.notes.Add(mac.noValue);
    const std::array<std::string, 5> fields = EnergyFields(energy, mac, parts);
    if (csv) {
      run.out << CsvLine({fields.begin(), fields.end()});
      continue;
    }
    nlohmann::ordered_json point;
    for (std::size_t i = 0; i < fields.size(); ++i) point[kEnergyColumns[i]] = JsonNumber(fields[i]);
    if (!mac.value) point["no_value"] = mac.noValue;
    points.push_back(std::move(point));
  }
  if (!csv)
    WriteJson(run.out, {{"absorber", absorber->text},
                        {"composition", CompositionJson(run.p, *absorber)},
                        {"method", std::string(MethodKey(run.o.method))},
                        {"points", std::move(points)}});
  return true;
}

}  // namespace vexal::cli
