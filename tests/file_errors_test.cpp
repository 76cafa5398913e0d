// Files and folders that cannot be read or made: the texts name the real
// cause, and what the start-up creates appears whole or not at all.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/startup_run.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "init/startup.h"
#include "io/log.h"
#include "misc/text_writer.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class Action>
std::string FailureText(Action&& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no failure";
}

TEST(FileErrors, ReadingNamesTheCause) {
  testing::ScratchFolder scratch;
  const std::string file = scratch.Write("afile", "text\n");
  const std::string tooLong = scratch.ProgramPath() + std::string(300, 'a');
  struct Case {
    std::string path;
    std::string text;
  };
  std::vector<Case> cases = {
      {scratch.ProgramPath() + "missing", "File not found: " + scratch.ProgramPath() + "missing"},
      {file + "/below", "File not found: " + file + "/below"},
      {scratch.ProgramPath(), "Unable to read file " + scratch.ProgramPath() + ": Is a directory"},
      {tooLong, "Unable to read file " + tooLong + ": File name too long"},
  };
  // Root reads any file whatever its permissions.
  const std::string locked = scratch.Write("locked", "secret\n");
  ::chmod(locked.c_str(), 0);
  if (::geteuid() != 0) cases.push_back({locked, "Unable to read file " + locked + ": Permission denied"});

  for (const Case& c : cases) EXPECT_EQ(FailureText([&] { ReadWholeFile(c.path); }), c.text);
  EXPECT_EQ(ReadWholeFile(file), "text\n");
}

TEST(FileErrors, CreatingNamesTheCause) {
  testing::ScratchFolder scratch;
  const std::string file = scratch.Write("afile", "");
  struct Case {
    std::string path;
    std::string text;
  };
  const Case cases[] = {
      {scratch.ProgramPath() + "no/such.txt",
       "Cannot create " + scratch.ProgramPath() + "no/such.txt: No such file or directory"},
      {file + "/below.txt", "Cannot create " + file + "/below.txt: Not a directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureText([&] { TextWriter::Create(c.path); }), c.text);
    EXPECT_EQ(FailureText([&] { TextWriter::CreateWhole(c.path); }), c.text);
  }
  // A folder of the file's name: at once when writing in place, when putting
  // the file in place otherwise.
  EXPECT_EQ(FailureText([&] { TextWriter::Create(scratch.ProgramPath()); }),
            "Cannot create " + scratch.ProgramPath() + ": Is a directory");
  fs::create_directory(scratch.path() / "taken");
  const std::string taken = scratch.ProgramPath() + "taken";
  EXPECT_EQ(FailureText([&] {
              TextWriter out = TextWriter::CreateWhole(taken);
              out.Close();
            }),
            "Cannot write " + taken + ": Is a directory");
  EXPECT_THAT(testing::EntryNames(scratch.path()), ElementsAre("afile", "taken"));
}

TEST(FileErrors, AWholeFileAppearsOnlyWhenClosed) {
  testing::ScratchFolder scratch;
  const std::string path = scratch.ProgramPath() + "CHARGES.DAT";
  {
    TextWriter abandoned = TextWriter::CreateWhole(path);
    abandoned.WriteLine("half");
    abandoned.Flush();
    EXPECT_FALSE(fs::exists(path));
  }
  EXPECT_THAT(testing::EntryNames(scratch.path()), IsEmpty());

  scratch.Write("CHARGES.DAT", "old\r\n");
  TextWriter out = TextWriter::CreateWhole(path);
  EXPECT_EQ(out.FileName(), path);
  out.WriteLine("new");
  out.Flush();
  EXPECT_EQ(testing::ReadFile(path), "old\r\n");
  out.Close();
  EXPECT_EQ(testing::ReadFile(path), "new\r\n");
  EXPECT_THAT(testing::EntryNames(scratch.path()), ElementsAre("CHARGES.DAT"));
}

TEST(FileErrors, UniqueSiblingNamesDiffer) {
  const std::string a = UniqueSiblingName("/x/UserData");
  const std::string b = UniqueSiblingName("/x/UserData");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.rfind("/x/UserData.partial-" + std::to_string(::getpid()) + "-", 0), 0u) << a;
}

// Start-ups on a copy of the shipped folder where the start-up cannot make
// what it makes: one message naming the cause, and nothing half-made left.
TEST(FileErrors, AStartThatCannotCreateItsFilesSaysWhyAndLeavesNothingHalfMade) {
  struct Case {
    std::string blocked;        // a folder of this name is in the way, or a file for UserData
    std::string before, after;  // the message, the program folder between them
  };
  const Case cases[] = {
      {"UserData", "Critical: InitFiles: Unable to create the folder ", "UserData: Not a directory"},
      {"CHARGES.DAT", "Critical: InitData: Cannot write ", "CHARGES.DAT: Is a directory"},
      {"DETECTORS.DAT", "Critical: InitData: Cannot write ", "DETECTORS.DAT: Is a directory"},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    const std::string path = folder.CopyFilesOf(testing::DataPath());
    if (c.blocked == "UserData")
      folder.Write(c.blocked, "in the way\n");
    else
      fs::create_directory(path + c.blocked);

    testing::FakePlatform platform;
    Program p{platform};
    EXPECT_EQ(RunStartup(p, path + "vexal"), Outcome::End);
    EXPECT_THAT(platform.Lines(), ElementsAre(c.before + path + c.after));
    for (const std::string& name : testing::EntryNames(folder.path()))
      EXPECT_EQ(name.find(".partial"), std::string::npos) << name;
  }
}

