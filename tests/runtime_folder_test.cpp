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
  for (const char* xdg : {"", "relative/run", "/nonexistent/run"}) {
    const RuntimeFolder chosen = UserRuntimeFolder(xdg, scratch.ProgramPath(), ::getuid(), "ann");
    EXPECT_EQ(chosen.folder, folder) << xdg;
    EXPECT_EQ(chosen.problem, "");
    EXPECT_EQ(Modes(folder), 0700u);
  }
  // Found open to others, the user's own folder is closed first.
  ::chmod(folder.c_str(), 0777);
  EXPECT_EQ(UserRuntimeFolder("", scratch.ProgramPath(), ::getuid(), "ann").folder, folder);
  EXPECT_EQ(Modes(folder), 0700u);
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
