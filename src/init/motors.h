// MOTORS.DAT: the crystal-drive motors of the tunable spectrometers and the
// stage motors, 19 rows of one item per motor and a description each.
#pragma once

#include <cstdint>

namespace vexal {

struct Suite;
class DelimitedReader;

// Reads and validates MOTORS.DAT (opened by the caller) into
// p.instrument.MotorTable, for motors 1..T+S. The first value that breaks its
// row's rule stops the load with a warning naming the row. With DebugMode on,
// every complete row is listed in the log.
void InitMotors(Suite& p, DelimitedReader& in);

// True when `position` (motor units) lies within the limits of `motor`, both
// ends included; motor 0 is always in bounds. Any other number outside
// 1..T+S shows "Invalid motor number", sets ErrorFlag and answers true.
bool MiscMotorInBounds(Suite& p, int16_t motor, float position);

}  // namespace vexal
