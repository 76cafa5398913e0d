#include "single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace vexal::gui {

QString LockFilePath(const QString& executableName) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + executableName + QStringLiteral(".lock");
}

SingleInstance::SingleInstance(const QString& lockFile) : lock_(std::make_unique<QLockFile>(lockFile)) {
  // A lock left by a copy that crashed belongs to no live process and is taken over.
  lock_->setStaleLockTime(0);
  acquired_ = lock_->tryLock(0);
}

}  // namespace vexal::gui
