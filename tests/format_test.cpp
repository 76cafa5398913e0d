// The pattern formatter, plain and bare number text and MiscAutoFormat.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/misc/format.h"

namespace vexal {
namespace {

// Compares number and text formatting with literal expected strings, mostly in tables of value,
// pattern and result. It goes from the named pattern constants to FormatNumber, FormatText and
// FitNumber, which joins the two, then to the patternless PlainNumber, BareNumber and
// ShortestNumber, and ends with MiscAutoFormat. Later tables use the named patterns, so a wrong
// constant fails there too; the construction test tells that apart from a fault in the formatter.
// Blanks and Repeat build the padding and pattern text, which keeps widths countable.
std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Repeat(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

// ---------------------------------------------------------------------------
// The named patterns follow their construction rules (N "@", (7 - D) "#" ...).

TEST(NamedPatterns, FollowTheirConstructionRules) {
  // Listed in order of width without a gap, since the loop finds the pattern of width n at index n
  // - 2.
  const std::string_view textFields[] = {TextField2, TextField3, TextField4, TextField5, TextField6,
                                         TextField7, TextField8, TextField9, TextField10};
  for (int n = 2; n <= 10; ++n) EXPECT_EQ(textFields[n - 2], Repeat('@', n)) << "TextField" << n;

  // These widths have gaps, so each pattern carries its own. The closing "!" turns the field to
  // left alignment and is not part of its width.
  const std::pair<int, std::string_view> leftFields[] = {{12, LeftField12}, {16, LeftField16}, {18, LeftField18},
                                                         {22, LeftField22}, {24, LeftField24}, {32, LeftField32},
                                                         {64, LeftField64}};
  for (const auto& [n, pattern] : leftFields) EXPECT_EQ(pattern, Repeat('@', n) + "!") << "LeftField" << n;

  EXPECT_EQ(Pad4, Blanks(4));
  EXPECT_EQ(Pad6, Blanks(6));
  EXPECT_EQ(Pad8, Blanks(8));
  EXPECT_EQ(Fixed5x2, "##.00");
  EXPECT_EQ(Fixed6x2, "###.00");
  EXPECT_EQ(Fixed9x4, "####.0000");

  // The width counts the point as well: fixed(8, 2) is five "#", the point and two "0", eight
  // characters in all. At fixed(8, 7) no "#" is left and the pattern starts with the point.
  const auto fixed = [](int width, int decimals) {
    return Repeat('#', width - 1 - decimals) + "." + Repeat('0', decimals);
  };
  const std::string_view fixed8[] = {Fixed8x0, Fixed8x1, Fixed8x2, Fixed8x3, Fixed8x4, Fixed8x5, Fixed8x6, Fixed8x7};
  for (int d = 0; d <= 7; ++d) EXPECT_EQ(fixed8[d], fixed(8, d)) << "Fixed8x" << d;
  const std::string_view fixed10[] = {Fixed10x0, Fixed10x1, Fixed10x2, Fixed10x3, Fixed10x4,
                                      Fixed10x5, Fixed10x6, Fixed10x7, Fixed10x8, Fixed10x9};
  for (int d = 0; d <= 9; ++d) EXPECT_EQ(fixed10[d], fixed(10, d)) << "Fixed10x" << d;
  const std::string_view fixed12[] = {Fixed12x0, Fixed12x1, Fixed12x2, Fixed12x3,
                                      Fixed12x4, Fixed12x5, Fixed12x6, Fixed12x7};
  for (int d = 0; d <= 7; ++d) EXPECT_EQ(fixed12[d], fixed(12, d)) << "Fixed12x" << d;

  const std::pair<int, std::string_view> ints[] = {{2, Int2}, {3, Int3}, {4, Int4}, {5, Int5}, {6, Int6}, {8, Int8}};
  // The last place is a "0" and not a "#", so that zero is written as "0" instead of as an empty
  // text.
  for (const auto& [n, pattern] : ints) EXPECT_EQ(pattern, Repeat('#', n - 1) + "0") << "Int" << n;

  EXPECT_EQ(Sci2, "#.00e+00");
  EXPECT_EQ(Sci4, "#.0000e+00");
  // Nothing stands before the point here, so the mantissa is below 1 and the exponent is one
  // higher than with Sci2: 1234.5 gives +.1234500e+04 against 1.23e+03.
  EXPECT_EQ(SciSigned7, "+.0000000e+00;-.0000000e+00");
}

// ---------------------------------------------------------------------------
// Number patterns.

struct NumberCase {
  // A float stored here would be widened and lose its short decimal form, so single-precision
  // values are tested by direct calls instead of through this struct.
  double value;
  std::string_view pattern;
  std::string expected;
};

TEST(FormatNumber, FixedPatterns) {
  // Rounding can carry into the integer part and lengthen the text. With seven decimals
  // 99.99999994 stays 99.9999999, while 99.999999951 becomes 100.0000000; likewise 9.9999995 with
  // six decimals gains a second digit before the point.
  const NumberCase cases[] = {
      // Rounding, halves away from zero.
      {2.5, Int2, "3"},
      {-2.5, Int2, "-3"},
      {0.125, "#.00", ".13"},
      {-0.125, "#.00", "-.13"},
      {2.675, "#.00", "2.68"},  // rounded from the shortest decimal form, not the stored binary value
      {0.5, "#", "1"},
      {0.49, "#", ""},
      // Every digit of the integer part, even beyond the placeholders.
      {1234.5, "###.0000", "1234.5000"},
      {1234.5, Fixed8x4, "1234.5000"},
      // No digit before the point when the integer part is 0 and all placeholders are "#".
      {0.5, Fixed8x6, ".500000"},
      {0.0, Fixed8x6, ".000000"},
      {0.0, Fixed8x7, ".0000000"},
      {0.04, Fixed8x7, ".0400000"},
      // A "0" placeholder forces a digit.
      {0.0, Int2, "0"},
      {0.0, Int8, "0"},
      {7.0, "00", "07"},
      {0.25, "0.00", "0.25"},
      // The point whenever the pattern has it.
      {123456.7, Fixed8x0, "123457."},
      {0.0, Fixed8x0, "."},
      {0.4, Fixed10x0, "."},
      // Negative values: "-" in front of everything.
      {-0.5, Fixed8x5, "-.50000"},
      {-12345.6, Fixed8x0, "-12346."},
      {-0.001, "#.00", ".00"},  // a negative value that rounds to zero drops its sign
      // The other named fixed patterns.
      {12.345, Fixed5x2, "12.35"},
      {123.454, Fixed6x2, "123.45"},
      {1.2536, Fixed8x4, "1.2536"},
      {15.0, Fixed8x3, "15.000"},
      {8.04, Fixed9x4, "8.0400"},
      {0.123456789, Fixed10x9, ".123456789"},
      {3.14159265, Fixed10x8, "3.14159265"},
      {1234567.891, Fixed12x3, "1234567.891"},
      {99.99999994, Fixed12x7, "99.9999999"},
      {99.999999951, Fixed12x7, "100.0000000"},
      {12.0, Int4, "12"},
      {-3.0, Int3, "-3"},
      {1234567.0, Int8, "1234567"},
      {123456.5, Int6, "123457"},
      // Large and small values.
      {1e20, Fixed8x0, "100000000000000000000."},
      {1.5e-10, Fixed8x6, ".000000"},
      {0.0000005, Fixed8x6, ".000001"},
      {9.9999995, Fixed8x6, "10.000000"},
      {999.9996, Fixed8x3, "1000.000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

TEST(FormatNumber, ScientificPatterns) {
  // The exponent is settled after rounding. For SciSigned7, -0.99999999 has eight nines, rounds at
  // the seventh decimal to 1 and is shifted to -.1000000e+01. Zero has no leading digit to place,
  // so its exponent is 0 and the "#" before the point stays empty.
  const NumberCase cases[] = {
      {1234.5, Sci2, "1.23e+03"},
      {0.000123, Sci2, "1.23e-04"},
      {0.0, Sci2, ".00e+00"},
      {100000.0, Sci2, "1.00e+05"},
      {1.0, Sci2, "1.00e+00"},
      {-1234.5, Sci2, "-1.23e+03"},
      {1.235, Sci2, "1.24e+00"},    // half away from zero
      {9.995, Sci2, "1.00e+01"},    // the carry is normalised again
      {99950.0, Sci2, "1.00e+05"},
      {1e100, Sci2, "1.00e+100"},   // more exponent digits when needed
      {2.5e-300, Sci2, "2.50e-300"},
      {1234.5, Sci4, "1.2345e+03"},
      {0.000987654, Sci4, "9.8765e-04"},
      {0.0, Sci4, ".0000e+00"},
      {1234.5, SciSigned7, "+.1234500e+04"},
      {-1234.5, SciSigned7, "-.1234500e+04"},
      {0.0, SciSigned7, "+.0000000e+00"},
      {0.5, SciSigned7, "+.5000000e+00"},
      {0.05, SciSigned7, "+.5000000e-01"},
      {-0.99999999, SciSigned7, "-.1000000e+01"},
      // "e-": only a negative exponent carries its sign.
      {1234.5, "#.00e-00", "1.23e03"},
      {0.000123, "#.00e-00", "1.23e-04"},
      {0.0, "0.00e+00", "0.00e+00"},
      {5.0, "#.0E+0", "5.0e+0"},  // the marker is written in lower case
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with \"" << c.pattern << "\"";
}

TEST(FormatNumber, TwoSectionsUseTheSecondForNegativeValuesWithoutAddedSign) {
  EXPECT_EQ(FormatNumber(2.5, "+#.0;-#.0"), "+2.5");
  EXPECT_EQ(FormatNumber(-2.5, "+#.0;-#.0"), "-2.5");
  // The second section is responsible for the whole look of a negative value, so a trailing "-"
  // works and no other sign appears in front.
  EXPECT_EQ(FormatNumber(-2.5, "#.0;#.0-"), "2.5-");
  // Zero counts as not negative and takes the first section, with its "+".
  EXPECT_EQ(FormatNumber(0.0, "+#.0;-#.0"), "+.0");
  EXPECT_EQ(FormatNumber(-2.5, "#.0;"), "-2.5");  // an empty second section: the first with "-"
}

TEST(FormatNumber, SinglePrecisionIsRoundedFromItsShortestDecimalForm) {
  // The shortest text that reads back as this float is 1.005, a half that rounds up. Rounding the
  // widened value, which lies just below, would give 1.00.
  EXPECT_EQ(FormatNumber(1.005f, "#.00"), "1.01");  // stored as 1.00499999523...
  EXPECT_EQ(FormatNumber(0.125f, "#.00"), ".13");
  EXPECT_EQ(FormatNumber(6.09f, Fixed8x4), "6.0900");  // no binary noise from the widening to double
  // Widened to double, 0.1f is about 0.10000000149, which would show a 1 in the ninth decimal.
  EXPECT_EQ(FormatNumber(0.1f, Fixed10x9), ".100000000");
  EXPECT_EQ(FormatNumber(1234.5f, Sci2), "1.23e+03");
  EXPECT_EQ(FormatNumber(1234.5f, SciSigned7), "+.1234500e+04");
}

TEST(FormatNumber, WholeNumbersAndNonFiniteValues) {
  EXPECT_EQ(FormatNumber(12, Int4), "12");
  EXPECT_EQ(FormatNumber(static_cast<short>(-7), Int3), "-7");
  // Values that are not finite become a word whatever the pattern: no decimals and no exponent are
  // added, and infinity keeps its minus sign.
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), Fixed8x4), "NaN");
  EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), Sci2), "-Inf");
}

TEST(FormatNumber, IgnoresTheLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; the formatter must not care either way
  // These are EXPECT and not ASSERT, so a failure still reaches the line that puts the locale
  // back.
  EXPECT_EQ(FormatNumber(1.5, Fixed8x2), "1.50");
  EXPECT_EQ(PlainNumber(0.25), " .25");
  // The locale belongs to the whole process; left changed, it would carry over into later tests of
  // the same run.
  std::setlocale(LC_ALL, "C");
}

// ---------------------------------------------------------------------------
// Text patterns and fitted numbers.

TEST(FormatText, AlignsInTheFieldAndNeverShortens) {
  struct Case {
    std::string_view text;
    std::string_view pattern;
    std::string expected;
  };
  // The count of "@" is a minimum width. "Mg" in TextField9 gets seven blanks in front, in
  // LeftField12 ten behind; a text that fills the field exactly or is longer comes back unchanged.
  const Case cases[] = {
      {"", TextField9, Blanks(9)},
      {"Mg", TextField9, Blanks(7) + "Mg"},
      {"Mg", LeftField12, "Mg" + Blanks(10)},
      {"Fe", TextField2, "Fe"},
      {"longer than nine", TextField9, "longer than nine"},
      {"longer than twelve", LeftField12, "longer than twelve"},
      {"eight ch", TextField8, "eight ch"},
      {"seven c", TextField8, " seven c"},
      {"", LeftField64, Blanks(64)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatText(c.text, c.pattern), c.expected) << '"' << c.text << "\" with \"" << c.pattern << '"';
}

TEST(FormatText, ANumberIsWrittenAsBareNumberTextFirst) {
  EXPECT_EQ(FormatText(12, TextField4), "  12");
  EXPECT_EQ(FormatText(-12, TextField4), " -12");
  // Left alignment is what tells bare from plain number text here: the sign blank of PlainNumber
  // would show as " 26", whereas in a right-aligned field it would vanish among the padding.
  EXPECT_EQ(FormatText(26, LeftField12), "26" + Blanks(10));
  EXPECT_EQ(FormatText(0.5, TextField4), "  .5");
  // FormatNumber recognises a pattern of "@" and then acts as FormatText does, rather than
  // treating it as digits.
  EXPECT_EQ(FormatNumber(12.0, TextField4), "  12");  // a number given a text pattern
  EXPECT_EQ(FormatNumber(6.09f, TextField6), "  6.09");
}

TEST(FitNumber, FormatsWithTheNumberPatternThenFitsTheText) {
  struct Case {
    double value;
    std::string_view numberPattern;
    std::string_view textPattern;
    std::string expected;
  };
  // The two steps are independent: 1.2536 first becomes six characters, then gets three blanks to
  // make nine. The last case is already fourteen characters after the first step, so the field
  // adds nothing and cuts nothing.
  const Case cases[] = {
      {1.2536, Fixed8x4, TextField9, Blanks(3) + "1.2536"},
      {0.0, Sci2, TextField9, Blanks(2) + ".00e+00"},
      {1234.5, Sci2, TextField9, Blanks(1) + "1.23e+03"},
      {100000.0, Sci2, TextField9, Blanks(1) + "1.00e+05"},
      {-1234.5, Sci2, TextField9, "-1.23e+03"},
      {6.4038, Fixed8x3, TextField8, Blanks(3) + "6.404"},
      {123456789.0, Fixed8x4, TextField9, "123456789.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitNumber(c.value, c.numberPattern, c.textPattern), c.expected)
        << c.value << " with \"" << c.numberPattern << "\" in \"" << c.textPattern << '"';
  // The table holds doubles, so the float and int arguments are checked apart from it.
  EXPECT_EQ(FitNumber(1.2536f, Fixed8x4, TextField9), Blanks(3) + "1.2536");
  EXPECT_EQ(FitNumber(12, Int4, TextField9), Blanks(7) + "12");
}

// ---------------------------------------------------------------------------
// Plain and bare number text.

TEST(PlainNumber, Doubles) {
  struct Case {
    double value;
    std::string expected;
  };
  // The leading blank stands where a minus would be, and negative zero counts as zero and gets the
  // blank. 123456789012345, with fifteen digits, is still written out, while 1e15, with sixteen,
  // takes an exponent. The last literal is closer to 10 than to the double below it, so the value
  // passed is 10 itself.
  const Case cases[] = {
      {15.0, " 15"},
      {0.25, " .25"},
      {0.5, " .5"},
      {6.09, " 6.09"},
      {-2.0, "-2"},
      {-0.5, "-.5"},
      {0.0, " 0"},
      {-0.0, " 0"},
      {0.1 + 0.2, " .3"},                     // 0.30000000000000004 at 15 digits
      {1.0 / 3.0, " .333333333333333"},       // 15 significant digits
      {2.0 / 3.0, " .666666666666667"},
      {123456789012345.0, " 123456789012345"},
      {1e15, " 1E+15"},                       // exponent notation from 15 digits before the point
      {1.5e20, " 1.5E+20"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},                    // and below 1E-05
      {-1.5e-6, "-1.5E-06"},
      {1e-100, " 1E-100"},
      {9.9999999999999999, " 10"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.expected) << c.value;
}

TEST(PlainNumber, SinglesHaveAtMostSevenSignificantDigits) {
  struct Case {
    float value;
    std::string expected;
  };
  // The switch to an exponent comes at seven digits for a float: 1234567 is written out, 1e7 is
  // not. 16777216 has eight digits, so it is also rounded to seven, giving 1.677722E+07.
  const Case cases[] = {
      {15.0f, " 15"},
      {0.25f, " .25"},
      {6.09f, " 6.09"},          // ProgramVersion
      {-2.0f, "-2"},
      {0.1f, " .1"},
      {1.0f / 3.0f, " .3333333"},
      {2.0f / 3.0f, " .6666667"},
      {1234567.0f, " 1234567"},
      {123.4567f, " 123.4567"},
      {16777216.0f, " 1.677722E+07"},
      {1e7f, " 1E+07"},
      {55.847f, " 55.847"},
      {-0.0001f, "-.0001"},
      {0.000015f, " 1.5E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.expected) << c.value;
}

TEST(PlainNumber, WholeNumbers) {
  EXPECT_EQ(PlainNumber(15), " 15");
  EXPECT_EQ(PlainNumber(0), " 0");
  EXPECT_EQ(PlainNumber(-2), "-2");
  // The cast selects the short argument type; the plain literal would be an int.
  EXPECT_EQ(PlainNumber(static_cast<short>(32767)), " 32767");
  EXPECT_EQ(PlainNumber(512000L), " 512000");
}

TEST(BareNumber, HasNoLeadingBlank) {
  EXPECT_EQ(BareNumber(12), "12");
  EXPECT_EQ(BareNumber(0), "0");
  EXPECT_EQ(BareNumber(-12), "-12");
  // Written as a subtraction because 9223372036854775808 without its sign does not fit a long
  // long. It is the lowest value of the type, so code that negated it to get the digits would
  // overflow.
  EXPECT_EQ(BareNumber(-9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(BareNumber(static_cast<short>(-32768)), "-32768");
  EXPECT_EQ(BareNumber(0.5), ".5");
  EXPECT_EQ(BareNumber(-0.5f), "-.5");
  EXPECT_EQ(BareNumber(6.09f), "6.09");
}

TEST(ShortestNumber, ReadsBackExactlyInTheFewestDigits) {
  EXPECT_EQ(ShortestNumber(6.4f), "6.4");  // not 6.4000001
  EXPECT_EQ(ShortestNumber(6.4), "6.4");
  // Widening keeps the value of the float exactly, but among doubles 6.4 is a different number, so
  // many more digits are needed to read back the same one.
  EXPECT_EQ(ShortestNumber(static_cast<double>(6.4f)), "6.400000095367432");
  EXPECT_EQ(ShortestNumber(20.0f), "20");
  // Unlike PlainNumber and BareNumber, this form keeps the 0 before the point, and its exponent
  // below is in lower case.
  EXPECT_EQ(ShortestNumber(0.5f), "0.5");
  EXPECT_EQ(ShortestNumber(-0.25), "-0.25");
  EXPECT_EQ(ShortestNumber(1e-5f), "1e-05");
  EXPECT_EQ(ShortestNumber(7.1119924f), "7.1119924");
  EXPECT_EQ(ShortestNumber(123456.7890625), "123456.7890625");
}

// ---------------------------------------------------------------------------
// MiscAutoFormat: the whole band table, its boundaries and the examples.

TEST(MiscAutoFormat, BandTable) {
  struct Case {
    float value;
    std::string expected;
  };
  // The usual result is a blank and seven characters, so a minus sign costs one decimal: 123.4567
  // gives 123.457, but -123.456 gives -123.46. The band is chosen from the value before rounding:
  // 9.999996 still gets the five decimals of the band from 1 to 10 and becomes 10.00000, whereas
  // 10 itself gets four.
  const Case cases[] = {
      // The examples of the band table, fitted into eight characters.
      {123456.0f, " 123456."},
      {12345.6f, " 12345.6"},
      {5000.5f, " 5000.50"},
      {123.4567f, " 123.457"},
      {12.3456f, " 12.3456"},
      {1.2536f, " 1.25360"},
      {0.5f, " .500000"},
      {0.0f, " .000000"},
      {-0.5f, " -.50000"},
      {-1.5f, " -1.5000"},
      {-12.5f, " -12.500"},
      {-123.456f, " -123.46"},
      {-1234.56f, " -1234.6"},
      {-12345.6f, " -12346."},
      // Band boundaries: the lower bound belongs to the band (the upper, for negative values).
      {100000.0f, " 100000."},
      {99999.9f, " 99999.9"},
      {10000.0f, " 10000.0"},
      {9999.99f, " 9999.99"},
      {1000.0f, " 1000.00"},
      {999.999f, " 999.999"},
      {100.0f, " 100.000"},
      {99.9999f, " 99.9999"},
      {10.0f, " 10.0000"},
      {9.99999f, " 9.99999"},
      {1.0f, " 1.00000"},
      {0.999999f, " .999999"},
      {-0.99999f, " -.99999"},
      {-1.0f, " -1.0000"},
      {-9.9999f, " -9.9999"},
      {-10.0f, " -10.000"},
      {-99.999f, " -99.999"},
      {-100.0f, " -100.00"},
      {-999.99f, " -999.99"},
      {-1000.0f, " -1000.0"},
      {-9999.9f, " -9999.9"},
      {-10000.0f, " -10000."},
      // The examples of the edge cases.
      {9.890347f, " 9.89035"},
      {0.0123456f, " .012346"},
      {1234567.0f, "1234567."},  // eight characters: no blank
      {9.999996f, "10.00000"},   // rounding fills the field
      // Longer only when the number itself is.
      {12345678.0f, "12345678."},
      {-1234567.0f, "-1234567."},
      {-999999.6f, "-1000000."},
      {0.0000004f, " .000000"},
      {-0.000004f, Blanks(2) + ".00000"},  // rounds to zero: no sign
  };
  for (const auto& c : cases) {
    const std::string text = MiscAutoFormat(c.value);
    EXPECT_EQ(text, c.expected) << c.value;
    // Eight is only the lower limit: -999999.6 rounds to -1000000. and takes nine characters,
    // since digits before the point are not dropped.
    EXPECT_GE(text.size(), 8u) << c.value;
  }
}

}  // namespace
}  // namespace vexal
