// EDGES.DAT: the absorption edges of every shell K to O7 of every element,
// written by tools/generate_data.py, from which the notes name and the plot
// marks edges. The suite's XEDGE.DAT (K to M5) stays what the request's line
// checks read.
//
// Lines that begin with '#' and blank lines are skipped anywhere. An edge is a
// line "<symbol> <Z> <shell> <energy in eV>", fields separated by blanks or
// tabs; the shells are those of kEdgeShellNames. A shell without a line has
// no edge.
#pragma once

#include <string_view>

#include "core/absorb/absorption_edge.h"
#include "core/element/element_tables.h"

namespace vexal {

// The file's name in the program folder.
inline constexpr std::string_view kEdgesDatName = "EDGES.DAT";

// The edges of the file's text, in keV (the energy read in single precision
// and divided by 1000). Throws InputError naming `path` and the line for a
// line that is not four fields, an atomic number that is not one of 1 to 100,
// a symbol that is not that element's in `elements` (any letter case), an
// unknown shell, an energy that is not a number above 0, or an edge given twice.
EdgeTable ParseEdgesDat(std::string_view text, std::string_view path, const ElementTables& elements);

// The file read whole and parsed; throws InputError also when it cannot be
// read ("File not found: " + path).
EdgeTable ReadEdgesDat(std::string_view path, const ElementTables& elements);

}  // namespace vexal
