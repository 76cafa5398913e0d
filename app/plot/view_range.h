// The part of the chart in view, as plain values: the span of each axis, and
// how zooming about the pointer, zooming to a box and panning change it, on a
// log or a linear axis. No Qt: the arithmetic is checked on its own.
#pragma once

namespace vexal::plot {

// One axis's span in view, low < high (both > 0 on a log axis).
struct AxisSpan {
  double low = 1, high = 10;
  bool operator==(const AxisSpan&) const = default;
};

// Where `value` lies along `span`, 0 at low and 1 at high (beyond them
// outside), evenly in its logarithm on a log axis; and back.
double FractionOf(const AxisSpan& span, double value, bool log);
double ValueAt(const AxisSpan& span, double fraction, bool log);

// The span zoomed by `factor` (below 1 in, above 1 out) about `at`, which
// stays where it is on the screen.
AxisSpan ZoomedAbout(const AxisSpan& span, double at, double factor, bool log);

// The span moved by `fraction` of itself (positive: to higher values).
AxisSpan PannedBy(const AxisSpan& span, double fraction, bool log);

// The part of the span from fraction `from` to `to` (in either order): a box
// drawn on the chart.
AxisSpan Between(const AxisSpan& span, double from, double to, bool log);

// The span kept within `limits`: moved inside them as a whole where it
// fits, cut to them where it is wider.
AxisSpan ClampedTo(const AxisSpan& span, const AxisSpan& limits, bool log);

}  // namespace vexal::plot
