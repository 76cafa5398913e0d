/*
 * Finds, reads and creates files and folders for callers whose names may differ from the disk in
 * letter case. The existence checks and ReadWholeFile go through ResolvePath first.
 * CreateWholeFolder fills a uniquely named sibling and renames it into place, so the final name
 * never shows a half-filled folder.
 */
#include "misc/file_system.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "misc/strings.h"

namespace vexal {
namespace fs = std::filesystem;

std::string ResolvePath(std::string_view path) {
  const fs::path wanted{std::string(path)};
  std::error_code ec;
  if (fs::exists(wanted, ec)) return std::string(path);

  // Letter case is ignored in the last component only; the folder must exist as spelled.
  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  if (name.empty()) return std::string(path);

  std::vector<std::string> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoreCase(entry, name)) matches.push_back(entry);
  }
  if (matches.empty()) return std::string(path);
  // Directory order is unspecified, so sorting makes the choice repeatable: for "LOG.OUT",
  // "Log.out" wins over "log.out" because capitals sort first.
  std::sort(matches.begin(), matches.end());
  return (wanted.has_parent_path() ? (wanted.parent_path() / matches.front()) : fs::path(matches.front())).string();
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(ResolvePath(path), ec);
}

bool FolderExists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(ResolvePath(path), ec);
}

std::string ReadWholeFile(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  const auto unreadable = [&](int error) {
    return std::runtime_error("Unable to read file " + std::string(path) + ": " +
                              std::generic_category().message(error));
  };
  std::error_code ec;
  const fs::file_status status = fs::status(resolved, ec);
  if (!fs::exists(status)) {
    // A status that failed for another reason, such as a denied folder, is reported as unreadable
    // rather than as not found.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
      throw unreadable(ec.value());
    throw std::runtime_error("File not found: " + std::string(path));
  }
  if (fs::is_directory(status)) throw unreadable(EISDIR);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(resolved.c_str(), "rb"), &std::fclose);
  if (!file) throw unreadable(errno);
  std::string content;
  char buffer[65536];
  errno = 0;
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) content.append(buffer, n);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
  if (std::ferror(file.get())) throw unreadable(errno != 0 ? errno : EIO);
  return content;
}

std::string UniqueSiblingName(std::string_view path) {
  // A sibling shares the target's folder, which lets the later rename move it without copying. The
  // path must not end in a separator, or the name would land inside the folder.
  static std::mt19937_64 generator{std::random_device{}()};
  return std::string(path) + ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(generator() % 1000000000);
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
  // create_directory returns false without an error when the folder is already there; that case is
  // given file_exists as its reason.
  if (!fs::create_directory(partial, ec)) FolderFailure(path, ec ? ec : std::make_error_code(std::errc::file_exists));
  try {
    fill(partial);
  } catch (...) {
    RemovePartialFolder(partial);
    throw;
  }
  // On POSIX this replaces an empty folder but fails on a filled one.
  fs::rename(partial, path, ec);
  if (!ec) return true;
  RemovePartialFolder(partial);
  // If the folder exists after all, it is kept and the result is false: this call did not make it.
  if (!FolderExists(path)) FolderFailure(path, ec);
  return false;
}

}  // namespace vexal
