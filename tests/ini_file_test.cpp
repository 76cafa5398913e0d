// The initialization-file reader: syntax, text and whole-number reads, and
// InitGetINIData on top of it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "misc/ini_file.h"
#include "misc/runtime.h"
#include "test_paths.h"

namespace vexal {
namespace {

using testing::FakePlatform;
using testing::FixturePath;
using testing::ScratchFolder;

// ---- Text reads over the syntax fixture (CR LF line ends) ------------------

struct TextCase {
  const char* section;
  const char* key;
  const char* expected;
};

class SyntaxFixture : public ::testing::TestWithParam<TextCase> {
 protected:
  static const IniFile& File() {
    static const IniFile file = IniFile::Load(FixturePath("ini/syntax.ini"));
    return file;
  }
};

TEST_P(SyntaxFixture, ReadsText) {
  const TextCase& c = GetParam();
  EXPECT_EQ(File().ReadText(c.section, c.key, "<default>"), c.expected) << c.section << "/" << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    Reader, SyntaxFixture,
    ::testing::Values(
        TextCase{"General", "KiloVolts", "20 kV"},         // blanks around name and value; text after it kept
        TextCase{"GENERAL", "kilovolts", "20 kV"},         // names match without regard to case
        TextCase{"General", "Takeoff", "40"},              // the first of two equal keys wins; comments skipped
        TextCase{"General", "Description", "  Quoted, with blanks  "},  // one pair of quotes removed, inside kept
        TextCase{"General", "Label", "single"},
        TextCase{"General", "HalfQuoted", "\"open"},        // an unmatched quote stays
        TextCase{"General", "Inner", "a \"b\" c"},          // quotes inside a value stay
        TextCase{"General", "Empty", ""},                   // present with nothing after "="
        TextCase{"General", "BeamSize", "3"},               // a section given twice is one section
        TextCase{"Software", "LogWindowFontName", "Fixed"},
        TextCase{"General", "a comment", "<default>"},      // "#" line is no key
        TextCase{"General", "stray", "<default>"},          // a key before any section is not found
        TextCase{"General", "Missing", "<default>"},
        TextCase{"Hardware", "KiloVolts", "<default>"}));   // missing section

TEST(IniReader, ListsMalformedRowsWithTheirLineNumbers) {
  const IniFile file = IniFile::Load(FixturePath("ini/syntax.ini"));
  EXPECT_EQ(file.MalformedRows(), (std::vector<int>{2, 14, 15, 16}));
  EXPECT_EQ(file.LineOf("general", "TAKEOFF"), 7);
  EXPECT_EQ(file.LineOf("General", "Missing"), 0);
}

TEST(IniReader, IgnoresAByteOrderMark) {
  const IniFile file = IniFile::Parse("\xEF\xBB\xBF[General]\r\nKiloVolts=20\r\n", "mem");
  EXPECT_EQ(file.ReadText("General", "KiloVolts", ""), "20");
  EXPECT_TRUE(file.MalformedRows().empty());
}

// Only the first mark is dropped, read from a file as parsed in memory: a
// second one belongs to the first line, which is then no section header.
TEST(IniReader, ASecondByteOrderMarkIsTextInTheFileAsInMemory) {
  const std::string content = "\xEF\xBB\xBF\xEF\xBB\xBF[General]\r\nKiloVolts=20\r\n";
  const ScratchFolder folder;
  const IniFile loaded = IniFile::Load(folder.Write("TWO.INI", content));
  const IniFile parsed = IniFile::Parse(content, "mem");
  EXPECT_EQ(loaded.MalformedRows(), (std::vector<int>{1, 2}));
  EXPECT_EQ(parsed.MalformedRows(), loaded.MalformedRows());
  EXPECT_EQ(loaded.ReadText("General", "KiloVolts", "<none>"), "<none>");
}

TEST(IniReader, CutsTextAt254Characters) {
  const std::string longValue(300, 'x');
  const IniFile file = IniFile::Parse("[S]\nK=" + longValue + "\nQ=\"" + std::string(253, 'y') + "z\"\n", "mem");
  EXPECT_EQ(file.ReadText("S", "K", ""), std::string(254, 'x'));
  EXPECT_EQ(file.ReadText("S", "Q", ""), std::string(253, 'y') + "z");  // quotes removed before the cut
}

TEST(IniReader, SurvivesArbitraryBytes) {
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37) % 256);
  const IniFile file = IniFile::Parse(junk + "\n[S]\nK=1", "junk");
  EXPECT_EQ(file.ReadText("S", "K", ""), "1");
  EXPECT_FALSE(file.MalformedRows().empty());
}

