// SCALERS.DAT: the row rules by scaler kind, the substitutions, the debug
// listing and the crystal index lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "element_setup.h"
#include "fake_platform.h"
#include "init/crystals.h"
#include "init/files.h"
#include "init/scalers.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// The fixture describes two fixed spectrometers (scalers 1, 2) and one
// tunable (scaler 3, driven by motor 1, whose travel of 60000 allows peaking
// start sizes from 10 to 1000).
class ScalersTest : public ::testing::Test {
 protected:
  // The program path is set first, so messages name /opt/vexal/ while the element tables are read
  // from the fixture folder. A failed ASSERT in SetUp skips the test body, so a broken fixture
  // shows up here and not as wrong scaler values later.
  void SetUp() override {
    SetProgramPath(p.files, "/opt/vexal/");
    testing::LoadElementTables(p, testing::FixturePath("instrument/"));
    ASSERT_FALSE(p.ErrorFlag);
    p.settings.NumberOfFixedSpecs = 2;
    p.settings.NumberOfTunableSpecs = 1;
    p.instrument.MotorTable[1].MotorLowLimit = 20000.0f;
    p.instrument.MotorTable[1].MotorHighLimit = 80000.0f;
  }

  // Clears the messages first, so a test that loads several times sees only those of its last
  // load. The log and the program state are not cleared here. The reader works on text in memory;
  // ScalersFile only supplies the name that appears in messages.
  void Load(const std::vector<std::string>& rows) {
    platform.messages.clear();
    DelimitedReader in(testing::JoinLines(rows), p.files.ScalersFile);
    InitScalers(p, in);
  }

  // Joins the text already handed to the platform with the text still pending in the program, in
  // that order; looking at one alone could miss lines.
  std::string LogText() const { return platform.log.text + p.log.PendingLogText; }
  const ScalerRecord& Scaler(int n) const { return p.instrument.ScalerTable[n]; }

  // Must stay declared before p: members are built in declaration order, and p is constructed from
  // the platform.
  testing::FakePlatform platform;
  Program p{platform};
  // Constant, so that every case edits its own copy and no replacement leaks into the next case.
  const std::vector<std::string> fixture = testing::FixtureLines("instrument/scalers.dat");
};

TEST_F(ScalersTest, LoadsTheFixtureWithItsSubstitutions) {
  Load(fixture);
  ASSERT_FALSE(p.ErrorFlag) << platform.messages[0].text;
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Scaler(1).ScalerLabel, "Sp1");
  EXPECT_EQ(Scaler(2).FixedElement, "fe");
  EXPECT_EQ(Scaler(3).FixedElement, " ");  // empty texts are stored as a blank
  EXPECT_EQ(Scaler(3).FixedXray, " ");
  EXPECT_EQ(Scaler(3).CrystalFlipFlag, 2);
  EXPECT_EQ(Scaler(3).CrystalFlipValue, 1.5f);
  EXPECT_EQ(Scaler(2).NumberOfCrystals, 2);
  EXPECT_EQ(Scaler(2).ScalerCrystalNames[1], "lif");
  EXPECT_EQ(Scaler(1).ScalerCrystalNames[2], " ");  // an uninstalled slot, not checked
  EXPECT_EQ(Scaler(3).ScalerCrystalNames[6], " ");
  // Row 13 is stored as a millionth of the file's figure. The quotient is taken in double and
  // narrowed once, because EXPECT_EQ demands the exact single-precision value.
  EXPECT_EQ(Scaler(1).Row13Value, static_cast<float>(2.5 / 1000000.0));
  EXPECT_EQ(Scaler(1).Row14Value, 1.0f);  // out of the tunable range, but on a fixed spectrometer
  // The start size of 10 sits exactly on the lower limit given by the motor travel, and the stop
  // size must be strictly smaller, hence 9.99.
  EXPECT_EQ(Scaler(3).PeakingStartSize, 10.0f);
  EXPECT_EQ(Scaler(3).PeakingStopSize, 9.99f);
  // The index counts from 1, so 9 is row 32 and 10 is row 33, where -1 is an accepted value.
  EXPECT_EQ(Scaler(3).Rows24To33[9], 32.0f);
  EXPECT_EQ(Scaler(1).Rows24To33[10], -1.0f);
  EXPECT_EQ(Scaler(1).Row34Value, 400.0f);  // 0 or less becomes 400
  EXPECT_EQ(Scaler(2).Row34Value, 400.0f);
  EXPECT_EQ(Scaler(3).Row34Value, 250.0f);
  EXPECT_EQ(Scaler(1).Row35Value, 2);  // 0: from row 13's 2.5
  EXPECT_EQ(Scaler(2).Row35Value, 5);  // from 4.5
  EXPECT_EQ(Scaler(3).Row35Value, 10);
  // Record 4 exists in the table but lies beyond the three configured spectrometers, so loading
  // leaves it empty.
  EXPECT_EQ(Scaler(4).ScalerLabel, "");
  EXPECT_EQ(LogText(), "");
}

