#include "mac_plot_data.h"

#include "calc/method_data.h"
#include "program.h"
#include "reference.h"

namespace vexal::plot {

MacPlotData ComputeMacPlot(Program& p, const Compound& absorber, float fromKeV, float toKeV,
                           std::optional<LineMark> line, int energies) {
  MacPlotData data;
  data.absorber = absorber.text;
  data.fromKeV = fromKeV;
  data.toKeV = toKeV;
  data.line = std::move(line);
  data.scan = ScanEnergies(p, absorber, fromKeV, toKeV, energies);
  data.reference.reserve(data.scan.points.size());
  for (const ScanPoint& point : data.scan.points) data.reference.push_back(ReferenceTotal(absorber, point.energy));
  return data;
}

std::optional<double> CurveValue(const MacPlotData& data, int curve, std::size_t i) {
  if (curve == kReferenceCurve) return i < data.reference.size() ? data.reference[i] : std::nullopt;
  const std::optional<MacValue>& value = data.scan.points[i].methods[static_cast<std::size_t>(curve)].value;
  if (!value) return std::nullopt;
  return value->total;
}

CurveMacs MacsAt(Program& p, const Compound& absorber, float energyKeV) {
  CurveMacs macs;
  for (int16_t method = 0; method < kMethodCount; ++method) {
    const MethodMac mac = CompoundGetMAC(p, absorber, method, energyKeV);
    if (mac.value) macs[static_cast<std::size_t>(method)] = mac.value->total;
  }
  macs[kReferenceCurve] = ReferenceTotal(absorber, energyKeV);
  return macs;
}

}  // namespace vexal::plot
