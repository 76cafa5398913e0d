/*
 * Handles test files as exact bytes: reading and writing are binary, so line ends change only in
 * SplitLines, which strips them, and JoinLines, which puts CR LF back. WithRows edits the lines
 * between the two. A ScratchFolder owns one directory from constructor to destructor.
 */
#include "test_paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>
#include <stdexcept>

namespace vexal::testing {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream in(content);
  // A final line end adds no empty line: "a\r\nb\r\n" gives two lines, as "a\r\nb" does.
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> EntryNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The order of directory_iterator is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> FixtureLines(const std::string& name) { return SplitLines(ReadFile(FixturePath(name))); }

std::vector<std::string> WithRows(std::vector<std::string> rows, const std::vector<RowReplacement>& replacements) {
  // Row 1 is index 0; at() throws for a row outside the file, and row 0 wraps to a huge index.
  for (const RowReplacement& r : replacements) rows.at(static_cast<std::size_t>(r.row - 1)) = r.items + ",\"a row\"";
  return rows;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string content;
  for (const std::string& line : lines) content += line + "\r\n";
  return content;
}

ScratchFolder::ScratchFolder() {
  std::random_device rd;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("vexal-test-" + std::to_string(rd()));
    // False when the name is already taken, so an existing folder is never adopted and a new
    // number is tried; other errors throw.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing from the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchFolder::CopyFilesOf(const std::string& folder, std::initializer_list<std::string> except) const {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // copy_file throws when the target already exists, so nothing is overwritten.
    if (entry.is_regular_file() && std::find(except.begin(), except.end(), name) == except.end())
      std::filesystem::copy_file(entry.path(), path_ / name);
  }
  return ProgramPath();
}

std::string ScratchFolder::Write(const std::string& name, const std::string& content) const {
  const auto file = path_ / name;
  // Lets `name` hold subfolders, which are made as needed.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
  return file.string();
}

}  // namespace vexal::testing
