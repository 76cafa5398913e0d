// Every method's and reference's tables read from a program folder by the
// pure readers: what a front end that runs no start-up works on.
#pragma once

#include <array>
#include <string>

#include "core/absorb/mac30_lines2_dat.h"
#include "core/absorb/macjta_lines_dat.h"
#include "core/absorb/mcmaster_absorb_dat.h"
#include "core/absorb/method_tables.h"
#include "core/absorb/reference_dat.h"

namespace vexal {

struct MethodFiles {
  Loaded<McMasterElements> mcmaster;                        // ABSORB.DAT
  Loaded<Mac30Tables> mac30;                                // LINES2.DAT
  Loaded<JtaTables> jta;                                    // LINES.DAT
  std::array<Loaded<ReferenceTable>, kReferenceCount> references;  // in the order of kReferences

  // The core's view of the tables that were read, over `elements` and the
  // elements' `edges` (EDGES.DAT; none leaves the recommended value without
  // its edge classes).
  MethodTables View(const ElementTables& elements, const EdgeTable* edges = nullptr) const;

  // Why the file of `method` could not be read; empty when it was.
  const std::string& Error(MacMethod method) const;
};

// Reads each row's data file of kMethods (the recommended value has none of
// its own) from `folder` (with or without a
// trailing "/"; file names matched without regard to letter case). A file
// that cannot be read leaves its tables unset and its reason in Error.
MethodFiles ReadMethodFiles(const std::string& folder);

}  // namespace vexal
