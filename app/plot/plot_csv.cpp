#include "plot_csv.h"

#include "core/absorb/methods.h"
#include "core/misc/format.h"

namespace vexal::plot {

std::string PlotCsvHeader() {
  std::string header = "energy_keV";
  for (const MethodInfo& method : kMethods) header += "," + std::string(method.key) + "_cm2g";
  return header;
}

std::string PlotCsv(const MacPlotData& data) {
  std::string csv = PlotCsvHeader() + "\n";
  for (std::size_t i = 0; i < data.scan.points.size(); ++i) {
    csv += ShortestNumber(data.scan.points[i].energy);
    for (int curve = 0; curve < kCurveCount; ++curve) {
      csv += ',';
      // Every method and reference works in single precision: its shortest form is that of the single.
      if (const std::optional<double> mac = CurveValue(data, curve, i)) csv += ShortestNumber(static_cast<float>(*mac));
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace vexal::plot
