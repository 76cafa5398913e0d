// SCALERS.DAT: one scaler per wavelength spectrometer, 35 rows of one item
// per scaler and a description each. Fixed spectrometers (scalers 1..F) carry
// a fixed element and line; tunable ones (F+1..F+T) are checked against the
// limits of their motors.
#pragma once

#include <cstdint>
#include <string_view>

namespace vexal {

struct Suite;
class DelimitedReader;

// Reads and validates SCALERS.DAT (opened by the caller) into
// p.instrument.ScalerTable, for scalers 1..F+T. Needs the crystal table, the
// element symbols and the motor table. The first value that breaks its row's
// rule stops the load with a warning naming the row. With DebugMode on, every
// complete row is listed in the log.
void InitScalers(Suite& p, DelimitedReader& in);

// The highest of the scaler's installed crystal slots (1..NumberOfCrystals)
// holding `name` (case and surrounding blanks ignored), or 0. A scaler number
// outside 1..F+T shows "Invalid scaler number", sets ErrorFlag and gives 0.
int16_t MiscGetCrystalIndex(Suite& p, int16_t scaler, std::string_view name);

}  // namespace vexal
