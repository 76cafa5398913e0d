// Where the plot window opens: beside the main window, never over it. The
// geometry alone, in frame rectangles (decorations included), so that the
// rule can be checked for any screen.
#pragma once

#include <QRect>
#include <QSize>

namespace vexal::plot {

struct Placement {
  QRect main;  // the main window's frame, moved only when nothing fits beside it
  QRect plot;  // the plot window's frame
};

// Places a window of `preferred` frame size (at least `minimum`) on the free
// band of `screen` (the available area) right of, left of, below or above
// the main window's frame `main`, in that order, shrunk to the band when
// needed. When no band can hold `minimum`, the main window moves to the top
// of the screen and the plot window goes below it, or to the left edge with
// the plot window right of it. When even that leaves no room (a very small
// screen), the plot window, at its minimum size, lies against the screen's
// edge on the side with the largest band, over the main window as little as
// that size allows.
Placement PlaceBeside(const QRect& main, const QSize& preferred, const QSize& minimum, const QRect& screen);

}  // namespace vexal::plot
