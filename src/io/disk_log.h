// The disk log file: an optional byte-for-byte copy of everything that goes
// into the log view, kept open from the action that opens it to the one that
// closes it (or the end of the program). These functions hold the file only;
// the menu actions and the start-up decide when to open it and keep
// DiskLogName themselves.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

struct LogState;

enum class DiskLogMode {
  CreateAnew,  // an older file of that name is deleted first
  Append,      // written at the end; a missing file is created
};

// Opens the disk log file, closing one that is open, and sets DiskLogOpen.
// An existing file is found without regard to letter case. Returns the path
// actually opened. Throws std::runtime_error naming the file when it cannot be
// opened; the disk log is then closed.
std::string OpenDiskLog(LogState& log, std::string_view path, DiskLogMode mode);

// Closes the disk log file and clears DiskLogOpen; DiskLogName stays. Throws
// std::runtime_error when the last buffered text cannot be written.
void CloseDiskLog(LogState& log);

// Writes the bytes unchanged (no line end added) and flushes them, so that the
// file holds every batch as soon as it is logged. A write failure closes the
// disk log, so that a full disk is reported once rather than at every batch,
// and throws std::runtime_error.
void WriteDiskLog(LogState& log, std::string_view bytes);

}  // namespace vexal
