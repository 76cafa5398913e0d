// The number and text formatting of everything the program shows:
// a small pattern language of its own, locale-free ("." is always the decimal
// point), pure functions of value and pattern that never fail.
//
// Text patterns: N "@" (right-aligned in N characters) or N "@" and "!"
// (left-aligned); a longer text comes back whole. A number given to a text
// pattern is first written as bare number text.
// Number patterns: "#", "0", ".", an exponent marker "e+00"/"e-00" and the
// literals "+" and "-"; one section, or two separated by ";" (positive and
// zero; negative). Every digit of the integer part is written; "0" before the
// point forces that many digits; exactly as many decimals as placeholders
// after the point; the point whenever the pattern has one.
//
// Rounding: a value is first turned into its
// shortest round-trip decimal form (std::to_chars), and that digit string is
// rounded, halves away from zero. So 2.5 -> 3, 0.125 with "#.00" -> .13, and a
// single-precision value is rounded from its shortest decimal form (1.005f
// with "#.00" gives 1.01, although the stored value is slightly below 1.005).
// Also left open: a negative value that rounds to zero in a one-section
// pattern is shown without "-" (-0.001 with "#.00" gives .00); NaN and
// infinities are written "NaN", "Inf" and "-Inf".
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace vexal {

// Named patterns.
inline constexpr std::string_view TextField2 = "@@", TextField3 = "@@@", TextField4 = "@@@@",
                                  TextField5 = "@@@@@", TextField6 = "@@@@@@", TextField7 = "@@@@@@@",
                                  TextField8 = "@@@@@@@@", TextField9 = "@@@@@@@@@",
                                  TextField10 = "@@@@@@@@@@";
inline constexpr std::string_view LeftField12 = "@@@@@@@@@@@@!", LeftField16 = "@@@@@@@@@@@@@@@@!",
                                  LeftField18 = "@@@@@@@@@@@@@@@@@@!",
                                  LeftField22 = "@@@@@@@@@@@@@@@@@@@@@@!",
                                  LeftField24 = "@@@@@@@@@@@@@@@@@@@@@@@@!",
                                  LeftField32 = "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@!",
                                  LeftField64 =
                                      "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@!";
inline constexpr std::string_view Pad4 = "    ", Pad6 = "      ", Pad8 = "        ";
inline constexpr std::string_view Fixed5x2 = "##.00", Fixed6x2 = "###.00";
inline constexpr std::string_view Fixed8x0 = "#######.", Fixed8x1 = "######.0", Fixed8x2 = "#####.00",
                                  Fixed8x3 = "####.000", Fixed8x4 = "###.0000", Fixed8x5 = "##.00000",
                                  Fixed8x6 = "#.000000", Fixed8x7 = ".0000000";
inline constexpr std::string_view Fixed9x4 = "####.0000";
inline constexpr std::string_view Fixed10x0 = "#########.", Fixed10x1 = "########.0",
                                  Fixed10x2 = "#######.00", Fixed10x3 = "######.000",
                                  Fixed10x4 = "#####.0000", Fixed10x5 = "####.00000",
                                  Fixed10x6 = "###.000000", Fixed10x7 = "##.0000000",
                                  Fixed10x8 = "#.00000000", Fixed10x9 = ".000000000";
inline constexpr std::string_view Fixed12x0 = "###########.", Fixed12x1 = "##########.0",
                                  Fixed12x2 = "#########.00", Fixed12x3 = "########.000",
                                  Fixed12x4 = "#######.0000", Fixed12x5 = "######.00000",
                                  Fixed12x6 = "#####.000000", Fixed12x7 = "####.0000000";
inline constexpr std::string_view Int2 = "#0", Int3 = "##0", Int4 = "###0", Int5 = "####0", Int6 = "#####0",
                                  Int8 = "#######0";
inline constexpr std::string_view Sci2 = "#.00e+00", Sci4 = "#.0000e+00",
                                  SciSigned7 = "+.0000000e+00;-.0000000e+00";

// Whole numbers (not characters or booleans) for the overloads below.
template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// A number written with a number pattern (rounded from its shortest decimal
// form, see above). Given a text pattern, the bare number text is fitted.
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);
template <WholeNumber T>
std::string FormatNumber(T value, std::string_view pattern) {
  return FormatNumber(static_cast<double>(value), pattern);
}

// A text fitted into a text pattern.
std::string FormatText(std::string_view text, std::string_view pattern);

// A number written with a number pattern, then fitted into a text pattern.
std::string FitNumber(double value, std::string_view numberPattern, std::string_view textPattern);
std::string FitNumber(float value, std::string_view numberPattern, std::string_view textPattern);
template <WholeNumber T>
std::string FitNumber(T value, std::string_view numberPattern, std::string_view textPattern) {
  return FitNumber(static_cast<double>(value), numberPattern, textPattern);
}

// Bare number text: the digits, "-" for negative values, no blank. Whole
// numbers are written exactly; reals like plain number text without its blank.
std::string BareNumber(long long value);
std::string BareNumber(float value);
std::string BareNumber(double value);
template <WholeNumber T>
std::string BareNumber(T value) {
  return BareNumber(static_cast<long long>(value));
}

// A number fitted into a text pattern, written first as bare number text:
// 12 with TextField4 gives "  12".
template <class T>
  requires WholeNumber<T> || std::floating_point<T>
std::string FormatText(T value, std::string_view pattern) {
  return FormatText(BareNumber(value), pattern);
}

// Plain number text: the shortest decimal form (at most 7 significant digits
// for single, 15 for double, rounded halves away from zero), no trailing
// zeros, no point for whole values, no "0" before the point, a leading blank
// for zero and positive values, "-" for negative ones: 15 -> " 15",
// 0.25 -> " .25", -2 -> "-2". Values of 1E7 (single) or 1E15 (double) and
// more in size, or nonzero and below 0.0001 (after rounding to those digits), are written in
// exponent notation as the original platform does: mantissa, "E", sign and at
// least two digits: 1E7f -> " 1E+07", 0.0000015 -> " 1.5E-06", 0.0001 -> " .0001".
std::string PlainNumber(float value);
std::string PlainNumber(double value);
template <WholeNumber T>
std::string PlainNumber(T value) {
  const std::string bare = BareNumber(value);
  return bare.front() == '-' ? bare : " " + bare;
}

// The shortest text that reads back as exactly the same value, for data
// that other programs read (CSV): "." as the point, a "0" before it, no
// blank: 6.4f -> "6.4" (not 6.4000001), 20 -> "20", 0.5 -> "0.5",
// 1e-5f -> "1e-05". Singles give single-precision digits, doubles double.
std::string ShortestNumber(float value);
std::string ShortestNumber(double value);

// A value in 8 characters with the decimals chosen by its size (longer only
// when the number itself needs more): Fixed8x0 ... Fixed8x6 by band (one
// decimal fewer for negative values), fitted into TextField8.
// This formatter cannot fail for any pattern, so unlike the suite's other
// procedures it neither clears nor sets ErrorFlag: it is a pure function.
std::string MiscAutoFormat(float value);

}  // namespace vexal
