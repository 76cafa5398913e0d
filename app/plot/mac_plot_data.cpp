/*
 * Gathers the numbers behind a chart: the scan first, then the comparison and the measured MACs at
 * the line, each step run only while ErrorFlag is clear. CurveValue and BandAt then read the
 * stored scan, while MacsAt asks the library afresh at its own energy.
 */
#include "mac_plot_data.h"

#include <algorithm>

#include "calc/comparison.h"
#include "calc/measured.h"
#include "calc/method_data.h"
#include "program.h"

namespace vexal::plot {

MacPlotData ComputeMacPlot(Program& p, const Compound& absorber, float fromKeV, float toKeV,
                           std::optional<LineMark> line, int energies) {
  MacPlotData data;
  data.absorber = absorber.text;
  data.fromKeV = fromKeV;
  data.toKeV = toKeV;
  data.line = std::move(line);
  data.scan = ScanEnergies(p, absorber, fromKeV, toKeV, energies);
  // An early return still carries the limits, the line and the scan's result, so an empty atLine
  // is what tells the caller there is no comparison.
  if (p.ErrorFlag || !data.line || data.line->emitter.empty()) return data;
  MethodComparison comparison = CompareMethods(p, data.line->emitter, data.line->xray, absorber);
  if (p.ErrorFlag) return data;
  data.atLine = std::move(comparison);
  data.measured = VexalMeasuredFor(p, data.line->emitter, data.line->xray, absorber);
  return data;
}

std::optional<double> CurveValue(const MacPlotData& data, int curve, std::size_t i) {
  const std::optional<MacValue>& value = data.scan.points[i].methods[static_cast<std::size_t>(curve)].value;
  if (!value) return std::nullopt;
  return value->total;
}

std::optional<BandBounds> BandAt(const MacPlotData& data, std::size_t i) {
  std::optional<BandBounds> band;
  for (const MethodInfo& reference : kReferences) {
    const std::optional<double> mac = CurveValue(data, static_cast<int>(Index(reference.method)), i);
    if (!mac) continue;
    // The first value sets both bounds, so a lone reference gives a band of no height; 70, 72 and
    // 69 end as 69 to 72.
    if (!band) band = BandBounds{*mac, *mac};
    band->low = std::min(band->low, *mac);
    band->high = std::max(band->high, *mac);
  }
  return band;
}

CurveMacs MacsAt(Program& p, const Compound& absorber, float energyKeV) {
  CurveMacs macs;
  for (const MethodInfo& method : kMethods) {
    const MethodMac mac = CompoundGetMAC(p, absorber, method.method, energyKeV);
    if (mac.value) macs[Index(method.method)] = mac.value->total;
  }
  return macs;
}

}  // namespace vexal::plot
