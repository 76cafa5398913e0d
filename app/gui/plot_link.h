// The MAC plot window as the main window sees it. The window lives in the
// module vexal-plot.so (Qt Charts stays out of the executable, so its
// start-up does not pay for it); the main window loads the module on the
// first use of its menu item and talks to the window through this interface.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace vexal {
struct Program;
}  // namespace vexal

namespace vexal::gui {

// The emitter, line and absorber of a successful "Calculate MAC", as typed.
struct CalculatedLine {
  std::string emitter;
  std::string line;
  std::string absorber;
};

class PlotWindowLink {
 public:
  // Shows the window and brings it to the front.
  virtual void Show() = 0;
  // Shows `calculation`'s absorber around its line, with the line marked and
  // the methods compared at it.
  virtual void FollowCalculation(const CalculatedLine& calculation) = 0;
  // F1 in the window calls `openHelp` with the window's help context number;
  // the main window owns the help viewer.
  virtual void OnHelp(std::function<void(int16_t context)> openHelp) = 0;

 protected:
  // The window is a child of `parent` and goes with it: never deleted through the link.
  ~PlotWindowLink() = default;
};

// The module's one export: makes the (hidden) plot window over the running
// program, as a top-level window owned by `parent`.
using CreatePlotWindowFunction = PlotWindowLink* (*)(Program& program, QWidget* parent);

inline constexpr char kPlotModuleFile[] = "vexal-plot.so";
inline constexpr char kCreatePlotWindowSymbol[] = "VexalCreatePlotWindow";

}  // namespace vexal::gui
