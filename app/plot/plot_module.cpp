// The one entry point of vexal-plot.so, which the main window resolves by
// name; everything else in the module stays local to it.
#include <type_traits>

#include "plot_link.h"
#include "plot_window.h"

extern "C" __attribute__((visibility("default"))) vexal::gui::PlotWindowLink* VexalCreatePlotWindow(
    vexal::Program& p, QWidget* parent) {
  return new vexal::plot::PlotWindow(p, parent);
}

static_assert(std::is_same_v<decltype(&VexalCreatePlotWindow), vexal::gui::CreatePlotWindowFunction>,
              "the module's factory must match the main window's expectation");
