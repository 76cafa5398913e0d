// The X-ray line check that completes a sample's analysed channels: the
// emission energy of each channel's line (eV, from XLINE.DAT), the absorption
// edge the line needs (from XEDGE.DAT), and the overvoltage test.
#pragma once

#include <cstdint>

#include "element/sample.h"

namespace vexal {

struct Suite;

// Mode 1 reports findings in warning boxes, any other mode in the log; the
// low-overvoltage warning always goes to the log. Every analysed channel is
// examined; ErrorFlag is set at the end when any of them failed. A channel
// that fails, is not analysed, has a line symbol outside ka..mb, or is
// hydrogen or helium ends with XrayLineNumber 7 and an empty XraySymbol.
// Both data files are opened for this call only and read by record.
void ElementCheckXray(Suite& p, int16_t mode, SampleRecord& sample);

}  // namespace vexal
