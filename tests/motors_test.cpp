// MOTORS.DAT: the row rules, their substitutions, the debug listing and the bounds test.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "fake_platform.h"
#include "init/files.h"
#include "init/motors.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

// A fixture row without its sixth motor's item.
std::string DropLastMotor(const std::string& row) {
  // The last comma followed by a quote starts the description, so the search for the sixth item's
  // comma begins one character before it. From 20,-20,10,-10,10,0,"Row 7" this cuts ",0" and keeps
  // the rest. A description that itself held a comma and a quote side by side would break it.
  const std::size_t description = row.rfind(",\"");
  const std::size_t lastItem = row.rfind(',', description - 1);
  return row.substr(0, lastItem) + row.substr(description);
}

// The fixture describes two tunable spectrometers (motors 1, 2) and the four
// stage axes X, Y, Z, W (motors 3 to 6; W is exempt from rows 7, 18 and 19).
class MotorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The path only serves as text in the messages; Load hands the rows over as a string.
    SetProgramPath(p.files, "/opt/vexal/");
    // T = 2 and S = 4 make six motors, so every row needs six items before its description. Both
    // counts must be set before Load.
    p.settings.NumberOfTunableSpecs = 2;
    p.settings.NumberOfStageMotors = 4;
  }

  // Clears the recorded messages first, so that a test loading several times judges each load by
  // its own messages. The log text is not cleared.
  void Load(const std::string& content) {
    platform.messages.clear();
    DelimitedReader in(content, p.files.MotorsFile);
    InitMotors(p, in);
  }

  // Joins what was already written to the platform's log with what is still queued, so the tests
  // need not care how far the log was dumped.
  std::string LogText() const { return platform.log.text + p.log.PendingLogText; }
  // The table is indexed by motor number, starting at 1, and n is not checked here.
  const MotorRecord& Motor(int n) const { return p.instrument.MotorTable[n]; }

  // Declared before p, which is constructed from it; members are destroyed in reverse order, so
  // the platform outlives the program.
  testing::FakePlatform platform;
  Program p{platform};
};

TEST_F(MotorsTest, LoadsTheFixtureWithItsSubstitutions) {
  Load(testing::JoinLines(testing::FixtureLines("instrument/motors.dat")));
  ASSERT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(Motor(1).MotorLabel, "SP1");
  EXPECT_EQ(Motor(5).MotorLowLimit, -1000.0f);
  EXPECT_EQ(Motor(6).MotorHighLimit, 360.0f);
  EXPECT_EQ(Motor(2).Row6Value, 2);
  EXPECT_EQ(Motor(6).Row7Value, 5.0f);  // the W axis takes any row-7 value
  EXPECT_EQ(Motor(1).DcxMotion[7], 0.125);
  EXPECT_EQ(Motor(2).DcxCode, 11);
  EXPECT_EQ(Motor(3).Joystick[2], 20.0f);
  EXPECT_EQ(Motor(1).Row18Value, 0.002f);  // 0 means the default step
  EXPECT_EQ(Motor(6).Row18Value, 0.5f);
  EXPECT_EQ(Motor(1).Row19Position, 600.0f);  // 0: a spectrometer's high limit
  EXPECT_EQ(Motor(3).Row19Position, 200.0f);  // 0: a stage axis' mid-travel
  EXPECT_EQ(Motor(5).Row19Position, 0.0f);    // mid-travel of -1000..1000
  // 9999 lies far above the W axis' high limit of 360 and is kept, because W is exempt from the
  // row 19 limits.
  EXPECT_EQ(Motor(6).Row19Position, 9999.0f);
  EXPECT_EQ(Motor(7).MotorLabel, "");  // motors past T+S are not filled
  EXPECT_EQ(LogText(), "");             // no listing without DebugMode
}

