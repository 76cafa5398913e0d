// vexal-cli-plot.so: the plot window's chart drawn without a display for
// `vexal-cli plot`. Its one export is the function of cli_plot_link.h; the
// chart code inside it stays its own; the library is the shared libvexal.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>

#include "cli_plot_link.h"
#include "plot_export.h"
#include "mac_plot_data.h"
#include "program.h"

namespace {

// Qt's notices (no XDG_RUNTIME_DIR, a font substituted) would only clutter a
// script's standard error; its critical messages still go there.
void CriticalMessagesOnly(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "vexal-cli: Qt: %s\n", qPrintable(text));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool VexalCliWritePlot(const vexal::cli::PlotRequest& request,
                                                                         std::string& error) {
  using namespace vexal::plot;
  // The chart is a graphics widget: it needs a QApplication, here on Qt's
  // platform without a display, whatever QT_QPA_PLATFORM says.
  qInstallMessageHandler(CriticalMessagesOnly);
  int argc = 3;
  char name[] = "vexal-cli", option[] = "-platform", platform[] = "offscreen";
  char* argv[] = {name, option, platform, nullptr};
  QApplication application(argc, argv);

  // The name is the emitter and its line as typed, "Fe ka": the comparison
  // and the measured MACs at the line need them apart.
  std::optional<LineMark> line;
  if (!request.lineName.empty()) {
    const std::size_t space = request.lineName.rfind(' ');
    const std::string emitter = space == std::string::npos ? std::string() : request.lineName.substr(0, space);
    const std::string xray = space == std::string::npos ? std::string() : request.lineName.substr(space + 1);
    line = LineMark{request.lineName, request.lineEnergy, emitter, xray};
  }
  vexal::Program& p = *request.program;
  const MacPlotData data = ComputeMacPlot(p, *request.absorber, request.fromKeV, request.toKeV, line);
  if (p.ErrorFlag) return false;
  return WritePlotFile(data, AxisScale::Log, request.outPath, kPlotFileSize, error);
}

static_assert(std::is_same_v<decltype(&VexalCliWritePlot), vexal::cli::WritePlotFunction>,
              "the module's function must match what vexal-cli expects");
