// Where the chart's labels go, as plain geometry in the chart's pixels: the
// labels of the marks at the line (beside it, one under the other) and the
// edge labels along the top of the plot area (in rows, none over another).
// No Qt Charts and no QApplication: the layout is checked on its own.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace vexal::plot {

// A label wanted beside a mark: the mark's height in the chart and the label's size.
struct MarkLabel {
  double markY;
  QSizeF size;
};

// The top-left corners of `labels` beside the vertical line at `x`, `gap`
// pixels from it, inside `area` (the plot area, so that no label reaches
// into the legend or over the axes): all on the right of the line when the
// widest fits there, else all on the left when it fits there, else on the
// side with more room, pushed inside the area. Each label is centred on its
// mark's height, then moved down as far as it takes not to cover the label
// above it (in the order of their marks, the highest first); those that then
// reach below the area go up, and push the ones above them up, so that none
// covers another. The result is in the order of `labels`.
std::vector<QPointF> LayOutBesideLine(double x, double gap, const std::vector<MarkLabel>& labels, const QRectF& area);

// The row of each label along the top of the plot area, the labels in the
// order of their left edges `lefts`, each `widths` wide: a label goes into
// the first row where it starts `spacing` pixels or more after the last
// label of that row ends.
std::vector<int> RowsAlongTop(const std::vector<double>& lefts, const std::vector<double>& widths, double spacing);

}  // namespace vexal::plot