TEST_F(ScalersTest, DebugModeListsEveryRow) {
  p.settings.DebugMode = true;
  Load(fixture);
  ASSERT_FALSE(p.ErrorFlag);
  const std::string log = LogText();
  // rfind with start position 0 can only match at the beginning, so the result 0 means that the
  // log starts with this text. Each scaler takes a column of eight characters, right-aligned, with
  // the row's label after the last one; the blank element of scaler 3 still fills its column.
  EXPECT_EQ(log.rfind("\r\n\r\nScalers Configuration Information:\r\n"
                      "     Sp1     Sp2     Sp3  Scaler labels\r\n"
                      "      Si      fe          Fixed elements\r\n",
                      0),
            0u);
  // The line ends on both sides make each text match a whole line, so an additional column or a
  // changed width is noticed.
  for (const char* line : {
           "\r\n      1       2       2   Number of crystals\r\n",  // each count with a blank after it
           "\r\n                          Crystal 3\r\n",           // blanks after substitution
           "\r\n     2.5     4.5     1.5  Row 13\r\n",              // rows 13, 34 and 35 as written in the file
           "\r\n      -3       0     250  Row 34\r\n",
           "\r\n       0       0      10  Row 35\r\n",
           "\r\n       0       0    9.99  Peaking stop sizes\r\n",
       })
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Two line ends before the heading, one after it and one for each of the 35 rows: 38. A row that
  // is skipped or listed twice changes the count.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + 1 + 35);
}

// Every case spoils one row of a good file, so the message can only come from the rule under test.
TEST_F(ScalersTest, EachRuleFailsWithItsMessage) {
  const std::string path = "/opt/vexal/SCALERS.DAT";
  struct Case {
    int row;
    std::string items;
    std::string message;
  };
  // The blanks are part of the expected text: numbers come with a leading blank, hence two after
  // "line". The position of the bad value matters too. Rows 24 and 33 fail on a fixed
  // spectrometer, while the zeros there in rows 16 to 23 are accepted. In row 20, 10 equals the
  // fixture's start size and is refused, because the stop size must be smaller.
  const Case cases[] = {
      {2, R"("Xx","fe","")", "Bad fixed spectrometer element symbol on line  2 in " + path},
      {3, R"("ka","kc","")", "Bad fixed element xray symbol on line  3 in " + path},
      {4, "0,1,5", "Invalid crystal flip flag on line  4 in " + path},
      {4, "-1,1,2", "Invalid crystal flip flag on line  4 in " + path},
      {5, "0,0,0", "Invalid scaler data values in " + path + " on line  5"},  // tunable, flip flag above 1
      {6, "1,0,2", "Invalid number of crystals on scaler  2 on line  6 in " + path},
      {6, "1,2,7", "Invalid number of crystals on scaler  3 on line  6 in " + path},
      {7, R"("ADP","lif","PET")",
       "Crystal name ADP, on line  7 in " + path + " does not match any crystal from /opt/vexal/CRYSTALS.DAT"},
      {8, R"("","adp","lif")",
       "Crystal name adp, on line  8 in " + path + " does not match any crystal from /opt/vexal/CRYSTALS.DAT"},
      {13, ".09,4.5,1.5", "Invalid scaler data values in " + path + " on line  13"},
      {13, "2.5,10.01,1.5", "Invalid scaler data values in " + path + " on line  13"},
      {14, "1,1,19.9", "Invalid scaler data values in " + path + " on line  14"},
      {16, "0,0,500.1", "Invalid scaler data values in " + path + " on line  16"},
      {17, "0,0,201", "Invalid scaler data values in " + path + " on line  17"},
      {18, "0,0,51", "Invalid scaler data values in " + path + " on line  18"},
      {19, "0,0,9.99", "Peaking start size is too small in " + path + " on line  19"},
      {19, "0,0,1000.1", "Peaking start size is too large in " + path + " on line  19"},
      {20, "0,0,10", "Peaking stop size is greater than or equal to peaking start size in " + path + " on line  20"},
      {20, "0,0,0", "Invalid scaler data values in " + path + " on line  20"},
      {21, "0,0,4", "Invalid scaler data values in " + path + " on line  21"},
      {22, "0,0,200.1", "Invalid scaler data values in " + path + " on line  22"},
      {23, "0,0,9.9", "Invalid scaler data values in " + path + " on line  23"},
      {24, "0,.5,24", "Invalid scaler data values in " + path + " on line  24"},
      {33, "-.5,0,5", "Invalid scaler data values in " + path + " on line  33"},
      {35, "0,0,11", "Invalid scaler data values in " + path + " on line  35"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + ": " + c.items);
    const auto rows = testing::WithRows(fixture, {{c.row, c.items}});
    Load(rows);
    EXPECT_TRUE(p.ErrorFlag);
    // Compares the whole list, so a second message after the first failure would also fail the
    // test.
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitScalers: " + c.message});
  }
}

