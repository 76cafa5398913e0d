#include "calc/measured.h"

#include <exception>

#include "core/misc/file_system.h"
#include "core/misc/strings.h"
#include "io/log.h"
#include "misc/runtime.h"
#include "program.h"

namespace vexal {

namespace {

// The records of one file; none when it does not exist (the start-up requires
// EMPMAC.DAT; a program folder of an older version lacks LITMAC.DAT).
MeasuredMacs ReadMeasured(Program& p, const std::string& file, bool literature, std::string_view what) {
  if (!FileExists(file)) return {};
  try {
    return ParseMeasuredMacs(ReadWholeFile(file), file, p.elements, literature);
  } catch (const std::exception& e) {
    return MeasuredMacs{{}, {"The " + std::string(what) + " could not be read: " + FailureText(e)}};
  }
}

}  // namespace

const MeasuredMacs& VexalMeasuredMacs(Program& p) {
  Calculator& c = p.calc;
  if (c.Measured) return *c.Measured;
  // The analyst's own records first, then the published ones.
  MeasuredMacs measured = ReadMeasured(p, p.files.EmpMacFile, false, "measured MACs");
  MeasuredMacs published = ReadMeasured(p, p.files.LitMacFile, true, "published MACs of LITMAC.DAT");
  for (MeasuredMac& m : published.records) measured.records.push_back(std::move(m));
  for (std::string& skipped : published.skipped) measured.skipped.push_back(std::move(skipped));
  for (const std::string& skipped : measured.skipped) IOWriteLog(p, skipped);
  return *(c.Measured = std::move(measured));
}

std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber) {
  const int16_t z = IPOS1(kMaxElements, emitter, Symbols(p.elements.ElementSymbols));
  return z == 0 ? std::vector<MeasuredMac>() : MeasuredFor(VexalMeasuredMacs(p), z, line, absorber);
}

}  // namespace vexal
