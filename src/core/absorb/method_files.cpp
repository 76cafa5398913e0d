#include "core/absorb/method_files.h"

namespace vexal {

MethodTables MethodFiles::View(const ElementTables& elements) const {
  MethodTables tables{&elements};
  if (mcmaster) tables.mcmaster = mcmaster.tables.get();
  if (mac30) tables.mac30Edges = &mac30.tables->edges;
  if (jta) tables.jtaEdges = &jta.tables->edges;
  for (std::size_t i = 0; i < references.size(); ++i) tables.references[i] = references[i].tables.get();
  return tables;
}

const std::string& MethodFiles::Error(int16_t method) const {
  static const std::string kNone;
  if (method == kMcMaster) return mcmaster.error;
  if (method == kMac30) return mac30.error;
  if (method == kMacJta) return jta.error;
  const int reference = ReferenceIndex(method);
  return reference < 0 ? kNone : references[static_cast<std::size_t>(reference)].error;
}

MethodFiles ReadMethodFiles(const std::string& folder) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  const auto path = [&](int16_t method) { return prefix + std::string(FindMethod(method)->dataFile); };
  MethodFiles files;
  files.mcmaster = ReadAbsorbDat(path(kMcMaster));
  files.mac30 = ReadLines2Dat(path(kMac30));
  files.jta = ReadLinesDat(path(kMacJta));
  for (const MethodInfo& reference : kReferences)
    files.references[static_cast<std::size_t>(ReferenceIndex(reference.number))] = ReadReferenceDat(path(reference.number));
  return files;
}

}  // namespace vexal
