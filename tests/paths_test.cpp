// The path helpers. "/" and "\" both separate folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "misc/paths.h"
#include "misc/runtime.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;

// Checks how a path splits at its last separator into file name and folder, then how
// MiscChangePath uses the folder part to move the process's current folder. The split cases are a
// table run through both helpers; the folder changes run on real folders under a scratch folder,
// inside a fixture that puts the current folder back. Errors are read from the Runtime's ErrorFlag
// and from the messages the fake platform collected.
struct PathCase {
  std::string_view path;
  std::string fileName;
  std::string folder;
};

TEST(Paths, FileNameAndFolder) {
  const PathCase cases[] = {
      {"C:\\DATA\\RUN1.OUT", "RUN1.OUT", "C:\\DATA\\"},
      {"RUN1.OUT", "RUN1.OUT", ""},
      {"C:\\DATA\\", "", ""},
      {"C:\\RUN\\RUN", "RUN", "C:\\RUN\\"},  // the name is cut off the end, not where it first occurs
      {"", "", ""},
      // The same with "/", and mixed separators.
      {"/opt/tesserin/TESSERIN.INI", "TESSERIN.INI", "/opt/tesserin/"},
      {"/opt/tesserin/", "", ""},
      {"/run/run", "run", "/run/"},
      {"/opt\\tesserin/data\\LINES.DAT", "LINES.DAT", "/opt\\tesserin/data\\"},
      {"/opt/tesserin\\", "", ""},
      {"\\\\server\\share\\file.dat", "file.dat", "\\\\server\\share\\"},
      {"/", "", ""},
      {"/vexal", "vexal", "/"},
      {"C:RUN1.OUT", "C:RUN1.OUT", ""},  // a drive letter is no separator
      {" a b /c d ", "c d ", " a b /"},
  };
  for (const auto& c : cases) {
    testing::FakePlatform platform;
    Runtime rt(platform);
    // Raised before each call, so the check after it passes only if the helper itself clears the
    // flag.
    rt.ErrorFlag = true;
    EXPECT_EQ(MiscGetFileNameOnly(rt, c.path), c.fileName) << c.path;
    EXPECT_FALSE(rt.ErrorFlag);
    rt.ErrorFlag = true;
    EXPECT_EQ(MiscGetPathOnly(rt, c.path), c.folder) << c.path;
    EXPECT_FALSE(rt.ErrorFlag);
    EXPECT_TRUE(platform.messages.empty());
  }
}

// Each test of MiscChangePath restores the current folder it found.
class ChangePath : public ::testing::Test {
 protected:
  ChangePath() : platform_(), rt_(platform_), saved_(fs::current_path()) {}
  // Runs before the members are destroyed, so the process has left scratch_ by the time that
  // object goes.
  ~ChangePath() override { fs::current_path(saved_); }

  // Declared before rt_, which is constructed from it; members initialize in this order.
  testing::FakePlatform platform_;
  Runtime rt_;
  testing::ScratchFolder scratch_;
  fs::path saved_;
};

TEST_F(ChangePath, MakesTheFolderOfThePathCurrent) {
  fs::create_directories(scratch_.path() / "SUITE" / "VEXAL");
  // Canonical, because current_path() may report a folder with symbolic links resolved and the
  // comparisons below are by path text.
  const std::string suite = fs::canonical(scratch_.path() / "SUITE").string();

  // A program folder without its trailing separator: the last folder counts as a file name.
  rt_.ErrorFlag = true;
  MiscChangePath(rt_, suite + "/VEXAL");
  EXPECT_FALSE(rt_.ErrorFlag);
  EXPECT_EQ(fs::current_path(), fs::path(suite));

  MiscChangePath(rt_, suite + "/VEXAL/TESSERIN.INI");
  EXPECT_EQ(fs::current_path(), fs::path(suite) / "VEXAL");
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(ChangePath, BackslashesSeparateToo) {
  fs::create_directories(scratch_.path() / "SUITE" / "VEXAL");
  const std::string root = fs::canonical(scratch_.path()).string();
  // Only the part below root uses backslashes, so the cut must fall at the last one, before
  // RUN1.OUT.
  MiscChangePath(rt_, root + "\\SUITE\\VEXAL\\RUN1.OUT");
  EXPECT_FALSE(rt_.ErrorFlag);
  EXPECT_EQ(fs::current_path(), fs::path(root) / "SUITE" / "VEXAL");
}

TEST_F(ChangePath, DoesNothingWithoutAFolder) {
  fs::current_path(scratch_.path());
  const fs::path before = fs::current_path();
  // Blank paths, a bare file name, and paths that end in a separator and so have no file name:
  // "/opt/tesserin/" leaves the current folder alone and reports no error.
  for (std::string_view path : {"", "   ", "RUN1.OUT", "/opt/tesserin/", "C:\\DATA\\"}) {
    rt_.ErrorFlag = true;
    MiscChangePath(rt_, path);
    EXPECT_FALSE(rt_.ErrorFlag) << '"' << path << '"';
    EXPECT_EQ(fs::current_path(), before) << '"' << path << '"';
  }
  EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(ChangePath, AMissingFolderIsAnUnexpectedFailure) {
  const fs::path before = fs::current_path();
  // MISSING is never created, so the folder part names nothing on disk.
  MiscChangePath(rt_, (scratch_.path() / "MISSING" / "RUN1.OUT").string());
  EXPECT_TRUE(rt_.ErrorFlag);
  EXPECT_EQ(fs::current_path(), before);
  ASSERT_EQ(platform_.messages.size(), 1u);
  EXPECT_EQ(platform_.messages[0].title, "MiscChangePath");
  EXPECT_EQ(platform_.messages[0].icon, Icon::Critical);
  // The reported folder keeps its trailing separator, hence the added "/".
  EXPECT_EQ(platform_.messages[0].text,
            "No such file or directory: " + (scratch_.path() / "MISSING").string() + "/");

  // A Windows path names no folder here: the same failure.
  MiscChangePath(rt_, "C:\\SUITE\\VEXAL");
  EXPECT_TRUE(rt_.ErrorFlag);
  EXPECT_EQ(platform_.Lines().back(), "Critical: MiscChangePath: No such file or directory: C:\\SUITE\\");
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace vexal
