// The folder of the single-instance lock: the user's own, never one that
// other users share or can make first in the shared temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "misc/runtime_folder.h"
#include "test_paths.h"

namespace vexal {
namespace {

namespace fs = std::filesystem;

mode_t Modes(const std::string& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status.st_mode & 07777;
}

TEST(RuntimeFolder, XdgRuntimeDirIsTakenWhenItIsTheUsersOwn) {
  testing::ScratchFolder scratch;
  const std::string own = scratch.ProgramPath() + "run";
  fs::create_directory(own);
  ::chmod(own.c_str(), 0700);
  const RuntimeFolder chosen = UserRuntimeFolder(own + "/", scratch.ProgramPath() + "tmp", ::getuid(), "ann");
  EXPECT_EQ(chosen.folder, own);
  EXPECT_EQ(chosen.problem, "");
}

TEST(RuntimeFolder, WithoutXdgRuntimeDirAFolderOfTheUsersOwnIsMadeInTheTemporaryFolder) {
  testing::ScratchFolder scratch;
  const std::string folder = scratch.ProgramPath() + "runtime-ann";
  const struct {
    const char* xdg;
    const char* passedOver;
  } cases[] = {
      {"", ""},
      {"relative/run", "XDG_RUNTIME_DIR relative/run is not an absolute path"},
      {"/nonexistent/run", "XDG_RUNTIME_DIR /nonexistent/run cannot be looked at: No such file or directory"},
  };
  for (const auto& c : cases) {
    const RuntimeFolder chosen = UserRuntimeFolder(c.xdg, scratch.ProgramPath(), ::getuid(), "ann");
    EXPECT_EQ(chosen.folder, folder) << c.xdg;
    EXPECT_EQ(chosen.problem, "");
    EXPECT_EQ(chosen.passedOver, c.passedOver);
    EXPECT_EQ(Modes(folder), 0700u);
  }
  // Found open to others, the folder is refused as it is: it may not be the
  // one this program made.
  ::chmod(folder.c_str(), 0777);
  const RuntimeFolder refused = UserRuntimeFolder("", scratch.ProgramPath(), ::getuid(), "ann");
  EXPECT_EQ(refused.folder, "");
  EXPECT_EQ(refused.problem, folder + " is open to other users");
  EXPECT_EQ(Modes(folder), 0777u);
}

// XDG_RUNTIME_DIR set to a shared folder of the user's own, as /tmp is to
// root in many containers: passed over, its modes and sticky bit untouched,
// and the lock goes to the user's folder in the temporary folder.
TEST(RuntimeFolder, ASharedXdgRuntimeDirIsPassedOverUnchanged) {
  testing::ScratchFolder scratch;
  const std::string shared = scratch.ProgramPath() + "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  const RuntimeFolder chosen = UserRuntimeFolder(shared, scratch.ProgramPath() + "tmp", ::getuid(), "root");
  EXPECT_EQ(Modes(shared), 01777u);
  EXPECT_EQ(chosen.passedOver, "XDG_RUNTIME_DIR " + shared + " is open to other users");
  EXPECT_EQ(chosen.problem, scratch.ProgramPath() + "tmp/runtime-root cannot be made: No such file or directory");

  fs::create_directory(scratch.ProgramPath() + "tmp");
  const RuntimeFolder fallback = UserRuntimeFolder(shared, scratch.ProgramPath() + "tmp", ::getuid(), "root");
  EXPECT_EQ(fallback.folder, scratch.ProgramPath() + "tmp/runtime-root");
  EXPECT_EQ(fallback.problem, "");
  EXPECT_EQ(Modes(shared), 01777u);
  EXPECT_EQ(Modes(fallback.folder), 0700u);
}

// What another user may have put there first is never taken, nor a shared
// name instead: the program cannot start and says why.
TEST(RuntimeFolder, AFolderThatIsNotTheUsersOwnIsRefused) {
  testing::ScratchFolder scratch;
  const std::string temporary = scratch.ProgramPath();
  const std::string folder = temporary + "runtime-ann";
  const uid_t other = ::getuid() + 4242;  // the scratch folders belong to this user, not to `other`

  fs::create_directory(folder);
  RuntimeFolder chosen = UserRuntimeFolder("", temporary, other, "ann");
  EXPECT_EQ(chosen.folder, "");
  EXPECT_EQ(chosen.problem, folder + " belongs to another user (user id " +
                                std::to_string(::getuid()) + ")");
  // XDG_RUNTIME_DIR of another user is passed over the same way.
  EXPECT_NE(UserRuntimeFolder(folder, temporary, other, "bob").folder, folder);

  fs::remove(folder);
  fs::create_directory(temporary + "elsewhere");
  fs::create_directory_symlink(temporary + "elsewhere", folder);
  chosen = UserRuntimeFolder("", temporary, ::getuid(), "ann");
  EXPECT_EQ(chosen.folder, "");
  EXPECT_EQ(chosen.problem, folder + " is a link, not a folder");

  fs::remove(folder);
  scratch.Write("runtime-ann", "");
  EXPECT_EQ(UserRuntimeFolder("", temporary, ::getuid(), "ann").problem,
            folder + " is not a folder");

  EXPECT_EQ(UserRuntimeFolder("", temporary + "missing", ::getuid(), "ann").problem,
            temporary + "missing/runtime-ann cannot be made: No such file or directory");
}

}  // namespace
}  // namespace vexal
