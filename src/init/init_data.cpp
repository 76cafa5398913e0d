#include <string>
#include <vector>

#include "core/misc/delimited_reader.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "element/element_file.h"
#include "init/calibration.h"
#include "init/charges.h"
#include "init/crystals.h"
#include "init/detectors.h"
#include "init/motors.h"
#include "init/scalers.h"
#include "init/startup.h"
#include "io/disk_log.h"
#include "io/log.h"
#include "misc/platform_name.h"
#include "misc/text_writer.h"
#include "suite.h"

namespace vexal {
namespace {

// A data file, opened, handed to its loader and closed again.
using Loader = void (*)(Suite&, DelimitedReader&);
using Creator = void (*)(Suite&, TextWriter&);

struct DataFileStep {
  std::string Files::*file;
  Loader load;
  Creator createWhenAbsent;  // writes the file with defaults first when it is missing
};

constexpr DataFileStep kDataFiles[] = {
    {&Files::CrystalsFile, &InitCrystals, nullptr},
    {&Files::ElementsFile, &InitElements, nullptr},
    {&Files::MotorsFile, &InitMotors, nullptr},
    {&Files::ScalersFile, &InitScalers, nullptr},
    {&Files::ChargesFile, &InitCharges, &InitChargesCreate},
    {&Files::DetectorsFile, &InitDetectors, &InitDetectorsCreate},
};

// The stage axes X, Y, Z, W and the settings naming their motors.
constexpr int16_t Settings::*kStageMotors[] = {&Settings::StageMotorX, &Settings::StageMotorY,
                                               &Settings::StageMotorZ, &Settings::StageMotorW};

// Called while handling `e`, a failure to write: in a program folder named
// explicitly it is noted and the start goes on; anywhere else it passes on
// and ends the start.
void NoteUnwritten(Suite& p, const std::runtime_error& e) {
  if (!GivenExplicitly(p.files.ProgramFolder)) throw;
  p.startup.Unwritten.emplace_back(e.what());
}

// Loads the defaults that the step would have written, from memory.
bool LoadDefaults(Suite& p, const DataFileStep& step) {
  const std::string& path = p.files.*step.file;
  TextWriter defaults = TextWriter::InMemory(path);
  step.createWhenAbsent(p, defaults);
  if (p.ErrorFlag) return false;
  DelimitedReader in(defaults.Text(), path);
  step.load(p, in);
  return !p.ErrorFlag;
}

// Each step shows its own message; false means the program ends.
bool ReadDataFile(Suite& p, const DataFileStep& step) {
  const std::string& path = p.files.*step.file;
  if (step.createWhenAbsent && !FileExists(path)) {
    // Written under a name of its own and renamed when complete: a half-written
    // default file would stop every later start, and another start running at
    // the same time must read either no file or the whole one. Two starts that
    // both write it write the same text.
    try {
      TextWriter out = TextWriter::CreateWhole(path);
      step.createWhenAbsent(p, out);
      if (p.ErrorFlag) return false;
      out.Close();
    } catch (const std::runtime_error& e) {
      NoteUnwritten(p, e);
      return LoadDefaults(p, step);
    }
  }
  DelimitedReader in = DelimitedReader::Open(path);
  step.load(p, in);
  return !p.ErrorFlag;
}

// Only the stage axes the instrument has are compared: a missing axis has no
// motor, and its unfilled limits of 0 would refuse any position but 0.
bool FaradayStageWithinLimits(Suite& p) {
  if (!p.settings.FaradayStagePresent) return true;
  for (int axis = 1; axis <= p.settings.NumberOfStageMotors && axis <= 4; ++axis) {
    const float position = p.settings.FaradayStagePositions[axis];
    const MotorRecord& motor = p.instrument.MotorTable[p.settings.*kStageMotors[axis - 1]];
    if (position < motor.MotorLowLimit || position > motor.MotorHighLimit) {
      // One text serves all four axes, as the suite has always reported it.
      p.platform.ShowMessage("Faraday Cup X Stage Position out of range in " + p.files.SettingsFile, "InitData",
                             Icon::Warning);
      return false;
    }
  }
  return true;
}

// One message for everything the start could not write.
void ReportUnwritten(Suite& p) {
  if (p.startup.Unwritten.empty()) return;
  std::string text = "Unable to write in the program folder " + p.files.ProgramPath + ":\r\n";
  for (const std::string& item : p.startup.Unwritten) text += item + "\r\n";
  text += "The program goes on without them; the defaults it could not write are used from memory for this run.";
  p.platform.ShowMessage(text, "InitData", Icon::Warning);
}

// The installed files that could not be added to the per-user program
// folder: the start goes on, and a file it needs says so when it is missed.
void ReportNotCopied(Suite& p) {
  if (p.startup.InstalledFilesNotCopied.empty()) return;
  std::string text = "Unable to add to the program folder " + p.files.ProgramPath +
                     " the files of the installed program folder that it lacks:\r\n";
  for (const std::string& item : p.startup.InstalledFilesNotCopied) text += item + "\r\n";
  text += "The program goes on without them.";
  p.platform.ShowMessage(text, "InitData", Icon::Warning);
}

void WriteWelcome(Suite& p) {
  if (p.settings.DebugMode) IOWriteLog(p, "");
  IOWriteLog(p, "Welcome to " + p.files.ExecutableName + ", Tesserin (" + PlatformName() + ", Enterprise Edition) v. " +
                    PlainNumber(p.startup.ProgramVersion));
  const std::string& madeFrom = p.startup.ProgramFolderMadeFrom;
  IOWriteLog(p, "Program folder: " + p.files.ProgramPath +
                    (madeFrom.empty() ? "" : " (new, copied from " + madeFrom + ")"));
  const std::vector<std::string>& added = p.startup.InstalledFilesAdded;
  if (!added.empty()) {
    std::string names;
    for (const std::string& name : added) names += (names.empty() ? "" : ", ") + name;
    IOWriteLog(p, "Added from the installed program folder " + p.files.ProgramFolder.seedFolder + ": " + names);
  }
  IOWriteLog(p, "");
  IOWriteLog(p, "Press the F1 key in any window for context sensitive help");
  IOWriteLog(p, "");
}

}  // namespace

Outcome InitCheckFiles(Suite& p) {
  return RunProcedure(p, "InitCheckFiles", Outcome::Continue, [&] {
    const Files& f = p.files;
    const std::string required[] = {f.ProgramPath + "STANDARD.MDB", f.XLineFile, f.XEdgeFile, f.XFlurFile,
                                    f.ElementsFile, f.AbsorbFile, f.EmpMacFile, f.EmpApfFile,
                                    f.ProgramPath + "LINEMU.DAT", f.ProgramPath + "CITZMU.DAT", f.EmpFacFile,
                                    f.EmpPhaFile};
    for (const std::string& path : required) {
      if (FileExists(path)) continue;
      p.platform.ShowMessage("The " + path + " file was not found", "InitCheckFiles", Icon::Warning);
      return Outcome::End;
    }
    return Outcome::Continue;
  });
}

Outcome InitData(Suite& p) {
  const Outcome outcome = RunProcedure(p, "InitData", Outcome::End, [&] {
    p.startup.ProgramVersion = kProgramVersion;
    p.startup.Menu.DebugMode = p.settings.DebugMode;
    p.startup.Menu.ExtendedFormat = p.settings.ExtendedFormat;

    // In debug mode everything logged from here on also goes to <program>.OUT.
    p.startup.Menu.SaveToDiskLog = p.settings.DebugMode;
    if (p.settings.DebugMode) {
      try {
        p.log.DiskLogName =
            OpenDiskLog(p.log, p.files.ProgramPath + p.files.ExecutableName + ".OUT", DiskLogMode::CreateAnew);
      } catch (const std::runtime_error& e) {
        NoteUnwritten(p, e);
        p.startup.Menu.SaveToDiskLog = false;
      }
    }

    p.startup.Standards = StandardTables{};
    SetXrayLineSymbols(p.elements);

    ReportNotCopied(p);
    if (InitCheckFiles(p) == Outcome::End || p.ErrorFlag) return Outcome::End;
    for (const DataFileStep& step : kDataFiles)
      if (!ReadDataFile(p, step)) return Outcome::End;
    for (int16_t family = 0; family <= 2; ++family) {
      InitCoefficients(p, family);
      if (p.ErrorFlag) return Outcome::End;
    }
    if (!FaradayStageWithinLimits(p)) return Outcome::End;

    ReportUnwritten(p);
    WriteWelcome(p);
    const bool countsPerSecond = p.settings.InterfaceType == 1 && p.settings.FaradayCountsToCurrentFactor == 1.0f;
    p.startup.BeamCurrentUnits = countsPerSecond ? "cps" : "nA";
    p.startup.BeamCurrentFormat = countsPerSecond ? Fixed8x1 : Fixed8x3;
    return Outcome::Continue;
  });
  return p.ErrorFlag ? Outcome::End : outcome;
}

}  // namespace vexal
