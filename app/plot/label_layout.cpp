/*
 * Computes label positions from sizes and mark positions alone. One function stacks labels beside
 * a vertical line in a pass down and a pass up; the other, independent of it, fills rows from left
 * to right.
 */
#include "label_layout.h"

#include <algorithm>
#include <numeric>

namespace vexal::plot {

std::vector<QPointF> LayOutBesideLine(double x, double gap, const std::vector<MarkLabel>& labels, const QRectF& area) {
  double widest = 0;
  for (const MarkLabel& label : labels) widest = std::max(widest, label.size.width());
  const double roomRight = area.right() - (x + gap), roomLeft = (x - gap) - area.left();
  const bool right = roomRight >= widest || (roomLeft < widest && roomRight >= roomLeft);

  std::vector<std::size_t> order(labels.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices, not labels, so corners keeps the caller's order; marks at equal heights stay in
  // that order too.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return labels[a].markY < labels[b].markY; });
  std::vector<QPointF> corners(labels.size());
  // Down from the top, each under the one above; then up from the bottom of
  // the area, each over the one below, for those the bottom pushed back.
  double lastBottom = -1e300;
  for (const std::size_t i : order) {
    const QSizeF size = labels[i].size;
    double left = right ? x + gap : x - gap - size.width();
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // forbids, when a label is wider than the area.
    left = std::clamp(left, area.left() + 1, std::max(area.left() + 1, area.right() - size.width() - 1));
    // Two labels 20 high with marks at 50 and 55 get tops 40 and 61.
    corners[i] = QPointF(left, std::max(labels[i].markY - size.height() / 2, lastBottom + 1));
    lastBottom = corners[i].y() + size.height();
  }
  // With the area ending at 70, those tops become 49 for the lower label, then 28 for the upper.
  double nextTop = area.bottom();
  for (auto i = order.rbegin(); i != order.rend(); ++i) {
    const double height = labels[*i].size.height();
    corners[*i].setY(std::min(corners[*i].y(), nextTop - 1 - height));
    nextTop = corners[*i].y();
  }
  return corners;
}

std::vector<int> RowsAlongTop(const std::vector<double>& lefts, const std::vector<double>& widths, double spacing) {
  std::vector<int> rows;
  std::vector<double> rowRight;  // where the last label of each row ends
  // Lefts 0, 30 and 60, widths 40 and spacing 5 give rows 0, 1, 0.
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    std::size_t row = 0;
    while (row < rowRight.size() && rowRight[row] + spacing > lefts[i]) ++row;
    if (row == rowRight.size()) rowRight.push_back(0);
    rowRight[row] = lefts[i] + widths[i];
    rows.push_back(static_cast<int>(row));
  }
  return rows;
}

}  // namespace vexal::plot
