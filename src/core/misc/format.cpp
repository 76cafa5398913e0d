// The pattern formatter. Every number is first turned into its
// shortest round-trip decimal digits with std::to_chars; all rounding is then
// done on that digit string, halves away from zero. Nothing here reads the
// locale, and nothing here can fail.
#include "core/misc/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vexal {
namespace {

// A non-negative decimal: value = 0.digits × 10^point. `digits` has no
// leading or trailing zeros; empty digits mean zero.
struct Decimal {
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }
};

void StripTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

// The shortest round-trip decimal digits of |value| (finite).
template <class Real>
Decimal ShortestDigits(Real value) {
  Decimal d;
  value = std::fabs(value);
  if (value == 0) return d;
  char buffer[64];
  // Scientific form: "d[.ddd]e±xx".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  std::string_view expText = text.substr(e + 1);
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  d.point = exponent + 1;
  StripTrailingZeros(d);
  return d;
}

// Keeps `keep` leading digits, rounding halves away from zero (the digits are
// those of the absolute value). A carry out of the first digit moves the point.
void RoundToDigits(Decimal& d, int keep) {
  if (d.IsZero() || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  StripTrailingZeros(d);
}

// Rounds to `decimals` digits after the point.
void RoundToDecimals(Decimal& d, int decimals) { RoundToDigits(d, d.point + decimals); }

// The digits before the point (empty for a value below 1).
std::string IntegerDigits(const Decimal& d) {
  if (d.IsZero() || d.point <= 0) return {};
  std::string out = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), static_cast<std::size_t>(d.point)));
  out.append(static_cast<std::size_t>(d.point) - out.size(), '0');
  return out;
}

// Exactly `count` digits after the point.
std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const int index = d.point + i;  // position in d.digits of the (i+1)-th decimal
    out += (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(index)] : '0';
  }
  return out;
}

std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

// ---------------------------------------------------------------------------
// Plain and bare number text.

// Shortest form at `maxDigits` significant digits, without sign or blank:
// no trailing zeros, no point for whole values, no "0" before the point.
// Exponent notation (mantissa, "E", sign, at least two digits: "1E+07",
// "1.5E-06") is used when the decimal exponent is `maxDigits` or more, or
// -5 or less (values below 0.0001), as the original platform's
// number-to-text conversion does.
std::string UnsignedShortest(Decimal d, int maxDigits) {
  RoundToDigits(d, maxDigits);
  if (d.IsZero()) return "0";
  const int exponent = d.point - 1;  // of the form d.ddd × 10^exponent
  if (exponent >= maxDigits || exponent <= -5) {
    std::string out(1, d.digits.front());
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits.size() < 2) expDigits.insert(0, "0");
    return out + "E" + (exponent < 0 ? "-" : "+") + expDigits;
  }
  std::string out = IntegerDigits(d);
  const int decimals = static_cast<int>(d.digits.size()) - d.point;
  if (decimals > 0) out += "." + FractionDigits(d, decimals);
  return out;
}

template <class Real>
std::string BareReal(Real value, int maxDigits) {
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  const std::string text = UnsignedShortest(ShortestDigits(value), maxDigits);
  return (value < 0 && text != "0") ? "-" + text : text;
}

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;

// ---------------------------------------------------------------------------
// Number patterns.

bool IsTextPattern(std::string_view pattern) { return pattern.find('@') != std::string_view::npos; }

// The parts of one number section that decide the number written.
struct Section {
  std::string_view text;
  std::size_t pointAt = std::string_view::npos;     // the "." (if any)
  std::size_t exponentAt = std::string_view::npos;  // the "e" of "e+"/"e-" (if any)
  int integerPlaceholders = 0;                      // "#" and "0" before the point
  int integerZeros = 0;                             // "0" before the point: digits always written
  int decimals = 0;                                 // "#" and "0" after the point
  bool exponentAlwaysSigned = false;                // "e+" rather than "e-"
  int exponentZeros = 0;                            // "0" after the exponent sign
};

bool IsPlaceholder(char c) { return c == '#' || c == '0'; }

