// The default program folder in data/ starts as shipped: a copy of it runs the
// whole start-up without a message, writes CHARGES.DAT, DETECTORS.DAT and the
// user-data folder on the first start, and starts again on what that left.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calc/startup_run.h"
#include "fake_platform.h"
#include "io/help_context.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using testing::DataPath;
using testing::FakePlatform;
using testing::ScratchFolder;

const char* const kSampleFiles[] = {"MORVELL.DAT",    "MODAL.DAT",      "NISTBIN.DAT",    "POUCHOU.DAT",
                                    "AUAGCU2.DAT",    "NISTBINA20.DAT", "NISTBINZ10.DAT", "POUCHOUA20.DAT",
                                    "POUCHOUZ10.DAT", "DHZ.DAT",        "SRM.DAT",        "ORE.DAT"};

std::vector<std::string> FileLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A copy of data/ and one start of the program in it.
class ShippedFolder : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(DataPath(), copy.path(), fs::copy_options::recursive); }

  fs::path In(const std::string& name) const { return copy.path() / name; }

  // Runs the start-up as the executable `name` of the copy; returns its log.
  std::string Start(Program& p, FakePlatform& platform, const std::string& name = "vexal") {
    platform.executablePath = copy.ProgramPath() + name;
    outcome = RunStartup(p, platform.executablePath);
    IODumpLog(p);
    return platform.log.text;
  }

  ScratchFolder copy;
  Outcome outcome = Outcome::End;
};

// The welcome lines, which name the program folder in use.
std::string Welcome(const std::string& programFolder) {
  return "Welcome to vexal, Tesserin (64 Bit for Linux, Enterprise Edition) v.  6.09\r\n"
         "Program folder: " + programFolder + "\r\n"
         "\r\n"
         "Press the F1 key in any window for context sensitive help\r\n"
         "\r\n";
}

TEST(ShippedFolderContent, LeavesTheFilesOfTheFirstStartToIt) {
  for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT", "UserData"})
    EXPECT_FALSE(fs::exists(DataPath() + name)) << name << " must not be shipped";
}

TEST_F(ShippedFolder, FirstStartWritesItsFilesAndDescribesTheInstrument) {
  FakePlatform platform;
  Program p(platform);
  const std::string log = Start(p, platform);

  EXPECT_EQ(outcome, Outcome::Continue);
  EXPECT_FALSE(p.ErrorFlag);
  EXPECT_TRUE(platform.messages.empty()) << ::testing::PrintToString(platform.Lines());
  EXPECT_EQ(log, Welcome(copy.ProgramPath()));

  // The instrument of TESSERIN.INI, MOTORS.DAT and SCALERS.DAT.
  const Settings& s = p.settings;
  EXPECT_EQ(s.NumberOfFixedSpecs, 0);
  EXPECT_EQ(s.NumberOfTunableSpecs, 5);
  EXPECT_EQ(s.NumberOfStageMotors, 3);
  EXPECT_FLOAT_EQ(s.DefaultKiloVolts, 20.0f);
  EXPECT_FALSE(s.DebugMode);
  EXPECT_EQ(s.FileViewer, "xdg-open");
  EXPECT_EQ(s.UserDataDirectory, copy.ProgramPath() + "UserData");
  EXPECT_TRUE(s.FaradayStagePresent);
  EXPECT_EQ(p.instrument.MotorTable[s.StageMotorX].MotorLabel, "X");
  EXPECT_EQ(p.instrument.MotorTable[s.StageMotorZ].MotorLabel, "Z");
  EXPECT_EQ(p.instrument.ScalerTable[1].NumberOfCrystals, 4);
  EXPECT_EQ(p.instrument.ScalerTable[3].ScalerCrystalNames[4], "LDEB");
  EXPECT_EQ(p.instrument.ScalerTable[5].ScalerCrystalNames[1], "LIF");

  // CHARGES.DAT: 100 lines of three print zones.
  const std::vector<std::string> charges = FileLines(In("CHARGES.DAT"));
  ASSERT_EQ(charges.size(), 100u);
  EXPECT_EQ(charges[0], " 1            \"H\"            1 \r");
  EXPECT_EQ(charges[1], " 2            \"He\"           0 \r");
  EXPECT_EQ(charges[7], " 8            \"O\"           -2 \r");
  EXPECT_EQ(charges[99], " 100          \"Fm\"          -1 \r");

  // DETECTORS.DAT: 69 rows, one field of eight characters per scaler.
  const std::vector<std::string> detectors = FileLines(In("DETECTORS.DAT"));
  ASSERT_EQ(detectors.size(), 69u);
  EXPECT_EQ(detectors[0], " \"Spec1\" \"Spec2\" \"Spec3\" \"Spec4\" \"Spec5\"        \"Scaler Labels\"\r");
  EXPECT_EQ(detectors[1], "       0       0       0       0       0        \"Number of Slit Sizes\"\r");
  EXPECT_EQ(detectors[2], "      \"\"      \"\"      \"\"      \"\"      \"\"        \"Slit Size Strings [1]\"\r");
  EXPECT_EQ(detectors[57], "     0.0     0.0     0.0     0.0     0.0        \"Slit Size Exchange Positions\"\r");
  EXPECT_EQ(detectors[68],
            "       1       1       1       1       1        \"Default Unused Indexes [1 to Number of Unused]\"\r");

  // The user-data folder holds exactly the twelve sample files.
  std::vector<std::string> seeded;
  for (const fs::directory_entry& e : fs::directory_iterator(In("UserData")))
    seeded.push_back(e.path().filename().string());
  EXPECT_EQ(seeded.size(), std::size(kSampleFiles));
  for (const char* name : kSampleFiles) EXPECT_TRUE(fs::is_regular_file(In("UserData") / name)) << name;

  // TESSHELP.INI numbers the windows of the program.
  EXPECT_EQ(IOGetHelpContextID(p, "FormMAIN"), 7100);
  EXPECT_EQ(IOGetHelpContextID(p, "FormABOUT"), 7110);
}

TEST_F(ShippedFolder, NextStartRunsOnWhatTheFirstLeftWithoutRewritingIt) {
  {
    FakePlatform platform;
    Program p(platform);
    Start(p, platform);
    ASSERT_EQ(outcome, Outcome::Continue);
  }
  // Dated back, so that a rewrite would show in the modification times.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT"}) fs::last_write_time(In(name), earlier);

  FakePlatform platform;
  Program p(platform);
  const std::string log = Start(p, platform, "vexal-cli");

  EXPECT_EQ(outcome, Outcome::Continue);
  EXPECT_TRUE(platform.messages.empty()) << ::testing::PrintToString(platform.Lines());
  EXPECT_EQ(log.substr(0, log.find(',')), "Welcome to vexal-cli");
  for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT"})
    EXPECT_EQ(fs::last_write_time(In(name)), earlier) << name << " was written again";
  EXPECT_EQ(IOGetHelpContextID(p, "FormABOUT"), 7110);
}

}  // namespace
}  // namespace vexal
