/*
 * Reads each method's and reference's data file and offers the results as plain pointers for
 * building models. A file that fails leaves its pointer null in View and its reason in Error,
 * without stopping the others.
 */
#include "core/absorb/method_files.h"

namespace vexal {

// The result points into this object and into the arguments, so all of them must outlive it.
MethodTables MethodFiles::View(const ElementTables& elements, const EdgeTable* edges) const {
  MethodTables tables{&elements};
  tables.edges = edges;
  if (mcmaster) tables.mcmaster = mcmaster.tables.get();
  // Tested first because the address of a member cannot be taken through an unset pointer.
  if (mac30) tables.mac30Edges = &mac30.tables->edges;
  if (jta) tables.jtaEdges = &jta.tables->edges;
  for (std::size_t i = 0; i < references.size(); ++i) tables.references[i] = references[i].tables.get();
  return tables;
}

const std::string& MethodFiles::Error(MacMethod method) const {
  // Static because a reference to it is returned.
  static const std::string kNone;
  if (method == MacMethod::kRecommended) return kNone;
  if (const std::optional<std::size_t> reference = ReferenceIndex(method)) return references[*reference].error;
  switch (method) {
    case MacMethod::kMac30: return mac30.error;
    case MacMethod::kMacJta: return jta.error;
    default: return mcmaster.error;
  }
}

MethodFiles ReadMethodFiles(const std::string& folder) {
  // "data" becomes "data/"; an empty folder stays empty, since adding "/" would point at the root.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const auto path = [&](MacMethod method) { return prefix + std::string(Row(method).dataFile); };
  MethodFiles files;
  files.mcmaster = ReadAbsorbDat(path(MacMethod::kMcMaster));
  files.mac30 = ReadLines2Dat(path(MacMethod::kMac30));
  files.jta = ReadLinesDat(path(MacMethod::kMacJta));
  // Stored by ReferenceIndex, the same place that View and Error look in.
  for (const MethodInfo& reference : kReferences)
    files.references[*ReferenceIndex(reference.method)] = ReadReferenceDat(path(reference.method));
  return files;
}

}  // namespace vexal
