// Files that are no data files: a named pipe, a link to a device, a file far
// larger than any data file. The program reads only regular files within a
// size limit, so none of them hangs or exhausts a start or a request; each is
// refused with a message that names the file and says what it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/startup_run.h"
#include "cli_processes.h"
#include "core/misc/file_system.h"
#include "fake_platform.h"
#include "init/program_folder.h"
#include "init/startup.h"
#include "program.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

constexpr char kFifo[] = "it is a named pipe (FIFO), not a regular file";
constexpr char kDevice[] = "it is a device, not a regular file";
const std::string kTooLarge = "it is larger than 64 MB (" + std::to_string(kMaxReadBytes + 1) + " bytes)";

// What takes the place of a data file.
enum class Kind { Fifo, DeviceLink, TooLarge };

void Replace(const std::string& path, Kind kind) {
  fs::remove(path);
  switch (kind) {
    case Kind::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
      break;
    case Kind::DeviceLink:
      fs::create_symlink("/dev/zero", path);
      break;
    case Kind::TooLarge:  // sparse: it takes no room on the disk
      std::ofstream(path) << "x";
      ASSERT_EQ(::truncate(path.c_str(), kMaxReadBytes + 1), 0);
      break;
  }
}

std::string Reason(Kind kind) {
  switch (kind) {
    case Kind::Fifo: return kFifo;
    case Kind::DeviceLink: return kDevice;
    case Kind::TooLarge: return kTooLarge;
  }
  return {};
}

std::string FailureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no failure";
}

TEST(UnreadableFiles, OnlyRegularFilesWithinTheLimitAreRead) {
  testing::ScratchFolder scratch;
  for (const Kind kind : {Kind::Fifo, Kind::DeviceLink, Kind::TooLarge}) {
    const std::string path = scratch.ProgramPath() + "file";
    Replace(path, kind);
    EXPECT_EQ(FailureText([&] { ReadWholeFile(path); }), "Unable to read file " + path + ": " + Reason(kind));
    EXPECT_EQ(UnreadableKind(path), Reason(kind));
  }
  // The limit itself is still read.
  const std::string largest = scratch.ProgramPath() + "largest";
  std::ofstream(largest) << "x";
  ASSERT_EQ(::truncate(largest.c_str(), kMaxReadBytes), 0);
  EXPECT_EQ(ReadWholeFile(largest).size(), kMaxReadBytes);
  EXPECT_EQ(UnreadableKind(largest), "");
}

// Every file the start-up reads, in the place of each: the start ends with
// the message of the step that reads it, naming the file.
TEST(UnreadableFiles, TheStartUpRefusesThemNamingTheFile) {
  struct Case {
    const char* file;
    Kind kind;
    const char* title;
  };
  const Case cases[] = {
      {"MOTORS.DAT", Kind::Fifo, "InitData"},       {"CRYSTALS.DAT", Kind::Fifo, "InitData"},
      {"SCALERS.DAT", Kind::Fifo, "InitData"},      {"MOTORS.DAT", Kind::DeviceLink, "InitData"},
      {"ELEMENTS.DAT", Kind::TooLarge, "InitData"}, {"CHARGES.DAT", Kind::Fifo, "InitData"},
      {"TESSERIN.INI", Kind::TooLarge, "InitINI"},  {"TESSERIN.INI", Kind::Fifo, "InitINI"},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    const std::string path = folder.CopyFilesOf(testing::DataPath());
    Replace(path + c.file, c.kind);
    testing::FakePlatform platform;
    Program p{platform};
    EXPECT_EQ(RunStartup(p, path + "vexal"), Outcome::End) << c.file;
    ASSERT_EQ(platform.messages.size(), 1u) << c.file;
    EXPECT_EQ(platform.messages[0].title, c.title);
    EXPECT_EQ(platform.messages[0].text, "Unable to read file " + path + c.file + ": " + Reason(c.kind)) << c.file;
  }
}

// A sample file too large to be one is not copied into the new user-data
// folder, and the half-made folder is not left behind.
TEST(UnreadableFiles, SeedingTheUserDataFolderRefusesThem) {
  testing::ScratchFolder folder;
  const std::string path = folder.CopyFilesOf(testing::DataPath());
  Replace(path + "ORE.DAT", Kind::TooLarge);
  testing::FakePlatform platform;
  Program p{platform};
  EXPECT_EQ(RunStartup(p, path + "vexal"), Outcome::End);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].title, "InitFiles");
  EXPECT_EQ(platform.messages[0].text,
            "Unable to copy " + path + "ORE.DAT to " + path + "UserData/ORE.DAT: " + kTooLarge);
  EXPECT_FALSE(fs::exists(path + "UserData"));
}

// The data files of the methods and of the line check are read at the first
// request: a request on them is refused the same way.
TEST(UnreadableFiles, ARequestRefusesThem) {
  struct Case {
    const char* file;
    Kind kind;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"ABSORB.DAT", Kind::TooLarge, {"energy", "Fe", "6.4"}},
      {"LINES2.DAT", Kind::Fifo, {"--method", "mac30", "energy", "Fe", "6.4"}},
      {"XLINE.DAT", Kind::Fifo, {"mac", "Fe", "ka", "Fe"}},
      {"XEDGE.DAT", Kind::DeviceLink, {"mac", "Fe", "ka", "Fe"}},
      // A reference asked for by name gives nothing without its file.
      {"CHANTLER.DAT", Kind::Fifo, {"--method", "chantler", "energy", "Fe", "6.4", "7"}},
      {"HENKE.DAT", Kind::TooLarge, {"--method", "henke", "table", "--lines", "Fe ka", "--absorbers", "Fe"}},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder folder;
    const std::string path = folder.CopyFilesOf(testing::DataPath());
    Replace(path + c.file, c.kind);
    std::vector<std::string> args = {"--program-folder", path};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const testing::CliRun r = testing::RunCliProcess(args);
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_THAT(r.err, ::testing::HasSubstr("Unable to read file " + path + c.file + ": " + Reason(c.kind) + "\n"))
        << c.file;
  }
}

// The settings file is looked at before anything is read: vexal-cli says
// what it is, not that there is none.
TEST(UnreadableFiles, ASettingsFileThatIsNoFileIsNamedForWhatItIs) {
  for (const Kind kind : {Kind::Fifo, Kind::DeviceLink, Kind::TooLarge}) {
    testing::ScratchFolder folder;
    const std::string path = folder.CopyFilesOf(testing::DataPath());
    Replace(path + "TESSERIN.INI", kind);
    const testing::CliRun r = testing::RunCliProcess({"--program-folder", path, "startup"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vexal-cli: the program folder " + folder.path().string() + ": TESSERIN.INI: " + Reason(kind) +
                         " (name the folder of the data files with --program-folder)\n");
  }
}

}  // namespace
}  // namespace vexal
