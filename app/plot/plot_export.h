// The MAC chart as a file or a picture, drawn without a window: the same
// chart as the plot window's, at a fixed size, on white.
#pragma once

#include <QImage>
#include <QSize>
#include <string>

#include "mac_chart.h"

namespace vexal::plot {

// The chart of `data` rendered without a window at `size` pixels, on white.
// Needs a QApplication (the offscreen platform will do).
QImage RenderPlotImage(const MacPlotData& data, AxisScale scale, QSize size);

// Writes the chart of `data` to `path`, a PNG or an SVG file by its
// extension (either case), whole or not at all. False with the reason in
// `error` (naming the file) when it cannot be written.
bool WritePlotFile(const MacPlotData& data, AxisScale scale, const std::string& path, QSize size, std::string& error);

// The size exports and the command line render at, in pixels.
inline constexpr QSize kPlotFileSize{1000, 640};

}  // namespace vexal::plot
