/*
 * Looks up, reads, writes and copies files, mostly through POSIX descriptors so that a failure can
 * carry the system's reason. Reading goes through ResolvePath for the name and OpenReadable for
 * the checks, which are made on the opened descriptor. WriteWholeFile and CreateWholeFolder build
 * their result under a UniqueSiblingName name and rename it into place. The process id in that
 * name lets RemoveStalePartials tell leftovers of ended runs from work still going on.
 */
#include "core/misc/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "core/misc/strings.h"

namespace vexal {
namespace fs = std::filesystem;

std::string ResolvePath(std::string_view path) {
  const fs::path wanted{std::string(path)};
  std::error_code ec;
  // An exact match returns at once, without listing the folder.
  if (fs::exists(wanted, ec)) return std::string(path);

  // "." serves only to list the current folder; a bare name is returned bare, without "./" before
  // it.
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  // A path that ends in a slash has no last component to match.
  if (name.empty()) return std::string(path);

  std::vector<std::string> matches;
  // The error-code forms do not throw for file system errors, so a folder that cannot be listed
  // just ends the search.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoreCase(entry, name)) matches.push_back(entry);
  }
  if (matches.empty()) return std::string(path);
  // Directory order is unspecified, so sorting makes the choice repeatable: "Data.dat" finds
  // "DATA.DAT" before "data.dat", as capitals sort first.
  std::sort(matches.begin(), matches.end());
  return (wanted.has_parent_path() ? (wanted.parent_path() / matches.front()) : fs::path(matches.front())).string();
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  const fs::file_status status = fs::status(ResolvePath(path), ec);
  return fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(ResolvePath(path), ec);
}

FileStamp StampOf(std::string_view path) {
  const fs::path resolved = ResolvePath(path);
  std::error_code ec;
  FileStamp stamp;
  // A missing file keeps the default stamp, so two stamps of a missing file compare equal.
  if (!fs::exists(resolved, ec)) return stamp;
  stamp.exists = true;
  const std::uintmax_t size = fs::file_size(resolved, ec);
  // On failure file_size returns the largest possible number, which is replaced by 0.
  stamp.size = ec ? 0 : size;
  const fs::file_time_type modified = fs::last_write_time(resolved, ec);
  if (!ec) stamp.modified = modified;
  return stamp;
}

namespace {

// An error number of 0 would be worded as success, so it is reported as an input/output error.
std::string Reason(int error) { return std::generic_category().message(error != 0 ? error : EIO); }

std::string KindOf(const struct stat& status) {
  if (S_ISFIFO(status.st_mode)) return "it is a named pipe (FIFO), not a regular file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(status.st_mode)) return "it is a socket, not a regular file";
  // The size counts only for a regular file. A folder gets an empty text here, and OpenReadable
  // refuses it separately.
  if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > kMaxReadBytes)
    return "it is larger than 64 MB (" + std::to_string(status.st_size) + " bytes)";
  return {};
}

