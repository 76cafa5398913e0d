#include "core/absorb/reference_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vexal {
namespace {

// `mac` when a float holds it as a normal number. A table the reader takes
// can still give others: a spline between rows far apart overshoots.
double Checked(double mac) {
  if (std::isnan(mac)) throw std::domain_error("Invalid procedure call or argument");
  if (!(mac <= std::numeric_limits<float>::max())) throw std::overflow_error("Overflow");
  if (!(mac >= std::numeric_limits<float>::min())) throw std::underflow_error("Underflow");
  return mac;
}

}  // namespace

std::optional<std::size_t> ReferenceCurve::RowAbove(double x) const {
  const std::size_t n = logEnergy.size();
  if (n < 2 || !(x >= logEnergy.front() && x <= logEnergy.back())) return std::nullopt;
  // The row above x; at a repeated energy that is the row after the pair, so
  // an edge's own energy takes the value above it.
  const auto hi = static_cast<std::size_t>(std::upper_bound(logEnergy.begin(), logEnergy.end(), x) - logEnergy.begin());
  return hi == n ? n - 1 : hi;  // x is the last energy
}

std::optional<std::size_t> ReferenceCurve::RowAbove(double x, std::size_t near) const {
  // Row hi is the row above x when the row before it lies at or below x and
  // hi itself above it (or hi is the last row and x its energy), as
  // upper_bound finds it.
  const std::size_t n = logEnergy.size();
  const auto above = [&](std::size_t hi) {
    return hi >= 1 && hi < n && logEnergy[hi - 1] <= x && (x < logEnergy[hi] || (hi == n - 1 && x == logEnergy[hi]));
  };
  if (above(near)) return near;
  if (above(near + 1)) return near + 1;
  return RowAbove(x);
}

double ReferenceCurve::LogMacBelow(double x, std::size_t hi) const {
  const std::size_t lo = hi - 1;
  const double width = logEnergy[hi] - logEnergy[lo];
  const double b = (x - logEnergy[lo]) / width;
  const double a = 1.0 - b;
  double y = a * logMac[lo] + b * logMac[hi];
  if (!second.empty()) y += width * width / 6.0 * ((a * a - 1.0) * a * second[lo] + (b * b - 1.0) * b * second[hi]);
  return y;
}

std::optional<double> ReferenceCurve::LogMacAt(double x) const {
  const std::optional<std::size_t> hi = RowAbove(x);
  if (!hi) return std::nullopt;
  return LogMacBelow(x, *hi);
}

std::optional<MacValue> ReferenceElement::At(double logEnergy) const {
  return AtRows(logEnergy, [&](std::size_t, const ReferenceCurve& curve) { return curve.RowAbove(logEnergy); });
}

std::optional<MacValue> ReferenceElement::Walk::At(double logEnergy) {
  return element_->AtRows(logEnergy, [&](std::size_t c, const ReferenceCurve& curve) {
    const std::optional<std::size_t> row = curve.RowAbove(logEnergy, rows_[c]);
    if (row) rows_[c] = *row;
    return row;
  });
}

template <class RowAbove>
std::optional<MacValue> ReferenceElement::AtRows(double logEnergy, RowAbove rowAbove) const {
  if (curves.empty()) return std::nullopt;
  MacValue v;
  double total = 0.0;
  std::optional<std::size_t> row;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const ReferenceCurve& curve = curves[c];
    if (c == 0 || !sameRowsAsBefore[c]) row = rowAbove(c, curve);
    if (!row) return std::nullopt;
    const double mac = Checked(std::exp(curve.LogMacBelow(logEnergy, *row)));
    total += mac;
    if (curve.part == MacPart::kPhoto) v.photo = static_cast<float>(mac);
    if (curve.part == MacPart::kCoherent) v.coherent = static_cast<float>(mac);
    if (curve.part == MacPart::kIncoherent) v.incoherent = static_cast<float>(mac);
  }
  v.total = static_cast<float>(Checked(total));
  return v;
}

}  // namespace vexal
