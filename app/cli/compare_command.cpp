// compare: the three methods and the references at one emitter line's energy,
// and what the analyst measured for the pair.
#include <array>

#include "calc/comparison.h"
#include "calc/measured.h"
#include "cli_commands.h"
#include "core/misc/shown_text.h"

namespace vexal::cli {
namespace {

constexpr std::array<const char*, 7> kCompareColumns = {
    "method", "kind", "line_energy_keV", "mac_cm2g", "ratio_to_median", "spread_percent", "source"};

void WriteCsv(CommandRun& run, const MethodComparison& c, const std::vector<MeasuredMac>& measured) {
  if (run.o.header) run.out << CsvLine({kCompareColumns.begin(), kCompareColumns.end()});
  const std::string energy = EnergyText(c.lineEnergy);
  for (const MethodInfo& m : kMethods) {
    const auto i = Index(m.method);
    const bool method = m.kind == MethodKind::kMethod;
    run.out << CsvLine({std::string(m.key), KindText(m.kind), energy, MacText(c.methods[i].Total()),
                        MacText(c.ratioToMedian[i]), method ? MacText(c.spreadPercent) : "", ""});
  }
  run.out << CsvLine({"median", "median", energy, MacText(c.referenceMedian), "", "", ""});
  for (const MeasuredMac& m : measured)
    run.out << CsvLine({"measured", "measured", energy, MacText(m.mac), "", "", ShownText(m.source)});
}

}  // namespace

bool RunCompare(CommandRun& run) {
  const std::optional<Compound> absorber = ReadAbsorber(run, run.o.operands[2]);
  if (!absorber) return false;
  const MethodComparison c = CompareMethods(run.p, run.o.operands[0], run.o.operands[1], *absorber);
  if (run.p.ErrorFlag) return false;
  const std::vector<MeasuredMac> measured =
      VexalMeasuredFor(run.p, run.o.operands[0], run.o.operands[1], *absorber);

  for (const std::string& note : c.notes) run.notes.Add(note);
  if (run.o.format == OutputFormat::Csv) {
    WriteCsv(run, c, measured);
  } else {
    WriteJson(run.out, ComparisonJson(run.o.operands[0], run.o.operands[1], run.p.elements, *absorber, c, measured));
  }
  return true;
}

}  // namespace vexal::cli
