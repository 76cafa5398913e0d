// One running copy per user: a lock file in the user's runtime folder, held
// for the life of the program. A copy that finds it held by a live process
// refuses to start.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace vexal::gui {

// The lock file of a program: <runtime folder>/<executable name>.lock.
QString LockFilePath(const QString& executableName);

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
