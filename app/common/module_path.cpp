/*
 * Tests two paths built from the executable's folder, in order; an empty executable path makes
 * both relative to the working directory.
 */
#include "module_path.h"

#include <filesystem>
#include <system_error>

#include "init/program_info.h"

namespace vexal {

namespace fs = std::filesystem;

std::string ModulePath(std::string_view executablePath, std::string_view moduleFile) {
  const fs::path folder = fs::path(executablePath).parent_path();
  const fs::path candidates[] = {folder / moduleFile,
                                 (folder / kInstalledModuleFolder / moduleFile).lexically_normal()};
  std::error_code ec;
  // With `ec`, a failed check counts as absent instead of throwing.
  for (const fs::path& path : candidates)
    if (fs::exists(path, ec)) return path.string();
  return candidates[0].string();
}

}  // namespace vexal
