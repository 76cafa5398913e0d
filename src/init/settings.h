// Program-wide values read once from the suite settings file, named after
// their keys. A default-constructed Settings holds the value of every key when
// it is absent from the file, so the library works before the file is read.
#pragma once

#include <cstdint>
#include <string>

namespace vexal {

struct Settings {
  // [General]
  float DefaultKiloVolts = 15.0f;  // kV; replaced by the KeV box at every request
  float DefaultTakeoff = 40.0f;    // degrees
  bool DebugMode = false;
  std::string FileViewer = "xdg-open";

  // [Software]
  bool ExtendedFormat = false;
  std::string UserDataDirectory;           // no trailing "/"; set from ProgramPath at start-up
  int32_t LogWindowBufferSize = 512000;    // characters
  std::string LogWindowFontName = "Courier New";
  int16_t LogWindowFontSize = 10;
  bool LogWindowFontBold = true;
  bool UseMultiplePeakCalibrationOffset = false;

  // [Hardware]
  int16_t NumberOfFixedSpecs = 0;
  int16_t NumberOfTunableSpecs = 0;
  int16_t NumberOfStageMotors = 0;
};

}  // namespace vexal
