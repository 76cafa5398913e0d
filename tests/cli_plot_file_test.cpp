// The file that `vexal-cli plot --out` writes, on the disk's side: a full disk
// leaves the old file and says why, a link at the name is replaced and never
// written through, and a relative name is never taken from another folder.
// The plot window's "Export PNG…" and "Export SVG…" write through the same
// function (WritePlotFile).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_processes.h"
#include "small_tmpfs.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PlotFile : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(VEXAL_CLI).parent_path() / "vexal-cli-plot.so")) GTEST_SKIP() << "no plot module";
    data_ = program_.CopyFilesOf(testing::DataPath());
  }

  testing::CliRun Plot(const std::string& out) {
    return testing::RunCliProcess({"--program-folder", data_, "plot", "Fe2O3", "--out", out});
  }

  testing::ScratchFolder program_;
  std::string data_;
};

TEST_F(PlotFile, AFullDiskKeepsTheOldFileAndSaysWhy) {
  // How large the two pictures are where there is room.
  testing::ScratchFolder roomy;
  std::uintmax_t smallest = SIZE_MAX;
  for (const char* name : {"whole.svg", "whole.png"}) {
    const testing::CliRun drawn = Plot(roomy.ProgramPath() + name);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    smallest = std::min<std::uintmax_t>(smallest, fs::file_size(roomy.path() / name));
  }

  testing::SmallTmpfs disk(512 * 1024);
  if (!disk.Problem().empty()) GTEST_SKIP() << "no tmpfs: " << disk.Problem();
  const std::string folder = disk.Folder();
  fs::create_directory(folder + "d");
  for (const char* name : {"d/keep.svg", "d/keep.png"}) std::ofstream(folder + name) << "other content\n";
  disk.LeaveFree(smallest / 2);
  ASSERT_LT(disk.Free(), smallest);

  for (const char* name : {"d/keep.svg", "d/keep.png", "d/new.svg", "d/new.png"}) {
    const std::string path = folder + name;
    const testing::CliRun r = Plot(path);
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "vexal-cli: Cannot write " + path + ": No space left on device\n");
  }
  EXPECT_EQ(testing::ReadFile(folder + "d/keep.svg"), "other content\n");
  EXPECT_EQ(testing::ReadFile(folder + "d/keep.png"), "other content\n");
  EXPECT_THAT(testing::EntryNames(folder + "d"), ElementsAre("keep.png", "keep.svg"));
}

TEST_F(PlotFile, ALinkAtTheNameIsReplacedNotFollowed) {
  testing::ScratchFolder scratch;
  const std::string ours = scratch.Write("ours.txt", "keep me\n");
  for (const char* name : {"link.svg", "link.png"}) {
    const fs::path link = scratch.path() / name;
    fs::create_symlink(ours, link);
    const testing::CliRun r = Plot(link.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::is_symlink(link)) << name;
    EXPECT_TRUE(fs::is_regular_file(link)) << name;
    EXPECT_GT(fs::file_size(link), 1000u) << name;
  }
  EXPECT_EQ(testing::ReadFile(ours), "keep me\n");
  EXPECT_THAT(testing::EntryNames(scratch.path()), ElementsAre("link.png", "link.svg", "ours.txt"));
}

TEST_F(PlotFile, ARelativeNameFromARemovedWorkingFolderIsRefused) {
  const fs::path before = fs::current_path();
  const fs::path gone = program_.path() / "gone";
  fs::create_directory(gone);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  fs::remove(gone);
  const testing::CliRun r = Plot("chart.svg");
  fs::current_path(before);

  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, ::testing::StartsWith("vexal-cli: --out chart.svg: the working folder cannot be found (No such "
                                           "file or directory)\n"));
  // Nothing written anywhere else: the start-up's working folder is the
  // program folder's parent.
  EXPECT_FALSE(fs::exists(data_ + "chart.svg"));
  EXPECT_FALSE(fs::exists(program_.path().parent_path() / "chart.svg"));
  EXPECT_FALSE(fs::exists(before / "chart.svg"));
}

}  // namespace
}  // namespace vexal
