#include "io/log.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "io/disk_log.h"
#include "suite.h"

namespace vexal {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';

constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint16_t code) { return code >= 0xD800 && code <= 0xDBFF; }
bool IsLowSurrogate(uint16_t code) { return code >= 0xDC00 && code <= 0xDFFF; }

// The UTF-8 bytes of one code point (at most U+10FFFF).
std::string Utf8(char32_t code) {
  std::string bytes;
  if (code < 0x80) {
    bytes += static_cast<char>(code);
  } else if (code < 0x800) {
    bytes += static_cast<char>(0xC0 | (code >> 6));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    bytes += static_cast<char>(0xE0 | (code >> 12));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (code >> 18));
    bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (code & 0x3F));
  }
  return bytes;
}

// The bytes a typed UTF-16 unit adds to the disk log. A high surrogate waits
// in `pendingHigh` for its low partner and adds nothing yet; the pair gives the
// four bytes of its code point. A half without its partner is no character
// and is written as U+FFFD; a high half followed by anything but a low one is
// written so before the new unit is handled.
std::string TypedBytes(uint16_t& pendingHigh, uint16_t code) {
  std::string bytes;
  if (pendingHigh != 0) {
    const char32_t high = pendingHigh;
    pendingHigh = 0;
    if (IsLowSurrogate(code)) return Utf8(0x10000 + ((high - 0xD800) << 10) + (code - 0xDC00));
    bytes = Utf8(kReplacementCharacter);
  }
  if (IsHighSurrogate(code)) {
    pendingHigh = code;
    return bytes;
  }
  bytes += Utf8(IsLowSurrogate(code) ? kReplacementCharacter : char32_t{code});
  if (code == kCarriageReturn) bytes += kLineFeed;
  return bytes;
}

// Marks the log as dumping for as long as it lives, whichever way the dump ends.
class DumpingMark {
 public:
  explicit DumpingMark(bool& dumping) : dumping_(dumping) { dumping_ = true; }
  ~DumpingMark() { dumping_ = false; }
  DumpingMark(const DumpingMark&) = delete;
  DumpingMark& operator=(const DumpingMark&) = delete;

 private:
  bool& dumping_;
};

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

void IOWriteLog(Suite& p, std::string_view text) {
  RunProcedure(p, "IOWriteLog", [&] {
    p.log.PendingLogText.append(text);
    p.log.PendingLogText += kCarriageReturn;
    p.log.PendingLogText += kLineFeed;
    if (p.log.PendingLogText.size() > kLogDumpThreshold) IODumpLog(p);
  });
}

void IODumpLog(Suite& p) {
  // A timer tick while this dump's message box is open: the text waits for
  // the next tick after the box.
  if (p.log.Dumping) {
    p.ErrorFlag = false;
    return;
  }
  const DumpingMark mark(p.log.Dumping);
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
    if (!p.log.DiskLogOpen) return;
    // A disk log that cannot be written (a full disk) is closed and said so
    // once; the batch is in the view, so what logs it (a range of 200 lines)
    // goes on to its end.
    try {
      WriteDiskLog(p.log, batch);
    } catch (const std::runtime_error& e) {
      p.platform.SetNormalPointer();
      p.platform.ShowMessage(e.what(), "IODumpLog", Icon::Critical);
    }
  });
}

void IODumpLogFont(Suite& p) {
  RunProcedure(p, "IODumpLogFont", [&] {
    LogView& view = p.platform.Log();
    view.Select(view.TextLength(), 0);
    view.SetSelectionFont(p.log.Font);
  });
}

void IOSendLog(Suite& p, int16_t keyCode) {
  RunProcedure(p, "IOSendLog", [&] {
    if (!p.log.DiskLogOpen) {
      p.log.PendingHighSurrogate = 0;
      return;
    }
    const std::string bytes = TypedBytes(p.log.PendingHighSurrogate, static_cast<uint16_t>(keyCode));
    if (!bytes.empty()) WriteDiskLog(p.log, bytes);
  });
}

void IOEndOfProgram(Suite& p) {
  RunProcedure(p, "IOEndOfProgram", [&] {
    if (!p.log.DiskLogOpen) return;
    if (!p.log.PendingLogText.empty()) {
      const std::string batch = std::move(p.log.PendingLogText);
      p.log.PendingLogText.clear();
      WriteDiskLog(p.log, batch);  // a failure closes the disk log
    }
    CloseDiskLog(p.log);
  });
}

}  // namespace vexal
