#include "core/absorb/method_tables.h"

namespace vexal {

std::optional<AnyModel> ModelFor(const MethodTables& tables, MacMethod method) {
  // Every reference is the one reference model over its own table.
  if (const std::optional<std::size_t> reference = ReferenceIndex(method)) {
    if (const ReferenceTable* table = tables.references[*reference]) return ReferenceModel(*table);
    return std::nullopt;
  }
  switch (method) {
    case MacMethod::kMcMaster:
      if (tables.mcmaster != nullptr) return McMasterModel(*tables.mcmaster);
      break;
    case MacMethod::kMac30:
      if (tables.mac30Edges != nullptr && tables.elements != nullptr)
        return Mac30Model(*tables.mac30Edges, *tables.elements);
      break;
    case MacMethod::kMacJta:
      if (tables.jtaEdges != nullptr) return JtaModel(*tables.jtaEdges);
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace vexal
