#include "number_form.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace py = pybind11;

namespace vexal::python {
namespace {

bool IsCoreNumberKey(std::string_view key) { return key.ends_with("_keV") || key.ends_with("_cm2g"); }

void WalkValue(const py::handle& value);

void WalkDict(const py::dict& d) {
  for (const auto [key, value] : d) {
    if (py::isinstance<py::str>(key) && PyFloat_Check(value.ptr()) && IsCoreNumberKey(py::cast<std::string>(key)))
      d[key] = Returned(static_cast<float>(py::cast<double>(value)));
    else
      WalkValue(value);
  }
}

void WalkValue(const py::handle& value) {
  if (py::isinstance<py::dict>(value)) WalkDict(py::reinterpret_borrow<py::dict>(value));
  if (py::isinstance<py::list>(value))
    for (const py::handle item : value) WalkValue(item);
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = 22;
constexpr int kDigits = 9;  // nine significant digits tell every single apart
// Below this distance from a whole number, a scaled value may lie either
// side of it: scaled to nine digits (below 1e9) a double errs by 6e-8 at most.
constexpr double kUnsure = 1e-5;

// x × 10^p, rounded once: both operands are exact.
double Scaled(double x, int p) { return p >= 0 ? x * kExactPowers[p] : x / kExactPowers[-p]; }

// The shortest decimal that reads back as `value`, as a double, found as the
// shortest-digit algorithms find it but in double arithmetic: the midpoints
// to its neighbours scaled to nine digits, then as many trailing digits
// dropped as leave a whole number between them, the one nearest the value.
// None where a scaled midpoint or a tie lies too near a whole number to be
// sure, and outside the range of MACs and energies: there the digits are
// written out.
std::optional<double> QuickShortest(float value) {
  const float magnitude = std::fabs(value);
  if (!(magnitude >= 1e-12f && magnitude <= 1e12f)) return std::nullopt;
  const double x = magnitude;
  // The neighbours of a positive normal single are one bit pattern away.
  const uint32_t bits = std::bit_cast<uint32_t>(magnitude);
  const double lo = (x + static_cast<double>(std::bit_cast<float>(bits - 1))) / 2;
  const double hi = (x + static_cast<double>(std::bit_cast<float>(bits + 1))) / 2;
  // The decimal exponent: the binary one times log10(2), or one more.
  const int binary = static_cast<int>((bits >> 23) & 0xFF) - 127;
  int e = (binary * 78913) >> 18;
  if (x >= Scaled(1.0, e + 1)) ++e;  // a misjudged exponent costs a digit more to drop, no error
  const int p = kDigits - 1 - e;
  if (p > kMostExactPower || p < -kMostExactPower) return std::nullopt;
  const double scaledLo = Scaled(lo, p), scaledHi = Scaled(hi, p), scaled = Scaled(x, p);
  const auto whole = [](double v) { return static_cast<double>(static_cast<int64_t>(v)); };
  const auto near = [&](double v) { return v - whole(v) < kUnsure || whole(v) + 1 - v < kUnsure; };
  if (near(scaledLo) || near(scaledHi)) return std::nullopt;
  const auto low = static_cast<int64_t>(scaledLo) + 1, high = static_cast<int64_t>(scaledHi);
  if (low > high) return std::nullopt;
  // Drop digits while a multiple of the next power of ten lies in
  // [low, high], that is in (below, high].
  int64_t below = low - 1, above = high;
  int dropped = 0;
  while (dropped < kDigits - 1 && above / 10 > below / 10) {
    above /= 10;
    below /= 10;
    ++dropped;
  }
  const double steps = scaled / kExactPowers[dropped];
  if (near(steps + 0.5)) return std::nullopt;
  const int64_t n = std::clamp(static_cast<int64_t>(steps + 0.5), below + 1, above);
  const int q = p - dropped;
  const double result = q >= 0 ? static_cast<double>(n) / kExactPowers[q] : static_cast<double>(n) * kExactPowers[-q];
  if (static_cast<float>(result) != magnitude) return std::nullopt;
  return value < 0 ? -result : result;
}

}  // namespace

double Returned(float value) {
  if (const std::optional<double> quick = QuickShortest(value)) return *quick;
  if (!std::isfinite(value)) return value;
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double nearest = 0.0;
  std::from_chars(text, written.ptr, nearest);
  return nearest;
}

void InReturnedForm(py::dict document) { WalkDict(document); }

}  // namespace vexal::python
