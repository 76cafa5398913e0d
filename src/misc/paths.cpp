// The path helpers. "/" and "\" both separate folders; there are
// no drive letters on Linux, so the step that makes a drive current does nothing.
#include "misc/paths.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/misc/strings.h"

namespace vexal {
namespace {

constexpr std::string_view kSeparators = "/\\";

std::string_view FileNameOnly(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  return last == std::string_view::npos ? path : path.substr(last + 1);
}

std::string_view PathOnly(std::string_view path) {
  if (path.empty() || FileNameOnly(path).empty()) return {};
  const std::size_t last = path.find_last_of(kSeparators);
  return last == std::string_view::npos ? std::string_view{} : path.substr(0, last + 1);
}

}  // namespace

std::string MiscGetFileNameOnly(Runtime& rt, std::string_view path) {
  return RunProcedure(rt, "MiscGetFileNameOnly", std::string{}, [&] { return std::string(FileNameOnly(path)); });
}

std::string MiscGetPathOnly(Runtime& rt, std::string_view path) {
  return RunProcedure(rt, "MiscGetPathOnly", std::string{}, [&] { return std::string(PathOnly(path)); });
}

void MiscChangePath(Runtime& rt, std::string_view path) {
  RunProcedure(rt, "MiscChangePath", [&] {
    if (TrimBlanks(path).empty()) return;
    // (Making the drive of the path current: no drive letters here.)
    const std::string folder(PathOnly(path));
    if (folder.empty()) return;
    std::string native = folder;
    std::replace(native.begin(), native.end(), '\\', '/');  // "\" separates here too
    std::error_code error;
    std::filesystem::current_path(native, error);
    if (error) throw std::runtime_error(error.message() + ": " + folder);
  });
}

}  // namespace vexal
