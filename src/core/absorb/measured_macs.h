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
  bool literature = false;  // published (LITMAC.DAT) rather than the analyst's own (EMPMAC.DAT)
};

// At most this many lines of a file are reported one by one, then one line
// says how many more were skipped.
inline constexpr std::size_t kMostSkippedReported = 20;
// At most this many records of one pair are shown; compare and the log say
// how many more there are.
inline constexpr std::size_t kMostRecordsShown = 20;

struct MeasuredMacs {
  std::vector<MeasuredMac> records;  // in the order of the file
  // One text per line that could not be read, naming the file, the line and
  // why, for the first kMostSkippedReported of a file; then "And 99980 more
  // lines of EMPMAC.DAT are skipped". The lines are skipped.
  std::vector<std::string> skipped;
};

// The records of `content`, the text of the file `fileName`; symbols and lines
// are checked against `elements`. Each record's `literature` is `literature`.
MeasuredMacs ParseMeasuredMacs(std::string_view content, std::string_view fileName, const ElementTables& elements,
                               bool literature = false);

// The records of one file, `literature` set on each: none for a missing
// file; for one that cannot be read, its reason among `skipped` ("The
// measured MACs of EMPMAC.DAT could not be read: ..."), as for each line that
// cannot be read.
MeasuredMacs ReadMeasuredMacsFile(const std::string& path, const ElementTables& elements, bool literature);

// Adds `more`'s records and skipped lines after `all`'s.
void Append(MeasuredMacs& all, const MeasuredMacs& more);

// The records of the analyst's file `ownPath` (EMPMAC.DAT) and then of the
// published ones `literaturePath` (LITMAC.DAT, each record's `literature`
// set). A missing file gives no records; one that cannot be read gives its
// reason among `skipped` ("The measured MACs of EMPMAC.DAT could not be
// read: ..."), as does each line that cannot be read.
MeasuredMacs ReadMeasuredMacs(const std::string& ownPath, const std::string& literaturePath,
                              const ElementTables& elements);

// The records for the emitter's line in an absorber that is one element, in
// the order of the files, the first kMostRecordsShown; none for a compound.
// `more`, when given, is set to the number of records beyond those.
std::vector<MeasuredMac> MeasuredFor(const MeasuredMacs& measured, int16_t emitter, std::string_view line,
                                     const Compound& absorber, std::size_t* more = nullptr);

// "And 99980 more records of this pair are not shown": what follows the shown
// records where there are more.
std::string MoreRecordsText(std::size_t more);

// "13150 cm²/g (Pouchou 1991)", "3630 cm²/g (Bastin & Heijligers 1985-1989,
// literature)": a record's MAC and source as every front end shows it, the
// source as ShownText gives it (the file's text is not trusted).
std::string MeasuredText(const MeasuredMac& m);

}  // namespace vexal
