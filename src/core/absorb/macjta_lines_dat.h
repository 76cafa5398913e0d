// LINES.DAT, MACJTA's emission and edge energies (keV), delimited fields: two
// heading records of two fields, 95 emission records (the atomic number and
// K-alpha, L-alpha, M-alpha), a heading record, 95 edge records (the atomic
// number and the nine edges K, L1..L3, M1..M5).
#pragma once

#include <string_view>

#include "core/absorb/loaded.h"
#include "core/absorb/macjta_model.h"

namespace vexal {

struct JtaTables {
  JtaEmissionTable emission;
  JtaEdgeTable edges;
};

// Both tables, or why not, naming the file: it ends early or a field is of
// the wrong type.
Loaded<JtaTables> ReadLinesDat(std::string_view path);

}  // namespace vexal
