#include "calc/measured.h"


#include "core/misc/strings.h"
#include "io/log.h"
#include "misc/runtime.h"
#include "program.h"

namespace vexal {

const MeasuredMacs& VexalMeasuredMacs(Program& p) {
  Calculator& c = p.calc;
  if (c.Measured) return *c.Measured;
  c.Measured = ReadMeasuredMacs(p.files.EmpMacFile, p.files.LitMacFile, p.elements);
  for (const std::string& skipped : c.Measured->skipped) IOWriteLog(p, skipped);
  return *c.Measured;
}

std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber, std::size_t* more) {
  if (more != nullptr) *more = 0;
  const int16_t z = IPOS1(kMaxElements, emitter, Symbols(p.elements.ElementSymbols));
  return z == 0 ? std::vector<MeasuredMac>() : MeasuredFor(VexalMeasuredMacs(p), z, line, absorber, more);
}

}  // namespace vexal
