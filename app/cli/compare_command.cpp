// compare: the three methods and the references at one emitter line's energy,
// and what the analyst measured for the pair.
#include <array>

#include "calc/comparison.h"
#include "calc/measured.h"
#include "cli_commands.h"
#include "core/misc/shown_text.h"

namespace vexal::cli {
namespace {

// The order is that of the fields in each CsvLine call of WriteCsv; a column added or moved here
// has to be added or moved in all three.
constexpr std::array<const char*, 8> kCompareColumns = {"method",         "kind",   "line_energy_keV",
                                                        "mac_cm2g",       "ratio_to_median", "spread_percent",
                                                        "source",         "uncertainty_percent"};

void WriteCsv(CommandRun& run, const MethodComparison& c, const std::vector<MeasuredMac>& measured) {
  if (run.shared.header) run.out << CsvLine({kCompareColumns.begin(), kCompareColumns.end()});
  const std::string energy = EnergyText(c.lineEnergy);
  for (const MethodInfo& m : kMethods) {
    const auto i = Index(m.method);
    const bool method = m.kind == MethodKind::kMethod;
    // Both tests are needed: the recommended row is written even when there is no recommendation,
    // and its basis and uncertainty then stay empty instead of being read from an empty optional.
    const bool recommended = m.kind == MethodKind::kRecommended && c.recommended;
    run.out << CsvLine({std::string(m.key), KindText(m.kind), energy, MacText(ComparedTotal(c, m.method)),
                        MacText(c.ratioToMedian[i]), method ? MacText(c.spreadPercent) : "",
                        recommended ? c.recommended->basisText : "",
                        recommended ? MacText(c.recommended->uncertaintyPercent) : ""});
  }
  run.out << CsvLine({"median", "median", energy, MacText(c.referenceMedian), "", "", "", ""});
  // The first column is "measured" for both sorts; only the kind column tells a literature value
  // from one's own.
  for (const MeasuredMac& m : measured)
    run.out << CsvLine({"measured", m.literature ? "literature" : "measured", energy, MacText(m.mac), "", "",
                        ShownText(m.source), ""});
}

}  // namespace

// Everything that can fail comes before the first write to run.out, so a refused absorber or a
// raised ErrorFlag returns false with no partial result written.
bool RunCompare(CommandRun& run, const LineRequest& own) {
  const std::optional<Compound> absorber = ReadAbsorber(run, own.absorber);
  if (!absorber) return false;
  const MethodComparison c = CompareMethods(run.p, own.emitter, own.line, *absorber);
  if (run.p.ErrorFlag) return false;
  // Receives how many measured records were left out of the list; above 0 it becomes a note, and
  // the JSON is given it in either case.
  std::size_t more = 0;
  const std::vector<MeasuredMac> measured =
      VexalMeasuredFor(run.p, own.emitter, own.line, *absorber, &more);

  for (const std::string& note : c.notes) run.notes.Add(note);
  if (more > 0) run.notes.Add(MoreRecordsText(more));
  if (run.shared.format == OutputFormat::Csv) {
    WriteCsv(run, c, measured);
  } else {
    WriteJson(run.out,
              ComparisonJson(own.emitter, own.line, run.p.elements, *absorber, c, measured, more));
  }
  return true;
}

}  // namespace vexal::cli
