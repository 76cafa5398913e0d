#include "cli_output.h"


namespace vexal::cli {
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

// Text that is not UTF-8 (an absorber typed in another encoding) is shown with
// replacement characters rather than refused.
void WriteJson(std::ostream& out, const nlohmann::ordered_json& document) {
  out << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

void Notes::Add(const std::string& text) {
  if (written_.insert(text).second) err_ << "vexal-cli: note: " << text << "\n";
}

}  // namespace vexal::cli
