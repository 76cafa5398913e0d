// Splitting a path into folder and file name, and making a folder current.
// "/" and "\" both separate. Each clears ErrorFlag on entry and
// reports an unexpected failure with the critical icon and its own name as
// title, returning an empty text.
#pragma once

#include <string>
#include <string_view>

#include "misc/runtime.h"

namespace vexal {

// The text after the last separator; the whole text without one; empty when
// the path ends with a separator.
std::string MiscGetFileNameOnly(Runtime& rt, std::string_view path);
// Everything up to and including the last separator; empty for an empty path,
// a path without separator, or one that ends with a separator.
std::string MiscGetPathOnly(Runtime& rt, std::string_view path);
// Makes the folder of the path (MiscGetPathOnly) current, with "\" read as
// "/"; nothing for a blank path or one without a folder. There are no drive
// letters to change. A folder that cannot be made current is an unexpected
// failure whose text is the system's reason and the folder, e.g.
// "No such file or directory: /opt/missing/".
void MiscChangePath(Runtime& rt, std::string_view path);

}  // namespace vexal
