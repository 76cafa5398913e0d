// Stands in for absorb/method_files.h until it is merged: every method's data
// file read purely from a program folder.
#pragma once

#include <string>

#include "absorb/absorb_file.h"
#include "absorb/lines2_file.h"
#include "absorb/lines_file.h"
#include "absorb/loaded.h"
#include "absorb/method_tables.h"

namespace vexal {

struct MethodFiles {
  Loaded<McMasterElements> mcmaster;
  Loaded<Mac30Tables> mac30;
  Loaded<JtaTables> jta;

  MethodTables View(const ElementTables& elements) const {
    MethodTables view;
    view.elements = &elements;
    if (mcmaster) view.mcmaster = mcmaster.tables.get();
    if (mac30) view.mac30Edges = &mac30.tables->edges;
    if (jta) view.jtaEdges = &jta.tables->edges;
    return view;
  }
};

inline MethodFiles ReadMethodFiles(const std::string& folder) {
  return {ReadAbsorbDat(folder + "ABSORB.DAT"), ReadLines2Dat(folder + "LINES2.DAT"), ReadLinesDat(folder + "LINES.DAT")};
}

}  // namespace vexal
