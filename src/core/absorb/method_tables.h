// The tables the methods' models are built from, as the core sees them: the
// element tables and each method's and reference's own tables, where they
// have been read; and the model of each row over them.
// Views only: whoever read the tables keeps them for as long as the models
// built on them are used.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "core/absorb/methods.h"
#include "core/element/element_tables.h"

namespace vexal {

struct MethodTables {
  const ElementTables* elements = nullptr;     // symbols and atomic weights
  const McMasterElements* mcmaster = nullptr;  // ABSORB.DAT
  const Mac30EdgeTable* mac30Edges = nullptr;  // LINES2.DAT
  const JtaEdgeTable* jtaEdges = nullptr;      // LINES.DAT
  // CHANTLER.DAT, ELAM.DAT, HENKE.DAT, in the order of kReferences.
  std::array<const ReferenceTable*, kReferenceCount> references{};
  const EdgeTable* edges = nullptr;  // EDGES.DAT: where the recommended value turns to Elam
};

// Every model type; a new one is added here and gets its rows in kMethods.
using AnyModel = std::variant<McMasterModel, Mac30Model, JtaModel, ReferenceModel, RecommendedModel>;

// The model of `method` over `tables`; none where its tables have not been
// read (or the element tables, which MAC30 takes its atomic weights from).
// The recommended value's needs MAC30's or a reference's.
std::optional<AnyModel> ModelFor(const MethodTables& tables, MacMethod method);

}  // namespace vexal
