// The text-to-number rule and the first word of a line.
#include "core/misc/leading_number.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr char DoubleQuoteChar = '"';

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text without blanks, tabs and line feeds.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (!IsIgnored(c)) out += c;
  return out;
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

// The leading number of a text without blanks, rewritten for std::from_chars:
// sign, mantissa with at least one digit, and "e" with the exponent. Empty
// when the text does not begin with a number.
std::string LeadingNumberText(std::string_view s) {
  std::size_t i = 0;
  std::string out;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') out += '-';
    ++i;
  }
  const std::size_t integerStart = i;
  i = SkipDigits(s, i);
  std::string mantissa(s.substr(integerStart, i - integerStart));
  if (i < s.size() && s[i] == '.') {
    const std::size_t fractionStart = ++i;
    i = SkipDigits(s, i);
    mantissa += "." + std::string(s.substr(fractionStart, i - fractionStart));
  }
  if (mantissa.find_first_of("0123456789") == std::string::npos) return {};
  out += "0" + mantissa;  // "0" before ".5" and "5." alike keeps from_chars happy
  // An exponent letter counts only when digits follow it (with an optional sign).
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      if (s[j] == '-') exponent += '-';
      ++j;
    }
    const std::size_t digitsEnd = SkipDigits(s, j);
    if (digitsEnd > j) out += exponent + std::string(s.substr(j, digitsEnd - j));
  }
  return out;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const std::string number = LeadingNumberText(WithoutBlanks(text));
  if (number.empty()) return 0;
  double value = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // Too large gives infinity, too small zero, with the number's sign.
    const bool negative = number.front() == '-';
    const std::size_t e = number.find('e');
    const bool tiny = e != std::string::npos && number[e + 1] == '-';
    const double size = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    return negative ? -size : size;
  }
  return value;
}

std::string TakeFirstWord(std::string& line) {
  line = std::string(TrimBlanks(line));
  std::string word;
  const std::size_t blank = line.find(' ');
  if (blank == std::string::npos) {
    word = line;
    line.clear();
  } else {
    word = line.substr(0, blank);
    line.erase(0, blank);  // the blank stays; the next call trims it
  }
  word = ToLower(word);
  if (!word.empty() && word.front() == DoubleQuoteChar) word.erase(0, 1);
  if (!word.empty() && word.back() == DoubleQuoteChar) word.pop_back();
  return word;
}

}  // namespace vexal