// A program folder whose path the system refuses stops the start-up with the
// step's message instead of ending the process.
TEST(FileErrors, AProgramFolderTooLongIsReported) {
  const std::string folder = "/tmp/" + std::string(300, 'a') + "/";
  testing::FakePlatform platform;
  Program p{platform};
  EXPECT_EQ(RunStartup(p, folder + "vexal"), Outcome::End);
  EXPECT_THAT(platform.Lines(), ElementsAre("Critical: InitFiles: Unable to create the folder " + folder +
                                            "UserData: File name too long"));
}

// A program folder named on the command line may be one the user cannot write
// (a shared or read-only one). As root, permission bits stop nothing, so each
// thing a start writes has something in its way instead.
class UnwritableFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.CopyFilesOf(testing::DataPath());
    std::string ini = ReadWholeFile(path + "TESSERIN.INI");
    ini.replace(ini.find("DebugMode=0"), 11, "DebugMode=1");
    folder.Write("TESSERIN.INI", ini);
    folder.Write("UserData", "in the way\n");
    for (const char* name : {"CHARGES.DAT", "DETECTORS.DAT"}) fs::create_directory(path + name);
    folder.Write("vexal.OUT/kept", "");  // a folder that the disk log cannot replace
  }

  Outcome Start(Program& p, ProgramFolderSource source) {
    p.files.ProgramFolder = {source, path, "", ""};
    return RunStartup(p, path + "vexal");
  }

  testing::ScratchFolder folder;
  const std::string path = folder.ProgramPath();
};

TEST_F(UnwritableFolder, NamedExplicitlyItRunsAndSaysOnceWhatItCouldNotWrite) {
  const std::vector<std::string> names = testing::EntryNames(folder.path());
  testing::FakePlatform platform;
  Program p{platform};
  ASSERT_EQ(Start(p, ProgramFolderSource::Environment), Outcome::Continue)
      << ::testing::PrintToString(platform.Lines());
  EXPECT_THAT(platform.Lines(),
              ElementsAre("Warning: InitData: Unable to write in the program folder " + path + ":\r\n"
                          "Unable to create the folder " + path + "UserData: Not a directory\r\n"
                          "Unable to open disk log file " + path + "vexal.OUT: Is a directory\r\n"
                          "Cannot write " + path + "CHARGES.DAT: Is a directory\r\n"
                          "Cannot write " + path + "DETECTORS.DAT: Is a directory\r\n"
                          "The program goes on without them; the defaults it could not write are used from "
                          "memory for this run."));
  EXPECT_FALSE(p.log.DiskLogOpen);
  EXPECT_FALSE(p.startup.Menu.SaveToDiskLog);
  EXPECT_EQ(testing::EntryNames(folder.path()), names) << "nothing half-made is left";

  // The defaults in memory are those a writable folder gets on disk.
  testing::ScratchFolder writable;
  testing::FakePlatform quiet;
  Program written{quiet};
  ASSERT_EQ(RunStartup(written, writable.CopyFilesOf(testing::DataPath()) + "vexal"), Outcome::Continue);
  EXPECT_TRUE(p.instrument.ElementCharges == written.instrument.ElementCharges);
  EXPECT_TRUE(p.instrument.DetectorTable == written.instrument.DetectorTable);
  EXPECT_EQ(p.instrument.ElementCharges[8], -2.0f);
}

// Every other failure still ends the start, and a folder the program found
// by itself must be writable, as before.
TEST_F(UnwritableFolder, OtherFailuresStillEndTheStart) {
  {
    testing::FakePlatform platform;
    Program p{platform};
    EXPECT_EQ(Start(p, ProgramFolderSource::Executable), Outcome::End);
    EXPECT_THAT(platform.Lines(),
                ElementsAre("Critical: InitFiles: Unable to create the folder " + path + "UserData: Not a directory"));
  }
  fs::remove(path + "SRM.DAT");
  testing::FakePlatform platform;
  Program p{platform};
  EXPECT_EQ(Start(p, ProgramFolderSource::CommandLine), Outcome::End);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "InitFiles");
  EXPECT_THAT(platform.messages[0].text, ::testing::StartsWith("Unable to copy " + path + "SRM.DAT"));
}

}  // namespace
}  // namespace vexal
