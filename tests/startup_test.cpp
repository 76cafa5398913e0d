// The start-up sequence on copies of the shipped program folder, each changed
// to show one rule: names and paths, the user-data folder, the required files,
// debug mode and its disk log, and the Faraday stage test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "calc/startup_run.h"
#include "cli.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "init/startup.h"
#include "io/log.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test works on its own copy of the shipped data files, so removing or rewriting one of them
// touches neither data/ nor another test.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override { folder.CopyFilesOf(testing::DataPath()); }

  std::string Path(const std::string& name) const { return folder.ProgramPath() + name; }

  // Replaces one line of the copy's TESSERIN.INI.
  void ChangeSetting(const std::string& line, const std::string& replacement) {
    // The line break in the search makes the match run to the end of a line: DebugMode=0 does not
    // match DebugMode=05. Only line.size() characters are replaced, so that break stays in place.
    std::string ini = ReadWholeFile(Path("TESSERIN.INI"));
    const auto at = ini.find(line + "\n");
    // A setting that is not in the file fails the test here, before npos could reach replace().
    ASSERT_NE(at, std::string::npos) << line;
    ini.replace(at, line.size(), replacement);
    folder.Write("TESSERIN.INI", ini);
  }

  // Dumps the log after the run, so that platform.log.text can be compared at once. The name is
  // joined to the copy's path, but no such executable has to exist there.
  Outcome Start(const std::string& executable = "vexal") {
    platform.executablePath = Path(executable);
    const Outcome outcome = RunStartup(p, platform.executablePath);
    IODumpLog(p);
    return outcome;
  }

  testing::ScratchFolder folder;
  testing::FakePlatform platform;
  // Built from platform, so it has to stay declared after it; members are also destroyed in
  // reverse order, p first.
  Program p{platform};
};

TEST_F(Startup, NamesComeFromTheExecutable) {
  struct Case {
    std::string executable;
    std::string programName;
    std::string helpFile;
  };
  // The second case shows that the extension is dropped and that only the first letter keeps its
  // capital: VEXAL.EXE becomes Vexal.
  const Case cases[] = {
      {"vexal", "Vexal", "TESSERIN.html"},
      {"VEXAL.EXE", "Vexal", "TESSERIN.html"},
      {"pixanth", "Pixanth", "PIXANTH.html"},
  };
  for (const auto& c : cases) {
    // A new Program for each case keeps names set by one executable from passing for those of the
    // next. The platform is shared, so the single check after the loop covers the messages of all
    // three cases.
    Program fresh(platform);
    InitFiles(fresh, Path(c.executable));
    EXPECT_FALSE(fresh.ErrorFlag);
    EXPECT_EQ(fresh.files.ProgramName, c.programName);
    EXPECT_EQ(fresh.files.ProgramPath, folder.ProgramPath());
    EXPECT_EQ(fresh.files.HelpFile, folder.ProgramPath() + c.helpFile);
    // The calibration name is the same for all three executables, while pixanth has a help file of
    // its own.
    EXPECT_EQ(fresh.files.CalibrationFileNames[5], folder.ProgramPath() + "TESSERIN-MB.CAL");
  }
  EXPECT_THAT(platform.Lines(), IsEmpty());
}

TEST_F(Startup, TheSiblingProgramTakesItsFolderFromItsOwnSettingsFile) {
  testing::ScratchFolder suite;
  suite.CopyFilesOf(testing::DataPath());
  // The settings file lies beside the executable and points to suite, a second copy. The program
  // path, the help file and the new UserData folder must then all come from suite, not from
  // folder.
  folder.Write("Dalvor.ini", "[Software]\nProgramPath=\"" + suite.ProgramPath() + "\"\n");
  InitFiles(p, Path("DALVOR"));
  EXPECT_FALSE(p.ErrorFlag) << ::testing::PrintToString(platform.Lines());
  EXPECT_EQ(p.files.ProgramPath, suite.ProgramPath());
  EXPECT_EQ(p.files.HelpFile, suite.ProgramPath() + "DALVOR.html");
  EXPECT_TRUE(fs::is_directory(suite.path() / "UserData"));
}

