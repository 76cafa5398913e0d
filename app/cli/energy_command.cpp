// energy: one absorber's MAC by one method at each energy, written as the
// energies come: a block of them is read, worked out and written before the
// next is read, so that memory does not grow with the input.
#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "calc/method_data.h"
#include "cli_commands.h"
#include "core/misc/nine_digits.h"
#include "core/misc/shown_text.h"
#include "energy_input.h"

namespace vexal::cli {
namespace {

constexpr std::array<std::string_view, 5> kEnergyColumns = {"energy_keV", "photo_cm2g", "coherent_cm2g", "incoherent_cm2g",
                                                       "total_cm2g"};
// Energies worked out at once: large enough that a block costs nothing
// extra per energy, small enough to stay in the cache.
constexpr std::size_t kBlockSize = 4096;

// The fields of one energy, as text in `buffer`: the energy in its shortest
// exact form, then the four MACs to 9 significant digits (MacText, EnergyText),
// an empty field where there is none (or where a MAC is not a finite number,
// which the methods never give, so that neither format can hold one). Written
// in place: a few million energies a second leave no time for a string per
// field.
class PointFields {
 public:
  PointFields(float energy, const MethodMac& mac, bool parts) {
    Add(std::to_chars(Free(), End(), energy).ptr);
    if (!mac.value) return;
    const MacValue& v = *mac.value;
    for (const float part : {v.photo, v.coherent, v.incoherent}) {
      if (parts) AddMac(part);
      else Add(Free());
    }
    AddMac(v.total);
  }

  std::size_t size() const { return kEnergyColumns.size(); }
  std::string_view operator[](std::size_t i) const {
    if (i >= count_) return {};
    const std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return {buffer_ + start, ends_[i] - start};
  }

 private:
  char* Free() { return buffer_ + (count_ == 0 ? 0 : ends_[count_ - 1]); }
  char* End() { return buffer_ + sizeof buffer_; }
  void Add(const char* end) { ends_[count_++] = static_cast<std::size_t>(end - buffer_); }
  void AddMac(float mac) {
    Add(std::isfinite(mac) ? NineDigits(Free(), End(), mac) : Free());
  }

  char buffer_[160];
  std::array<std::size_t, 5> ends_{};
  std::size_t count_ = 0;
};

void AppendCsvLine(std::string& out, const PointFields& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += fields[i];  // numbers: nothing to quote
  }
  out += '\n';
}

// A number of a field as JSON: the same digits as the CSV line, with ".0"
// after a whole number so that readers take every value as a real number.
void AppendJsonNumber(std::string& out, std::string_view field) {
  if (field.empty()) {
    out += "null";
    return;
  }
  out += field;
  if (field.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// One point of the JSON document, indented as a member of "points".
void AppendJsonPoint(std::string& out, const PointFields& fields, const MethodMac& mac) {
  using namespace std::string_view_literals;
  out += "    {\n"sv;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out += "      \""sv;
    out += kEnergyColumns[i];
    out += "\": "sv;
    AppendJsonNumber(out, fields[i]);
    out += i + 1 < fields.size() || !mac.value ? ",\n"sv : "\n"sv;
  }
  if (!mac.value)
    out += "      \"no_value\": " +
           nlohmann::json(mac.noValue).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  out += "    }"sv;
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

std::optional<CompoundMethod> PrepareAskedFor(CommandRun& run, const Compound& absorber, MacMethod method) {
  std::optional<CompoundMethod> prepared = PrepareCompound(run.p, absorber, method);
  if (!prepared || !MethodDataRead(run.p, absorber, method)) return std::nullopt;
  return prepared;
}

namespace {

bool WriteEnergies(CommandRun& run, const EnergyOptions& own, EnergyStream& energies) {
  const std::optional<Compound> absorber = ReadAbsorber(run, own.absorber);
  if (!absorber) return false;
  const std::optional<CompoundMethod> method = PrepareAskedFor(run, *absorber, run.shared.method);
  if (!method) return false;

  // McMaster, Elam and Henke split the total into parts.
  const MethodInfo& info = Row(run.shared.method);
  const bool parts = info.givesParts;
  if (!parts)
    run.notes.Add(std::string(info.name) + " gives the total alone, without photo, coherent and incoherent parts");

  const bool csv = run.shared.format == OutputFormat::Csv;
  std::string text;
  bool first = true;
  for (;;) {
    const std::span<const float> block = energies.Next(kBlockSize);
    // A block that ends in a word that is no energy is not written: input
    // refused within its first block leaves standard output empty.
    if (block.empty() || !energies.Error().empty()) break;
    text.clear();
    if (first && csv && run.shared.header) text += CsvLine({kEnergyColumns.begin(), kEnergyColumns.end()});
    if (first && !csv) {
      const nlohmann::ordered_json head = {{"absorber", absorber->text},
                                           {"composition", CompositionJson(run.p.elements, *absorber)},
                                           {"method", std::string(MethodKey(run.shared.method))}};
      std::string opening = head.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
      opening.resize(opening.size() - 2);  // "\n}": the points come first
      text += opening + ",\n  \"points\": [\n";
    }
    const std::vector<MethodMac> macs = method->AtEach(block);
    for (std::size_t at = 0; at < block.size(); ++at) {
      const MethodMac& mac = macs[at];
      if (!mac.value) run.notes.Add(mac.noValue);
      const PointFields fields(block[at], mac, parts);
      if (csv) {
        AppendCsvLine(text, fields);
        continue;
      }
      if (!first) text += ",\n";
      AppendJsonPoint(text, fields, mac);
      first = false;
    }
    first = false;
    run.out << text;
    if (!run.out) return false;
  }
  // A document begun is ended, with the error that cut it short, so that
  // a JSON reader never gets half of one.
  if (!csv && !first) {
    run.out << "\n  ]";
    if (!energies.Error().empty())
      run.out << ",\n  \"error\": "
              << nlohmann::json(energies.Error()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    run.out << "\n}\n";
  }
  return energies.Error().empty();
}

}  // namespace

bool RunEnergy(CommandRun& run, const EnergyOptions& own) {
  // Standard input is read while the results are written.
  EnergyStream energies(own.energies, run.in);
  const bool done = WriteEnergies(run, own, energies);
  run.usageError = energies.Error();
  return done;
}

}  // namespace vexal::cli
