/*
 * Parses measured MACs out of comma-separated text and picks out those for one emitter line in one
 * absorber. Text goes line by line through Record, which throws BadRecord for whatever it cannot
 * use; ParseMeasuredMacs catches that, so a bad line costs only itself and leaves a reason in
 * `skipped`. The analyst's own file is read before the literature, and MeasuredFor keeps that
 * order when it cuts a long list short.
 */
#include "core/absorb/measured_macs.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/misc/decimal_number.h"
#include "core/misc/delimited_reader.h"
#include "core/misc/failure.h"
#include "core/misc/file_system.h"
#include "core/misc/format.h"
#include "core/misc/shown_text.h"
#include "core/misc/strings.h"

namespace vexal {
namespace {

// Sizes the array that Record fills; its two error texts spell the count out in words and must
// change with it.
constexpr int kFields = 5;

// MACs that can be measured for an X-ray line (of at most some 100 keV): a
// value beyond them is a mistyped one, which would spread a plot's MAC axis
// over hundreds of decades.
constexpr double kLeastMac = 1e-3;
// Both limits are themselves accepted. Mac's error text repeats them as figures, so change the two
// together.
constexpr double kGreatestMac = 1e7;

// Why a record cannot be used.
class BadRecord : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// IPOS1 gives the symbol's position in the table, which serves as the atomic number; 0 means that
// it was not found.
int16_t Element(const ElementTables& elements, const std::string& symbol, std::string_view what) {
  const int16_t z = IPOS1(kMaxElements, symbol, Symbols(elements.ElementSymbols));
  if (z == 0) throw BadRecord("\"" + ShownText(symbol) + "\" is no element (the " + std::string(what) + ")");
  return z;
}

double Mac(const std::string& text) {
  double value = 0.0;
  const std::string_view number = TrimBlanks(text);
  // from_chars stops at the first character it cannot use and still reports success, so "12abc"
  // gives 12 with `end` short of the text's end. The test of `end` below is what refuses it.
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (!IsDecimalNumber(number) || error != std::errc() || end != number.data() + number.size() ||
      !std::isfinite(value) || !(value > 0.0))
    throw BadRecord("\"" + ShownText(text) + "\" is no MAC above 0");
  // Written as a negated range, so that a NaN would fail it too. 0.001 passes, 2e7 does not.
  if (!(value >= kLeastMac && value <= kGreatestMac))
    throw BadRecord("\"" + ShownText(text) + "\" is no plausible MAC (0.001 to 1e7 cm²/g)");
  return value;
}

MeasuredMac Record(std::string_view text, const ElementTables& elements) {
  DelimitedReader in{std::string(text), ""};
  std::string fields[kFields];
  for (std::string& field : fields) {
    if (in.AtEnd()) throw BadRecord("five fields are needed: emitter, line, absorber, MAC, source");
    field = in.ReadText();
  }
  // A source with a comma outside quotes splits in two and ends up here, rather than being cut
  // short unnoticed.
  if (!in.AtEnd()) throw BadRecord("more than five fields");

  MeasuredMac m;
  m.emitter = Element(elements, fields[0], "emitter");
  const int16_t line = IPOS1(kMaxXrayLines, fields[1], LineSymbols(elements));
  if (line == 0) throw BadRecord("\"" + ShownText(fields[1]) + "\" is no X-ray line (ka, kb, la, lb, ma, mb)");
  // Takes the table's spelling instead of the file's, so "KA" and "ka" give the same stored line.
  m.line = elements.XrayLineSymbols[line];
  m.absorber = Element(elements, fields[2], "absorber");
  m.mac = Mac(fields[3]);
  m.source = std::string(TrimBlanks(fields[4]));
  return m;
}

}  // namespace

MeasuredMacs ParseMeasuredMacs(std::string_view content, std::string_view fileName, const ElementTables& elements,
                               bool literature) {
  MeasuredMacs measured;
  int number = 0;
  std::size_t unread = 0;
  for (std::size_t at = 0; at < content.size();) {
    // The last line may lack a newline: find then gives npos, which min turns into the content's
    // size. For "a\nb" the ends are 1 and 3, and `at` becomes 4, which ends the loop.
    const std::size_t end = std::min(content.find('\n', at), content.size());
    std::string_view line = content.substr(at, end - at);
    at = end + 1;
    // Counted before blank lines and comments are passed over, so the number is the one an editor
    // shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    try {
      MeasuredMac m = Record(line, elements);
      m.fileLine = number;
      m.literature = literature;
      measured.records.push_back(std::move(m));
    } catch (const std::exception& e) {
      // Every failure is counted but only the first ones are kept as text, which bounds `skipped`
      // for a file of the wrong kind. With 25 bad lines there are 20 texts and then "And 5 more".
      if (++unread <= kMostSkippedReported)
        measured.skipped.push_back("Line " + std::to_string(number) + " of " + std::string(fileName) +
                                   " is skipped: " + e.what());
    }
  }
  if (unread > kMostSkippedReported)
    measured.skipped.push_back("And " + std::to_string(unread - kMostSkippedReported) + " more lines of " +
                               std::string(fileName) + " are skipped");
  return measured;
}

