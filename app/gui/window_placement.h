// Where a window that belongs to the main window (the plot window, the help
// window) opens: beside the main window, never over its calculation controls,
// always on the screen. The geometry alone, in frame rectangles (decorations
// included), so that the rule can be checked for any screen without a display.
#pragma once

#include <QRect>
#include <QSize>

namespace vexal::gui {

// The main window as placement sees it: its frame, and the height from the
// frame's top of the part that holds the calculation controls (menus, boxes
// and buttons), which must stay visible. The result and the log below them
// may be covered when nothing else fits.
struct MainFrame {
  QRect frame;
  int controlsHeight = 0;  // 0: the whole frame
};

struct Placement {
  QRect main;    // the main window's frame, moved only when nothing fits beside it
  QRect window;  // the placed window's frame
};

// Places a window of `preferred` frame size (at least `minimum`) inside the
// available area `screen`. The places tried, in this order:
//  1. the free band right of, left of, below or above the main window, the
//     window shrunk to the band when needed; when `mayMoveMain`, the same
//     with the main window moved to the top of the screen, then to its left
//     edge;
//  2. the band beside or below the main window's calculation controls (the
//     window covers its log), the main window in place, then (when
//     `mayMoveMain`) at the top.
// Of the places of the first of these that holds `minimum`, the first that
// gives the window half the preferred area is taken, else the largest: a
// low strip above the main window does not win over the room below it once
// it is moved to the top. When nothing holds the minimum the window, at its
// minimum size (at most the screen's), lies against the screen's edge on the
// side with the largest band, over the controls as little as that size
// allows. The window is never larger than the screen nor off it.
Placement PlaceBeside(const MainFrame& main, QSize preferred, QSize minimum, const QRect& screen,
                      bool mayMoveMain = true);

}  // namespace vexal::gui
