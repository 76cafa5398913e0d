#include "plot_csv.h"

#include "misc/format.h"

namespace vexal::plot {

std::string PlotCsv(const MacPlotData& data) {
  std::string csv = std::string(kPlotCsvHeader) + "\n";
  for (std::size_t i = 0; i < data.scan.points.size(); ++i) {
    csv += ShortestNumber(data.scan.points[i].energy);
    for (int curve = 0; curve < kCurveCount; ++curve) {
      csv += ',';
      const std::optional<double> mac = CurveValue(data, curve, i);
      if (!mac) continue;
      // The methods work in single precision: their shortest form is that of the single.
      csv += curve == kReferenceCurve ? ShortestNumber(*mac) : ShortestNumber(static_cast<float>(*mac));
    }
    csv += '\n';
  }
  return csv;
}

}  // namespace vexal::plot
