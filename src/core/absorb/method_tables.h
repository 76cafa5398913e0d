// The tables the methods' models are built from, as the core sees them: the
// element tables and each method's and reference's own tables, where they
// have been read.
// Views only: whoever read the tables keeps them for as long as the models
// built on them are used.
#pragma once

#include <array>

#include "core/absorb/mac30_model.h"
#include "core/absorb/macjta_model.h"
#include "core/absorb/mcmaster_model.h"
#include "core/absorb/methods.h"
#include "core/absorb/reference_curve.h"
#include "core/element/element_tables.h"

namespace vexal {

struct MethodTables {
  const ElementTables* elements = nullptr;     // symbols and atomic weights
  const McMasterElements* mcmaster = nullptr;  // ABSORB.DAT
  const Mac30EdgeTable* mac30Edges = nullptr;  // LINES2.DAT
  const JtaEdgeTable* jtaEdges = nullptr;      // LINES.DAT
  // CHANTLER.DAT, ELAM.DAT, HENKE.DAT, in the order of kReferences.
  std::array<const ReferenceTable*, kReferenceCount> references{};
};

}  // namespace vexal
