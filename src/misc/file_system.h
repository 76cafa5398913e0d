// File access by name without regard to letter case: a name is looked up in
// its folder by exact match first, then as the first entry (in sorted order)
// that matches ignoring case. Text is 8-bit and passed through unchanged.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexal {

// The path of an existing entry that `path` names, its last component matched
// ignoring case; `path` itself when nothing matches.
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// The whole content of a file. Throws std::runtime_error naming the file when
// it is missing ("File not found: " + path) or cannot be read (the system's
// reason, such as "Permission denied").
std::string ReadWholeFile(std::string_view path);

// A name beside `path`, in the same folder, that no other run of the program
// picks: `path` + ".partial-" + process id + "-" + a random number. A file or
// folder is made under it and renamed to `path` when complete, so that others
// see either nothing or the whole of it.
std::string UniqueSiblingName(std::string_view path);

// A folder that could not be made or put in place (its text names the folder
// and the system's reason), as against a failure to fill it.
class FolderNotCreated : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Makes the folder `path` so that others see either no folder or the whole of
// it: `fill` fills a new folder of a unique sibling name, which is then renamed
// to `path`. When another run has put its folder there first, this one's is
// dropped and that one kept: returns true when this run's folder was put in
// place. Throws FolderNotCreated ("Unable to create the folder " + path + ": "
// + reason) when the folder cannot be made or put in place; what `fill` throws
// passes on. Nothing of this run's is left behind.
bool CreateWholeFolder(const std::string& path, const std::function<void(const std::filesystem::path&)>& fill);

}  // namespace vexal
