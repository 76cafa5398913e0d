// One running copy per user: a lock file in the user's runtime folder, held
// for the life of the program. A copy that finds it held by a live process
// refuses to start.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace vexal::gui {

struct LockFileChoice {
  QString path;     // <runtime folder>/<executable name>.lock; empty when there is no folder
  QString problem;  // the message that says why the program cannot start; empty when there is one
  QString note;     // why XDG_RUNTIME_DIR was passed over; empty when it was taken or is unset
};

// The lock file of a program, in the user's own runtime folder
// (UserRuntimeFolder: XDG_RUNTIME_DIR, else runtime-<user> in the temporary
// folder), never in a folder that other users share.
LockFileChoice LockFilePath(const QString& executableName);

class SingleInstance {
 public:
  explicit SingleInstance(const QString& lockFile);
  // True when this copy holds the lock (no other copy runs).
  bool Acquired() const { return acquired_; }

 private:
  std::unique_ptr<QLockFile> lock_;
  bool acquired_ = false;
};

}  // namespace vexal::gui