// ---- Whole-number reads ----------------------------------------------------

struct WholeCase {
  const char* value;  // nullptr: key absent
  int32_t expected;
};

class WholeRead : public ::testing::TestWithParam<WholeCase> {};

TEST_P(WholeRead, TakesTheLeadingWholeNumberOrTheDefault) {
  const WholeCase& c = GetParam();
  const std::string content = c.value ? std::string("[S]\nK=") + c.value + "\n" : "[S]\n";
  EXPECT_EQ(IniFile::Parse(content, "mem").ReadWhole16("S", "K", 77), c.expected) << (c.value ? c.value : "(absent)");
}

INSTANTIATE_TEST_SUITE_P(IniReader, WholeRead,
                         ::testing::Values(WholeCase{"20 kV", 20}, WholeCase{"-5", -5}, WholeCase{"1.9", 1},
                                           WholeCase{"1,5", 1}, WholeCase{"'7'", 7}, WholeCase{"32767", 32767},
                                           WholeCase{"-32768", -32768}, WholeCase{"abc", 77}, WholeCase{"", 77},
                                           WholeCase{"- 5", 77}, WholeCase{"+5", 77}, WholeCase{nullptr, 77}));

TEST(IniReader, WholeNumberOutsideItsRangeThrowsNamingFileAndLine) {
  const IniFile file =
      IniFile::Parse("[S]\n\nK=40000\nBig=99999999999999999999\nW=512000\nLow=-32769", "/x/TESSERIN.INI");
  try {
    file.ReadWhole16("S", "K", 0);
    FAIL() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Overflow: the value of K is outside -32768 to 32767 in /x/TESSERIN.INI on line  3");
  }
  EXPECT_THROW(file.ReadWhole16("S", "Low", 0), std::runtime_error);
  EXPECT_THROW(file.ReadWhole("S", "Big", 0, INT32_MIN, INT32_MAX), std::runtime_error);
  EXPECT_EQ(file.ReadWhole("S", "W", 0, INT32_MIN, INT32_MAX), 512000);
}

// ---- InitGetINIData --------------------------------------------------------

TEST(InitGetINIData, ReadsAKeyOrTheDefault) {
  ScratchFolder folder;
  const std::string path = folder.Write("Dalvor.ini", "[Software]\nProgramPath = /srv/tesserin/\n");
  FakePlatform platform;
  Runtime rt(platform);
  EXPECT_EQ(InitGetINIData(rt, path, "software", "programpath", "/opt/tesserin/"), "/srv/tesserin/");
  EXPECT_EQ(InitGetINIData(rt, path, "Software", "Other", "/opt/tesserin/"), "/opt/tesserin/");
  EXPECT_FALSE(rt.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(InitGetINIData, MissingFileIsReportedAndGivesEmptyText) {
  ScratchFolder folder;
  const std::string path = folder.ProgramPath() + "Dalvor.ini";
  FakePlatform platform;
  Runtime rt(platform);
  EXPECT_EQ(InitGetINIData(rt, path, "Software", "ProgramPath", "/opt/tesserin/"), "");
  EXPECT_TRUE(rt.ErrorFlag);
  EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitGetINIData: Unable to open file " + path});
}

}  // namespace
}  // namespace vexal
