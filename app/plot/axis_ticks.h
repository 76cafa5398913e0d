// The chart's axis labels as plain values: which values a log axis labels
// and in what words, and how many decimals a linear axis writes. One format
// for every axis: 1, 10, 100, 1000, then 10⁴, 10⁵ …; 0.1, 0.01, 0.001, then
// 10⁻⁴ … — never "1e+06" beside "100000" or "5e-04" beside "0.001".
// No Qt: the choice is checked on its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vexal::plot {

// The label of m × 10^exponent (m 1 to 9) on a log axis: the plain number
// from 0.001 to 9000 ("0.2", "5", "3000"), else a power of ten ("10⁴",
// "10⁻⁵") or its multiple ("2×10⁴").
std::string LogTickLabel(int m, int exponent);

// The decimals that labels of a linear axis with ticks `step` apart need:
// 0 for a step of 1 or more, 1 for 0.5 or 0.2, 3 for 0.005.
int LinearDecimals(double step);

// The label of `value` on a linear axis with that many decimals, as the axis
// writes it ("0.005", "12000", "1.50").
std::string LinearTickLabel(double value, int decimals);

struct AxisTick {
  double value;
  std::string label;
};

// The ticks labelled on a log axis from `low` to `high` (> 0): of the sets of
// 1 to 9, of 1, 2 and 5, and of 1 times each power of ten, the densest whose
// labels do not come closer than `spacing`, where `position` gives a value's
// place along the axis in pixels (increasing) and `width` a label's extent
// along it. When even the powers of ten touch, every second, third …
// of them. Values at the limits (within a hair) are labelled.
std::vector<AxisTick> LogTicks(double low, double high, const std::function<double(double)>& position,
                               const std::function<double(const std::string&)>& width, double spacing);

}  // namespace vexal::plot
