#include "core/absorb/reference_curve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "core/misc/batch_math.h"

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

template <class RowAbove>
std::size_t ReferenceElement::LogMacs(double logEnergy, RowAbove rowAbove, double* logMacs) const {
  std::optional<std::size_t> row;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    const ReferenceCurve& curve = curves[c];
    if (c == 0 || !sameRowsAsBefore[c]) row = rowAbove(c, curve);
    if (!row) return c;
    logMacs[c] = curve.LogMacBelow(logEnergy, *row);
  }
  return curves.size();
}

std::optional<MacValue> ReferenceElement::FromMacs(const double* macs, std::size_t count) const {
  if (curves.empty()) return std::nullopt;
  MacValue v;
  double total = 0.0;
  for (std::size_t c = 0; c < count; ++c) {
    const double mac = Checked(macs[c]);
    total += mac;
    if (curves[c].part == MacPart::kPhoto) v.photo = static_cast<float>(mac);
    if (curves[c].part == MacPart::kCoherent) v.coherent = static_cast<float>(mac);
    if (curves[c].part == MacPart::kIncoherent) v.incoherent = static_cast<float>(mac);
  }
  if (count < curves.size()) return std::nullopt;  // a curve has no row there
  v.total = static_cast<float>(Checked(total));
  return v;
}

template <class RowAbove>
std::optional<MacValue> ReferenceElement::AtRows(double logEnergy, RowAbove rowAbove) const {
  if (curves.size() > kMostCurves) throw std::length_error("More curves than parts");
  std::array<double, kMostCurves> macs;
  const std::size_t count = LogMacs(logEnergy, rowAbove, macs.data());
  for (std::size_t c = 0; c < count; ++c) macs[c] = std::exp(macs[c]);
  return FromMacs(macs.data(), count);
}

auto ReferenceElement::Walk::Rows(double logEnergy) {
  return [this, logEnergy](std::size_t c, const ReferenceCurve& curve) {
    const std::optional<std::size_t> row = curve.RowAbove(logEnergy, rows_[c]);
    if (row) rows_[c] = *row;
    return row;
  };
}

std::optional<MacValue> ReferenceElement::Walk::At(double logEnergy) {
  return element_->AtRows(logEnergy, Rows(logEnergy));
}

void ReferenceElement::Walk::AtBlock(std::span<const double> logEnergies, std::span<MacValue> macs,
                                     std::span<BlockMac> got) {
  const std::size_t n = logEnergies.size(), curveCount = element_->curves.size();
  if (curveCount > kMostCurves) return std::fill(got.begin(), got.end(), BlockMac::kAt);  // At says why
  std::array<double, kMostCurves * kMacBlock> values;  // the ln MACs of each point's curves, then their exps
  std::array<std::size_t, kMacBlock> counts;
  for (std::size_t j = 0; j < n; ++j) {
    double* logMacs = values.data() + j * curveCount;
    counts[j] = element_->LogMacs(logEnergies[j], Rows(logEnergies[j]), logMacs);
    std::fill(logMacs + counts[j], logMacs + curveCount, 0.0);  // curves without a row there: not used
  }
  ExpEach(std::span(values.data(), n * curveCount), std::span(values.data(), n * curveCount));
  for (std::size_t j = 0; j < n; ++j) {
    try {
      const std::optional<MacValue> mac = element_->FromMacs(values.data() + j * curveCount, counts[j]);
      if (mac) macs[j] = *mac;
      got[j] = mac ? BlockMac::kValue : BlockMac::kNoValue;
    } catch (const std::exception&) {
      got[j] = BlockMac::kAt;  // At throws for itself
    }
  }
}

}  // namespace vexal
