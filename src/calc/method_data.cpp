#include "calc/method_data.h"

#include <string>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "io/log.h"
#include "program.h"

namespace vexal {

namespace {

void ReadReferenceData(Program& p, int reference) {
  const auto i = static_cast<std::size_t>(reference);
  Calculator& c = p.calc;
  if (c.ReferencesRead[i]) return;
  const MethodInfo& info = kReferences[i];
  c.References[i] = ReadReferenceDat(p.files.ProgramPath + std::string(info.dataFile));
  c.ReferencesRead[i] = true;
  if (!c.References[i])
    IOWriteLog(p, "The " + std::string(info.name) + " data file could not be read: " + c.References[i].error);
}

}  // namespace

void VexalLoadMethodData(Program& p, int16_t method) {
  RunProcedure(p, "VexalLoadMethodData", [&] {
    if (const int reference = ReferenceIndex(method); reference >= 0) return ReadReferenceData(p, reference);
    Calculator& c = p.calc;
    if (method == kMcMaster) AbsorbLoadABSORBDataFile(p);
    if (method == kMac30 && !c.Mac30DataLoaded) {
      AbsorbLoadLINES2DataFile(p, c.Mac30Emission, c.Mac30Edges);
      c.Mac30DataLoaded = !p.ErrorFlag;
    }
    if (method == kMacJta && !c.JtaDataLoaded) {
      AbsorbLoadLINESDataFile(p, c.JtaEmission, c.JtaEdges);
      c.JtaDataLoaded = !p.ErrorFlag;
    }
  });
}

MethodTables LoadedMethodTables(const Program& p) {
  MethodTables tables{&p.elements};
  if (p.mcmaster.McMasterLoaded) tables.mcmaster = &p.mcmaster.elements;
  if (p.calc.Mac30DataLoaded) tables.mac30Edges = &p.calc.Mac30Edges;
  if (p.calc.JtaDataLoaded) tables.jtaEdges = &p.calc.JtaEdges;
  for (std::size_t i = 0; i < tables.references.size(); ++i) tables.references[i] = p.calc.References[i].tables.get();
  return tables;
}

bool ReadMethodDataFor(Program& p, const Compound& c, int16_t method) {
  const MethodInfo* info = FindMethod(method);
  if (info == nullptr || !CompoundNotCovered(p.elements, c, *info).empty()) return true;
  VexalLoadMethodData(p, method);
  return !p.ErrorFlag;
}

std::optional<CompoundMethod> PrepareCompound(Program& p, const Compound& c, int16_t method) {
  if (!ReadMethodDataFor(p, c, method)) return std::nullopt;
  return CompoundMethod::Prepare(LoadedMethodTables(p), c, method);
}

MethodMac CompoundGetMAC(Program& p, const Compound& c, int16_t method, float energyKeV) {
  const MethodMac failed{std::nullopt, "The MAC could not be calculated"};
  return RunProcedure(p, "CompoundGetMAC", failed, [&] {
    // A file that cannot be read leaves ErrorFlag set and its tables unread,
    // for which the core gives the reason.
    ReadMethodDataFor(p, c, method);
    return CompoundMethod::Prepare(LoadedMethodTables(p), c, method).At(energyKeV);
  });
}

}  // namespace vexal
