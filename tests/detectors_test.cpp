// DETECTORS.DAT: the default file, the row rules, the debug listing and the
// option index lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "fake_platform.h"
#include "init/detectors.h"
#include "init/files.h"
#include "misc/text_writer.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// One fixed spectrometer (scaler 1) and one tunable (scaler 2, motor 1 with
// limits 100 and 600).
class DetectorsTest : public ::testing::Test {
 protected:
  // The tables are used from index 1. Scaler 2 is the first after the one fixed spectrometer, so
  // it takes motor 1 and its limits. The program path only supplies the file names that the
  // messages quote; the rows come from memory.
  void SetUp() override {
    SetProgramPath(p.files, "/opt/vexal/");
    p.settings.NumberOfFixedSpecs = 1;
    p.settings.NumberOfTunableSpecs = 1;
    p.instrument.ScalerTable[1].ScalerLabel = "Sp1";
    p.instrument.ScalerTable[2].ScalerLabel = "Sp2";
    p.instrument.MotorTable[1].MotorLowLimit = 100.0f;
    p.instrument.MotorTable[1].MotorHighLimit = 600.0f;
  }

  // Clears the messages, so a test that loads in a loop sees only those of its latest load. The
  // error flag and the detector table are not reset here and carry over except where InitDetectors
  // sets them.
  void Load(const std::vector<std::string>& rows) {
    platform.messages.clear();
    DelimitedReader in(testing::JoinLines(rows), p.files.DetectorsFile);
    InitDetectors(p, in);
  }

  // Writes a real file in the scratch folder and closes it before reading, so that buffered text
  // is on disk. The content comes back with its CR LF line ends, which the default file's test
  // counts.
  std::string Create() {
    TextWriter out = TextWriter::Create(scratch.ProgramPath() + "DETECTORS.DAT");
    InitDetectorsCreate(p, out);
    out.Close();
    return testing::ReadFile(out.FileName());
  }

  // Log text may have reached the platform already or still be pending; joined in this order, it
  // reads as it was written.
  std::string LogText() const { return platform.log.text + p.log.PendingLogText; }
  const DetectorRecord& Detector(int n) const { return p.instrument.DetectorTable[n]; }

  // Must stay declared before p, which is built on it: members are constructed in this order and
  // destroyed in reverse.
  testing::FakePlatform platform;
  Program p{platform};
  testing::ScratchFolder scratch;
  const std::vector<std::string> fixture = testing::SplitLines(testing::ReadFile(testing::FixturePath("instrument/detectors.dat")));
};

TEST_F(DetectorsTest, TheDefaultFileHasItsFieldsAndDescriptions) {
  const std::string content = Create();
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 69);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\r'), 69);  // every line ends in CR LF
  const std::vector<std::string> lines = testing::SplitLines(content);
  struct Case {
    int line;
    std::string text;
  };
  // The 69 rows are the labels, then four groups of a count and 12 strings (rows 2, 15, 28 and 41
  // hold the counts), then four blocks of four rows from row 54: exchange flags, positions,
  // Rowlands and default indexes. Within each block the order is slit size, slit position,
  // detector mode, unused, so row 60 is the detector mode's exchange position.
  const Case cases[] = {
      {1, R"(   "Sp1"   "Sp2"        "Scaler Labels")"},
      {2, R"(       0       0        "Number of Slit Sizes")"},
      {3, R"(      ""      ""        "Slit Size Strings [1]")"},
      {14, R"(      ""      ""        "Slit Size Strings [12]")"},
      {15, R"(       0       0        "Number of Slit Positions")"},
      {28, R"(       0       0        "Number of Detector Modes")"},
      {40, R"(      ""      ""        "Detector Mode Strings [12]")"},
      {41, R"(       0       0        "Number of Unused")"},
      {42, R"(      ""      ""        "Unused Strings [1]")"},
      {54, R"(       0       0        "Slit Size Exchange Flags [0=none, 1=any position, 2=at position]")"},
      {57, R"(       0       0        "Unused Exchange Flags [0=none, 1=any position, 2=at position]")"},
      {58, R"(     0.0     0.0        "Slit Size Exchange Positions")"},
      {61, R"(     0.0     0.0        "Unused Exchange Positions")"},
      {63, R"(     0.0     0.0        "Slit Position Exchange Rowlands")"},
      {66, R"(       1       1        "Default Slit Size Indexes [1 to Number of Slit Sizes]")"},
      {68, R"(       1       1        "Default Detector Mode Indexes [1 to Number of Detector Modes]")"},
      {69, R"(       1       1        "Default Unused Indexes [1 to Number of Unused]")"},
  };
  for (const Case& c : cases) EXPECT_EQ(lines[c.line - 1], c.text) << "line " << c.line;
}

