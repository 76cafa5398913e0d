#include "absorb/reference_curve.h"

#include <algorithm>
#include <cmath>

namespace vexal {

std::optional<double> ReferenceCurve::LogMacAt(double x) const {
  const std::size_t n = logEnergy.size();
  if (n < 2 || !(x >= logEnergy.front() && x <= logEnergy.back())) return std::nullopt;
  // The row above x and the one before it; at a repeated energy that is the
  // second of the pair, so an edge's own energy takes the value above it.
  std::size_t hi = static_cast<std::size_t>(std::upper_bound(logEnergy.begin(), logEnergy.end(), x) - logEnergy.begin());
  if (hi == n) hi = n - 1;  // x is the last energy
  const std::size_t lo = hi - 1;
  const double width = logEnergy[hi] - logEnergy[lo];
  const double b = (x - logEnergy[lo]) / width;
  const double a = 1.0 - b;
  double y = a * logMac[lo] + b * logMac[hi];
  if (!second.empty()) y += width * width / 6.0 * ((a * a - 1.0) * a * second[lo] + (b * b - 1.0) * b * second[hi]);
  return y;
}

std::optional<MacValue> ReferenceElement::At(double logEnergy) const {
  if (curves.empty()) return std::nullopt;
  MacValue v;
  double total = 0.0;
  for (const ReferenceCurve& curve : curves) {
    const std::optional<double> logMac = curve.LogMacAt(logEnergy);
    if (!logMac) return std::nullopt;
    const double mac = std::exp(*logMac);
    total += mac;
    if (curve.part == MacPart::kPhoto) v.photo = static_cast<float>(mac);
    if (curve.part == MacPart::kCoherent) v.coherent = static_cast<float>(mac);
    if (curve.part == MacPart::kIncoherent) v.incoherent = static_cast<float>(mac);
  }
  v.total = static_cast<float>(total);
  return v;
}

}  // namespace vexal
