// The log: lines are queued in PendingLogText and moved into the log view in
// batches (as soon as more than 500 characters wait, or at the next 500 ms
// timer tick), and copied byte for byte to the disk log file while that is
// open. The view is touched once per batch, never once per line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "misc/platform.h"

namespace vexal {

struct Suite;

struct LogState {
  std::string PendingLogText;  // complete lines, each ended by CR LF
  LogFont Font;
  bool DiskLogOpen = false;
  std::string DiskLogName;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> DiskLogFile{nullptr, &std::fclose};
  // True while IODumpLog runs: a timer tick that arrives while a dump's own
  // message box is open must not start a second dump inside the first.
  bool Dumping = false;
  // The first half of a character outside the Basic Multilingual Plane typed
  // into the view (UTF-16 high surrogate), waiting for its second half; 0 when none.
  uint16_t PendingHighSurrogate = 0;
};

// More waiting characters than this are dumped at once.
inline constexpr std::size_t kLogDumpThreshold = 500;
// Characters removed from the top of the view once it is longer than LogWindowBufferSize.
inline constexpr long kLogTrimStep = 4000;

// Queues one line (text + CR LF); an empty text logs an empty line. Dumps
// the queue when more than kLogDumpThreshold characters wait.
void IOWriteLog(Suite& p, std::string_view text);

// Moves PendingLogText to the end of the log view, in the log font, trimming
// kLogTrimStep characters from the top first when the view has grown past
// LogWindowBufferSize, and writes it to the disk log when that is open. The
// queue is emptied only when the batch has reached the view; a failure before
// that keeps it for the next dump. Called by IOWriteLog and the log timer.
// A call while a dump is still running (from a timer tick inside the dump's
// message box) returns at once: the text waits for the next tick.
void IODumpLog(Suite& p);

// Puts the view's insertion point at the end of its text, nothing selected,
// with the log font, so that logged and typed text both land there.
void IODumpLogFont(Suite& p);

// A character key typed into the log view (keyCode: its character code, one
// UTF-16 unit), copied to the disk log while that is open; Enter (13) is
// written as CR LF. Codes above 127 are written in UTF-8, like the rest of the
// log text; a character outside the Basic Multilingual Plane arrives as two
// calls (high, then low surrogate) and is written as its own four UTF-8 bytes.
// A surrogate half without its partner is written as U+FFFD.
void IOSendLog(Suite& p, int16_t keyCode);

// The end of the program: text still waiting in PendingLogText goes to the
// open disk log, which is then closed, so that nothing logged is lost. The
// view is not touched. A failure is reported with the critical icon and the
// title "IOEndOfProgram"; a failed write has closed the disk log all the same.
void IOEndOfProgram(Suite& p);

}  // namespace vexal
