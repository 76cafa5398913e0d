// Copies of vexal-cli started at the same moment on a new program folder: the
// user-data folder, CHARGES.DAT and DETECTORS.DAT that the first start writes
// appear whole or not at all, and every start succeeds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_processes.h"
#include "scoped_environment.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

constexpr int kStarts = 12;
constexpr int kRounds = 4;

const std::vector<std::string> kSampleFiles = {"AUAGCU2.DAT", "DHZ.DAT",        "MODAL.DAT",      "MORVELL.DAT",
                                               "NISTBIN.DAT", "NISTBINA20.DAT", "NISTBINZ10.DAT", "ORE.DAT",
                                               "POUCHOU.DAT", "POUCHOUA20.DAT", "POUCHOUZ10.DAT", "SRM.DAT"};

// What one start alone writes, to hold the concurrent ones against.
struct SingleStart {
  SingleStart() {
    const testing::CliRun run =
        testing::RunCliProcess({"--program-folder", folder.CopyFilesOf(testing::DataPath()), "startup"});
    EXPECT_EQ(run.status, 0) << run.err;
    charges = testing::ReadFile(folder.ProgramPath() + "CHARGES.DAT");
    detectors = testing::ReadFile(folder.ProgramPath() + "DETECTORS.DAT");
    folderNames = testing::EntryNames(folder.path());
  }
  testing::ScratchFolder folder;
  std::string charges, detectors;
  std::vector<std::string> folderNames;
};

TEST(ConcurrentStart, EveryStartSucceedsAndTheFilesItCreatesAreWhole) {
  const SingleStart single;
  ASSERT_EQ(testing::SplitLines(single.charges).size(), 100u);
  ASSERT_EQ(testing::SplitLines(single.detectors).size(), 69u);
  const std::string data = testing::DataPath();

  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing::ScratchFolder folder;
    const std::string programFolder = folder.CopyFilesOf(data);
    testing::CliProcesses starts;
    for (int i = 0; i < kStarts; ++i) starts.Start({"--program-folder", programFolder, "mac", "Fe", "ka", "Fe"});
    const std::vector<testing::CliRun> runs = starts.Finish();

    const testing::CliRun alone = testing::RunCliProcess({"--program-folder", programFolder, "mac", "Fe", "ka", "Fe"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(testing::SplitLines(alone.out).size(), 3u);  // the two rows and the recommended value
    for (const testing::CliRun& run : runs) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, alone.out);
    }
    // Nothing half-made is left beside them.
    EXPECT_EQ(testing::EntryNames(folder.path()), single.folderNames);
    EXPECT_THAT(testing::EntryNames(folder.path() / "UserData"), ElementsAreArray(kSampleFiles));
    for (const std::string& name : kSampleFiles)
      EXPECT_EQ(testing::ReadFile(programFolder + "UserData/" + name), testing::ReadFile(data + name)) << name;
    EXPECT_EQ(testing::ReadFile(programFolder + "CHARGES.DAT"), single.charges);
    EXPECT_EQ(testing::ReadFile(programFolder + "DETECTORS.DAT"), single.detectors);
  }
}

// Copies of an installed vexal-cli (a copy of the built one in prefix/bin, the
// shipped folder in prefix/share/vexal) started at once by a user who has no
// program folder yet: one per-user folder appears, whole, with what the first
// start writes, and every start succeeds.
TEST(ConcurrentStart, FirstStartsOfAnInstalledProgramMakeOnePerUserFolder) {
  const SingleStart single;
  const std::string data = testing::DataPath();
  const testing::CliRun expected =
      testing::RunCliProcess({"--program-folder", single.folder.ProgramPath(), "mac", "Fe", "ka", "Fe"});
  ASSERT_EQ(expected.status, 0) << expected.err;

  for (int round = 1; round <= kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing::ScratchFolder root;
    const fs::path installed = root.path() / "prefix/share/vexal";
    const fs::path executable = root.path() / "prefix/bin/vexal-cli";
    fs::create_directories(installed);
    fs::create_directories(executable.parent_path());
    fs::copy(data, installed);
    fs::copy_file(VEXAL_CLI, executable);
    testing::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", root.ProgramPath() + "data-home");
    environment.Set("VEXAL_PROGRAM_FOLDER", std::nullopt);

    testing::CliProcesses starts(executable.string());
    for (int i = 0; i < kStarts; ++i) starts.Start({"mac", "Fe", "ka", "Fe"});
    for (const testing::CliRun& run : starts.Finish()) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(run.out, expected.out);
    }
    const std::string perUser = root.ProgramPath() + "data-home/vexal/";
    EXPECT_THAT(testing::EntryNames(root.path() / "data-home"), ElementsAreArray({"vexal"}));
    EXPECT_EQ(testing::EntryNames(perUser), single.folderNames);
    EXPECT_THAT(testing::EntryNames(perUser + "UserData"), ElementsAreArray(kSampleFiles));
    EXPECT_EQ(testing::ReadFile(perUser + "CHARGES.DAT"), single.charges);
    EXPECT_EQ(testing::ReadFile(perUser + "DETECTORS.DAT"), single.detectors);
    EXPECT_EQ(testing::EntryNames(installed), testing::EntryNames(data));
  }
}

}  // namespace
}  // namespace vexal
