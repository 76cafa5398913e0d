// Where the program's files are: the program folder and every suite data file.
#pragma once

#include <string>

#include "core/misc/one_based.h"
#include "init/program_folder.h"

namespace vexal {

struct Files {
  // The program folder the front end chose before the start-up; by default
  // the executable's folder.
  ProgramFolderChoice ProgramFolder;
  std::string ExecutableName;  // executable base name as the file system gives it ("vexal")
  std::string ProgramName;     // the same, first letter upper case, rest lower ("Vexal")
  std::string ProgramPath;  // program folder, ending in "/"
  std::string HelpFile;
  std::string SettingsFile;
  std::string XLineFile, XEdgeFile, XFlurFile, AbsorbFile, ElementsFile, CrystalsFile, MotorsFile,
      ScalersFile, ChargesFile, DetectorsFile, EmpMacFile, EmpApfFile, EmpFacFile, EmpPhaFile;
  std::string LitMacFile;  // the published measured MACs, beside EMPMAC.DAT
  std::string CalibrationFileNames[6];  // index 0..5: KA, KB, LA, LB, MA, MB
};

// Sets ProgramPath and forms every path from it, each as ProgramPath followed
// directly by the file name.
void SetProgramPath(Files& files, std::string programPath);

}  // namespace vexal