// Writes all of `content` to `fd`; false with errno set when it cannot.
bool WriteAll(int fd, std::string_view content) {
  // A write may take only part of the data, so what was taken is dropped from the front and the
  // rest is tried again; a call interrupted by a signal is repeated.
  while (!content.empty()) {
    const ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of 0 bytes sets no errno, yet the callers take their reason from it.
      if (n == 0) errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string UnreadableKind(std::string_view path) {
  struct stat status {};
  if (::stat(ResolvePath(path).c_str(), &status) != 0) return {};
  return KindOf(status);
}

namespace {

// Opens the file at `resolved` for reading when it is one the program reads:
// its descriptor, or -1 with why not in `reason` (empty when it is missing).
int OpenReadable(const std::string& resolved, std::string& reason) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer.
  const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ENOENT || errno == ENOTDIR ? std::string() : Reason(errno);
    return -1;
  }
  struct stat status {};
  // Examines the open descriptor, not the name, so the file checked is the file read even if the
  // name is given to another one meanwhile.
  if (::fstat(fd, &status) != 0)
    reason = Reason(errno);
  else if (S_ISDIR(status.st_mode))
    reason = Reason(EISDIR);
  else
    reason = KindOf(status);
  if (reason.empty()) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

ReadableFile::ReadableFile(std::string_view path) : path_(path) {
  std::string reason;
  fd_ = OpenReadable(ResolvePath(path), reason);
  // A constructor that throws gets no destructor call, but nothing leaks: OpenReadable has closed
  // any descriptor it refused.
  if (fd_ >= 0) return;
  if (reason.empty()) throw std::runtime_error("File not found: " + path_);
  throw std::runtime_error("Unable to read file " + path_ + ": " + reason);
}

ReadableFile::~ReadableFile() {
  // ReadAll leaves -1 here after closing an oversized file itself, which prevents a second close.
  if (fd_ >= 0) ::close(fd_);
}

void ReadableFile::Fail(int error) const {
  throw std::runtime_error("Unable to read file " + path_ + ": " + Reason(error));
}

std::size_t ReadableFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // pread takes its own offset and leaves the file position alone, so reads do not depend on
    // earlier ones. The loop joins short reads until the buffer is full or the file ends.
    const ssize_t n = ::pread(fd_, buffer + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::string ReadableFile::ReadAll() {
  std::string content;
  char buffer[65536];
  for (;;) {
    // The length gathered so far is also the offset of the next block.
    const std::size_t n = ReadAt(content.size(), buffer, sizeof buffer);
    if (n == 0) return content;
    // A file that grows while it is read is held to the same limit.
    if (content.size() + n > kMaxReadBytes) {
      ::close(std::exchange(fd_, -1));
      throw std::runtime_error("Unable to read file " + path_ + ": it is larger than 64 MB");
    }
    content.append(buffer, n);
  }
}

std::string ReadWholeFile(std::string_view path) {
  std::string content = ReadableFile(path).ReadAll();
  if (content.starts_with(kByteOrderMark)) content.erase(0, kByteOrderMark.size());
  return content;
}

void WriteWholeFile(const std::string& path, std::string_view content) {
  const auto failure = [&](int error) { return std::runtime_error("Cannot write " + path + ": " + Reason(error)); };
  // A name in the same folder is normally on the same file system, which rename needs to replace
  // the file in one step.
  const std::string temporary = UniqueSiblingName(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw failure(errno);
  // A full disk may show only when the data reach it: at the sync or the close.
  const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  // close stands first in the condition so that it runs even when writing has failed. The earlier
  // error is then the one reported.
  if (::close(fd) != 0 || !written) {
    const int closeError = errno;
    ::unlink(temporary.c_str());
    throw failure(written ? closeError : error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved before unlink can change it.
    const int renameError = errno;
    ::unlink(temporary.c_str());
    throw failure(renameError);
  }
}

void CopyNewFile(const std::string& source, const std::string& target, const std::string& shownTarget) {
  const auto failure = [&](const std::string& reason) {
    return std::runtime_error("Unable to copy " + source + " to " + (shownTarget.empty() ? target : shownTarget) +
                              ": " + reason);
  };
  const std::string resolved = ResolvePath(source);
  std::string reason;
  const int in = OpenReadable(resolved, reason);
  // OpenReadable gives an empty reason for a missing file, which is worded here as the system
  // would.
  if (in < 0) throw failure(reason.empty() ? Reason(ENOENT) : reason);
  struct stat status {};
  ::fstat(in, &status);
  // The kernel takes the umask off these modes, as for any new file.
  const mode_t modes = (status.st_mode & 0777) | S_IRUSR | S_IWUSR;
  // O_EXCL makes this fail when the target exists, so an existing file is neither overwritten nor,
  // on that failure, removed.
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modes);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    throw failure(Reason(error));
  }
  char buffer[65536];
  std::uintmax_t copied = 0;
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    // Both the end of the file and a read error leave the loop here; only the error has set a
    // reason.
    if (n <= 0) break;
    copied += static_cast<std::uintmax_t>(n);
    // Counted during the copy because the file may grow after OpenReadable has checked its size.
    if (copied > kMaxReadBytes) {
      error = EFBIG;
      break;
    }
    if (!WriteAll(out, std::string_view(buffer, static_cast<std::size_t>(n)))) {
      error = errno;
      break;
    }
  }
  ::close(in);
  // A failed close counts as a failed copy, but does not hide an earlier error.
  if (::close(out) != 0 && error == 0) error = errno;
  if (error == 0) return;
  ::unlink(target.c_str());
  throw failure(error == EFBIG ? "it is larger than 64 MB" : Reason(error));
}

std::string UniqueSiblingName(std::string_view path) {
  // Seeded once per process, then advanced by each call, so names differ within a run as well as
  // between runs.
  static std::mt19937_64 generator{std::random_device{}()};
  return std::string(path) + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(generator() % 1000000000);
}

namespace {

// The process id of a UniqueSiblingName name ("UserData.partial-4711-123"),
// or 0 when `name` is none.
pid_t PartialOwner(std::string_view name) {
  // Searches from the end, so a base name that itself holds ".partial-" does not mislead the
  // parsing.
  const std::size_t marker = name.rfind(".partial-");
  if (marker == std::string_view::npos) return 0;
  // The marker is 9 characters long: "UserData.partial-4711-123" leaves "4711-123", with the dash
  // at 4.
  const std::string_view rest = name.substr(marker + 9);
  const std::size_t dash = rest.find('-');
  // Both the process id before the dash and the number after it must be present.
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  // The digits must reach exactly to the dash, so "47x1-5" is refused. An id of 0 or below is
  // refused too, since kill would take it as a group of processes.
  if (ec != std::errc() || end != rest.data() + dash || pid <= 0) return 0;
  for (const char c : rest.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return static_cast<pid_t>(pid);
}

// Signal 0 is not delivered and only tests for the process. EPERM means that it exists but may not
// be signalled by this user.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

void RemoveStalePartials(const std::string& folder) {
  std::error_code ec;
  // Gathered first and removed afterwards, so that the folder does not change while it is being
  // listed.
  std::vector<fs::path> stale;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const pid_t owner = PartialOwner(it->path().filename().string());
    if (owner != 0 && !ProcessRuns(owner)) stale.push_back(it->path());
  }
  for (const fs::path& path : stale) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
}

namespace {

// What cannot be removed stays behind under its unique name and troubles no
// later run.
void RemovePartialFolder(const fs::path& partial) {
  std::error_code ignored;
  fs::remove_all(partial, ignored);
}

[[noreturn]] void FolderFailure(const std::string& path, const std::error_code& ec) {
  throw FolderNotCreated("Unable to create the folder " + path + ": " + ec.message());
}

}  // namespace

bool CreateWholeFolder(const std::string& path, const std::function<void(const fs::path&)>& fill) {
  const fs::path partial = UniqueSiblingName(path);
  std::error_code ec;
  // create_directory returns false without an error when the folder already exists, so a reason is
  // supplied for that case.
  if (!fs::create_directory(partial, ec)) FolderFailure(path, ec ? ec : std::make_error_code(std::errc::file_exists));
  try {
    fill(partial);
  } catch (...) {
    RemovePartialFolder(partial);
    // Passes on the exception from fill unchanged, once the half-filled folder has been removed.
    throw;
  }
  // Renaming onto a folder that has entries fails, which is how a folder put there first by
  // another run is noticed.
  fs::rename(partial, path, ec);
  if (!ec) return true;
  RemovePartialFolder(partial);
  // A folder at the path now means another run was first, and false is returned. Otherwise ec
  // still holds the rename's error, as the removal uses its own code.
  if (!FolderExists(path)) FolderFailure(path, ec);
  return false;
}

}  // namespace vexal
