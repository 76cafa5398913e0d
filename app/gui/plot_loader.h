// Loading the plot window's module at run time.
#pragma once

#include "plot_link.h"

class QWidget;

namespace vexal::gui {

class QtPlatform;

// Loads vexal-plot.so from the executable's folder or, for an installed
// program, from ../lib/vexal/modules beside it, and makes the plot window. When the
// module cannot be loaded, a message box names the file and the reason and the
// result is null; the rest of the program carries on.
PlotWindowLink* LoadPlotWindow(Program& program, QtPlatform& platform, QWidget* parent);

}  // namespace vexal::gui