TEST_F(DetectorsTest, TheDefaultFileLoadsWithoutAMessage) {
  // With its quotes the label takes 14 characters in a column of 8, so nothing separates it from
  // the field before. The reader must split the two at the quotes, and since labels are checked
  // against the scaler table, a load without a message shows that the label came back whole.
  p.instrument.ScalerTable[2].ScalerLabel = "A long label";  // wider than its field: written whole
  const std::vector<std::string> lines = testing::SplitLines(Create());
  EXPECT_EQ(lines[0], R"(   "Sp1""A long label"        "Scaler Labels")");
  Load(lines);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Detector(2).SlitSizeCount, 0);
  // The file holds an empty string here, but the table holds one blank.
  EXPECT_EQ(Detector(2).SlitSizeNames[12], " ");
  // A default index of 1 passes although there are no modes to choose from; the index is held to
  // the count only where options are defined.
  EXPECT_EQ(Detector(2).DefaultDetectorModeIndex, 1);
  EXPECT_EQ(Detector(1).SlitPositionExchangePosition, 0.0f);
}

// Without scalers a row is just its description, and the load must still step over it in each of
// the rows.
TEST_F(DetectorsTest, NoScalersGiveDescriptionsOnly) {
  p.settings.NumberOfFixedSpecs = 0;
  p.settings.NumberOfTunableSpecs = 0;
  const std::vector<std::string> lines = testing::SplitLines(Create());
  EXPECT_EQ(lines[0], R"(        "Scaler Labels")");
  Load(lines);
  EXPECT_FALSE(p.ErrorFlag);
}

TEST_F(DetectorsTest, AWriteFailureIsReported) {
  // On Linux this device opens normally but fails each write for lack of space. The test does not
  // close the writer, so InitDetectorsCreate itself has to bring out a failure that buffering
  // might delay.
  TextWriter out = TextWriter::Create("/dev/full");
  InitDetectorsCreate(p, out);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitDetectorsCreate");
  EXPECT_NE(platform.messages[0].text.find("/dev/full"), std::string::npos);
}

TEST_F(DetectorsTest, LoadsTheFixture) {
  Load(fixture);
  ASSERT_FALSE(p.ErrorFlag) << platform.messages[0].text;
  const DetectorRecord& d = Detector(2);
  EXPECT_EQ(Detector(1).SlitSizeCount, 3);
  EXPECT_EQ(Detector(1).SlitSizeNames[3], "1000um");
  EXPECT_EQ(Detector(1).SlitSizeNames[4], " ");
  EXPECT_EQ(Detector(1).DefaultSlitSizeIndex, 2);
  EXPECT_EQ(Detector(1).SlitPositionCount, 0);
  EXPECT_EQ(d.SlitPositionCount, 4);
  // The count is 4, yet the fifth name is stored: all 12 strings are read whatever the count says.
  // The lookups are what stop at the count.
  EXPECT_EQ(d.SlitPositionNames[5], "Hidden");
  EXPECT_EQ(d.SlitSizeExchangeFlag, 2);
  EXPECT_EQ(d.SlitSizeExchangePosition, 350.5f);
  EXPECT_EQ(d.SlitSizeExchangeRowland, -12.5f);  // Rowland values have no range
  // Equal to the motor's high limit, which is still in range.
  EXPECT_EQ(d.SlitPositionExchangePosition, 600.0f);
  EXPECT_EQ(d.DetectorModeExchangeFlag, 1);
  EXPECT_EQ(d.DefaultSlitPositionIndex, 4);
  EXPECT_EQ(d.DefaultDetectorModeIndex, 3);
  EXPECT_EQ(LogText(), "");
}

TEST_F(DetectorsTest, DebugModeListsEveryRow) {
  p.settings.DebugMode = true;
  Load(fixture);
  ASSERT_FALSE(p.ErrorFlag);
  const std::string log = LogText();
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the log begins with this text.
  EXPECT_EQ(log.rfind("\r\n\r\nDetectors Configuration Information:\r\n"
                      "     Sp1     Sp2  Scaler Labels\r\n"
                      "       3       2  Number of Slit Sizes\r\n"
                      "   100um  Narrow  Slit Size Strings [1]\r\n",
                      0),
            0u);
  // Each value is set right in 8 columns with two blanks before the description, so two empty
  // names leave 18 blanks.
  EXPECT_NE(log.find("\r\n                  Slit Size Strings [12]\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\n       0   350.5  Slit Size Exchange Positions\r\n"), std::string::npos);
  // Two blank lines, the heading and the 69 rows.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + 1 + 69);
}

