// The Output menu's disk log actions: choose and open the disk log file, close
// it, and show a copy of it in the file viewer. DiskLogOpen always tells
// whether the file is open; the window shows it as the check mark of
// "Save To Disk Log".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexal {

struct Suite;

// The file dialog's title, filter and proposed name for kind "OUT".
inline constexpr std::string_view kOutFileDialogTitle = "Open File To Output Tesserin Data To";
inline constexpr std::string_view kOutFileFilter = "Tesserin Output Files (*.OUT)|*.OUT|All Files (*.*)|*.*|";
inline constexpr std::string_view kOutFileProposedName = "untitled.out";
// The viewer copy, in the user-data folder.
inline constexpr std::string_view kViewerCopyName = "temp.out";

// "Save To Disk Log" while the disk log is closed: the file dialog, then, for
// an existing file, Yes (start anew) / No (append) / Cancel. Sets DiskLogOpen
// and DiskLogName. ErrorFlag when cancelled (quietly) or refused.
void IOOpenOUTFile(Suite& p);

// "Save To Disk Log" while the disk log is open. DiskLogName stays.
void IOCloseOUTFile(Suite& p);

// "View Disk Log": copies DiskLogName to temp.out in the user-data folder
// (closing and reopening an open disk log around the copy, so that logging
// goes on into the same file) and starts the FileViewer on the copy, without
// a shell. ErrorFlag when there is no disk log or the copy or viewer fails.
void IOViewLog(Suite& p);

// The suite's save dialog for a file of `kind` (mode 0: a file to write;
// this program asks only for kind "OUT"). `name` is the name to propose; an
// empty name proposes "untitled.out". A chosen name whose extension is not
// `kind` (letter case aside) is refused with a warning, and a reserved one by
// MiscCheckName. Returns the chosen full path, or sets ErrorFlag (quietly when
// cancelled) and returns the empty text. Another mode or kind is an
// unexpected failure.
std::string IOGetFileName(Suite& p, int16_t mode, std::string_view kind, std::string_view name);

}  // namespace vexal
