// Where the chart's legend goes: at the right while its column of entries
// takes at most a quarter of the chart's width, below the plot area on a
// narrower chart.
#include "legend_side.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexal::plot {
namespace {

TEST(LegendSide, RightOnAWideChartBelowOnANarrowOne) {
  struct Case {
    const char* what;
    double chartWidth;
    std::vector<double> entryWidths;
    LegendSide side;
  };
  const std::vector<double> entries = {90, 150, 120};  // the widest, 150, sets the column
  const Case cases[] = {
      {"the plot window's default chart", 760, entries, LegendSide::Right},
      {"the column exactly a quarter", 600, entries, LegendSide::Right},
      {"just over a quarter", 599, entries, LegendSide::Below},
      {"a 1600 x 1000 screen at a scale of 2", 480, entries, LegendSide::Below},
      {"one narrow entry on a narrow chart", 480, {100}, LegendSide::Right},
      {"no entries", 100, {}, LegendSide::Right},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseLegendSide(c.chartWidth, c.entryWidths), c.side) << c.what;
}

}  // namespace
}  // namespace vexal::plot
