#include "calc/range.h"

#include <set>
#include <string>

#include "calc/comparison.h"
#include "calc/measured.h"
#include "calc/request.h"
#include "core/misc/format.h"
#include "io/log.h"
#include "program.h"

namespace vexal {
namespace {

// The heading of the range table for a MACMethod; empty for another number.
std::string_view RangeHeading(int16_t method) {
  static constexpr std::string_view kHeadings[kCalculatorMethodCount] = {
      "McMaster MAC +-100 eV Range", "MAC30 MAC +-100 eV Range", "JTA MAC +-100 eV Range"};
  return method >= 0 && method < kCalculatorMethodCount ? kHeadings[method] : std::string_view();
}

}  // namespace

void VexalCalculateRange(Program& p, const MacRequest& request) {
  RunProcedure(p, "VexalCalculateRange", [&] {
    VexalCheckMAC(p, request);
    if (p.ErrorFlag) return;

    IOWriteLog(p, "");
    if (p.ErrorFlag) return;
    if (const std::string_view heading = RangeHeading(p.calc.MACMethod); !heading.empty()) {
      IOWriteLog(p, heading);
      if (p.ErrorFlag) return;
    }
    IOWriteLog(p, "");
    if (p.ErrorFlag) return;

    constexpr float kWavelengthConstant = 12.39854f;  // keV·Å
    const SampleRecord& sample = p.calc.MacSample[1];
    const double lineEnergyKeV = sample.LineEnergy[1] / 1000.0;
    // What Vexal recommends at the line, which the advice and the last lines hold the method against.
    const Compound absorber{sample.ElementSymbol[2], {{sample.AtomicNumber[2], 1.0}}};
    const std::vector<MeasuredMac> measured =
        VexalMeasuredFor(p, sample.ElementSymbol[1], sample.XraySymbol[1], absorber);
    const std::optional<Recommendation> recommended =
        VexalRecommendation(p, absorber, static_cast<float>(lineEnergyKeV), measured);
    if (p.ErrorFlag) return;
    float totalAtLine = 0.0f;
    std::set<std::string> reasonsGiven;
    for (int i = -100; i <= 100; ++i) {
      float energy = static_cast<float>(lineEnergyKeV + i / 1000.0);
      float photo = 0.0f, coherent = 0.0f, incoherent = 0.0f, total = 0.0f;
      VexalGetMAC(p, energy, photo, coherent, incoherent, total);
      if (p.ErrorFlag) return;

      // A method gives no value as a total of 0: its line leaves the MAC
      // blank, and the reason is told once, before the first such line.
      const bool hasValue = total != 0.0f;
      if (i == 0) totalAtLine = total;
      if (!hasValue) {
        // The reason is told once; only then is its advice worked out, holding the
        // other methods against the value recommended at this energy.
        const std::string reason = NoValueNote(p, sample, energy);
        if (p.ErrorFlag) return;
        if (reasonsGiven.insert(reason.substr(0, reason.find(" ("))).second) {
          const std::string note =
              NoValueNote(p, sample, energy, i == 0 ? recommended : VexalRecommendation(p, absorber, energy, {}));
          if (p.ErrorFlag) return;
          IOWriteLog(p, note);
          if (p.ErrorFlag) return;
        }
      }
      IOWriteLog(p, "Energy= " + MiscAutoFormat(energy) + " Angstrom= " + MiscAutoFormat(kWavelengthConstant / energy) +
                        " MAC= " + (hasValue ? MiscAutoFormat(total) : std::string(8, ' ')));
      if (p.ErrorFlag) return;  // a failed dump ends the table like a failed method
    }
    IOWriteLog(p, "");
    if (p.ErrorFlag) return;
    // The table keeps its lines; only a method far from the recommended value is told.
    LogRecommended(p, recommended, totalAtLine, true);
  });
}

}  // namespace vexal
