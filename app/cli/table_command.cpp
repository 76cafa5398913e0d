// table: the MACs of several emitter lines in several absorbers.
#include <array>

#include "absorb/compound_mac.h"
#include "calc/request.h"
#include "calc/scan.h"
#include "cli_commands.h"

namespace vexal::cli {
namespace {

// One emitter line in every absorber.
struct TableLine {
  std::string name;  // "Fe ka"
  float energy = 0;  // keV
  std::vector<std::array<MethodMac, kMethodCount>> absorbers;
};

// The line's energy and its MAC by each method in each absorber; none when
// the line is refused (its message shown).
std::optional<TableLine> MacsOfLine(CommandRun& run, const EmitterLine& line, const std::vector<Compound>& absorbers) {
  TableLine row{line.emitter + " " + line.line, VexalLineEnergy(run.p, line.emitter, line.line), {}};
  if (run.p.ErrorFlag) return std::nullopt;
  for (const Compound& absorber : absorbers) {
    std::array<MethodMac, kMethodCount>& macs = row.absorbers.emplace_back();
    for (int16_t method = 0; method < kMethodCount; ++method) {
      macs[static_cast<std::size_t>(method)] = CompoundGetMAC(run.p, absorber, method, row.energy);
      if (run.p.ErrorFlag) return std::nullopt;
    }
  }
  return row;
}

// The MAC texts of one method in each absorber, empty (with a note) where there is none.
std::vector<std::string> MacTexts(CommandRun& run, const TableLine& row, int16_t method) {
  std::vector<std::string> macs;
  for (const auto& inAbsorber : row.absorbers) {
    const MethodMac& mac = inAbsorber[static_cast<std::size_t>(method)];
    if (!mac.value) run.notes.Add(mac.noValue);
    macs.push_back(mac.value ? MacText(mac.value->total) : std::string());
  }
  return macs;
}

void WriteCsv(CommandRun& run, const std::vector<Compound>& absorbers, const std::vector<TableLine>& table,
              const std::vector<int16_t>& methods) {
  const bool methodColumn = run.o.allMethods;
  if (run.o.header) {
    std::vector<std::string> header = {"line", "energy_keV"};
    if (methodColumn) header.push_back("method");
    for (const Compound& absorber : absorbers) header.push_back(absorber.text);
    run.out << CsvLine(header);
  }
  for (const TableLine& row : table) {
    for (const int16_t method : methods) {
      std::vector<std::string> fields = {row.name, EnergyText(row.energy)};
      if (methodColumn) fields.push_back(std::string(MethodKey(method)));
      const std::vector<std::string> macs = MacTexts(run, row, method);
      fields.insert(fields.end(), macs.begin(), macs.end());
      run.out << CsvLine(fields);
    }
  }
}

void WriteJsonDocument(CommandRun& run, const std::vector<Compound>& absorbers, const std::vector<TableLine>& table,
                       const std::vector<int16_t>& methods) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  for (const Compound& absorber : absorbers) names.push_back(absorber.text);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const TableLine& row : table) {
    for (const int16_t method : methods) {
      nlohmann::ordered_json macs = nlohmann::ordered_json::array();
      for (const std::string& mac : MacTexts(run, row, method)) macs.push_back(JsonNumber(mac));
      rows.push_back({{"line", row.name},
                      {"energy_keV", JsonNumber(EnergyText(row.energy))},
                      {"method", std::string(MethodKey(method))},
                      {"mac_cm2g", std::move(macs)}});
    }
  }
  WriteJson(run.out, {{"method", run.o.allMethods ? std::string("all") : std::string(MethodKey(run.o.method))},
                      {"absorbers", std::move(names)},
                      {"rows", std::move(rows)}});
}

}  // namespace

// Everything is worked out before anything is written, so that a line refused
// half-way leaves standard output empty.
bool RunTable(CommandRun& run) {
  std::vector<Compound> absorbers;
  for (const std::string& text : run.o.absorbers) {
    std::optional<Compound> absorber = ReadAbsorber(run, text);
    if (!absorber) return false;
    absorbers.push_back(std::move(*absorber));
  }
  std::vector<TableLine> table;
  for (const EmitterLine& line : run.o.lines) {
    std::optional<TableLine> row = MacsOfLine(run, line, absorbers);
    if (!row) return false;
    table.push_back(std::move(*row));
  }
  const std::vector<int16_t> methods =
      run.o.allMethods ? std::vector<int16_t>{kMcMaster, kMac30, kMacJta} : std::vector<int16_t>{run.o.method};
  if (run.o.format == OutputFormat::Csv) {
    WriteCsv(run, absorbers, table, methods);
  } else {
    WriteJsonDocument(run, absorbers, table, methods);
  }
  return true;
}

}  // namespace vexal::cli
