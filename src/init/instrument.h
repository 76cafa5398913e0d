// The instrument's description read at start-up: motors, scalers, detectors,
// element charges and wavelength calibration coefficients.
#pragma once

namespace vexal {

struct Instrument {};

}  // namespace vexal
