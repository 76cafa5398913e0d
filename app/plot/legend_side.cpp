/*
 * Puts the legend on the right while its widest entry stays within a fixed share of the chart's
 * width, else below.
 */
#include "legend_side.h"

#include <algorithm>

namespace vexal::plot {

LegendSide ChooseLegendSide(double chartWidth, const std::vector<double>& entryWidths) {
  if (entryWidths.empty()) return LegendSide::Right;
  const double column = *std::max_element(entryWidths.begin(), entryWidths.end());
  return column <= kLegendRightShare * chartWidth ? LegendSide::Right : LegendSide::Below;
}

}  // namespace vexal::plot