TEST_F(MotorsTest, DebugModeListsEveryRowAfterSubstitution) {
  p.settings.DebugMode = true;
  Load(testing::JoinLines(testing::FixtureLines("instrument/motors.dat")));
  ASSERT_FALSE(p.ErrorFlag);
  const std::string log = LogText();
  // rfind with position 0 can match only at the very start, so this tests that the log begins with
  // the text. Each motor's column is eight characters wide.
  EXPECT_EQ(log.rfind("\r\n\r\nMotors Configuration Information:\r\n"
                      "     SP1     SP2       X       Y       Z       W  Motor labels\r\n"
                      "     100     100       0       0   -1000       0  Low limits\r\n",
                      0),
            0u);
  // Rows 4 and 5 are shown by MiscAutoFormat.
  EXPECT_NE(log.find("\r\n 1000.00 1000.00 500.000 500.000 100.000 10.0000  Row 4 values\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\n 2.50000 -2.5000 .500000 .500000 .250000 1.00000  Row 5 values\r\n"), std::string::npos);
  // The first motor's .002 is the default step that replaced its 0, which shows that the listing
  // is made after the substitutions.
  EXPECT_NE(log.find("\r\n    .002      .1   1E-05    -.05    .002      .5  Row 18 values\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\n     600     350     200      50       0    9999  Positions\r\n"), std::string::npos);
  EXPECT_NE(log.find("\r\n    .125    .125    .125    .125    .125    .125  DCX 7\r\n"), std::string::npos);
  // Two line ends before the heading, the heading itself and one line for each of the 19 rows.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + 1 + 19);
}

TEST_F(MotorsTest, EachRuleFailsWithItsMessageAndRow) {
  struct Case {
    int row;          // 1-based row to replace
    std::string items;  // the six items, the description is added
    std::string message;  // up to the path
  };
  // Most cases break one value. Row 5 refuses 0 but takes -2.5; row 7 needs a magnitude of at
  // least 10, so 9.99 fails for Z while W's 5 passes; row 18 fails at .2 and at .000009, just
  // outside .00001 to .1; row 19 fails at 99 under a low limit of 100 and at 401 over a high limit
  // of 400.
  const Case cases[] = {
      {3, "600,100,400,400,1000,360", "Low is greater than or equal to high in "},  // equal limits
      {4, "1000,1000,500,0,100,10", "Invalid motor data in "},
      {5, "2.5,-2.5,.5,.5,.25,0", "Invalid motor data in "},
      {6, "1,2,1,1,0,1", "Invalid motor data in "},
      {7, "20,-20,15,15,9.99,5", "Invalid motor data in "},
      {7, "5,-20,15,15,10,5", "Invalid motor data in "},
      {8, "1.5,1.5,1.5,0,1.5,1.5", "Invalid DCX motion data in "},
      {14, "-.125,.125,.125,.125,.125,.125", "Invalid DCX motion data in "},
      {15, "7,11,7,9,7,11", "Invalid DCX motion data in "},
      {16, "10,10,10,10,10,0", "Invalid joystick data in "},
      {17, "20,-20,20,20,20,20", "Invalid joystick data in "},
      {18, ".2,.1,.00001,-.05,.002,.5", "Invalid motor data in "},
      {18, "0,.1,.000009,-.05,.002,.5", "Invalid motor data in "},
      {19, "99,350,0,50,0,9999", "Invalid motor data in "},
      {19, "0,350,0,401,0,9999", "Invalid motor data in "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    // The fixture loads without a message, so replacing a single row makes that row the only
    // possible cause of the failure.
    const auto rows = testing::WithRows(testing::FixtureLines("instrument/motors.dat"), {{c.row, c.items}});
    Load(testing::JoinLines(rows));
    EXPECT_TRUE(p.ErrorFlag);
    // Comparing the whole list also demands that one bad row gives exactly one message.
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: InitMotors: " + c.message +
                                                         "/opt/vexal/MOTORS.DAT on line  " + std::to_string(c.row)});
  }
}

