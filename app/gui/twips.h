// Window geometry in twips (1/1440 inch), as the windows are designed, turned
// into pixels at the screen's logical resolution.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace vexal::gui {

inline constexpr int kTwipsPerInch = 1440;

// A design rectangle: left, top, width, height in twips.
struct TwipsRect {
  int left, top, width, height;
};

// Pixels for a length in twips at `logicalDpi` dots per inch, rounded to the nearest pixel.
int TwipsToPixels(int twips, double logicalDpi);

QRect ToPixels(const TwipsRect& rect, double logicalDpi);
QSize ToPixels(int widthTwips, int heightTwips, double logicalDpi);

// The top-left corner that centres a window of `window` size on a screen of
// `screen` size (both outer sizes, in the same unit).
QPoint CenteredOrigin(QSize screen, QSize window);

// Centres a window on its screen, by its outer size.
void MiscCenterForm(QWidget& window);

}  // namespace vexal::gui
