/*
 * Finds a window's help number in two reads of TESSHELP.INI, in the section named after the
 * running executable: first the FormMAIN value, then the window's own key with that value as its
 * fallback. The file is loaded anew at each call.
 */
#include "io/help_context.h"

#include <string>

#include "core/misc/file_system.h"
#include "misc/ini_file.h"
#include "suite.h"

namespace vexal {
namespace {

std::string_view FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  // The separator stays, so the file name can be appended directly; a path without one gives an
  // empty folder, which ends the lookup with 1.
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// The executable's file name without folder and extension ("vexal").
std::string_view ProgramSection(std::string_view executable) {
  const std::size_t slash = executable.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? executable : executable.substr(slash + 1);
  // Only the last extension goes: "a.b.exe" gives "a.b", while ".tool" stays whole.
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

int16_t IOGetHelpContextID(Suite& p, std::string_view windowName) {
  int16_t result = 1;
  RunProcedure(p, "IOGetHelpContextID", [&] {
    const std::string executable = p.platform.ExecutablePath();
    const std::string folder =
        p.files.ProgramPath.empty() ? std::string(FolderOf(executable)) : p.files.ProgramPath;
    const std::string file = folder + "TESSHELP.INI";
    if (folder.empty() || !FileExists(file)) return;
    const IniFile ini = IniFile::Load(file);
    const std::string_view section = ProgramSection(executable);
    result = ini.ReadWhole16(section, "FormMAIN", 1);
    if (!windowName.empty()) result = ini.ReadWhole16(section, windowName, result);
  });
  return result;
}

}  // namespace vexal
