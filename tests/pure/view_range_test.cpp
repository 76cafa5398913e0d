// Zoom and pan on the chart's axes: the value under the pointer stays put,
// a log axis zooms and pans evenly in decades, and the energy axis keeps
// within the plotted limits.
#include "view_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vexal::plot {
namespace {

// Both ends are held to a billionth of the upper end, so `high` must be above zero; for 1 to 10000
// the low end may be off by 1e-5.
void ExpectSpan(const AxisSpan& actual, double low, double high, const char* what) {
  EXPECT_NEAR(actual.low, low, 1e-9 * high) << what;
  EXPECT_NEAR(actual.high, high, 1e-9 * high) << what;
}

TEST(ViewRange, ZoomAboutThePointerKeepsItsValueInPlace) {
  struct Case {
    const char* what;
    AxisSpan span;
    bool log;
    // `factor` multiplies the span's width, counted in decades on a log axis: below 1 zooms in,
    // above 1 out.
    double at, factor, low, high;
  };
  // About 4, the distances 4 and 6 halve to 2 and 3, giving 2 to 7; about 10 on the log axis, one
  // decade below and two above halve likewise.
  const Case cases[] = {
      {"linear, in by half about 4", {0, 10}, false, 4, 0.5, 2, 7},
      {"linear, out twice about the middle", {2, 4}, false, 3, 2, 1, 5},
      {"log, in by half about 10", {1, 1000}, true, 10, 0.5, std::sqrt(10.0), 100},
      {"log, out about 100 of 10 to 1000", {10, 1000}, true, 100, 2, 1, 10000},
  };
  for (const Case& c : cases) {
    const AxisSpan zoomed = ZoomedAbout(c.span, c.at, c.factor, c.log);
    ExpectSpan(zoomed, c.low, c.high, c.what);
    // In the first case 4 lies at 0.4 of both 0 to 10 and 2 to 7.
    EXPECT_NEAR(FractionOf(zoomed, c.at, c.log), FractionOf(c.span, c.at, c.log), 1e-12) << c.what;
  }
}

TEST(ViewRange, PanAndBoxFollowTheAxisScale) {
  ExpectSpan(PannedBy({0, 10}, 0.25, false), 2.5, 12.5, "linear pan");
  ExpectSpan(PannedBy({1, 100}, 0.5, true), 10, 1000, "log pan by half: a decade");
  ExpectSpan(PannedBy({1, 100}, -0.5, true), 0.1, 10, "log pan back");
  // The fractions come in falling order, yet the span must still have its low end first.
  ExpectSpan(Between({0, 10}, 0.8, 0.2, false), 2, 8, "a box drawn right to left");
  ExpectSpan(Between({1, 10000}, 0.25, 0.5, true), 10, 100, "a box on a log axis");
  EXPECT_NEAR(ValueAt({1, 10000}, 0.75, true), 1000, 1e-9);
}

TEST(ViewRange, TheEnergyAxisKeepsWithinTheLimits) {
  const AxisSpan limits{1, 20};
  EXPECT_EQ(ClampedTo({2, 5}, limits, true), (AxisSpan{2, 5}));
  // On a log axis the width is a ratio: 2 / 0.5 = 4, hence 1 to 4.
  ExpectSpan(ClampedTo({0.5, 2}, limits, true), 1, 4, "moved up inside, its width kept");
  ExpectSpan(ClampedTo({10, 40}, limits, true), 5, 20, "moved down inside");
  EXPECT_EQ(ClampedTo({0.1, 200}, limits, true), limits);  // wider: the limits
  // On a linear axis the difference of 10 is kept instead.
  EXPECT_EQ(ClampedTo({15, 25}, limits, false), (AxisSpan{10, 20}));
}

}  // namespace
}  // namespace vexal::plot
