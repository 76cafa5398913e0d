/*
 * Keeps the whole file as one string and moves a single position forward through it. The public
 * readers take a token from NextToken, which also consumes the delimiter behind it through
 * EndItem; the number readers then convert it in ParseNumber and check the range before narrowing.
 * Whether the last item ended at a comma is remembered between calls, because it decides if a line
 * end or the end of the file still counts as an empty item.
 */
#include "core/misc/delimited_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/misc/decimal_number.h"
#include "core/misc/failure.h"
#include "core/misc/file_system.h"

namespace vexal {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

DelimitedReader::DelimitedReader(std::string content, std::string fileName)
    : content_(std::move(content)), fileName_(std::move(fileName)) {}

DelimitedReader DelimitedReader::Open(std::string_view path) {
  try {
    return DelimitedReader(ReadWholeFile(path), std::string(path));
  } catch (const std::runtime_error& e) {
    // Keeps the text but changes the type, so a file that cannot be opened reaches the caller as
    // the same kind of failure as a malformed item.
    throw InputError(e.what());
  }
}

void DelimitedReader::Fail(std::string_view what) const {
  // Uses the line where the item began, because line_ may already have moved on: NextToken
  // consumes the line end before the value is checked.
  throw InputError(std::string(what) + " in " + fileName_ + " on line " + std::to_string(itemLine_));
}

void DelimitedReader::SkipBlanks() {
  while (pos_ < content_.size() && IsBlank(content_[pos_])) ++pos_;
}

bool DelimitedReader::AtEnd() const {
  for (std::size_t i = pos_; i < content_.size(); ++i)
    if (!IsBlank(content_[i]) && content_[i] != '\r' && content_[i] != '\n') return false;
  return true;
}

// Consumes what ends an item: blanks, then one comma or one line end.
void DelimitedReader::EndItem() {
  afterComma_ = false;
  SkipBlanks();
  if (pos_ >= content_.size()) return;
  if (content_[pos_] == ',') {
    ++pos_;
    afterComma_ = true;
    return;
  }
  // Steps over the CR of a CR LF pair so that the pair counts as one line.
  if (content_[pos_] == '\r' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '\n') ++pos_;
  if (content_[pos_] == '\n' || content_[pos_] == '\r') {
    ++pos_;
    ++line_;
  }
}

std::string_view DelimitedReader::NextToken(bool isNumber, bool& quoted) {
  quoted = false;
  // Blank lines between items are not items; after a comma, a line end ends an empty item.
  for (;;) {
    SkipBlanks();
    // With "1," on one line and "2" on the next, the comma stops the skipping here, so the reads
    // give 1, an empty item and 2.
    if (afterComma_ || pos_ >= content_.size()) break;
    const char c = content_[pos_];
    if (c == '\n') {
      ++pos_, ++line_;
    } else if (c == '\r' && pos_ + 1 < content_.size() && content_[pos_ + 1] == '\n') {
      pos_ += 2, ++line_;
    } else {
      break;
    }
  }
  if (pos_ >= content_.size()) {
    // A comma at the very end still owes one empty item: "1," gives 1, then an empty item, and the
    // read after that throws.
    if (!afterComma_)
      throw InputError("Input past end of file " + fileName_ + " after line " + std::to_string(itemLine_));
    afterComma_ = false;
    return {};
  }
  itemLine_ = line_;

  const std::string_view all(content_);
  const std::size_t start = pos_;
  if (content_[pos_] == '"') {
    quoted = true;
    const std::size_t close = content_.find('"', start + 1);
    // Without a closing quote the text runs to the end of the content.
    const std::size_t stop = close == std::string::npos ? content_.size() : close;
    // Line ends inside the quotes are part of the text but must be counted, or later messages
    // would name too low a line.
    for (std::size_t i = start; i < stop; ++i)
      if (content_[i] == '\n') ++line_;
    pos_ = close == std::string::npos ? content_.size() : close + 1;
    // Blanks after the closing quote lead to the delimiter, or, in files
    // written with items separated by blanks only (print zones, padded
    // fields), straight to the next item.
    EndItem();
    return all.substr(start + 1, stop - start - 1);
  }

  std::size_t end = start;
  while (end < content_.size()) {
    const char c = content_[end];
    if (c == ',' || c == '\n' || (c == '\r' && end + 1 < content_.size() && content_[end + 1] == '\n')) break;
    // "12 34" is two number items, but one item when read as unquoted text, which keeps its inner
    // blanks.
    if (isNumber && IsBlank(c)) break;
    ++end;
  }
  std::size_t trimmed = end;
  while (trimmed > start && IsBlank(content_[trimmed - 1])) --trimmed;
  pos_ = end;
  EndItem();
  // The token is a view into content_, so it is valid only as long as that string is; ReadText
  // copies it for the caller.
  return all.substr(start, trimmed - start);
}

std::string DelimitedReader::ReadText() {
  bool quoted = false;
  return std::string(NextToken(false, quoted));
}

double DelimitedReader::ParseNumber(std::string_view token) const {
  if (token.empty()) return 0.0;
  if (!IsDecimalNumber(token)) Fail("Type mismatch: \"" + std::string(token) + "\" is not a number");
  // std::from_chars accepts neither a leading plus nor the exponent letter D, so "+1.5D3" is
  // rewritten as "1.5e3" and gives 1500.
  std::string text(token.front() == '+' ? token.substr(1) : token);
  for (char& c : text)
    if (c == 'd' || c == 'D') c = 'e';
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range || !std::isfinite(value))
    Fail("Overflow: " + std::string(token) + " is too large");
  if (ec != std::errc() || ptr != text.data() + text.size())
    Fail("Type mismatch: \"" + std::string(token) + "\" is not a number");
  return value;
}

double DelimitedReader::ReadDouble() {
  bool quoted = false;
  const std::string_view token = NextToken(true, quoted);
  return ParseNumber(token);
}

float DelimitedReader::ReadSingle() {
  const double value = ReadDouble();
  // Tested while still a double, because converting a value beyond the range of float is
  // undefined.
  if (std::fabs(value) > std::numeric_limits<float>::max()) Fail("Overflow: a value is too large for single precision");
  return static_cast<float>(value);
}

int16_t DelimitedReader::ReadInteger() {
  const double value = std::nearbyint(ReadDouble());  // halves to even, as the suite's conversion does
  // The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768
  // and fails.
  if (value < -32768.0 || value > 32767.0) Fail("Overflow: a value is outside -32768 to 32767");
  return static_cast<int16_t>(value);
}

int32_t DelimitedReader::ReadLong() {
  const double value = std::nearbyint(ReadDouble());
  // A double holds each 32-bit integer exactly, so these bounds are compared without rounding
  // error.
  if (value < -2147483648.0 || value > 2147483647.0) Fail("Overflow: a value is outside -2147483648 to 2147483647");
  return static_cast<int32_t>(value);
}

}  // namespace vexal
