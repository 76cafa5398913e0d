// CHARGES.DAT: the default file written in print zones, and the loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "init/charges.h"
#include "init/files.h"
#include "misc/text_writer.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// Follows CHARGES.DAT from layout to loading. PrintZones lines are written by InitChargesCreate
// through a TextWriter, and InitCharges reads such text back into ElementCharges. The fixture
// loads valid element tables before each test. Create returns the file's text and Load parses any
// text given to it, so the two can be chained for a round trip or fed separately with altered
// records.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(PrintZones, ItemsStartAtFourteenColumnZones) {
  // Each item but the last is padded to a multiple of 14 columns: 3 characters take 11 blanks, and
  // 15 characters take 13 to reach column 28.
  EXPECT_EQ(PrintZones({" 1 ", "\"H\"", "-1 "}), " 1 " + Blanks(11) + "\"H\"" + Blanks(11) + "-1 ");
  EXPECT_EQ(PrintZones({"12345678901234", "x"}), "12345678901234x");  // a full zone leaves no gap
  EXPECT_EQ(PrintZones({"123456789012345", "x"}), "123456789012345" + Blanks(13) + "x");
  EXPECT_EQ(PrintZones({"", "x"}), Blanks(14) + "x");  // an empty item still takes its zone
  EXPECT_EQ(PrintZones({"a"}), "a");
  // A number keeps a place for its sign, blank when positive, and ends in a blank.
  EXPECT_EQ(ZoneNumber(26), " 26 ");
  EXPECT_EQ(ZoneNumber(-1), "-1 ");
}

class ChargesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This folder shows up in the expected warning text. Create writes to the scratch folder
    // instead, and Load passes its content in directly.
    SetProgramPath(p.files, "/opt/vexal/");
    testing::LoadElementTables(p, testing::FixturePath("instrument/"));
    ASSERT_FALSE(p.ErrorFlag);
  }

  std::string Create() {
    TextWriter out = TextWriter::Create(scratch.ProgramPath() + "CHARGES.DAT");
    InitChargesCreate(p, out);
    // The file is closed before it is read back, so that the returned text is complete.
    out.Close();
    return testing::ReadFile(out.FileName());
  }

  void Load(const std::string& content) {
    // Dropping earlier messages lets a test load in a loop and compare the full list each time.
    platform.messages.clear();
    DelimitedReader in(content, p.files.ChargesFile);
    InitCharges(p, in);
  }

  float Charge(int n) const { return p.instrument.ElementCharges[n]; }

  testing::FakePlatform platform;
  Program p{platform};
  testing::ScratchFolder scratch;
};

TEST_F(ChargesTest, TheDefaultFileIsWrittenInPrintZones) {
  const std::string content = Create();
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 100);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\r'), 100);
  // The first record is 14 + 14 + 3 characters plus the two of the line end, which makes 33.
  EXPECT_EQ(content.substr(0, 33), " 1 " + Blanks(11) + "\"H\"" + Blanks(11) + " 1 \r\n");
  const std::vector<std::string> lines = testing::SplitLines(content);
  // Lines count from 0, so element n is at index n - 1.
  EXPECT_EQ(lines[7], " 8 " + Blanks(11) + "\"O\"" + Blanks(11) + "-2 ");
  EXPECT_EQ(lines[25], " 26 " + Blanks(10) + "\"Fe\"" + Blanks(10) + " 2 ");
  EXPECT_EQ(lines[99], " 100 " + Blanks(9) + "\"Fm\"" + Blanks(10) + "-1 ");
}

