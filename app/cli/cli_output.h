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

#include "script_json.h"

namespace vexal::cli {

// A CSV field: as it is, or in double quotes (with each quote doubled) when
// it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// The fields as one CSV line ended by "\n".
std::string CsvLine(const std::vector<std::string>& fields);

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
