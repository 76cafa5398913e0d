// Copies of vexal-cli started at the same moment on a new program folder: the
// user-data folder, CHARGES.DAT and DETECTORS.DAT that the first start writes
// appear whole or not at all, and every start succeeds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_processes.h"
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
    ASSERT_EQ(testing::SplitLines(alone.out).size(), 2u);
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

}  // namespace
}  // namespace vexal
