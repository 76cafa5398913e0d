// The log: lines are queued in PendingLogText and moved into the log view in
// batches, and copied to the disk log file while that is open.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "misc/platform.h"

namespace vexal {

struct Program;

struct LogState {
  std::string PendingLogText;  // complete lines, each ended by CR LF
  LogFont Font;
  bool DiskLogOpen = false;
  std::string DiskLogName;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> DiskLogFile{nullptr, &std::fclose};
};

// Queues one line (text + CR LF); an empty text logs an empty line.
void IOWriteLog(Program& p, std::string_view text);

}  // namespace vexal
