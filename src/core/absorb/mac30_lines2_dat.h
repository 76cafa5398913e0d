// LINES2.DAT, MAC30's emission and edge energies (eV): two heading lines, 99
// emission lines, two heading lines, 99 edge lines. A data line is the
// element's label and 12 blank-separated numbers; lines after these are not
// read.
#pragma once

#include <string>

#include "core/absorb/loaded.h"
#include "core/absorb/mac30_model.h"

namespace vexal {

struct Mac30Tables {
  Mac30EmissionTable emission;
  Mac30EdgeTable edges;
};

// Both tables, or why not, naming the file and the line: too few lines, a
// line with fewer than 12 numbers, a word that is not a number.
Loaded<Mac30Tables> ReadLines2Dat(const std::string& path);

}  // namespace vexal
