#include "twips.h"

#include <cmath>

namespace vexal::gui {

int TwipsToPixels(int twips, double logicalDpi) {
  return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

int PixelsToTwips(int pixels, double logicalDpi) {
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / logicalDpi));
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

}  // namespace vexal::gui
