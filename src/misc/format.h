// The number and text formatting of everything the program shows: a small
// pattern language of its own, locale-free ("." is always the decimal point),
// pure functions of value and pattern.
//
// Text patterns: N "@" (right-aligned in N characters) or N "@" and "!"
// (left-aligned); a longer text comes back whole.
// Number patterns: "#", "0", ".", an exponent marker "e+00"/"e-00" and the
// literals "+" and "-"; one section, or two separated by ";" (positive and
// zero; negative).
#pragma once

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

// A number written with a number pattern. Single-precision values are rounded
// from their shortest decimal form, so 1.005f with "#.00" gives 1.01.
std::string FormatNumber(double value, std::string_view pattern);
std::string FormatNumber(float value, std::string_view pattern);

// A text fitted into a text pattern.
std::string FormatText(std::string_view text, std::string_view pattern);

// A number written with a number pattern, then fitted into a text pattern.
std::string FitNumber(double value, std::string_view numberPattern, std::string_view textPattern);
std::string FitNumber(float value, std::string_view numberPattern, std::string_view textPattern);

// Plain number text: the shortest decimal form (at most 7 significant digits
// for single, 15 for double), no "0" before the point, a leading blank for
// zero and positive values, "-" for negative ones: 15 -> " 15", 0.25 -> " .25".
std::string PlainNumber(float value);
std::string PlainNumber(double value);

// Bare number text of a whole number: the digits, "-" for negative values, no blank.
std::string BareNumber(long long value);

// A value in 8 characters with the decimals chosen by its size (longer only
// when the number itself needs more).
std::string MiscAutoFormat(float value);

}  // namespace vexal
