// LeadingNumber and the list splitters.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "init/list_parsing.h"
#include "misc/runtime.h"

namespace vexal {
namespace {

// ---------------------------------------------------------------------------
// LeadingNumber

TEST(LeadingNumber, ReadsTheLeadingDecimalNumber) {
  // The text goes in as written, since LeadingNumber does its own skipping of blanks. The expected
  // value covers only the part up to the first character that cannot continue the number.
  struct Case {
    std::string_view text;
    double expected;
  };
  // Two rows show the difference between a skipped and an ending character: in "1 2" the blank
  // drops out and the digits join to 12, while in "1,5" the comma ends the number at 1. Text that
  // starts with no number gives 0 instead of an error, so a caller cannot tell "abc" from "0" by
  // the result.
  const Case cases[] = {
      {"12.5e2", 1250.0},
      {"1 2", 12.0},
      {"1,5", 1.0},
      {"-.5", -0.5},
      {"abc", 0.0},
      {"", 0.0},
      // Blanks, tabs and line feeds are ignored wherever they stand.
      {"  15", 15.0},
      {"\t-\t1 . 5\n", -1.5},
      {"1 2 . 5 e 1", 125.0},
      {"1\n2", 12.0},
      {"- 3", -3.0},
      {"1\r2", 1.0},  // a carriage return is no blank
      // Signs, points and exponents.
      {"+7", 7.0},
      {"5.", 5.0},
      {".", 0.0},
      {"-", 0.0},
      {"+-1", 0.0},
      {"1.2.3", 1.2},
      {"1e3", 1000.0},
      {"1E3", 1000.0},
      {"1d3", 1000.0},
      {"1D-3", 0.001},
      {"2.5e+2", 250.0},
      {"-4E-1", -0.4},
      {"1e", 1.0},       // an exponent letter without digits ends the number
      {"1e+", 1.0},
      {"1ex", 1.0},
      {"1f3", 1.0},
      {".5e1", 5.0},
      {"e5", 0.0},
      {"0042", 42.0},
      {"15 kV", 15.0},
      {"6.09abc", 6.09},
      {"1e-400", 0.0},
      {"0.000000000000000000001", 1e-21},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  // EXPECT_DOUBLE_EQ allows a difference of 4 units in the last place, so values such as 6.09 need
  // not match bit for bit. The quoted text names the failing row and makes blanks at its ends
  // visible.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A double ends near 1.8e308, so 1e400 becomes an infinity that keeps its sign, and -1e-400
// shrinks to zero. EXPECT_EQ takes -0.0 and 0.0 as equal, so the sign of that zero is left open.
TEST(LeadingNumber, OutOfRangeExponents) {
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  EXPECT_GT(LeadingNumber("1e400"), 0.0);
  EXPECT_LT(LeadingNumber("-1e400"), 0.0);
  EXPECT_EQ(LeadingNumber("-1e-400"), 0.0);
}

TEST(LeadingNumber, IgnoresTheLocale) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; the rule must not care either way
  // With a German locale in force the decimal sign is a comma. A conversion that follows the
  // locale, such as strtod, would then read "2.5" as 2 and "2,5" as 2.5, the reverse of what is
  // expected here.
  EXPECT_DOUBLE_EQ(LeadingNumber("2.5"), 2.5);
  EXPECT_DOUBLE_EQ(LeadingNumber("2,5"), 2.0);
  // The locale belongs to the whole process, so it is set back for the tests that run later. The
  // EXPECT checks above do not leave the function when they fail, so this line is still reached.
  std::setlocale(LC_ALL, "C");
}

// ---------------------------------------------------------------------------
// InitParseStringToString

struct SplitCase {
  std::string_view text;
  // An upper limit, not a required number of items: "a,b,c" with 2 drops the "c", and "a,b,c" with
  // 5 stores three items without an error.
  int count;
  std::vector<std::string> expected;  // the whole array after the call, from entries preset to "?"
};

TEST(InitParseStringToString, SplitsAtCommas) {
  const SplitCase cases[] = {
      {"a,b,c", 3, {"a", "b", "c", "?", "?"}},
      {"a,b,c", 2, {"a", "b", "?", "?", "?"}},
      {"a,b,c", 5, {"a", "b", "c", "?", "?"}},  // entries past the last item keep their value
      {"a,b,", 3, {"a", "b", "", "?", "?"}},     // a trailing comma: an empty last item
      {"a,b,", 2, {"a", "b", "?", "?", "?"}},
      {"a,,c", 3, {"a", "", "c", "?", "?"}},
      {",", 5, {"", "", "?", "?", "?"}},
      {"a", 1, {"a", "?", "?", "?", "?"}},
      {"a,b", 1, {"a", "?", "?", "?", "?"}},
      {" a , b ", 2, {" a ", " b ", "?", "?", "?"}},  // blanks are kept
      {"\"x,y\",z", 3, {"\"x", "y\"", "z", "?", "?"}},  // quotes mean nothing here
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    // Set beforehand so that the check after the call proves that a successful split clears the
    // flag, not merely that it leaves it alone.
    rt.ErrorFlag = true;
    // Five entries match the largest count in the table, because a count above the array size is a
    // failure of its own. The "?" tells an entry that was never written from one that received an
    // empty item.
    std::vector<std::string> items(5, "?");
    InitParseStringToString(rt, c.text, c.count, items);
    EXPECT_FALSE(rt.ErrorFlag) << c.text;
    EXPECT_EQ(items, c.expected) << '"' << c.text << "\" count " << c.count;
    EXPECT_TRUE(platform.messages.empty());
  }
}

struct FailureCase {
  std::string_view text;
  int count;
  // Size of the array handed to the call, kept apart from count so that a row can ask for more
  // items than there is room for.
  std::size_t entries;
  std::string expected;  // "Icon: Title: Text"
};

TEST(InitParseStringToString, Failures) {
  // The last row shows that the array size is compared with the count and not with the items
  // found: "a,b" holds two items and would fit into two entries, yet a count of 3 is refused.
  const FailureCase cases[] = {
      {"", 3, 3, "Warning: InitParseStringToString: Empty string"},
      {"", 0, 3, "Warning: InitParseStringToString: Empty string"},  // the empty text is tested first
      {"a,b", 0, 3, "Warning: InitParseStringToString: Array count is less than one"},
      {"a,b", -2, 3, "Warning: InitParseStringToString: Array count is less than one"},
      {"a,b", 3, 2, "Critical: InitParseStringToString: Subscript out of range: array of 2 entries for 3 items"},
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    std::vector<std::string> items(c.entries, "?");
    InitParseStringToString(rt, c.text, c.count, items);
    EXPECT_TRUE(rt.ErrorFlag) << c.text;
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{c.expected}) << '"' << c.text << "\" count " << c.count;
    // This also holds for the row whose two items would have fitted, so the size has to be tested
    // before the first item is stored.
    EXPECT_EQ(items, std::vector<std::string>(c.entries, "?")) << "nothing is stored";
  }
}

// ---------------------------------------------------------------------------
// InitParseStringToReal

TEST(InitParseStringToReal, ConvertsEachItemWithLeadingNumber) {
  struct Case {
    std::string_view text;
    int count;
    std::vector<float> expected;  // from entries preset to -1
  };
  // An empty item and one without a number both become 0 and raise no error, so "1.5,,x,4" gives
  // 1.5, 0, 0, 4. Blanks around an item do no harm here because LeadingNumber skips them.
  const Case cases[] = {
      {"1.5,,x,4", 4, {1.5f, 0.0f, 0.0f, 4.0f, -1.0f}},
      {"1, 2 ,3", 3, {1.0f, 2.0f, 3.0f, -1.0f, -1.0f}},
      {"1e2,-.5,2D1", 5, {100.0f, -0.5f, 20.0f, -1.0f, -1.0f}},
      {"7,8,9", 2, {7.0f, 8.0f, -1.0f, -1.0f, -1.0f}},
      {"7,", 5, {7.0f, 0.0f, -1.0f, -1.0f, -1.0f}},
      {"0.1", 1, {0.1f, -1.0f, -1.0f, -1.0f, -1.0f}},
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    std::vector<float> items(5, -1.0f);
    InitParseStringToReal(rt, c.text, c.count, items);
    EXPECT_FALSE(rt.ErrorFlag) << c.text;
    // Comparing vectors compares the floats exactly. The row "0.1" therefore expects 0.1f, the
    // double result rounded to float.
    EXPECT_EQ(items, c.expected) << '"' << c.text << "\" count " << c.count;
    EXPECT_TRUE(platform.messages.empty());
  }
}

TEST(InitParseStringToReal, Failures) {
  // A float ends near 3.4e38. 1e39 is still a finite double and fails only when narrowed, while
  // -1e400 is already infinite as a double; both have to end in the same Overflow message.
  const FailureCase cases[] = {
      {"", 2, 2, "Warning: InitParseStringToReal: Empty string"},
      {"1,2", 0, 2, "Warning: InitParseStringToReal: Array count is less than one"},
      {"1,2", 4, 3, "Critical: InitParseStringToReal: Subscript out of range: array of 3 entries for 4 items"},
      {"1e39", 1, 1, "Critical: InitParseStringToReal: Overflow"},
      {"-1e400", 1, 1, "Critical: InitParseStringToReal: Overflow"},
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    std::vector<float> items(c.entries, -1.0f);
    InitParseStringToReal(rt, c.text, c.count, items);
    EXPECT_TRUE(rt.ErrorFlag) << c.text;
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{c.expected}) << '"' << c.text << "\" count " << c.count;
  }
}

// ---------------------------------------------------------------------------
// MiscParseStringToString

TEST(MiscParseStringToString, ReturnsTheWordsOneByOne) {
  testing::FakePlatform platform;
  Runtime rt(platform);
  std::string line = "   Fe    26   ";
  std::string word = "old";

  MiscParseStringToString(rt, line, word);
  EXPECT_FALSE(rt.ErrorFlag);
  EXPECT_EQ(word, "fe");
  EXPECT_EQ(line, "    26");  // trimmed, then the rest from the separating blank

  // The rest still starts with blanks, and this call trims them itself, so a caller can pass the
  // line back unchanged. With no blank after "26" the whole remainder is the word and the line
  // becomes empty.
  MiscParseStringToString(rt, line, word);
  EXPECT_FALSE(rt.ErrorFlag);
  EXPECT_EQ(word, "26");
  EXPECT_EQ(line, "");
  EXPECT_TRUE(platform.messages.empty());

  // Reading past the last word shows a warning, so a loop that runs until the error flag is set
  // would end with a message on the screen.
  MiscParseStringToString(rt, line, word);
  EXPECT_TRUE(rt.ErrorFlag);
  EXPECT_EQ(word, "");
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: MiscParseStringToString: Empty string"});
}

TEST(MiscParseStringToString, Words) {
  struct Case {
    std::string line;
    std::string word;
    std::string rest;
  };
  // The word is cut at the first blank before quotes are looked at. The text "two words" in quotes
  // is thus cut after two, which loses its opening quote, while the closing one stays in the rest.
  const Case cases[] = {
      {"\"FeKa\"", "feka", ""},                     // a quoted word loses its quotes and case
      {"\"Fe\" 26", "fe", " 26"},
      {"\"Fe", "fe", ""},                           // one quote at either end is removed on its own
      {"Fe\"", "fe", ""},
      {"\"\"", "", ""},
      {"\"", "", ""},
      {"\"two words\"", "two", " words\""},       // a quoted word with blanks is not kept together
      {"MAC\t30 x", "mac\t30", " x"},               // tabs are ordinary characters
      {"Ab\"c", "ab\"c", ""},                       // an inner quote stays
      {"ÄBC 1", "Äbc", " 1"},                       // only ASCII letters change case; 8-bit text passes
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    std::string line = c.line;
    std::string word;
    MiscParseStringToString(rt, line, word);
    // The flag has to be tested, not the word: a line holding just a pair of quotes gives an empty
    // word and is still a success.
    EXPECT_FALSE(rt.ErrorFlag) << c.line;
    EXPECT_EQ(word, c.word) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(MiscParseStringToString, ABlankLineIsEmptyAndIsTrimmed) {
  testing::FakePlatform platform;
  Runtime rt(platform);
  std::string line = "     ";
  std::string word = "old";
  MiscParseStringToString(rt, line, word);
  EXPECT_TRUE(rt.ErrorFlag);
  EXPECT_EQ(line, "");
  EXPECT_EQ(word, "");
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: MiscParseStringToString: Empty string"});
}

TEST(MiscParseStringToString, ReadsALinesTwoStyleLine) {
  // The MAC30 loader reads LINES2.DAT word by word and turns each word into a number.
  testing::FakePlatform platform;
  Runtime rt(platform);
  std::string line = "  26  \"Fe\"  6.40384E+03 1.0D-1";
  std::vector<std::string> words;
  std::string word;
  for (int i = 0; i < 4; ++i) {
    MiscParseStringToString(rt, line, word);
    // ASSERT ends the test at the first failed read, since the words after it would no longer line
    // up with the expected fields.
    ASSERT_FALSE(rt.ErrorFlag);
    words.push_back(word);
  }
  // Lower-casing also reaches the exponent letters, turning 1.0D-1 into 1.0d-1. The conversions
  // below depend on LeadingNumber accepting e and d in either case.
  EXPECT_EQ(words, (std::vector<std::string>{"26", "fe", "6.40384e+03", "1.0d-1"}));
  EXPECT_DOUBLE_EQ(LeadingNumber(words[2]), 6403.84);
  EXPECT_DOUBLE_EQ(LeadingNumber(words[3]), 0.1);
  MiscParseStringToString(rt, line, word);
  EXPECT_TRUE(rt.ErrorFlag);
  EXPECT_DOUBLE_EQ(LeadingNumber(word), 0.0);  // the caller goes on with an empty word
}

}  // namespace
}  // namespace vexal
