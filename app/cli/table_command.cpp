// table: the MACs of several emitter lines in several absorbers.
#include <optional>

#include "calc/method_data.h"
#include "calc/request.h"
#include "calc/scan.h"
#include "cli_commands.h"

namespace vexal::cli {
namespace {

// One emitter line in every absorber.
struct TableLine {
  std::string name;                         // "Fe ka"
  float energy = 0;                         // keV
  std::vector<std::vector<MethodMac>> macs;  // by method asked for, then by absorber
};

// Each method asked for, prepared for each absorber.
using PreparedMethods = std::vector<std::vector<CompoundMethod>>;

// Reads the data files the methods need once; none when one cannot be read
// (its message shown), a reference's too when it is the one method asked for.
std::optional<PreparedMethods> PrepareMethods(CommandRun& run, const std::vector<MacMethod>& methods,
                                              const std::vector<Compound>& absorbers) {
  PreparedMethods prepared;
  for (const MacMethod method : methods) {
    std::vector<CompoundMethod>& inAbsorbers = prepared.emplace_back();
    for (const Compound& absorber : absorbers) {
      std::optional<CompoundMethod> one =
          run.shared.allMethods ? PrepareCompound(run.p, absorber, method) : PrepareAskedFor(run, absorber, method);
      if (!one) return std::nullopt;
      inAbsorbers.push_back(std::move(*one));
    }
  }
  return prepared;
}

// The MAC texts of the `which`th method asked for in each absorber, empty
// (with a note) where there is none.
std::vector<std::string> MacTexts(CommandRun& run, const TableLine& row, std::size_t which) {
  std::vector<std::string> macs;
  for (const MethodMac& mac : row.macs[which]) {
    if (!mac.value) run.notes.Add(mac.noValue);
    macs.push_back(mac.value ? MacText(mac.value->total) : std::string());
  }
  return macs;
}

void WriteCsv(CommandRun& run, const std::vector<Compound>& absorbers, const std::vector<TableLine>& table,
              const std::vector<MacMethod>& methods) {
  const bool methodColumn = run.shared.allMethods;
  if (run.shared.header) {
    std::vector<std::string> header = {"line", "energy_keV"};
    if (methodColumn) header.push_back("method");
    for (const Compound& absorber : absorbers) header.push_back(absorber.text);
    run.out << CsvLine(header);
  }
  for (const TableLine& row : table) {
    for (std::size_t which = 0; which < methods.size(); ++which) {
      std::vector<std::string> fields = {row.name, EnergyText(row.energy)};
      if (methodColumn) fields.push_back(std::string(MethodKey(methods[which])));
      const std::vector<std::string> macs = MacTexts(run, row, which);
      fields.insert(fields.end(), macs.begin(), macs.end());
      run.out << CsvLine(fields);
    }
  }
}

void WriteJsonDocument(CommandRun& run, const std::vector<Compound>& absorbers, const std::vector<TableLine>& table,
                       const std::vector<MacMethod>& methods) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  nlohmann::ordered_json compositions = nlohmann::ordered_json::array();
  for (const Compound& absorber : absorbers) {
    names.push_back(absorber.text);
    compositions.push_back(CompositionJson(run.p.elements, absorber));
  }
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const TableLine& row : table) {
    for (std::size_t which = 0; which < methods.size(); ++which) {
      nlohmann::ordered_json macs = nlohmann::ordered_json::array();
      for (const std::string& mac : MacTexts(run, row, which)) macs.push_back(JsonNumber(mac));
      rows.push_back({{"line", row.name},
                      {"energy_keV", JsonNumber(EnergyText(row.energy))},
                      {"method", std::string(MethodKey(methods[which]))},
                      {"mac_cm2g", std::move(macs)}});
    }
  }
  WriteJson(run.out, {{"method", run.shared.allMethods ? std::string("all") : std::string(MethodKey(run.shared.method))},
                      {"absorbers", std::move(names)},
                      {"compositions", std::move(compositions)},
                      {"rows", std::move(rows)}});
}

}  // namespace

// Everything is worked out before anything is written, so that a line refused
// half-way leaves standard output empty.
bool RunTable(CommandRun& run, const TableOptions& own) {
  std::vector<Compound> absorbers;
  for (const std::string& text : own.absorbers) {
    std::optional<Compound> absorber = ReadAbsorber(run, text);
    if (!absorber) return false;
    absorbers.push_back(std::move(*absorber));
  }
  std::vector<MacMethod> methods{run.shared.method};
  if (run.shared.allMethods) {
    methods.clear();
    for (const MethodInfo& method : kMethods) methods.push_back(method.method);
  }
  // Prepared once the first line is accepted: a refused first line shows its
  // own message before any data file is read.
  std::optional<PreparedMethods> prepared;
  std::vector<TableLine> table;
  for (const EmitterLine& line : own.lines) {
    TableLine& row = table.emplace_back();
    row.name = line.emitter + " " + line.line;
    row.energy = VexalLineEnergy(run.p, line.emitter, line.line);
    if (run.p.ErrorFlag) return false;
    if (!prepared && !(prepared = PrepareMethods(run, methods, absorbers))) return false;
    for (const std::vector<CompoundMethod>& inAbsorbers : *prepared) {
      std::vector<MethodMac>& macs = row.macs.emplace_back();
      for (const CompoundMethod& method : inAbsorbers) macs.push_back(method.At(row.energy));
    }
  }
  if (run.shared.format == OutputFormat::Csv) {
    WriteCsv(run, absorbers, table, methods);
  } else {
    WriteJsonDocument(run, absorbers, table, methods);
  }
  return true;
}

}  // namespace vexal::cli
