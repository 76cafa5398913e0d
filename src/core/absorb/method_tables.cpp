/*
 * Builds the model of a row from whichever tables are present, giving none where a needed one is
 * null. ModelFor sends references to one shared model type and the other rows to their own; the
 * recommended row is put together from MAC30 and the references.
 */
#include "core/absorb/method_tables.h"

namespace vexal {
namespace {

std::optional<Mac30Model> Mac30Over(const MethodTables& tables) {
  if (tables.mac30Edges == nullptr || tables.elements == nullptr) return std::nullopt;
  return Mac30Model(*tables.mac30Edges, *tables.elements);
}

std::optional<ReferenceModel> ReferenceOver(const MethodTables& tables, std::size_t reference) {
  if (const ReferenceTable* table = tables.references[reference]) return ReferenceModel(*table);
  return std::nullopt;
}

std::optional<RecommendedModel> RecommendedOver(const MethodTables& tables) {
  std::array<std::optional<ReferenceModel>, kReferenceCount> references;
  bool any = false;
  // The assignment must stay to the left of `|| any`: the other way round, the first reference
  // found would stop the later ones from being set.
  for (std::size_t i = 0; i < references.size(); ++i) any = (references[i] = ReferenceOver(tables, i)).has_value() || any;
  std::optional<Mac30Model> mac30 = Mac30Over(tables);
  // One source is enough; those that are absent are passed on as empty optionals.
  if (!any && !mac30) return std::nullopt;
  return RecommendedModel(std::move(mac30), std::move(references), tables.edges);
}

}  // namespace

// The models are built on the tables passed in, so those must stay alive while a model is used.
std::optional<AnyModel> ModelFor(const MethodTables& tables, MacMethod method) {
  // Every reference is the one reference model over its own table.
  if (const std::optional<std::size_t> reference = ReferenceIndex(method)) return ReferenceOver(tables, *reference);
  switch (method) {
    case MacMethod::kMcMaster:
      if (tables.mcmaster != nullptr) return McMasterModel(*tables.mcmaster);
      break;
    case MacMethod::kMac30: return Mac30Over(tables);
    case MacMethod::kMacJta:
      if (tables.jtaEdges != nullptr) return JtaModel(*tables.jtaEdges);
      break;
    case MacMethod::kRecommended: return RecommendedOver(tables);
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace vexal