TEST_F(Startup, UserDataSeedingFailsWholeAndIsTriedAgain) {
  // The optional sample is present and a needed one is missing, so the failure comes with at least
  // one file that could have been copied.
  folder.Write("GRIDMIN.DAT", "optional sample\n");
  fs::remove(Path("SRM.DAT"));
  EXPECT_EQ(Start(), Outcome::End);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "InitFiles");
  EXPECT_EQ(platform.messages[0].icon, Icon::Critical);
  EXPECT_THAT(platform.messages[0].text, ::testing::HasSubstr(Path("SRM.DAT")));
  // Nothing is left that the next start would take for a seeded folder.
  EXPECT_FALSE(fs::exists(Path("UserData")));

  folder.Write("SRM.DAT", "standard reference materials\n");
  platform.messages.clear();
  // The second try takes a new Program, as a later run would. The messages were cleared first, so
  // those found below can only come from this start.
  Program again(platform);
  platform.executablePath = Path("vexal");
  EXPECT_EQ(RunStartup(again, platform.executablePath), Outcome::Continue);
  EXPECT_THAT(platform.Lines(), IsEmpty());
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Path("UserData"))) ++files;
  EXPECT_EQ(files, 13);  // the twelve samples and the optional one present
  EXPECT_EQ(ReadWholeFile(Path("UserData/SRM.DAT")), "standard reference materials\n");
}

// The existing folder must stay empty, which shows that no samples were copied into it. The last
// check relies on a file system that tells upper from lower case.
TEST_F(Startup, AUserDataFolderInAnyCaseIsKept) {
  fs::create_directory(Path("USERDATA"));
  EXPECT_EQ(Start(), Outcome::Continue);
  EXPECT_TRUE(fs::is_empty(Path("USERDATA")));
  EXPECT_FALSE(fs::exists(Path("UserData")));
}

TEST_F(Startup, AMissingRequiredFileEndsTheStartBeforeAnyDataFileIsRead) {
  fs::remove(Path("LINEMU.DAT"));
  EXPECT_EQ(Start(), Outcome::End);
  EXPECT_THAT(platform.Lines(),
              ElementsAre("Warning: InitCheckFiles: The " + Path("LINEMU.DAT") + " file was not found"));
  // An empty crystal name shows that CRYSTALS.DAT was not loaded, and the absent CHARGES.DAT that
  // the files of a first start were not written either.
  EXPECT_EQ(p.crystals[1].CrystalName, "");
  EXPECT_FALSE(fs::exists(Path("CHARGES.DAT")));
}

TEST_F(Startup, DebugModeOpensTheDiskLogNamedAfterTheProgram) {
  ChangeSetting("DebugMode=0", "DebugMode=1");
  EXPECT_EQ(Start(), Outcome::Continue) << ::testing::PrintToString(platform.Lines());
  EXPECT_TRUE(p.startup.Menu.DebugMode);
  EXPECT_TRUE(p.startup.Menu.SaveToDiskLog);
  EXPECT_TRUE(p.log.DiskLogOpen);
  // The disk log keeps the spelling of the executable, vexal, and not the capitalised program
  // name.
  EXPECT_EQ(p.log.DiskLogName, Path("vexal.OUT"));

  const std::string& log = platform.log.text;
  // With the line break at 0 the welcome starts at 2, and 0 equals 2 - 2. If the welcome is
  // missing, both searches give npos, which differs from npos - 2, so the check still fails.
  EXPECT_EQ(log.find("\r\nWelcome to vexal,"), log.find("Welcome to vexal,") - 2) << "an empty line comes first";
  // The log file is still open and buffered; without the flush the read below could miss its last
  // lines.
  fflush(p.log.DiskLogFile.get());
  EXPECT_EQ(ReadWholeFile(Path("vexal.OUT")), log);
}

