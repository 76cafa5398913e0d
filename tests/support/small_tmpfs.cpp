/*
 * Mounts a tmpfs in steps where the first failure skips the rest and leaves its text in problem_,
 * so the destructor unmounts only what was mounted. LeaveFree uses Free to size its filler.
 */
#include "small_tmpfs.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vexal::testing {

SmallTmpfs::SmallTmpfs(std::uintmax_t bytes) {
  const auto failed = [&](const char* step) { problem_ = std::string(step) + ": " + std::strerror(errno); };
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
  if (::unshare(CLONE_NEWNS) != 0)
    failed("unshare(CLONE_NEWNS)");
  // Mounts made here must not reach the namespace the process came from.
  else if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    failed("making / private");
  else if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) != 0)
    failed("mount tmpfs");
}

SmallTmpfs::~SmallTmpfs() {
  // Runs before folder_ is destroyed, since a directory cannot be removed while it is a mount
  // point.
  if (problem_.empty()) ::umount2(folder_.path().c_str(), MNT_DETACH);
}

std::uintmax_t SmallTmpfs::Free() const {
  struct statvfs status {};
  if (::statvfs(folder_.path().c_str(), &status) != 0) return 0;
  return static_cast<std::uintmax_t>(status.f_bavail) * status.f_frsize;
}

void SmallTmpfs::LeaveFree(std::uintmax_t bytes) const {
  const std::uintmax_t free = Free();
  // Keeps the unsigned subtraction below from wrapping: 10000 free and 4096 asked for write 5904
  // bytes.
  if (free <= bytes) return;
  std::ofstream(Folder() + "filler", std::ios::binary) << std::string(free - bytes, 'x');
}

}  // namespace vexal::testing
