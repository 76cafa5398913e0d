// Splitting a path into folder and file name. "/" and "\" both separate.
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
// Makes the path's folder current (there are no drive letters to change).
void MiscChangePath(Runtime& rt, std::string_view path);

}  // namespace vexal
