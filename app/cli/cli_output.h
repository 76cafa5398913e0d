// What the commands for scripts write: CSV lines, JSON numbers, and notes on
// standard error that are written once each.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::cli {

// A CSV field: as it is, or in double quotes (with each quote doubled) when
// it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// The fields as one CSV line ended by "\n".
std::string CsvLine(const std::vector<std::string>& fields);

// A MAC (cm²/g) to 9 significant digits, which reads a single back exactly;
// empty for no value.
std::string MacText(std::optional<double> mac);

// An energy (keV) in its shortest exact form: 6.4, not 6.4000001.
std::string EnergyText(float keV);

// A number as its text above gives it, for JSON: the same digits, or null for
// an empty text.
nlohmann::ordered_json JsonNumber(const std::string& text);

// The JSON document as the commands write it, indented, ended by "\n".
void WriteJson(std::ostream& out, const nlohmann::ordered_json& document);

// Notes on standard error, "vexal-cli: note: ...", each text once.
class Notes {
 public:
  explicit Notes(std::ostream& err) : err_(err) {}
  void Add(const std::string& text);

 private:
  std::ostream& err_;
  std::set<std::string> written_;
};

}  // namespace vexal::cli
