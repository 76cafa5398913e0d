#include "cli_output.h"

#include <charconv>

#include "misc/format.h"

namespace vexal::cli {
namespace {

std::string Significant9(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 9);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + CsvField(fields[i]);
  return line + "\n";
}

std::string MacText(std::optional<double> mac) { return mac ? Significant9(*mac) : std::string(); }

std::string EnergyText(float keV) { return ShortestNumber(keV); }

nlohmann::ordered_json JsonNumber(const std::string& text) {
  if (text.empty()) return nullptr;
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Text that is not UTF-8 (an absorber typed in another encoding) is shown with
// replacement characters rather than refused.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& document) {
  out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void Notes::Add(const std::string& text) {
  if (written_.insert(text).second) err_ << "vexal-cli: note: " << text << "\n";
}

}  // namespace vexal::cli
