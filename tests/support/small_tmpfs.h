// A small tmpfs for writes that must find the disk full, mounted on a fresh
// folder in a mount namespace of the test process's own: the vexal-cli
// processes it starts afterwards see it, the rest of the machine does not, and
// it goes away with the process whatever happens to the test. Mounting needs
// root (CAP_SYS_ADMIN) and a kernel that lets the process have its namespace;
// where either is missing, Problem() says so and the test skips.
#pragma once

#include <cstdint>
#include <string>

#include "test_paths.h"

namespace vexal::testing {

class SmallTmpfs {
 public:
  explicit SmallTmpfs(std::uintmax_t bytes);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  // Why no tmpfs could be mounted; empty when one is.
  const std::string& Problem() const { return problem_; }
  // The mounted folder, ending in "/".
  std::string Folder() const { return folder_.ProgramPath(); }
  // Bytes still free for files.
  std::uintmax_t Free() const;
  // Fills the file system with a file "filler" until about `bytes` are left.
  void LeaveFree(std::uintmax_t bytes) const;

 private:
  ScratchFolder folder_;
  std::string problem_;
};

}  // namespace vexal::testing