MeasuredMacs ReadMeasuredMacsFile(const std::string& path, const ElementTables& elements, bool literature) {
  // A missing file is a normal case and leaves no text in `skipped`, unlike one that exists but
  // fails to read.
  if (!FileExists(path)) return {};
  try {
    return ParseMeasuredMacs(ReadWholeFile(path), path, elements, literature);
  } catch (const std::exception& e) {
    return {{}, {"The measured MACs of " + path + " could not be read: " + FailureText(e)}};
  }
}

// The limit on reported lines holds for each file by itself, so two joined files can bring up to
// 42 texts: 20 and a closing one from each.
void Append(MeasuredMacs& all, const MeasuredMacs& more) {
  all.records.insert(all.records.end(), more.records.begin(), more.records.end());
  all.skipped.insert(all.skipped.end(), more.skipped.begin(), more.skipped.end());
}

MeasuredMacs ReadMeasuredMacs(const std::string& ownPath, const std::string& literaturePath,
                              const ElementTables& elements) {
  MeasuredMacs all = ReadMeasuredMacsFile(ownPath, elements, false);
  Append(all, ReadMeasuredMacsFile(literaturePath, elements, true));
  return all;
}

std::vector<MeasuredMac> MeasuredFor(const MeasuredMacs& measured, int16_t emitter, std::string_view line,
                                     const Compound& absorber, std::size_t* more) {
  std::vector<MeasuredMac> found;
  std::size_t beyond = 0;
  // Tested before constituents[0] is used as the whole absorber; a compound falls through with
  // nothing found and a count of 0.
  if (absorber.IsElement())
    for (const MeasuredMac& m : measured.records)
      if (m.emitter == emitter && MiscStringsAreSame(m.line, line) &&
          m.absorber == absorber.constituents[0].atomicNumber) {
        // The scan goes on after the list is full, only to count: 25 matches give 20 records and 5
        // in `more`.
        if (found.size() < kMostRecordsShown)
          found.push_back(m);
        else
          ++beyond;
      }
  if (more != nullptr) *more = beyond;
  return found;
}

std::string MoreRecordsText(std::size_t more) {
  return "And " + std::to_string(more) + " more " + (more == 1 ? "record" : "records") + " of this pair " +
         (more == 1 ? "is" : "are") + " not shown";
}

std::string MeasuredText(const MeasuredMac& m) {
  std::string note = ShownText(m.source);
  // The comma is needed only after a source; a literature record without one reads "(literature)",
  // and an own record without one has no brackets at all.
  if (m.literature) note += note.empty() ? "literature" : ", literature";
  return BareNumber(m.mac) + " cm²/g" + (note.empty() ? "" : " (" + note + ")");
}

}  // namespace vexal
