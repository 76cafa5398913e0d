// File access by name without regard to letter case: a name is looked up in
// its folder by exact match first, then as the first entry (in sorted order)
// that matches ignoring case. Text is 8-bit and passed through unchanged, but
// for a UTF-8 byte-order mark at the start of a text file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexal {

// The path of an existing entry that `path` names, its last component matched
// ignoring case; `path` itself when nothing matches.
std::string ResolvePath(std::string_view path);

// A file of that name: any entry but a folder (a link followed), so that a
// named pipe or a device where a data file belongs is opened and refused for
// what it is (ReadableFile), not reported missing.
bool FileExists(std::string_view path);
bool FolderExists(std::string_view path);

// What tells one version of a file from the next: whether it exists, its
// size and its modification time (its link followed, its name matched
// ignoring case). A file written again differs from before in one of them.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(std::string_view path);

// The largest file the program reads: far above any real data or settings
// file (the largest shipped one holds some 23 KB), low enough that a wrong
// file cannot exhaust the memory.
inline constexpr std::uintmax_t kMaxReadBytes = 64 * 1024 * 1024;

// Why the file system entry at `path` (its link followed) is no file that
// the program reads, as a text that begins in lower case: "it is a named pipe
// (FIFO), not a regular file", "it is a device, not a regular file", "it is a
// socket, not a regular file", "it is larger than 64 MB (N bytes)"; empty for
// a regular file within kMaxReadBytes, a folder and a missing entry.
std::string UnreadableKind(std::string_view path);

// A file open for reading: every file the program reads is opened here, and
// only a regular file of at most kMaxReadBytes is, so that a named pipe, a
// device or a huge file can neither hang nor exhaust the program.
class ReadableFile {
 public:
  // Opens the file `path` names (matched ignoring case). Throws
  // std::runtime_error naming the file when it is missing ("File not found: "
  // + path) or cannot be read ("Unable to read file " + path + ": " + the
  // system's reason, such as "Permission denied", or UnreadableKind's text).
  explicit ReadableFile(std::string_view path);
  ~ReadableFile();
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;

  // The whole content (at most kMaxReadBytes). Throws as the constructor does.
  std::string ReadAll();
  // Up to `size` bytes from `offset`; fewer at the end of the file.
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size);

 private:
  [[noreturn]] void Fail(int error) const;

  std::string path_;
  int fd_ = -1;
};

// The UTF-8 byte-order mark, which some editors put at the start of a text file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole content of a text file, read by ReadableFile, without the
// byte-order mark at its start: every text file the program reads (the data
// files, the settings, the measured MACs) is read here.
std::string ReadWholeFile(std::string_view path);

// Puts `content` into the file `path` so that whoever opens it finds the old
// file or the whole new one: the content goes to a new file of a unique name
// beside `path` as given (created exclusively, with the modes of a new file
// under the umask), is synced, and that file is renamed onto `path`. A link
// at `path` is replaced, not followed. On any failure the new file is removed
// and the old one stays; throws std::runtime_error("Cannot write " + path +
// ": " + the system's reason, such as "No space left on device").
void WriteWholeFile(const std::string& path, std::string_view content);

// Copies the file `source` (read as ReadableFile reads) to the new file
// `target`, created exclusively with the source's modes plus read and write
// for the owner, under the umask. Throws std::runtime_error("Unable to copy "
// + source + " to " + shownTarget + ": " + reason), where `shownTarget` is
// where the file is to end up (`target` when empty); a partial target is
// removed.
void CopyNewFile(const std::string& source, const std::string& target, const std::string& shownTarget = {});

// A name beside `path`, in the same folder, that no other run of the program
// picks: `path` + ".partial-" + process id + "-" + a random number. A file or
// folder is made under it and renamed to `path` when complete, so that others
// see either nothing or the whole of it.
std::string UniqueSiblingName(std::string_view path);

// Removes what runs that have ended left in `folder` under UniqueSiblingName
// names (a start killed half-way): entries "NAME.partial-PID-N" whose process
// PID no longer exists. Those of running processes stay; failures are ignored.
void RemoveStalePartials(const std::string& folder);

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
