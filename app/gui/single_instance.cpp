/*
 * Chooses a per-user lock file and tries to take it, so that a second copy under the same
 * executable name can tell that one is running. LockFilePath comes first, and its path is usable
 * only when not empty; SingleInstance then holds the lock for its own lifetime.
 */
#include "single_instance.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "misc/runtime_folder.h"

namespace vexal::gui {
namespace {

std::string UserName(uid_t uid) {
  // sysconf may return -1 when there is no fixed limit, hence the fallback size.
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  passwd entry{};
  passwd* found = nullptr;
  // A missing entry also returns 0 but leaves `found` null; the user's number then serves as the
  // name.
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr)
    return found->pw_name;
  return std::to_string(uid);
}

}  // namespace

LockFileChoice LockFilePath(const QString& executableName) {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  const uid_t uid = ::getuid();
  const RuntimeFolder runtime =
      UserRuntimeFolder(xdg != nullptr ? xdg : "", QDir::tempPath().toStdString(), uid, UserName(uid));
  const QString note = QString::fromStdString(runtime.passedOver);
  if (runtime.folder.empty())
    return {{},
            (note.isEmpty() ? QString() : note + QStringLiteral("; ")) + QString::fromStdString(runtime.problem) +
                QStringLiteral(". The lock that lets only one copy of the program run is kept in a folder of the "
                               "user's own, so the program cannot start without one: set XDG_RUNTIME_DIR to a "
                               "folder that only you can use."),
            note};
  return {QString::fromStdString(runtime.folder) + QLatin1Char('/') + executableName + QStringLiteral(".lock"), {},
          note};
}

SingleInstance::SingleInstance(const QString& lockFile) : lock_(std::make_unique<QLockFile>(lockFile)) {
  // A lock left by a copy that crashed belongs to no live process and is taken over.
  lock_->setStaleLockTime(0);
  // A zero timeout makes a single attempt, so start-up does not wait for another copy to finish.
  acquired_ = lock_->tryLock(0);
}

}  // namespace vexal::gui