TEST_F(ScalersTest, BoundaryAndExemptValuesPass) {
  // Counterparts of the failing cases, at or just inside a limit: 20 passes in row 14 where 19.9
  // does not. Some cases need a second row. With .1 in row 13, the fixture's 0 in row 35 would be
  // derived as 0 and refused, so row 35 is given as 1 there.
  const std::vector<testing::RowReplacement> cases[] = {
      {{4, "4,3,1"}},
      {{4, "0,0,1"}, {5, "0,0,0"}},  // flip flag 1 on the tunable scaler: the flip value is not tested
      {{8, R"("ADP","PET","lif")"}},  // scaler 1 has one crystal: slot 2 is not checked
      {{8, R"("","","lif")"}},        // a blank name matches an empty slot of the crystal table
      {{13, ".1,10,1.5"}, {35, "1,1,10"}},
      {{14, "-5,600,20"}},
      {{17, "0,0,5"}},
      {{18, "0,0,5"}},
      {{19, "0,0,1000"}},
      {{22, "0,0,200"}},
      {{23, "0,0,1e6"}},
      {{33, "0,1e9,-1"}},
      {{35, "1,10,0"}},  // 0 from row 13's 1.5: 2
  };
  for (const auto& replacements : cases) {
    const auto rows = testing::WithRows(fixture, replacements);
    SCOPED_TRACE(replacements.back().items);
    Load(rows);
    // The load may fail without leaving a message, so the list is checked before its first entry
    // is read.
    EXPECT_FALSE(p.ErrorFlag) << (platform.messages.empty() ? "" : platform.messages[0].text);
  }
}

TEST_F(ScalersTest, Row35ZeroIsDerivedFromTheStoredRow13Value) {
  struct Case {
    std::string row13;
    int row35;  // 0: fails the 1-to-10 rule
  };
  // The halves show that the single-precision value is what gets rounded. 4.5 millionths are
  // stored slightly too high and give 5; 7.5 are stored slightly too low and give 7. Rounding the
  // file's own figures half to even would give 4 and 8.
  const Case cases[] = {{"1.5", 2}, {"2.5", 2}, {"4.5", 5}, {"7.5", 7}, {"10", 10}, {".5", 0}, {".3", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row13);
    std::vector<std::string> rows = fixture;
    rows[12] = c.row13 + ",4.5,1.5,\"Row 13\"";
    Load(rows);
    if (c.row35 == 0) {
      EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitScalers: Invalid scaler data values in "
                                                           "/opt/vexal/SCALERS.DAT on line  35"});
    } else {
      EXPECT_FALSE(p.ErrorFlag);
      EXPECT_EQ(Scaler(1).Row35Value, c.row35);
    }
  }
}

TEST_F(ScalersTest, AFileEndingEarlyIsAnUnexpectedFailure) {
  std::vector<std::string> rows = fixture;
  // Only the last row can show this: the reader goes on across line ends, so a short row further
  // up would take its missing item from the next line. The failure arrives as a critical box
  // titled with the procedure, not as a warning about a rule.
  rows.back() = "0,0";
  Load(rows);
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitScalers");
}

TEST_F(ScalersTest, CrystalIndexIsTheHighestInstalledSlot) {
  // Filled by hand without a load, so that two slots can hold the same crystal: 1 and 3 both match
  // " LiF", and the higher one wins.
  ScalerRecord& s = p.instrument.ScalerTable[2];
  s.NumberOfCrystals = 4;
  s.ScalerCrystalNames[1] = "LIF";
  s.ScalerCrystalNames[2] = "PET";
  s.ScalerCrystalNames[3] = "lif ";
  s.ScalerCrystalNames[4] = "TAP";
  s.ScalerCrystalNames[5] = "ADP";  // beyond the installed crystals
  EXPECT_EQ(MiscGetCrystalIndex(p, 2, " LiF"), 3);
  EXPECT_EQ(MiscGetCrystalIndex(p, 2, "tap"), 4);
  EXPECT_EQ(MiscGetCrystalIndex(p, 2, "ADP"), 0);
  // Scaler 3 is a valid number with nothing installed, so 0 here means "not found" and raises no
  // error.
  EXPECT_EQ(MiscGetCrystalIndex(p, 3, "LIF"), 0);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());

  // The numbers just outside 1 to 3, the two fixed and one tunable spectrometers. The result is 0
  // as for a missing crystal; only ErrorFlag and the message tell the two apart.
  for (const int16_t scaler : {int16_t{0}, int16_t{4}}) {
    platform.messages.clear();
    EXPECT_EQ(MiscGetCrystalIndex(p, scaler, "LIF"), 0);
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: MiscGetCrystalIndex: Invalid scaler number"});
  }
}

}  // namespace
}  // namespace vexal
