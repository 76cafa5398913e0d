/*
 * Builds the path of each data file by joining a fixed name to the program folder. No separator is
 * inserted, so the folder must already end in one.
 */
#include "init/files.h"

#include <utility>

namespace vexal {

void SetProgramPath(Files& f, std::string programPath) {
  // The parameter is moved from here, so the names below are joined to the stored member.
  f.ProgramPath = std::move(programPath);
  const std::string& p = f.ProgramPath;
  f.SettingsFile = p + "TESSERIN.INI";
  f.XLineFile = p + "XLINE.DAT";
  f.XEdgeFile = p + "XEDGE.DAT";
  f.XFlurFile = p + "XFLUR.DAT";
  f.AbsorbFile = p + "ABSORB.DAT";
  f.ElementsFile = p + "ELEMENTS.DAT";
  f.CrystalsFile = p + "CRYSTALS.DAT";
  f.MotorsFile = p + "MOTORS.DAT";
  f.ScalersFile = p + "SCALERS.DAT";
  f.ChargesFile = p + "CHARGES.DAT";
  f.DetectorsFile = p + "DETECTORS.DAT";
  f.EmpMacFile = p + "EMPMAC.DAT";
  f.EmpApfFile = p + "EMPAPF.DAT";
  f.EmpFacFile = p + "EMPFAC.DAT";
  f.EmpPhaFile = p + "EMPPHA.DAT";
  f.LitMacFile = p + "LITMAC.DAT";
  // Must stay in line family order, because InitCoefficients uses the family number as the index.
  static constexpr const char* kCalibration[6] = {"TESSERIN-KA.CAL", "TESSERIN-KB.CAL", "TESSERIN-LA.CAL",
                                                  "TESSERIN-LB.CAL", "TESSERIN-MA.CAL", "TESSERIN-MB.CAL"};
  for (int i = 0; i < 6; ++i) f.CalibrationFileNames[i] = p + kCalibration[i];
}

}  // namespace vexal
