// EMPMAC.DAT: MACs measured on the analyst's own instrument or published for
// one emitter line in one element, which the suite uses in place of
// calculated ones. MACs in cm²/g.
//
// One record per line, five comma-separated fields read as the suite's other
// data files are (texts may be in double quotes, so a source may hold commas):
// the emitter's symbol, its line ("ka", "kb", "la", "lb", "ma", "mb"), the
// absorber's symbol, the MAC and its source. Symbols and lines in any letter
// case. Blank lines and lines that begin with "#" are skipped. A MAC must be
// a plausible one, 0.001 to 1e7 cm²/g.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/absorb/compound.h"
#include "core/element/element_tables.h"

namespace vexal {

struct MeasuredMac {
  int16_t emitter = 0;   // atomic number
  std::string line;      // as XrayLineSymbols writes it: "ka"
  int16_t absorber = 0;  // atomic number
  double mac = 0;
  std::string source;
  int fileLine = 0;      // where the record stands in the file
};

struct MeasuredMacs {
  std::vector<MeasuredMac> records;  // in the order of the file
  // One text per line that could not be read, naming the file, the line and
  // why; the line is skipped.
  std::vector<std::string> skipped;
};

// The records of `content`, the text of the file `fileName`; symbols and lines
// are checked against `elements`.
MeasuredMacs ParseMeasuredMacs(std::string_view content, std::string_view fileName, const ElementTables& elements);

// The records for the emitter's line in an absorber that is one element, in
// the order of the file; none for a compound.
std::vector<MeasuredMac> MeasuredFor(const MeasuredMacs& measured, int16_t emitter, std::string_view line,
                                     const Compound& absorber);

// "13150 cm²/g (Pouchou 1991)": a record's MAC and source as every front end
// shows it, the source as ShownText gives it (the file's text is not trusted).
std::string MeasuredText(const MeasuredMac& m);

}  // namespace vexal
