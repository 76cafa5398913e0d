#include "calc/measured.h"

#include <exception>

#include "core/misc/file_system.h"
#include "core/misc/strings.h"
#include "io/log.h"
#include "misc/runtime.h"
#include "program.h"

namespace vexal {

const MeasuredMacs& VexalMeasuredMacs(Program& p) {
  Calculator& c = p.calc;
  if (c.Measured) return *c.Measured;
  // The start-up requires the file; without one there is nothing measured.
  if (!FileExists(p.files.EmpMacFile)) return *(c.Measured = MeasuredMacs{});
  try {
    c.Measured = ParseMeasuredMacs(ReadWholeFile(p.files.EmpMacFile), p.files.EmpMacFile, p.elements);
  } catch (const std::exception& e) {
    c.Measured = MeasuredMacs{{}, {"The measured MACs could not be read: " + FailureText(e)}};
  }
  for (const std::string& skipped : c.Measured->skipped) IOWriteLog(p, skipped);
  return *c.Measured;
}

std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber) {
  const int16_t z = IPOS1(kMaxElements, emitter, Symbols(p.elements.ElementSymbols));
  return z == 0 ? std::vector<MeasuredMac>() : MeasuredFor(VexalMeasuredMacs(p), z, line, absorber);
}

}  // namespace vexal
