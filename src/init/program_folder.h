// Which folder a start takes as its program folder, and the per-user program
// folder of an installed program, made on its first use from the installed one.
//
// In this order: the folder named on the command line (--program-folder) or
// by VEXAL_PROGRAM_FOLDER; the executable's folder when it holds TESSERIN.INI
// (a build tree or a portable copy); otherwise the user's own folder
// $XDG_DATA_HOME/vexal/ (~/.local/share/vexal/ when XDG_DATA_HOME is unset,
// empty or relative), copied on first use from the installed program folder
// beside the executables (kInstalledProgramFolder).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexal {

enum class ProgramFolderSource { CommandLine, Environment, Executable, PerUser };

// What the choice depends on; ReadProgramFolderFacts reads them from the system.
struct ProgramFolderFacts {
  std::string commandLine;  // --program-folder; empty when not given
  std::string environment;  // VEXAL_PROGRAM_FOLDER; empty when unset
  std::string executableFolder;
  bool executableFolderHasSettings = false;  // it holds TESSERIN.INI, in any letter case
  std::string xdgDataHome;                   // XDG_DATA_HOME; empty when unset
  std::string home;                          // the user's home folder
  // The installed program folder, for a reader that does not lie in bin/
  // (the Python module); empty: kInstalledProgramFolder from executableFolder.
  std::string installedFolder;
};

struct ProgramFolderChoice {
  ProgramFolderSource source = ProgramFolderSource::Executable;
  // Ending in "/". Empty with the source Executable: the start-up takes the
  // executable's folder itself (and the sibling program's own rule).
  std::string folder;
  std::string seedFolder;  // PerUser: the installed program folder it is made from, ending in "/"
  std::string problem;     // why no folder can be chosen (no home folder); empty when one is

  bool operator==(const ProgramFolderChoice&) const = default;
};

// The choice, from the facts alone.
ProgramFolderChoice ChooseProgramFolder(const ProgramFolderFacts& facts);

// The facts of this process: `commandLineFolder` and VEXAL_PROGRAM_FOLDER made
// absolute, the folder of `executablePath` and whether it holds TESSERIN.INI,
// XDG_DATA_HOME, and HOME (or the home folder of the user's account).
ProgramFolderFacts ReadProgramFolderFacts(std::string_view commandLineFolder, std::string_view executablePath);

// The value of "--program-folder DIR" or "--program-folder=DIR" among `args`;
// empty when neither is there.
std::string ProgramFolderOption(std::span<const std::string> args);

// A folder named on the command line or in the environment: what cannot be
// written there does not stop a start.
bool GivenExplicitly(const ProgramFolderChoice& choice);

// Why the chosen folder cannot serve as the program folder, as a text that
// begins in lower case (to follow a program name); empty when it can. A
// per-user folder not made yet is judged by the installed folder it will be
// made from.
std::string ProgramFolderProblem(const ProgramFolderChoice& choice);

// Makes the per-user program folder when it is missing: a copy of the
// installed program folder that appears whole or not at all, also when
// several starts make it at once. Returns true when this call made it.
// Throws std::runtime_error naming the folder and the cause when it cannot.
bool MakePerUserProgramFolder(const ProgramFolderChoice& choice);

// What AddInstalledFiles did.
struct InstalledFilesAdded {
  std::vector<std::string> added;   // the names of the files copied, in sorted order
  std::vector<std::string> failed;  // "Unable to copy " + installed file + " to " + per-user file + ": " + reason
};

// Copies into the per-user program folder, when it exists, every file of the
// installed program folder that it lacks, so that a folder made by an older
// version gets the data files added since. A file the folder holds under any
// letter case, or any other entry of that name, is never replaced; the
// installed folder's own folders are passed over. Each copy appears whole or
// not at all, also when several starts add it at once. A file that cannot be
// copied is named in `failed` and the others are still copied; nothing for
// other program folders.
InstalledFilesAdded AddInstalledFiles(const ProgramFolderChoice& choice);

}  // namespace vexal
