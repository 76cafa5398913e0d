// The start-up sequence: file locations, the settings file, then every data
// file in a fixed order. Each step either lets the program go on or ends it;
// ending is reported as Outcome::End after the step's message has been shown,
// and the front end carries it out. RunStartup (calc/startup_run.h) runs the
// steps once per run.
#pragma once

#include <string_view>

#include "init/outcome.h"
#include "init/program_info.h"

namespace vexal {

struct Suite;

// Program name, program folder, every data-file path, the help file, and the
// user-data folder (created and seeded from the program folder on the first
// start). `executablePath` is the running executable's full path. The program
// folder is the one in p.files.ProgramFolder (made first when it is the
// per-user one), or the executable's folder. ErrorFlag on failure; in a folder
// named explicitly, a user-data folder that cannot be made is only noted in
// p.startup.Unwritten.
void InitFiles(Suite& p, std::string_view executablePath);

// Tests that the reference files this program only requires exist; ends the
// program at the first one missing.
Outcome InitCheckFiles(Suite& p);

// Fixed values, the debug-mode disk log, the X-ray line symbols, the required
// files, the data files with their loaders (writing CHARGES.DAT and
// DETECTORS.DAT first when absent), the calibration sets, the Faraday stage
// test, the welcome lines and the beam-current units.
Outcome InitData(Suite& p);

}  // namespace vexal
