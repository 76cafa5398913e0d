// Redrawing the MAC plot after a new calculation, beside an empty chart's
// redraw, in the plot window's chart view (Qt's offscreen platform):
//   - BM_PlotRedrawAfterCalculation: a five-element mineral (muscovite,
//     KAl2(AlSi3O10)(OH)2: K, Al, Si, O, H) scanned from 1 to 20 keV by the
//     three methods and the three references at 2,000 energies plus its edge
//     points, the methods compared with the references at the line and its
//     measured MACs looked up, the six curves and the references' band
//     rebuilt and the view rendered once; the line changes every iteration,
//     as after each "Calculate MAC";
//   - BM_PlotRedrawWithoutScan: the same without the scan and the comparison,
//     the series, the band and the rendering alone;
//   - BM_PlotRedrawEmpty: a chart without points rebuilt and rendered.
// The target is one frame, 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QPainter>
#include <stdexcept>

#include "bench_program.h"
#include "core/absorb/compound.h"
#include "mac_chart.h"
#include "mac_plot_data.h"

namespace {

using namespace vexal;
using namespace vexal::plot;

constexpr char kMineral[] = "KAl2(AlSi3O10)(OH)2";
const LineMark kLines[] = {{"Fe ka", 6.4039f, "Fe", "ka"}, {"Si ka", 1.7398f, "Si", "ka"}};

// The plot window's chart view at about its size on a desktop.
class ChartView {
 public:
  ChartView() : chart_(new MacChart), view_(chart_), image_(780, 560, QImage::Format_ARGB32_Premultiplied) {
    view_.setRenderHint(QPainter::Antialiasing);
    view_.resize(image_.size());
    view_.show();
    QApplication::processEvents();
  }

  MacChart& chart() { return *chart_; }

  // One frame of the view, painted offscreen.
  void Render() {
    QPainter painter(&image_);
    view_.render(&painter);
  }

 private:
  MacChart* chart_;  // owned by the view
  QChartView view_;
  QImage image_;
};

struct Mineral {
  Mineral() : program(bench::LoadedProgram(platform)) {
    AbsorberParse parse = ParseAbsorber(program->elements, kMineral);
    if (!parse.compound || parse.compound->constituents.size() != 5)
      throw std::runtime_error("the mineral does not parse into five elements");
    compound = *parse.compound;
  }
  bench::NullPlatform platform;
  std::unique_ptr<Program> program;
  Compound compound;
};

void BM_PlotRedrawAfterCalculation(benchmark::State& state) {
  Mineral mineral;
  ChartView view;
  std::size_t points = 0;
  int i = 0;
  for (auto _ : state) {
    const MacPlotData data = ComputeMacPlot(*mineral.program, mineral.compound, 1, 20, kLines[i++ % 2]);
    view.chart().Show(data);
    view.Render();
    points = data.scan.points.size();
  }
  if (mineral.program->ErrorFlag) state.SkipWithError("the scan failed");
  state.counters["points"] = static_cast<double>(points);
  state.counters["band_runs"] = static_cast<double>(view.chart().BandSeries().size());
}
BENCHMARK(BM_PlotRedrawAfterCalculation)->Unit(benchmark::kMillisecond);

void BM_PlotRedrawWithoutScan(benchmark::State& state) {
  Mineral mineral;
  ChartView view;
  MacPlotData data[] = {ComputeMacPlot(*mineral.program, mineral.compound, 1, 20, kLines[0]),
                        ComputeMacPlot(*mineral.program, mineral.compound, 1, 20, kLines[1])};
  int i = 0;
  for (auto _ : state) {
    view.chart().Show(data[i++ % 2]);
    view.Render();
  }
}
BENCHMARK(BM_PlotRedrawWithoutScan)->Unit(benchmark::kMillisecond);

void BM_PlotRedrawEmpty(benchmark::State& state) {
  ChartView view;
  const MacPlotData empty;
  for (auto _ : state) {
    view.chart().Show(empty);
    view.Render();
  }
}
BENCHMARK(BM_PlotRedrawEmpty)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