TEST_F(Startup, WithoutDebugModeThereIsNoDiskLog) {
  EXPECT_EQ(Start(), Outcome::Continue);
  EXPECT_FALSE(p.startup.Menu.SaveToDiskLog);
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_EQ(p.log.DiskLogName, "");
  EXPECT_FALSE(fs::exists(Path("vexal.OUT")));
  EXPECT_EQ(p.startup.BeamCurrentUnits, "nA");
  // The suffix matters: 6.09 as a double is not the same value as the nearest float.
  EXPECT_EQ(p.startup.ProgramVersion, 6.09f);
}

TEST_F(Startup, AFaradayPositionOutsideItsMotorEndsTheStart) {
  // Only the Y position leaves its motor's range; X and Z keep their shipped values.
  ChangeSetting("FaradayStagePositionsY=-22500", "FaradayStagePositionsY=99999");
  EXPECT_EQ(Start(), Outcome::End);
  // One text serves every axis.
  EXPECT_THAT(platform.Lines(), ElementsAre("Warning: InitData: Faraday Cup X Stage Position out of range in " +
                                            Path("TESSERIN.INI")));
}

// The same position that ends the start in the test above must pass here, so the cup's presence
// decides whether positions are compared at all.
TEST_F(Startup, TheFaradayPositionsAreIgnoredWithoutAStageCup) {
  ChangeSetting("FaradayStagePositionsY=-22500", "FaradayStagePositionsY=99999");
  ChangeSetting("FaradayStagePresent=1", "FaradayStagePresent=0");
  EXPECT_EQ(Start(), Outcome::Continue);
  EXPECT_THAT(platform.Lines(), IsEmpty());
}

// The break inside the replacement turns one line into two, which puts the W position into the
// same section as the other axes.
TEST_F(Startup, AnAxisTheStageDoesNotHaveIsNotCompared) {
  // Three stage motors: W has no motor whose limits could hold a position.
  ChangeSetting("FaradayStagePositionsZ=0", "FaradayStagePositionsZ=0\nFaradayStagePositionsW=5");
  EXPECT_EQ(Start(), Outcome::Continue);
  EXPECT_THAT(platform.Lines(), IsEmpty());
}

TEST_F(Startup, RunsOnce) {
  EXPECT_EQ(Start(), Outcome::Continue);
  const std::string log = platform.log.text;
  // With this file gone a real second start could not load its element table. Continue and an
  // unchanged log therefore show that the second call did no work.
  fs::remove(Path("ELEMENTS.DAT"));
  EXPECT_EQ(Start(), Outcome::Continue);
  EXPECT_EQ(platform.log.text, log);
}

TEST_F(Startup, TheCommandLineReportsTheStart) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::RunCli({"--program-folder", folder.ProgramPath(), "startup"}, out, err), 0) << err.str();
  // The welcome line names the running executable: here, this test.
  const std::string executable = fs::canonical("/proc/self/exe").filename().string();
  // These are the lines of the log view, but ended by \n instead of \r\n.
  EXPECT_EQ(out.str(),
            "Welcome to " + executable + ", Tesserin (64 Bit for Linux, Enterprise Edition) v.  6.09\n"
            "Program folder: " + folder.ProgramPath() + "\n\n"
            "Press the F1 key in any window for context sensitive help\n\n");
  EXPECT_EQ(err.str(), "");

  // The other commands print only their own lines, and a broken installation stops them too.
  fs::remove(Path("XFLUR.DAT"));
  // Fresh streams keep the first run's welcome out of the comparison. The mac command must fail
  // before it prints a result.
  std::ostringstream out2, err2;
  EXPECT_EQ(cli::RunCli({"--program-folder", folder.ProgramPath(), "mac", "Fe", "ka", "Fe"}, out2, err2), 1);
  EXPECT_EQ(out2.str(), "");
  EXPECT_EQ(err2.str(), "Warning: InitCheckFiles: The " + Path("XFLUR.DAT") + " file was not found\n");
}

}  // namespace
}  // namespace vexal
