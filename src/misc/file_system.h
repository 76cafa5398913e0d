// File access by name without regard to letter case: a name is looked up in
// its folder by exact match first, then as the first entry (in sorted order)
// that matches ignoring case. Text is 8-bit and passed through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace vexal {

// The path of an existing entry that `path` names, its last component matched
// ignoring case; `path` itself when nothing matches.
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// The whole content of a file. Throws std::runtime_error naming the file when
// it is missing or cannot be read.
std::string ReadWholeFile(std::string_view path);

}  // namespace vexal
