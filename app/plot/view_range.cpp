/*
 * Turns each span's ends into evenly spaced values, does plain linear arithmetic on them and
 * converts back, so one formula serves log and linear axes. The functions share no state; zooming
 * and panning apply no limits, which is left to ClampedTo.
 */
#include "view_range.h"

#include <algorithm>
#include <cmath>

namespace vexal::plot {
namespace {

// An axis's values where zoom and pan are even: their logarithm on a log axis.
double Even(double value, bool log) { return log ? std::log(value) : value; }
double FromEven(double even, bool log) { return log ? std::exp(even) : even; }

}  // namespace

// Equal ends would divide by zero.
double FractionOf(const AxisSpan& span, double value, bool log) {
  const double low = Even(span.low, log), high = Even(span.high, log);
  return (Even(value, log) - low) / (high - low);
}

double ValueAt(const AxisSpan& span, double fraction, bool log) {
  const double low = Even(span.low, log), high = Even(span.high, log);
  return FromEven(low + fraction * (high - low), log);
}

// On a log axis, 1 to 100 zoomed by 0.5 about 10 becomes about 3.16 to 31.6.
AxisSpan ZoomedAbout(const AxisSpan& span, double at, double factor, bool log) {
  const double low = Even(span.low, log), high = Even(span.high, log), pivot = Even(at, log);
  return {FromEven(pivot + (low - pivot) * factor, log), FromEven(pivot + (high - pivot) * factor, log)};
}

AxisSpan PannedBy(const AxisSpan& span, double fraction, bool log) {
  const double low = Even(span.low, log), high = Even(span.high, log), shift = fraction * (high - low);
  return {FromEven(low + shift, log), FromEven(high + shift, log)};
}

// Fractions outside 0 to 1 reach past the span.
AxisSpan Between(const AxisSpan& span, double from, double to, bool log) {
  return {ValueAt(span, std::min(from, to), log), ValueAt(span, std::max(from, to), log)};
}

AxisSpan ClampedTo(const AxisSpan& span, const AxisSpan& limits, bool log) {
  const double low = Even(span.low, log), high = Even(span.high, log);
  const double lowest = Even(limits.low, log), highest = Even(limits.high, log);
  if (high - low >= highest - lowest) return limits;
  // Being narrower than the limits, the span can overrun only one end: linear 8 to 12 within 0 to
  // 10 shifts by -2 to 6 to 10.
  const double shift = low < lowest ? lowest - low : high > highest ? highest - high : 0.0;
  // Skips the log and exp round trip, which could alter the last digits.
  if (shift == 0.0) return span;
  // The limits themselves where the span reaches them, not a rounding of them.
  return {shift > 0 ? limits.low : FromEven(low + shift, log), shift < 0 ? limits.high : FromEven(high + shift, log)};
}

}  // namespace vexal::plot
