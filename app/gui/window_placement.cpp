#include "window_placement.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vexal::gui {
namespace {

enum class Side { Right, Left, Below, Above };

constexpr std::array kSides = {Side::Right, Side::Left, Side::Below, Side::Above};

// The part of the screen on one side of `kept` (what must stay visible).
QRect Band(const QRect& kept, const QRect& screen, Side side) {
  switch (side) {
    case Side::Right: return {kept.right() + 1, screen.top(), screen.right() - kept.right(), screen.height()};
    case Side::Left: return {screen.left(), screen.top(), kept.left() - screen.left(), screen.height()};
    case Side::Below: return {screen.left(), kept.bottom() + 1, screen.width(), screen.bottom() - kept.bottom()};
    case Side::Above: return {screen.left(), screen.top(), screen.width(), kept.top() - screen.top()};
  }
  return {};
}

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The window of `size` in `band`, against the kept part's side and lined up
// with its top (right and left) or its left edge (below and above), as far
// as the band allows.
QRect PlaceInBand(const QRect& kept, const QRect& band, Side side, const QSize& size) {
  int x = Clamp(kept.left(), band.left(), band.right() + 1 - size.width());
  int y = Clamp(kept.top(), band.top(), band.bottom() + 1 - size.height());
  if (side == Side::Right) x = band.left();
  if (side == Side::Left) x = band.right() + 1 - size.width();
  if (side == Side::Below) y = band.top();
  if (side == Side::Above) y = band.bottom() + 1 - size.height();
  return {QPoint(x, y), size};
}

long Area(const QRect& r) { return static_cast<long>(r.width()) * r.height(); }

// A window of this share of the preferred size's area or more is good enough
// to take at once; a smaller one only when nothing better fits.
constexpr double kGoodEnough = 0.5;

bool GoodEnough(const QRect& window, const QSize& preferred) {
  return static_cast<double>(Area(window)) >= kGoodEnough * preferred.width() * preferred.height();
}

// Of the places, in order, the first good enough; else the largest.
std::optional<QRect> Best(const std::vector<QRect>& places, const QSize& preferred) {
  std::optional<QRect> largest;
  for (const QRect& place : places) {
    if (GoodEnough(place, preferred)) return place;
    if (!largest || Area(place) > Area(*largest)) largest = place;
  }
  return largest;
}

// The window in each band around `kept` that holds `minimum`, shrunk to the band.
std::vector<QRect> PlacesBeside(const QRect& kept, const QSize& preferred, const QSize& minimum, const QRect& screen) {
  std::vector<QRect> places;
  for (const Side side : kSides) {
    const QRect band = Band(kept, screen, side);
    if (band.width() >= minimum.width() && band.height() >= minimum.height())
      places.push_back(PlaceInBand(kept, band, side, preferred.boundedTo(band.size())));
  }
  return places;
}

// The part of the main window's frame that must stay visible.
QRect Controls(const MainFrame& main) {
  if (main.controlsHeight <= 0) return main.frame;
  return {main.frame.topLeft(), QSize(main.frame.width(), std::min(main.controlsHeight, main.frame.height()))};
}

// The last resort: `size` against the screen's edge on the side of `kept`
// with the largest band.
QRect AgainstRoomiestEdge(const QRect& kept, const QSize& size, const QRect& screen) {
  Side roomiest = Side::Right;
  long largest = -1;
  for (const Side side : kSides) {
    const QRect band = Band(kept, screen, side);
    const long area = static_cast<long>(std::max(band.width(), 0)) * std::max(band.height(), 0);
    if (area > largest) largest = area, roomiest = side;
  }
  QRect window = PlaceInBand(kept, Band(kept, screen, roomiest), roomiest, size);
  window.moveLeft(Clamp(window.left(), screen.left(), screen.right() + 1 - size.width()));
  window.moveTop(Clamp(window.top(), screen.top(), screen.bottom() + 1 - size.height()));
  if (roomiest == Side::Right) window.moveRight(screen.right());
  if (roomiest == Side::Left) window.moveLeft(screen.left());
  if (roomiest == Side::Below) window.moveBottom(screen.bottom());
  if (roomiest == Side::Above) window.moveTop(screen.top());
  return window;
}

}  // namespace

Placement PlaceBeside(const MainFrame& main, QSize preferred, QSize minimum, const QRect& screen, bool mayMoveMain) {
  minimum = minimum.boundedTo(screen.size());
  preferred = preferred.expandedTo(minimum).boundedTo(screen.size());
  const QRect& frame = main.frame;
  // The main window is wide and low: at the top of the screen it leaves the
  // most room below it; at the left edge, the most room right of it.
  const QRect atTop = frame.translated(0, screen.top() - frame.top());
  const QRect atLeft = frame.translated(screen.left() - frame.left(), 0);

  struct Try {
    QRect main;  // where the main window would be
    QRect kept;  // what the window must not cover
  };
  const auto controls = [&](const QRect& at) { return Controls({at, main.controlsHeight}); };
  // Beside the whole main window first, then beside its controls.
  std::vector<std::vector<Try>> groups{{{frame, frame}}, {{frame, controls(frame)}}};
  if (mayMoveMain) {
    groups[0].insert(groups[0].end(), {{atTop, atTop}, {atLeft, atLeft}});
    groups[1].push_back({atTop, controls(atTop)});
  }
  for (const std::vector<Try>& tries : groups) {
    std::vector<Placement> found;
    std::vector<QRect> windows;
    for (const Try& t : tries)
      for (const QRect& window : PlacesBeside(t.kept, preferred, minimum, screen)) {
        found.push_back({t.main, window});
        windows.push_back(window);
      }
    if (const auto best = Best(windows, preferred))
      for (const Placement& placement : found)
        if (placement.window == *best) return placement;
  }
  return {frame, AgainstRoomiestEdge(controls(frame), minimum, screen)};
}

}  // namespace vexal::gui
