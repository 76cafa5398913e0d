/*
 * Keeps DiskLogOpen and the owned handle DiskLogFile in step through open, write and close: a
 * failure in any of them leaves both cleared before the exception goes out. errno is zeroed before
 * the stdio calls, so that the reported reason is not left over from an earlier call.
 */
#include "io/disk_log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "core/misc/file_system.h"
#include "io/log.h"

namespace vexal {
namespace {

// The reason of the failure just seen; a failure that left errno unset is an
// input/output error rather than "Success".
std::string SystemReason() {
  const int error = errno;
  return std::strerror(error != 0 ? error : EIO);
}

}  // namespace

std::string OpenDiskLog(LogState& log, std::string_view path, DiskLogMode mode) {
  // The deleter drops fclose's result, so a caller that must hear of a lost last write calls
  // CloseDiskLog first.
  log.DiskLogFile.reset();
  log.DiskLogOpen = false;

  const std::string resolved = ResolvePath(path);
  if (mode == DiskLogMode::CreateAnew) std::remove(resolved.c_str());  // a missing file is fine

  errno = 0;
  std::FILE* file = std::fopen(resolved.c_str(), mode == DiskLogMode::CreateAnew ? "wb" : "ab");
  if (file == nullptr)
    throw std::runtime_error("Unable to open disk log file " + resolved + ": " + SystemReason());
  log.DiskLogFile.reset(file);
  log.DiskLogOpen = true;
  return resolved;
}

void CloseDiskLog(LogState& log) {
  log.DiskLogOpen = false;
  // Released before fclose, because the handle is gone even when fclose fails and the deleter must
  // not close it again.
  std::FILE* file = log.DiskLogFile.release();
  if (file == nullptr) return;
  errno = 0;
  if (std::fclose(file) != 0) throw std::runtime_error("Unable to close disk log file: " + SystemReason());
}

void WriteDiskLog(LogState& log, std::string_view bytes) {
  if (!log.DiskLogOpen || log.DiskLogFile == nullptr) {
    log.DiskLogOpen = false;
    log.DiskLogFile.reset();
    throw std::runtime_error("The disk log file is not open");
  }
  std::FILE* file = log.DiskLogFile.get();
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (written) return;

  // Taken before the reset below, whose fclose may change errno.
  const std::string reason = SystemReason();
  log.DiskLogFile.reset();
  log.DiskLogOpen = false;
  const std::string name = log.DiskLogName.empty() ? std::string() : " " + log.DiskLogName;
  throw std::runtime_error("Unable to write to disk log file" + name + ": " + reason +
                           ". The disk log has been closed.");
}

}  // namespace vexal