TEST_F(DetectorsTest, EachRuleFailsWithItsMessage) {
  const std::string path = "/opt/vexal/DETECTORS.DAT";
  struct Case {
    int row;
    std::string items;
    std::string message;
  };
  // Each case changes one row of a fixture that loads, so the message can come only from that row.
  // Counts end at 12, flags run from 0 to 2, and scaler 2's positions must lie within its motor's
  // 100 to 600. In row 68 a negative index gets the invalid data message, while 0 and 4 get the
  // range message, as scaler 2 has three modes. The two blanks before the line number are part of
  // the text.
  const Case cases[] = {
      {1, R"("Sp1","Sp3")",
       "Invalid scaler labels in " + path + " (must be the same as those in /opt/vexal/SCALERS.DAT)"},
      {2, "13,2", "Too many slit sizes defined in " + path + " on line  2"},
      {15, "0,13", "Too many slit positions defined in " + path + " on line  15"},
      {28, "13,3", "Too many detector modes defined in " + path + " on line  28"},
      {41, "0,13", "Too many unused defined in " + path + " on line  41"},
      {54, "3,2", "Invalid detector data values in " + path + " on line  54"},
      {57, "0,-1", "Invalid detector data values in " + path + " on line  57"},
      {58, "0,99.9", "Position out of range in " + path + " on line  58"},
      {59, "0,600.1", "Position out of range in " + path + " on line  59"},
      {66, "-1,1", "Invalid detector data values in " + path + " on line  66"},
      {68, "1,4", "Detector default index out of range in " + path + " on line  68"},
      {68, "1,0", "Detector default index out of range in " + path + " on line  68"},
      {68, "1,-1", "Invalid detector data values in " + path + " on line  68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + ": " + c.items);
    const auto rows = testing::WithRows(fixture, {{c.row, c.items}});
    Load(rows);
    EXPECT_TRUE(p.ErrorFlag);
    // The whole list is compared, so a second message after the first would fail the case too.
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitDetectors: " + c.message});
  }
}

TEST_F(DetectorsTest, BoundaryAndExemptValuesPass) {
  // These values sit on the limits or where no test applies. Twelve options with default index 12
  // pass, as do positions of exactly 100 and 600. Row 69 accepts even -1, which row 66 refuses,
  // because the unused group's default index is not checked.
  const std::vector<testing::RowReplacement> cases[] = {
      {{1, R"(" sp1 ","SP2")"}},             // labels compared ignoring case and blanks
      {{2, "12,2"}, {66, "12,1"}},
      {{2, "-1,2"}},                         // a negative count is not refused
      {{54, "2,2"}, {58, "-5000,100"}},      // a fixed scaler's exchange position is not tested
      {{56, "0,2"}, {60, "0,600"}},
      {{61, "0,-1e9"}},                      // nor the unused group's, whatever its flag
      {{15, "0,0"}, {67, "7,-0"}},           // no options: any default index that is not negative
      {{69, "-1,99"}},
  };
  for (const auto& replacements : cases) {
    const auto rows = testing::WithRows(fixture, replacements);
    SCOPED_TRACE(replacements.front().items);
    Load(rows);
    EXPECT_FALSE(p.ErrorFlag) << (platform.messages.empty() ? "" : platform.messages[0].text);
  }
}

// Without its last row the file ends while values are still expected. That is reported as a
// critical failure, not as one of the warnings that the row rules give.
TEST_F(DetectorsTest, AFileEndingEarlyIsAnUnexpectedFailure) {
  std::vector<std::string> rows = fixture;
  rows.pop_back();
  Load(rows);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitDetectors");
}

// A name that is not among the scaler's defined options gives 0 with no message and no error flag,
// so a caller must test for 0. Names are compared ignoring case and surrounding blanks.
TEST_F(DetectorsTest, IndexLookupsSearchTheDefinedOptions) {
  Load(fixture);
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(MiscGetSlitSizeIndex(p, 1, " 300UM "), 2);
  EXPECT_EQ(MiscGetSlitSizeIndex(p, 2, "300um"), 0);
  EXPECT_EQ(MiscGetSlitPositionIndex(p, 2, "right"), 4);
  EXPECT_EQ(MiscGetSlitPositionIndex(p, 2, "Hidden"), 0);  // slot 5 of a group of 4
  EXPECT_EQ(MiscGetSlitPositionIndex(p, 1, "In"), 0);
  EXPECT_EQ(MiscGetDetectorModeIndex(p, 2, "INTEGRAL"), 3);  // slots 1 and 3: the highest
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());

  struct Case {
    int16_t (*lookup)(Suite&, int16_t, std::string_view);
    const char* title;
  };
  const Case cases[] = {{MiscGetSlitSizeIndex, "MiscGetSlitSizeIndex"},
                        {MiscGetSlitPositionIndex, "MiscGetSlitPositionIndex"},
                        {MiscGetDetectorModeIndex, "MiscGetDetectorModeIndex"}};
  for (const Case& c : cases) {
    // One fixed and one tunable spectrometer make scalers 1 and 2 the valid ones; 0 and 3 lie just
    // outside.
    for (const int16_t scaler : {int16_t{0}, int16_t{3}}) {
      platform.messages.clear();
      // A bad scaler number returns the same 0 as an unknown name; only the error flag and the
      // warning tell them apart.
      EXPECT_EQ(c.lookup(p, scaler, "In"), 0);
      EXPECT_TRUE(p.ErrorFlag);
      EXPECT_EQ(platform.Lines(),
                std::vector<std::string>{std::string("Warning: ") + c.title + ": Invalid scaler number"});
    }
  }
}

}  // namespace
}  // namespace vexal
