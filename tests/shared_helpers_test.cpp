// The list searches, the string comparison and the delimited-field reader.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "core/misc/strings.h"
#include "fake_platform.h"
#include "misc/runtime.h"
#include "test_paths.h"

namespace vexal {
namespace {

// Positions count from 1, so that 0 can mean "not found": "fe" at index 3 gives 4.
TEST(ListSearch, Ipos1IgnoresCaseAndSurroundingBlanks) {
  const std::vector<std::string> list = {"H", "He", " Li ", "fe", ""};
  EXPECT_EQ(IPOS1(5, "  FE ", list), 4);
  EXPECT_EQ(IPOS1(5, "li", list), 3);
  EXPECT_EQ(IPOS1(5, "   ", list), 5);  // an empty value matches an empty entry
  EXPECT_EQ(IPOS1(3, "fe", list), 0);    // only the first `count` entries are searched
  EXPECT_EQ(IPOS1(0, "H", list), 0);
  EXPECT_EQ(IPOS1(-1, "H", list), 0);
  // A count above the list's size is an error, not a shorter search: no entry matches "x", and a
  // sixth does not exist.
  EXPECT_THROW(IPOS1(6, "x", list), std::out_of_range);
}

// The numeric searches compare exactly: 0.1000001f is a different single-precision value from
// 0.1f, so it is not found. IPOS4 compares first characters without regard to case or leading
// blanks, so "Bravo" finds " beta".
TEST(ListSearch, NumericAndFirstCharacterSearches) {
  const std::vector<int16_t> ints = {84, 85, 87};
  EXPECT_EQ(IPOS2(3, 87, ints), 3);
  EXPECT_EQ(IPOS2(3, 86, ints), 0);
  const std::vector<float> reals = {1.5f, 0.1f};
  EXPECT_EQ(IPOS3(2, 0.1f, reals), 2);
  EXPECT_EQ(IPOS3(2, 0.1000001f, reals), 0);
  const std::vector<std::string> words = {"Alpha", " beta"};
  EXPECT_EQ(IPOS4(2, "Bravo", words), 2);
  EXPECT_EQ(IPOS4(2, "charlie", words), 0);
}

TEST(StringsAreSame, TrimsAndIgnoresCase) {
  EXPECT_TRUE(MiscStringsAreSame(" fe", "FE  "));
  EXPECT_FALSE(MiscStringsAreSame("Fe", "Co"));
  EXPECT_TRUE(MiscStringsAreSame("", "   "));
}

TEST(DelimitedReader, ReadsTextsNumbersAndEmptyItems) {
  // Quotes protect a comma, and an unquoted text keeps its inner blank but loses the outer ones. A
  // number also ends at a blank or tab, so "26 55.847" is two items. D serves as an exponent
  // letter like E: 1D1 is 10.
  DelimitedReader r("\"Fe, iron\", plain text ,26 55.847\t7,,\r\n\r\n-1.5e2,1D1,.5\n", "T.DAT");
  EXPECT_EQ(r.ReadText(), "Fe, iron");
  EXPECT_EQ(r.ReadText(), "plain text");
  EXPECT_EQ(r.ReadInteger(), 26);
  EXPECT_FLOAT_EQ(r.ReadSingle(), 55.847f);
  EXPECT_EQ(r.ReadInteger(), 7);
  EXPECT_EQ(r.ReadInteger(), 0);  // the empty item between two commas
  EXPECT_EQ(r.ReadText(), "");    // a comma followed by the line end: an empty item
  EXPECT_EQ(r.Line(), 1);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), -150.0);  // the blank line is no item
  // Blank lines are skipped as items but still counted, so the numbers in messages agree with the
  // file.
  EXPECT_EQ(r.Line(), 3);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), 10.0);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), 0.5);
  EXPECT_TRUE(r.AtEnd());
}

TEST(DelimitedReader, FailuresNameTheFileAndLine) {
  struct Case {
    std::string content;
    std::string expected;
  };
  // Three reads are tried on each text. In "1,", the second takes the empty item after the comma
  // as 0 and only the third runs out. 40000 is a number, but too large for 16 bits, so it has a
  // message of its own.
  const Case cases[] = {
      {"1\n2\n", "Input past end of file T.DAT after line 2"},
      {"1\nabc\n", "Type mismatch: \"abc\" is not a number in T.DAT on line 2"},
      {"1\n40000\n", "Overflow: a value is outside -32768 to 32767 in T.DAT on line 2"},
      {"1,\n", "Input past end of file T.DAT after line 1"},
  };
  for (const auto& c : cases) {
    DelimitedReader r(c.content, "T.DAT");
    try {
      r.ReadInteger();
      r.ReadInteger();
      r.ReadInteger();
      ADD_FAILURE() << "no failure for " << c.content;
    } catch (const InputError& e) {
      EXPECT_EQ(std::string(e.what()), c.expected);
    }
  }
}

TEST(DelimitedReader, NumbersIgnoreTheLocale) {
  // Where this locale exists, its decimal sign is a comma, and a conversion that obeys it would
  // stop at the point and read 2.5 as 2.
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // may not exist; the reader must not care either way
  DelimitedReader r("2.5,1e-3", "T.DAT");
  EXPECT_DOUBLE_EQ(r.ReadDouble(), 2.5);
  EXPECT_DOUBLE_EQ(r.ReadDouble(), 0.001);
  // The locale belongs to the whole process and would carry over into later tests. The checks
  // above are EXPECT, so a wrong value does not keep this line from running.
  std::setlocale(LC_ALL, "C");
}

TEST(DelimitedReader, OpenFindsANameInAnyCase) {
  testing::ScratchFolder folder;
  folder.Write("lines.dat", "1,2\n");
  // The file is written as lines.dat and asked for as LINES.DAT, which a plain open would miss on
  // a case-sensitive file system. A missing file fails in Open itself, before any read.
  DelimitedReader r = DelimitedReader::Open(folder.ProgramPath() + "LINES.DAT");
  EXPECT_EQ(r.ReadInteger(), 1);
  EXPECT_THROW(DelimitedReader::Open(folder.ProgramPath() + "MISSING.DAT"), InputError);
}

TEST(RunProcedure, TurnsAnExceptionIntoTheCriticalBoxOfTheProcedure) {
  testing::FakePlatform platform;
  Runtime rt(platform);
  rt.ErrorFlag = true;
  // The third argument, -1, is what the caller gets when the body throws. The lambda states its
  // return type because a body that only throws would be deduced as void.
  const int result = RunProcedure(rt, "AbsorbGetMAC", -1, [] () -> int { throw std::runtime_error("Overflow"); });
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(rt.ErrorFlag);
  ASSERT_EQ(platform.Lines(), std::vector<std::string>{"Critical: AbsorbGetMAC: Overflow"});

  RunProcedure(rt, "Other", [] {});
  EXPECT_FALSE(rt.ErrorFlag);  // cleared on entry
}

// Memory running out anywhere is told in words, not as "std::bad_alloc".
TEST(RunProcedure, AFailedAllocationIsToldAsOutOfMemory) {
  testing::FakePlatform platform;
  Runtime rt(platform);
  RunProcedure(rt, "VexalCalculateRange", [] { throw std::bad_alloc(); });
  EXPECT_TRUE(rt.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Critical: VexalCalculateRange: Out of memory"});
}

}  // namespace
}  // namespace vexal
