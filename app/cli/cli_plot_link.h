// The plot command as vexal-cli sees it. The chart needs Qt, which vexal-cli
// never links, so that every other command starts without it: the drawing
// lives in the module vexal-cli-plot.so, loaded for the plot command alone.
#pragma once

#include <string>

namespace vexal {
struct Compound;
struct Program;
}  // namespace vexal

namespace vexal::cli {

struct PlotRequest {
  Program* program = nullptr;  // started
  const Compound* absorber = nullptr;
  float fromKeV = 1.0f, toKeV = 20.0f;
  std::string lineName;  // "Fe ka"; empty for no line marker
  float lineEnergy = 0;  // keV
  std::string outPath;   // .svg or .png
};

// Draws the chart of the plot window for `request` and writes it to its file.
// False with the reason (naming the file) in `error` when it cannot; a
// message of the library sets the program's ErrorFlag instead.
using WritePlotFunction = bool (*)(const PlotRequest& request, std::string& error);

inline constexpr char kPlotModuleFile[] = "vexal-cli-plot.so";
inline constexpr char kWritePlotSymbol[] = "VexalCliWritePlot";

}  // namespace vexal::cli
