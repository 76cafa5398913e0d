/*
 * Turns design lengths in twips into whole pixels and centres a window's frame on its screen.
 */
#include "twips.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace vexal::gui {

int TwipsToPixels(int twips, double logicalDpi) {
  // At 96 dpi, 1440 twips give 96 pixels, and 100 twips give 6.67, rounded to 7.
  return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

QRect ToPixels(const TwipsRect& r, double logicalDpi) {
  return {TwipsToPixels(r.left, logicalDpi), TwipsToPixels(r.top, logicalDpi), TwipsToPixels(r.width, logicalDpi),
          TwipsToPixels(r.height, logicalDpi)};
}

QSize ToPixels(int widthTwips, int heightTwips, double logicalDpi) {
  return {TwipsToPixels(widthTwips, logicalDpi), TwipsToPixels(heightTwips, logicalDpi)};
}

QPoint CenteredOrigin(QSize screen, QSize window) {
  return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

void MiscCenterForm(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->geometry();
  // CenteredOrigin knows sizes only, so the screen's own corner is added for screens that do not
  // start at 0, 0.
  window.move(area.topLeft() + CenteredOrigin(area.size(), window.frameGeometry().size()));
}

}  // namespace vexal::gui
