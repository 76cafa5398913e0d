/*
 * Turns the text of LINES2.DAT into MAC30's two tables, or into the text of the first failure. The
 * whole file is read and split up front, then a cursor moves forward over the lines, so headings
 * and rows must be taken in file order. Reading throws on a fault, and LoadTables turns that into
 * the error, so a half-filled table never gets out.
 */
#include "core/absorb/mac30_lines2_dat.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/misc/decimal_number.h"
#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/leading_number.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

// The lines of a text, each without its CR LF or LF.
std::vector<std::string_view> SplitLines(std::string_view content) {
  std::vector<std::string_view> lines;
  while (!content.empty()) {
    // Without a final LF, end is npos and substr takes the rest; a final LF adds no empty line.
    const std::size_t end = content.find('\n');
    std::string_view line = content.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    content.remove_prefix(end + 1);
  }
  return lines;
}

// Throws InputError at the first fault.
class Lines2Reader {
 public:
  explicit Lines2Reader(std::string path)
      : path_(std::move(path)), content_(ReadWholeFile(path_)), lines_(SplitLines(content_)) {}

  std::unique_ptr<const Mac30Tables> Read() {
    auto tables = std::make_unique<Mac30Tables>();
    SkipLines(2);
    for (Mac30Row& row : tables->emission) ReadRow(row);
    SkipLines(2);
    for (Mac30Row& row : tables->edges) ReadRow(row);
    return tables;
  }

 private:
  std::string_view NextLine() {
    if (next_ >= lines_.size())
      throw InputError("Input past end of file " + path_ + " after line " + std::to_string(next_));
    // Once advanced, next_ is the one-based number of the line just taken, which the messages in
    // ReadRow and Number rely on.
    return lines_[next_++];
  }

  void SkipLines(int count) {
    for (int i = 0; i < count; ++i) NextLine();
  }

  void ReadRow(Mac30Row& row) {
    std::string line(NextLine());
    std::string word;
    // Takes 13 words, label included; further words on the line are ignored.
    for (int column = 0; column <= kMac30Columns; ++column) {
      if (TrimBlanks(line).empty())
        throw InputError("Missing value in " + path_ + " on line " + std::to_string(next_) +
                         ": a label and 12 numbers expected");
      word = TakeFirstWord(line);
      if (column > 0) row[column] = Number(word);  // column 0 is the element's label
    }
  }

  double Number(const std::string& word) const {
    if (!IsDecimalNumber(word))
      throw InputError("Type mismatch: \"" + word + "\" is not a number in " + path_ + " on line " +
                       std::to_string(next_));
    const double value = LeadingNumber(word);
    if (!std::isfinite(value))
      throw InputError("Overflow: " + word + " is too large in " + path_ + " on line " + std::to_string(next_));
    return value;
  }

  std::string path_;
  std::string content_;
  // Views into content_, so content_ must be declared first and stay unchanged.
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;  // lines taken so far
};

}  // namespace

Loaded<Mac30Tables> ReadLines2Dat(const std::string& path) {
  return LoadTables<Mac30Tables>([&] { return Lines2Reader(path).Read(); });
}

}  // namespace vexal
