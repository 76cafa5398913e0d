// MOTORS.DAT as start-up reads it, then a bounds test of every motor.
#include "fuzz_support.h"
#include "init/motors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vexal;
  Program p(fuzz::Silent());
  fuzz::LoadDataFile(p, data, size, "MOTORS.DAT", fuzz::Before::Motors, &InitMotors);
  if (p.ErrorFlag) return 0;
  const int motors = p.settings.NumberOfTunableSpecs + p.settings.NumberOfStageMotors;
  for (int motor = 0; motor <= motors; ++motor) MiscMotorInBounds(p, static_cast<int16_t>(motor), 0.0f);
  return 0;
}
