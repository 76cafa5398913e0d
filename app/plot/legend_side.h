// Where the chart's legend goes, as plain geometry in the chart's pixels:
// right of the plot area, one entry a line, on a wide chart; below it, in
// rows, on a narrow one, so that the plot area keeps most of the width.
// No Qt Charts and no QApplication: the choice is checked on its own.
#pragma once

#include <vector>

namespace vexal::plot {

enum class LegendSide { Right, Below };

// The share of the chart's width that the legend may take at the right.
inline constexpr double kLegendRightShare = 0.25;

// Right while the column of entries, as wide as the widest of `entryWidths`,
// takes at most kLegendRightShare of `chartWidth`; below otherwise. No
// entries: right (nothing is taken).
LegendSide ChooseLegendSide(double chartWidth, const std::vector<double>& entryWidths);

}  // namespace vexal::plot
