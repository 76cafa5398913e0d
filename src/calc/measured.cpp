/*
 * Keeps the records of two measured-MAC files in the calculator's state and picks out those for
 * one emitter, line and absorber. Each request goes through VexalMeasuredMacs, which compares file
 * stamps first, so an unchanged file costs no new read.
 */
#include "calc/measured.h"


#include "core/misc/strings.h"
#include "io/log.h"
#include "misc/runtime.h"
#include "program.h"

namespace vexal {

const MeasuredMacs& VexalMeasuredMacs(Program& p) {
  Calculator& c = p.calc;
  const std::string* paths[] = {&p.files.EmpMacFile, &p.files.LitMacFile};
  bool changed = false;
  for (std::size_t i = 0; i < c.MeasuredFiles.size(); ++i) {
    Calculator::MeasuredFile& file = c.MeasuredFiles[i];
    // Stamped before it is read: a change while it is read shows next time.
    const FileStamp stamp = StampOf(*paths[i]);
    if (file.read && stamp == file.stamp) continue;
    file.stamp = stamp;
    file.read = ReadMeasuredMacsFile(*paths[i], p.elements, i == 1);
    for (const std::string& skipped : file.read->skipped) IOWriteLog(p, skipped);
    changed = true;
  }
  // Append only adds, so the joined list is emptied and rebuilt from both files' kept records; the
  // unchanged file is not read again.
  if (changed) {
    c.Measured = {};
    for (const Calculator::MeasuredFile& file : c.MeasuredFiles) Append(c.Measured, *file.read);
  }
  return c.Measured;
}

std::vector<MeasuredMac> VexalMeasuredFor(Program& p, std::string_view emitter, std::string_view line,
                                          const Compound& absorber, std::size_t* more) {
  if (more != nullptr) *more = 0;
  const int16_t z = IPOS1(kMaxElements, emitter, Symbols(p.elements.ElementSymbols));
  // An unknown emitter gives an empty list before either file is looked at, with the count already
  // set to 0.
  return z == 0 ? std::vector<MeasuredMac>() : MeasuredFor(VexalMeasuredMacs(p), z, line, absorber, more);
}

}  // namespace vexal
