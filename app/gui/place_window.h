// Opening a window that belongs to the main window (the plot window, the help
// window) where PlaceBeside puts it, on the main window's screen, and at the
// size and place the user last gave it on that screen.
#pragma once

#include <QRect>
#include <QString>
#include <map>
#include <optional>

#include "window_placement.h"

class QScreen;
class QWidget;

namespace vexal::gui {

// The main window's property that names its lowest calculation control: the
// menus, boxes and buttons down to that one's bottom stay visible.
inline constexpr char kLowestControlProperty[] = "lowestCalculationControl";

// `main`'s frame and the height of its calculation controls in it.
MainFrame MainFrameOf(const QWidget& main);

// Resizes and moves top-level `window` beside `main`, on main's screen, and
// moves `main` when PlaceBeside does and `mayMoveMain` allows it. The
// window's decorations are taken to be as large as main's until it has its
// own. Returns the frame meant for the window.
QRect PlaceBesideMainWindow(QWidget& window, QWidget& main, bool mayMoveMain);

// The frames a user gave a window, one per screen (by name), for this run.
class PlacesByScreen {
 public:
  void Remember(const QWidget& window);
  // The frame remembered on `screen`, when it still fits its available area.
  std::optional<QRect> Recall(const QScreen& screen) const;

 private:
  std::map<QString, QRect> frames_;
};

// The screen's available area in logical pixels, rounded down where the
// scale makes them fractional, so that a window inside it is inside the screen.
QRect AvailableArea(const QScreen& screen);

// Shrinks top-level `window` where it stands, and moves it only as far as
// its minimum size makes it, so that its frame lies inside its screen's
// available area; leaves it alone when it does.
void FitOnScreen(QWidget& window);

// Places `window` at its remembered place on main's screen, or beside
// `main` when it has none there, before it is shown; once the window manager
// has framed it, FitOnScreen corrects a frame larger than was foreseen.
void PlaceBeforeShowing(QWidget& window, QWidget& main, const PlacesByScreen& places, bool mayMoveMain);

}  // namespace vexal::gui
