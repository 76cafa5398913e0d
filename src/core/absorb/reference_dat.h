// CHANTLER.DAT, ELAM.DAT and HENKE.DAT: a modern reference's tabulation,
// element by element, written by tools/generate_data.py.
//
// Lines that begin with '#' and blank lines are skipped anywhere. A curve is a
// header line, "<symbol> <Z> <part> <count>", optionally followed by the word
// "spline", then `count` rows "<energy in keV> <MAC in cm²/g>", plus, for a
// spline curve, the second derivative of ln MAC with respect to ln E. Parts
// are "total", "photo", "coherent" and "incoherent"; fields are separated by
// blanks or tabs. Energies ascend; an edge is a repeated energy.
#pragma once

#include <string_view>

#include "core/absorb/loaded.h"
#include "core/absorb/reference_curve.h"

namespace vexal {

// The table, or why not, naming the file and the line: a header that is not
// one, an unknown part, an atomic number outside 1 to 100 or given twice, a
// row that is not numbers or whose energy falls, a MAC outside 1e-20 to 1e9
// cm²/g, a second derivative outside ±1e4 (NaN and infinities are outside), a
// curve of fewer than two rows, ending at a repeated energy or cut short by
// the end of the file.
Loaded<ReferenceTable> ReadReferenceDat(std::string_view path);

}  // namespace vexal