bool IsExponentMarker(std::string_view s, std::size_t i) {
  return (s[i] == 'e' || s[i] == 'E') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

Section ParseSection(std::string_view text) {
  Section s;
  s.text = text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsExponentMarker(text, i)) {
      s.exponentAt = i;
      s.exponentAlwaysSigned = text[i + 1] == '+';
      for (std::size_t j = i + 2; j < text.size() && text[j] == '0'; ++j) ++s.exponentZeros;
      break;
    }
    const char c = text[i];
    if (c == '.' && s.pointAt == std::string_view::npos) {
      s.pointAt = i;
    } else if (IsPlaceholder(c)) {
      if (s.pointAt == std::string_view::npos) {
        ++s.integerPlaceholders;
        if (c == '0') ++s.integerZeros;
      } else {
        ++s.decimals;
      }
    }
  }
  return s;
}

// The digits that stand in the section's number: integer digits, the point
// and the decimals, in that order, to be written at the first placeholder.
struct NumberText {
  std::string integer;
  std::string fraction;
  std::string exponent;  // sign and digits, empty without an exponent marker
};

NumberText FixedText(Decimal d, const Section& s) {
  RoundToDecimals(d, s.decimals);
  NumberText t;
  t.integer = IntegerDigits(d);
  if (static_cast<int>(t.integer.size()) < s.integerZeros)
    t.integer.insert(0, static_cast<std::size_t>(s.integerZeros) - t.integer.size(), '0');
  t.fraction = FractionDigits(d, s.decimals);
  return t;
}

NumberText ScientificText(Decimal d, const Section& s) {
  // One or more placeholders before the point: 1 <= mantissa < 10;
  // none: 0.1 <= mantissa < 1.
  const int integerDigits = s.integerPlaceholders > 0 ? 1 : 0;
  int exponent = 0;
  if (!d.IsZero()) {
    RoundToDigits(d, integerDigits + s.decimals);  // a carry raises d.point, so the exponent follows
    exponent = d.point - integerDigits;
    d.point = integerDigits;
  }
  NumberText t = FixedText(d, s);
  std::string expDigits = std::to_string(std::abs(exponent));
  if (static_cast<int>(expDigits.size()) < s.exponentZeros)
    expDigits.insert(0, static_cast<std::size_t>(s.exponentZeros) - expDigits.size(), '0');
  const char* sign = exponent < 0 ? "-" : (s.exponentAlwaysSigned ? "+" : "");
  t.exponent = sign + expDigits;
  return t;
}

// Writes the section: literals where they stand, the number at its placeholders.
std::string RenderSection(const Section& s, const NumberText& t) {
  std::string out;
  bool integerWritten = false;
  const auto writeInteger = [&] {
    if (!integerWritten) out += t.integer;
    integerWritten = true;
  };
  const std::string_view text = s.text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == s.exponentAt) {
      writeInteger();
      out += 'e';
      out += t.exponent;
      i += 1;                                                      // the sign of the marker
      while (i + 1 < text.size() && text[i + 1] == '0') ++i;       // its digit placeholders
      continue;
    }
    const char c = text[i];
    if (i == s.pointAt) {
      writeInteger();
      out += '.';
      out += t.fraction;
    } else if (IsPlaceholder(c)) {
      if (s.pointAt == std::string_view::npos || i < s.pointAt) writeInteger();
      // decimal placeholders are written with the point
    } else {
      out += c;
    }
  }
  writeInteger();  // a section with no placeholder at all still shows the number
  return out;
}

std::string FormatSection(const Decimal& d, std::string_view sectionText) {
  const Section s = ParseSection(sectionText);
  const NumberText t = s.exponentAt != std::string_view::npos ? ScientificText(d, s) : FixedText(d, s);
  return RenderSection(s, t);
}

bool AllZeroDigits(const NumberText& t) {
  const auto zero = [](const std::string& x) { return x.find_first_not_of('0') == std::string::npos; };
  return zero(t.integer) && zero(t.fraction);
}