TEST_F(MotorsTest, BoundaryValuesPass) {
  // The vector counts from 0, so rows[6] is row 7 of the file and rows[18] is row 19.
  std::vector<std::string> rows = testing::FixtureLines("instrument/motors.dat");
  rows[6] = "10,-10,10,-10,10,0,\"Row 7\"";                        // magnitude 10 passes
  rows[14] = "11,7,11,7,11,7,\"DCX code\"";
  rows[17] = ".1,-.1,.00001,-.00001,.1,0,\"Row 18\"";             // both ends of 0.00001..0.1
  rows[18] = "100,600,400,0,-1000,0,\"Positions\"";                // both limits
  Load(testing::JoinLines(rows));
  // The message list may be empty when this check fails, so it is tested before its first entry is
  // read.
  EXPECT_FALSE(p.ErrorFlag) << (platform.messages.empty() ? "" : platform.messages[0].text);
  EXPECT_EQ(Motor(6).Row18Value, 0.002f);  // the substitution applies to the W axis too
  // A position of 0 becomes mid-travel: (0 + 360) / 2 = 180.
  EXPECT_EQ(Motor(6).Row19Position, 180.0f);
}

TEST_F(MotorsTest, TheWAxisIsExemptOnlyWhenItExists) {
  p.settings.NumberOfStageMotors = 3;  // motors 3, 4, 5 = X, Y, Z; motor 6 does not exist
  std::vector<std::string> rows = testing::FixtureLines("instrument/motors.dat");
  // With T + S = 5 each row must give five items, so the sixth has to go from all of them.
  for (std::string& row : rows) row = DropLastMotor(row);
  rows[6] = "20,-20,15,15,5,\"Row 7\"";  // motor 5 is Z here, not exempt
  Load(testing::JoinLines(rows));
  EXPECT_EQ(platform.Lines(),
            std::vector<std::string>{"Warning: InitMotors: Invalid motor data in /opt/vexal/MOTORS.DAT on line  7"});
}

TEST_F(MotorsTest, NoMotorsMeansDescriptionsOnly) {
  p.settings.NumberOfTunableSpecs = 0;
  p.settings.NumberOfStageMotors = 0;
  std::string content;
  // With no motors a row consists of its quoted description alone, and all 19 rows are still
  // expected.
  for (int row = 1; row <= 19; ++row) content += "\"Row " + std::to_string(row) + "\"\r\n";
  Load(content);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MotorsTest, AFileEndingEarlyIsAnUnexpectedFailure) {
  std::vector<std::string> rows = testing::FixtureLines("instrument/motors.dat");
  // Rows 1 to 18 stay valid, so the load fails only when it looks for row 19. That is reported as
  // Critical, unlike the Warning of a broken row rule.
  rows.pop_back();
  Load(testing::JoinLines(rows));
  EXPECT_TRUE(p.ErrorFlag);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_EQ(platform.messages[0].title, "InitMotors");
}

TEST_F(MotorsTest, InBoundsIncludesBothLimits) {
  // The limits tested below come from row 2 and row 3 of the fixture, so the table has to be
  // loaded first.
  Load(testing::JoinLines(testing::FixtureLines("instrument/motors.dat")));
  ASSERT_FALSE(p.ErrorFlag);
  struct Case {
    int16_t motor;
    float position;
    bool inBounds;
  };
  const Case cases[] = {
      {0, -1e9f, true},  // motor 0: no test
      {1, 100.0f, true}, {1, 600.0f, true}, {1, 99.99f, false}, {1, 600.01f, false},
      {5, -1000.0f, true}, {6, 361.0f, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MiscMotorInBounds(p, c.motor, c.position), c.inBounds) << c.motor << " " << c.position;
    // A position out of bounds is an ordinary answer: it returns false without setting the flag or
    // showing a message.
    EXPECT_FALSE(p.ErrorFlag);
  }
  EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MotorsTest, InBoundsRefusesAnUnknownMotorNumber) {
  // With six motors, 7 is the first number past the end and -1 the first below motor 0, which is
  // accepted.
  for (const int16_t motor : {int16_t{7}, int16_t{-1}}) {
    platform.messages.clear();
    // The result is true even for a refused number, so a caller can tell the refusal only by
    // ErrorFlag.
    EXPECT_TRUE(MiscMotorInBounds(p, motor, 0.0f));
    EXPECT_TRUE(p.ErrorFlag);
    EXPECT_EQ(platform.Lines(), std::vector<std::string>{"Warning: MiscMotorInBounds: Invalid motor number"});
  }
}

}  // namespace
}  // namespace vexal
