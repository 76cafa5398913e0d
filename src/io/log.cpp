#include "io/log.h"

#include <algorithm>
#include <exception>
#include <string>

#include "io/disk_log.h"
#include "program.h"

namespace vexal {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

// The UTF-8 bytes of one UTF-16 code unit typed into the view. A lone
// surrogate half is no character and is written as U+FFFD.
std::string KeyBytes(uint16_t code) {
  if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

// Removes kLogTrimStep characters (or the whole text when shorter) from the
// top of the view once it is longer than the buffer limit. The cut is by
// count and may fall inside a line.
void TrimLogView(LogView& view, int32_t bufferSize) {
  const long length = view.TextLength();
  if (length <= bufferSize) return;
  view.Select(0, std::min(kLogTrimStep, length));
  view.ReplaceSelection("");
}

}  // namespace

void IOWriteLog(Program& p, std::string_view text) {
  RunProcedure(p, "IOWriteLog", [&] {
    p.log.PendingLogText.append(text);
    p.log.PendingLogText += kCarriageReturn;
    p.log.PendingLogText += kLineFeed;
    if (p.log.PendingLogText.size() > kLogDumpThreshold) IODumpLog(p);
  });
}

void IODumpLog(Program& p) {
  RunProcedure(p, "IODumpLog", [&] {
    // A dump can fail during a long calculation: the pointer shows the
    // arrow again before the failure is reported.
    struct ArrowOnFailure {
      Platform& platform;
      ~ArrowOnFailure() {
        if (std::uncaught_exceptions() > 0) platform.SetNormalPointer();
      }
    } arrowOnFailure{p.platform};
    if (p.log.PendingLogText.empty()) return;
    LogView& view = p.platform.Log();
    TrimLogView(view, p.settings.LogWindowBufferSize);

    IODumpLogFont(p);
    if (p.ErrorFlag) return;  // nothing shown yet: the queue waits for the next dump
    view.ReplaceSelection(p.log.PendingLogText);

    // The batch is in the view. It leaves the queue now and goes to the disk
    // log even when the font step after it fails (ErrorFlag then stays set),
    // so that no later failure can make the next dump show it twice, and the
    // disk log holds what the view shows.
    const std::string batch = std::move(p.log.PendingLogText);
    p.log.PendingLogText.clear();
    IODumpLogFont(p);
    if (p.log.DiskLogOpen) WriteDiskLog(p.log, batch);
  });
}

void IODumpLogFont(Program& p) {
  RunProcedure(p, "IODumpLogFont", [&] {
    LogView& view = p.platform.Log();
    view.Select(view.TextLength(), 0);
    view.SetSelectionFont(p.log.Font);
  });
}

void IOSendLog(Program& p, int16_t keyCode) {
  RunProcedure(p, "IOSendLog", [&] {
    if (!p.log.DiskLogOpen) return;
    const auto code = static_cast<uint16_t>(keyCode);
    std::string bytes = KeyBytes(code);
    if (code == kCarriageReturn) bytes += kLineFeed;
    WriteDiskLog(p.log, bytes);
  });
}

}  // namespace vexal
