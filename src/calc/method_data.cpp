/*
 * Reads the methods' and references' data files on demand into the calculator's state and builds
 * compound models on them. The compound procedures first ask whether the method covers the
 * compound, read its file only if so, and then pass LoadedMethodTables to the core. A null table
 * there means "not read", which the core turns into a reason instead of a value.
 */
#include "calc/method_data.h"

#include <string>

#include "absorb/mac30.h"
#include "absorb/macjta.h"
#include "absorb/mcmaster.h"
#include "core/absorb/reference_dat.h"
#include "core/absorb/edges_dat.h"
#include "io/log.h"
#include "program.h"

namespace vexal {

namespace {

void ReadReferenceData(Program& p, std::size_t i) {
  Calculator& c = p.calc;
  if (c.ReferencesRead[i]) return;
  const MethodInfo& info = kReferences[i];
  c.References[i] = ReadReferenceDat(p.files.ProgramPath + std::string(info.dataFile));
  // Set on failure too, so a bad reference file is tried and logged once per run.
  c.ReferencesRead[i] = true;
  if (!c.References[i])
    IOWriteLog(p, "The " + std::string(info.name) + " data file could not be read: " + c.References[i].error);
}

// The recommended value's: MAC30's and the references' tables, and every
// element's edges.
void ReadRecommendedData(Program& p) {
  // Each pass calls back into VexalLoadMethodData, which skips tables already held; the first
  // failure that sets ErrorFlag ends the loop before the edges are read.
  for (const MacMethod from : kRecommendedFrom) {
    VexalLoadMethodData(p, from);
    if (p.ErrorFlag) return;
  }
  VexalEdgeTable(p);
}

}  // namespace

const EdgeTable& VexalEdgeTable(Program& p) {
  Calculator& c = p.calc;
  // If the reader throws, Edges stays empty and the next call tries the file again.
  if (!c.Edges) c.Edges = ReadEdgesDat(p.files.ProgramPath + std::string(kEdgesDatName), p.elements);
  return *c.Edges;
}

void VexalLoadMethodData(Program& p, MacMethod method) {
  RunProcedure(p, "VexalLoadMethodData", [&] {
    if (const std::optional<std::size_t> reference = ReferenceIndex(method)) return ReadReferenceData(p, *reference);
    // The methods' files are read by their own loaders, into the calculator's tables.
    Calculator& c = p.calc;
    switch (method) {
      case MacMethod::kMcMaster: AbsorbLoadABSORBDataFile(p); break;
      case MacMethod::kMac30:
        if (c.Mac30DataLoaded) break;
        AbsorbLoadLINES2DataFile(p, c.Mac30Emission, c.Mac30Edges);
        // The flag follows ErrorFlag, so a failed read leaves it false: the half-filled tables are
        // not handed out and a later call reads again.
        c.Mac30DataLoaded = !p.ErrorFlag;
        break;
      case MacMethod::kMacJta:
        if (c.JtaDataLoaded) break;
        AbsorbLoadLINESDataFile(p, c.JtaEmission, c.JtaEdges);
        c.JtaDataLoaded = !p.ErrorFlag;
        break;
      case MacMethod::kRecommended: return ReadRecommendedData(p);
      default: break;
    }
  });
}

// The result holds pointers into the program's own tables, so it must not outlive the program, and
// it shows only what was read by the time of this call.
MethodTables LoadedMethodTables(const Program& p) {
  MethodTables tables{&p.elements};
  if (p.mcmaster.McMasterLoaded) tables.mcmaster = &p.mcmaster.elements;
  if (p.calc.Mac30DataLoaded) tables.mac30Edges = &p.calc.Mac30Edges;
  if (p.calc.JtaDataLoaded) tables.jtaEdges = &p.calc.JtaEdges;
  for (std::size_t i = 0; i < tables.references.size(); ++i) tables.references[i] = p.calc.References[i].tables.get();
  if (p.calc.Edges) tables.edges = &*p.calc.Edges;
  return tables;
}

bool ReadMethodDataFor(Program& p, const Compound& c, MacMethod method) {
  // A compound the method does not cover counts as success without a read, since its reason needs
  // no table.
  if (!CompoundNotCovered(p.elements, c, Row(method)).empty()) return true;
  VexalLoadMethodData(p, method);
  return !p.ErrorFlag;
}

std::optional<CompoundMethod> PrepareCompound(Program& p, const Compound& c, MacMethod method) {
  // A reference's unreadable file leaves ErrorFlag clear, so it still yields a compound here, one
  // without values; MethodDataRead tells that case apart.
  if (!ReadMethodDataFor(p, c, method)) return std::nullopt;
  return CompoundMethod::Prepare(LoadedMethodTables(p), c, method);
}

bool MethodDataRead(const Program& p, const Compound& c, MacMethod method) {
  return !CompoundNotCovered(p.elements, c, Row(method)).empty() || ModelFor(LoadedMethodTables(p), method);
}

MethodMac CompoundGetMAC(Program& p, const Compound& c, MacMethod method, float energyKeV) {
  const MethodMac failed{std::nullopt, "The MAC could not be calculated"};
  return RunProcedure(p, "CompoundGetMAC", failed, [&] {
    // A file that cannot be read leaves ErrorFlag set and its tables unread,
    // for which the core gives the reason.
    ReadMethodDataFor(p, c, method);
    return CompoundMethod::Prepare(LoadedMethodTables(p), c, method).At(energyKeV);
  });
}

}  // namespace vexal
