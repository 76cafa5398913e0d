// The calibration file of the K-alpha lines, read for the crystals of the
// tunable spectrometers of the shipped instrument.
#include "fuzz_support.h"
#include "init/calibration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::PrepareProgram(p, fuzz::Before::Charges);
  const std::string& path = p.files.CalibrationFileNames[0];
  fuzz::WriteScratchFile(path.substr(p.files.ProgramPath.size()), data, size);
  p.settings.UseMultiplePeakCalibrationOffset = true;
  InitCoefficients(p, 0);
  return 0;
}
