#include <filesystem>
#include <string>
#include <system_error>

#include "core/misc/file_system.h"
#include "core/misc/strings.h"
#include "init/program_folder.h"
#include "init/startup.h"
#include "misc/ini_file.h"
#include "misc/paths.h"
#include "suite.h"

namespace vexal {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kDefaultSuiteFolder = "/opt/tesserin/";

// Copied into a new user-data folder when they are in the program folder.
constexpr const char* kOptionalSeedFiles[] = {"JEOLOX.MDB", "JEOLEL.MDB", "GRIDMIN.DAT",
                                              "XYSCAN.BAS", "XYSCAN.BLN", "XYSCAN.DAT"};
// Copied into a new user-data folder; each must be in the program folder.
constexpr const char* kRequiredSeedFiles[] = {
    "MORVELL.DAT",    "MODAL.DAT",      "NISTBIN.DAT", "POUCHOU.DAT", "AUAGCU2.DAT", "NISTBINA20.DAT",
    "NISTBINZ10.DAT", "POUCHOUA20.DAT", "POUCHOUZ10.DAT", "DHZ.DAT",  "SRM.DAT",     "ORE.DAT"};

// "vexal" or "VEXAL.EXE" gives "Vexal".
std::string CapitalisedName(std::string_view baseName) {
  std::string name = ToLower(baseName);
  if (!name.empty()) name[0] = ToUpper(name.substr(0, 1))[0];
  return name;
}

std::string HelpFileFor(std::string_view baseName, const std::string& programPath) {
  if (MiscStringsAreSame(baseName, "Pixanth")) return programPath + "PIXANTH.html";
  if (MiscStringsAreSame(baseName, "Dalvor")) return programPath + "DALVOR.html";
  return programPath + "TESSERIN.html";
}

void CopySeedFile(const std::string& programPath, const fs::path& target, const char* name) {
  CopyNewFile(programPath + name, (target / name).string(), programPath + "UserData/" + name);
}

// The user-data folder is seeded under a name unique to this start and renamed
// when complete, so that neither a start that fails half-way nor one running
// at the same time leaves a folder behind that later starts would take for a
// seeded one.
void CreateUserDataFolder(const std::string& programPath) {
  CreateWholeFolder(programPath + "UserData", [&](const fs::path& partial) {
    for (const char* name : kOptionalSeedFiles)
      if (FileExists(programPath + name)) CopySeedFile(programPath, partial, name);
    for (const char* name : kRequiredSeedFiles) CopySeedFile(programPath, partial, name);
  });
}

// The folder the front end chose, made ready: the per-user one made on its
// first use. Empty when the start takes the executable's folder.
std::string ChosenProgramPath(Suite& p) {
  const ProgramFolderChoice& chosen = p.files.ProgramFolder;
  if (chosen.folder.empty() && chosen.problem.empty()) return {};
  std::string problem = ProgramFolderProblem(chosen);
  if (!problem.empty()) {
    problem[0] = ToUpper(problem.substr(0, 1))[0];
    throw std::runtime_error(problem);
  }
  if (MakePerUserProgramFolder(chosen)) {
    p.startup.ProgramFolderMadeFrom = chosen.seedFolder;
  } else {
    InstalledFilesAdded update = AddInstalledFiles(chosen);
    p.startup.InstalledFilesAdded = std::move(update.added);
    p.startup.InstalledFilesNotCopied = std::move(update.failed);
  }
  return chosen.folder;
}

}  // namespace

void InitFiles(Suite& p, std::string_view executablePath) {
  RunProcedure(p, "InitFiles", [&] {
    const fs::path executable{std::string(executablePath)};
    const std::string baseName = executable.stem().string();
    std::string executableFolder = executable.parent_path().string();
    p.files.ExecutableName = baseName;
    p.files.ProgramName = CapitalisedName(baseName);
    // A sequence run again after the window's lists failed notes afresh.
    p.startup.Unwritten.clear();
    p.startup.UserDataUnwritten = false;
    p.startup.InstalledFilesAdded.clear();
    p.startup.InstalledFilesNotCopied.clear();

    std::string programPath = ChosenProgramPath(p);
    if (programPath.empty()) {
      programPath = executableFolder;
      if (programPath.empty() || programPath.back() != '/') programPath += '/';
    }

    // The sibling program keeps the suite's folder in a settings file of its own.
    if (p.files.ProgramFolder.source == ProgramFolderSource::Executable && MiscStringsAreSame(baseName, "Dalvor")) {
      programPath = InitGetINIData(p, programPath + "Dalvor.ini", "Software", "ProgramPath",
                                   std::string(kDefaultSuiteFolder));
      if (programPath.empty()) programPath = kDefaultSuiteFolder;
      p.ErrorFlag = false;  // a missing Dalvor.ini has been reported and does not stop start-up
    }
    p.files.HelpFile = HelpFileFor(baseName, programPath);

    MiscChangePath(p, executableFolder);
    if (p.ErrorFlag) return;

    SetProgramPath(p.files, programPath);
    // What a start killed while it wrote here left behind.
    RemoveStalePartials(programPath);
    if (FolderExists(programPath + "UserData")) return;
    try {
      CreateUserDataFolder(programPath);
    } catch (const FolderNotCreated& e) {
      // A folder the user named may be one they cannot write: the start goes on.
      if (!GivenExplicitly(p.files.ProgramFolder)) throw;
      p.startup.Unwritten.emplace_back(e.what());
      p.startup.UserDataUnwritten = true;
    }
  });
}

}  // namespace vexal
