#include "misc/file_system.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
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

  const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  if (name.empty()) return std::string(path);

  std::vector<std::string> matches;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoreCase(entry, name)) matches.push_back(entry);
  }
  if (matches.empty()) return std::string(path);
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
  std::ifstream in(resolved, std::ios::binary);
  if (!in || !fs::is_regular_file(resolved)) throw std::runtime_error("File not found: " + std::string(path));
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Unable to read file " + std::string(path));
  return std::move(content).str();
}

}  // namespace vexal