// Whether |d| written with the section shows only zeros.
bool ShowsZero(const Decimal& d, std::string_view sectionText) {
  const Section s = ParseSection(sectionText);
  if (s.exponentAt != std::string_view::npos) return d.IsZero();
  return AllZeroDigits(FixedText(d, s));
}

template <class Real>
std::string FormatReal(Real value, std::string_view pattern, int bareDigits) {
  if (IsTextPattern(pattern)) return FormatText(BareReal(value, bareDigits), pattern);
  if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
  if (pattern.empty()) return BareReal(value, bareDigits);
  const Decimal d = ShortestDigits(value);
  const std::size_t semicolon = pattern.find(';');
  const std::string_view first = pattern.substr(0, semicolon);
  if (value < 0 && semicolon != std::string_view::npos) {
    std::string_view second = pattern.substr(semicolon + 1);
    second = second.substr(0, second.find(';'));  // sections beyond the second are not used
    if (!second.empty()) return FormatSection(d, second);
  }
  std::string out = FormatSection(d, first);
  // A negative value that rounds to zero is shown without its sign.
  if (value < 0 && !ShowsZero(d, first)) out.insert(0, "-");
  return out;
}

// std::to_chars's text of a value: the exact digits of a whole number, the
// shortest round-trip form of a real.
template <class Number>
std::string ToCharsText(Number value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern) { return FormatReal(value, pattern, kDoubleDigits); }
std::string FormatNumber(float value, std::string_view pattern) { return FormatReal(value, pattern, kSingleDigits); }

std::string FormatText(std::string_view text, std::string_view pattern) {
  const auto width = static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), '@'));
  std::string out(text);
  if (out.size() >= width) return out;
  const bool leftAligned = pattern.find('!') != std::string_view::npos;
  if (leftAligned)
    out.append(width - out.size(), ' ');
  else
    out.insert(0, width - out.size(), ' ');
  return out;
}

std::string FitNumber(double value, std::string_view numberPattern, std::string_view textPattern) {
  return FormatText(FormatNumber(value, numberPattern), textPattern);
}
std::string FitNumber(float value, std::string_view numberPattern, std::string_view textPattern) {
  return FormatText(FormatNumber(value, numberPattern), textPattern);
}

std::string PlainNumber(float value) {
  const std::string bare = BareReal(value, kSingleDigits);
  return bare.front() == '-' ? bare : " " + bare;
}
std::string PlainNumber(double value) {
  const std::string bare = BareReal(value, kDoubleDigits);
  return bare.front() == '-' ? bare : " " + bare;
}

std::string BareNumber(long long value) { return ToCharsText(value); }

std::string BareNumber(float value) { return BareReal(value, kSingleDigits); }
std::string BareNumber(double value) { return BareReal(value, kDoubleDigits); }

std::string ShortestNumber(float value) { return ToCharsText(value); }
std::string ShortestNumber(double value) { return ToCharsText(value); }

std::string MiscAutoFormat(float value) {
  // Formatting cannot fail for the patterns below, so the routine stays a
  // pure function without the Runtime.
  std::string_view pattern;
  if (value >= 0) {
    if (value >= 100000) pattern = Fixed8x0;
    else if (value >= 10000) pattern = Fixed8x1;
    else if (value >= 1000) pattern = Fixed8x2;
    else if (value >= 100) pattern = Fixed8x3;
    else if (value >= 10) pattern = Fixed8x4;
    else if (value >= 1) pattern = Fixed8x5;
    else pattern = Fixed8x6;
  } else {
    // One decimal fewer than the positive band of the same size: room for "-".
    const float size = -value;
    if (size >= 10000) pattern = Fixed8x0;
    else if (size >= 1000) pattern = Fixed8x1;
    else if (size >= 100) pattern = Fixed8x2;
    else if (size >= 10) pattern = Fixed8x3;
    else if (size >= 1) pattern = Fixed8x4;
    else pattern = Fixed8x5;
  }
  return FitNumber(value, pattern, TextField8);
}

}  // namespace vexal
