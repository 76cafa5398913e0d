// Paths of the test fixtures and the shipped program folder, and a scratch
// folder that each test gets anew.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace vexal::testing {

inline std::string FixturePath(const std::string& name) { return std::string(VEXAL_FIXTURES) + "/" + name; }
inline std::string DataPath() { return std::string(VEXAL_DATA_DIR) + "/"; }

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The lines of a text, each without its LF or CR LF.
std::vector<std::string> SplitLines(const std::string& content);
// The names of the entries of a folder, sorted.
std::vector<std::string> EntryNames(const std::filesystem::path& folder);
// The lines of a fixture file (a path under tests/fixtures).
std::vector<std::string> FixtureLines(const std::string& name);
// The lines joined again, each ended by CR LF as the suite writes them.
std::string JoinLines(const std::vector<std::string>& lines);

// One row of an instrument file given anew: its items, to which a quoted
// description is added as the files carry one.
struct RowReplacement {
  int row;  // 1-based
  std::string items;
};
std::vector<std::string> WithRows(std::vector<std::string> rows, const std::vector<RowReplacement>& replacements);

// A fresh empty folder under the system's temporary folder, removed on destruction.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as a program path, ending in "/".
  std::string ProgramPath() const { return path_.string() + "/"; }
  // Copies the files of `folder` (not its subfolders) into this one, leaving
  // out those named in `except`; returns ProgramPath().
  std::string CopyFilesOf(const std::string& folder, std::initializer_list<std::string> except = {}) const;
  // Writes a file (bytes as given) and returns its full path.
  std::string Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

}  // namespace vexal::testing
