#include "window_placement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vexal::plot {
namespace {

enum class Side { Right, Left, Below, Above };

// The part of the screen on one side of the main window.
QRect Band(const QRect& main, const QRect& screen, Side side) {
  switch (side) {
    case Side::Right: return {main.right() + 1, screen.top(), screen.right() - main.right(), screen.height()};
    case Side::Left: return {screen.left(), screen.top(), main.left() - screen.left(), screen.height()};
    case Side::Below: return {screen.left(), main.bottom() + 1, screen.width(), screen.bottom() - main.bottom()};
    case Side::Above: return {screen.left(), screen.top(), screen.width(), main.top() - screen.top()};
  }
  return {};
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The window of `size` in `band`, against the main window's side and lined
// up with its top (right and left) or its left edge (below and above).
QRect PlaceInBand(const QRect& main, const QRect& band, Side side, const QSize& size) {
  int x = Clamp(main.left(), band.left(), band.right() + 1 - size.width());
  int y = Clamp(main.top(), band.top(), band.bottom() + 1 - size.height());
  if (side == Side::Right) x = band.left();
  if (side == Side::Left) x = band.right() + 1 - size.width();
  if (side == Side::Below) y = band.top();
  if (side == Side::Above) y = band.bottom() + 1 - size.height();
  return {QPoint(x, y), size};
}

constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};

std::optional<QRect> FitBeside(const QRect& main, const QSize& preferred, const QSize& minimum, const QRect& screen) {
  for (const Side side : kSides) {
    const QRect band = Band(main, screen, side);
    if (band.width() >= minimum.width() && band.height() >= minimum.height())
      return PlaceInBand(main, band, side, preferred.boundedTo(band.size()));
  }
  return std::nullopt;
}

}  // namespace

Placement PlaceBeside(const QRect& main, const QSize& preferred, const QSize& minimum, const QRect& screen) {
  if (const auto plot = FitBeside(main, preferred, minimum, screen)) return {main, *plot};

  // The main window is wide and low: at the top of the screen it leaves the
  // most room below it; at the left edge, the most room right of it.
  const QRect candidates[] = {
      main.translated(0, screen.top() - main.top()),
      main.translated(screen.left() - main.left(), 0),
  };
  for (const QRect& moved : candidates)
    if (const auto plot = FitBeside(moved, preferred, minimum, screen)) return {moved, *plot};

  const QSize size = minimum.boundedTo(screen.size());
  Side roomiest = Side::Right;
  long largest = -1;
  for (const Side side : kSides) {
    const QRect band = Band(main, screen, side);
    const long area = static_cast<long>(std::max(band.width(), 0)) * std::max(band.height(), 0);
    if (area > largest) largest = area, roomiest = side;
  }
  // The band itself is too small: the window, at its minimum size, lies
  // against the screen's edge on that side and reaches over the main window
  // as far as it must.
  const QRect band = Band(main, screen, roomiest);
  QRect plot = PlaceInBand(main, band, roomiest, size);
  plot.moveLeft(Clamp(plot.left(), screen.left(), screen.right() + 1 - size.width()));
  plot.moveTop(Clamp(plot.top(), screen.top(), screen.bottom() + 1 - size.height()));
  if (roomiest == Side::Right) plot.moveRight(screen.right());
  if (roomiest == Side::Left) plot.moveLeft(screen.left());
  if (roomiest == Side::Below) plot.moveBottom(screen.bottom());
  if (roomiest == Side::Above) plot.moveTop(screen.top());
  return {main, plot};
}

}  // namespace vexal::plot