TEST_F(ChargesTest, TheDefaultChargeComesFromTheOxideFormula) {
  struct Case {
    int n;
    int16_t cations, oxygens;
    int charge;
  };
  // The expected charge is 2 * oxygens / cations, with halves going to the even number: silicon
  // 1:2 gives 4, while 4:5 gives 2.5 and so 2. Without oxygen it is -1. Oxygen is fixed at -2 and
  // the noble gases at 0 whatever their formula: 54 with 1:3 would otherwise be 6.
  const Case cases[] = {
      {14, 1, 2, 4}, {13, 2, 3, 3}, {15, 2, 5, 5}, {3, 2, 1, 1}, {25, 3, 4, 3},  // 8/3 rounds to 3
      {30, 4, 5, 2},                                                              // 2.5: to the even 2
      {31, 4, 3, 2},                                                              // 1.5: to the even 2
      {32, 4, 1, 0},                                                              // 0.5: to the even 0
      {100, 1, 0, -1},                                                            // no oxygen
      {8, 1, 0, -2}, {2, 1, 0, 0}, {10, 1, 0, 0}, {18, 2, 1, 0}, {36, 1, 1, 0}, {54, 1, 3, 0}, {86, 1, 1, 0},
  };
  for (const Case& c : cases) {
    p.elements.OxideCations[c.n] = c.cations;
    p.elements.OxideOxygens[c.n] = c.oxygens;
  }
  const std::string content = Create();
  ASSERT_FALSE(p.ErrorFlag);
  Load(content);
  ASSERT_FALSE(p.ErrorFlag);
  for (const Case& c : cases) EXPECT_EQ(Charge(c.n), static_cast<float>(c.charge)) << "element " << c.n;
}

TEST_F(ChargesTest, ACreatorFailureIsReported) {
  // An element table that was never validated: oxygens without cations, also
  // on the elements whose computed charge is then replaced (oxygen, argon).
  struct Case {
    int n;
    int16_t oxygens;
  };
  for (const Case c : {Case{26, 1}, Case{8, 1}, Case{18, 2}}) {
    SCOPED_TRACE(c.n);
    platform.messages.clear();
    // The tables are restored after each pass, so that one element alone is broken at a time and
    // the /dev/full part below starts from valid ones.
    const ElementTables valid = p.elements;
    p.elements.OxideCations[c.n] = 0;
    p.elements.OxideOxygens[c.n] = c.oxygens;
    Create();
    p.elements = valid;
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
    EXPECT_EQ(platform.messages[0].title, "InitChargesCreate");
    EXPECT_EQ(platform.messages[0].text,
              "Division by zero: element " + std::to_string(c.n) + " has no oxide cations");
  }

  platform.messages.clear();
  // Each write to /dev/full fails for lack of space. Close is not called here, so
  // InitChargesCreate has to notice the failure itself.
  TextWriter full = TextWriter::Create("/dev/full");
  InitChargesCreate(p, full);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "InitChargesCreate");
  EXPECT_NE(platform.messages[0].text.find("/dev/full"), std::string::npos);
}

TEST_F(ChargesTest, LoadsByRecordPosition) {
  Load(testing::ReadFile(testing::FixturePath("instrument/charges.dat")));
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Charge(1), 1.0f);  // the first record, although its atomic number says 2
  EXPECT_EQ(Charge(2), 0.0f);
  EXPECT_EQ(Charge(8), -2.0f);
  // Both limits, -10 here and 10 for element 29, are accepted.
  EXPECT_EQ(Charge(9), -10.0f);
  EXPECT_EQ(Charge(26), 2.5f);
  EXPECT_EQ(Charge(29), 10.0f);
}

TEST_F(ChargesTest, AChargeOutOfRangeNamesItsRecord) {
  for (const std::string charge : {"10.5", "-10.01"}) {
    std::vector<std::string> lines = testing::SplitLines(testing::ReadFile(testing::FixturePath("instrument/charges.dat")));
    // Index 41 is record 42, the number the warning must name.
    lines[41] = "42,\"Mo\"," + charge;
    Load(testing::JoinLines(lines));
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{
                                    "Warning: InitCharges: Invalid charge data in /opt/vexal/CHARGES.DAT on line  42"});
  }
}

TEST_F(ChargesTest, NinetyNineRecordsAreAnUnexpectedFailure) {
  std::vector<std::string> lines = testing::SplitLines(testing::ReadFile(testing::FixturePath("instrument/charges.dat")));
  lines.pop_back();
  Load(testing::JoinLines(lines));
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  // Running out of records is reported as critical, unlike the warning for a bad value.
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitCharges");
}

}  // namespace
}  // namespace vexal
