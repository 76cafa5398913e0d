// The core's batch exp, log and polynomials (core/misc/batch_math.h) over
// Highway: kept outside the core, which includes nothing but itself and the
// standard library. The vector code is compiled once for each instruction set Highway targets
// (this file includes itself through foreach_target.h); the processor's best
// is chosen at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "vector/batch_math.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "hwy/contrib/math/math-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace vexal {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// f over whole vectors, then over the last few numbers padded to a vector,
// so that every number takes the same path.
template <class F>
void EachVector(const double* in, double* out, std::size_t n, F f) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) hn::StoreU(f(d, hn::LoadU(d, in + i)), d, out + i);
  if (i == n) return;
  HWY_ALIGN_MAX double tail[64 / sizeof(double)];  // a vector of the widest instruction set
  const std::size_t left = n - i;
  std::fill(tail, tail + lanes, 1.0);
  std::copy(in + i, in + n, tail);
  hn::Store(f(d, hn::Load(d, tail)), d, tail);
  std::copy(tail, tail + left, out + i);
}

// Whether every number of in[0, n) lies in [from, to] (none is NaN).
template <class T>
bool AllBetween(const T* in, std::size_t n, T from, T to) {
  const hn::ScalableTag<T> d;
  const std::size_t lanes = hn::Lanes(d);
  const auto lo = hn::Set(d, from), hi = hn::Set(d, to);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) {
    const auto v = hn::LoadU(d, in + i);
    if (!hn::AllTrue(d, hn::And(hn::Ge(v, lo), hn::Le(v, hi)))) return false;
  }
  for (; i < n; ++i)
    if (!(in[i] >= from && in[i] <= to)) return false;
  return true;
}

bool AllInRange(const double* in, std::size_t n, double from, double to) { return AllBetween(in, n, from, to); }
bool AllFloatsInRange(const float* in, std::size_t n, float from, float to) { return AllBetween(in, n, from, to); }

// out[i] = numerator / in[i], correctly rounded as the scalar division is.
void QuotientVectors(double numerator, const double* in, double* out, std::size_t n) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  const auto top = hn::Set(d, numerator);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) hn::StoreU(hn::Div(top, hn::LoadU(d, in + i)), d, out + i);
  for (; i < n; ++i) out[i] = numerator / in[i];
}

void ExpVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, [](auto d, auto v) { return hn::Exp(d, v); });
}

void LogVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, [](auto d, auto v) { return hn::Log(d, v); });
}

// c0 + c1·x + c2·x·x + c3·x·x·x, each product and sum rounded on its own,
// left to right (the file is compiled without fused multiply-adds), then
// rounded to single precision: what the same scalar expression gives.
void SinglePolynomialVectors(const double* x, const double* const* c, const bool* broadcast, double* out,
                             std::size_t n) {
  const hn::ScalableTag<double> d;
  const hn::Rebind<float, decltype(d)> f;
  const std::size_t lanes = hn::Lanes(d);
  const auto coefficient = [&](int k, std::size_t i) { return broadcast[k] ? hn::Set(d, c[k][0]) : hn::LoadU(d, c[k] + i); };
  const auto at = [&](auto v, std::size_t i) {
    const auto sum = hn::Add(hn::Add(hn::Add(coefficient(0, i), hn::Mul(coefficient(1, i), v)),
                                     hn::Mul(hn::Mul(coefficient(2, i), v), v)),
                             hn::Mul(hn::Mul(hn::Mul(coefficient(3, i), v), v), v));
    return hn::PromoteTo(d, hn::DemoteTo(f, sum));
  };
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) hn::StoreU(at(hn::LoadU(d, x + i), i), d, out + i);
  for (; i < n; ++i) {  // the last few, in scalar code of the same order
    const double v = x[i];
    const double sum = (broadcast[0] ? c[0][0] : c[0][i]) + (broadcast[1] ? c[1][0] : c[1][i]) * v +
                       (broadcast[2] ? c[2][0] : c[2][i]) * v * v + (broadcast[3] ? c[3][0] : c[3][i]) * v * v * v;
    out[i] = static_cast<float>(sum);
  }
}

int VectorLanes() { return static_cast<int>(hn::Lanes(hn::ScalableTag<double>())); }

const char* VectorTarget() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace vexal
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/misc/batch_math.h"

namespace vexal {

HWY_EXPORT(AllInRange);
HWY_EXPORT(AllFloatsInRange);
HWY_EXPORT(QuotientVectors);
HWY_EXPORT(ExpVectors);
HWY_EXPORT(LogVectors);
HWY_EXPORT(SinglePolynomialVectors);
HWY_EXPORT(VectorLanes);
HWY_EXPORT(VectorTarget);

namespace {

// Where the vector code gives what std::exp and std::log give, with margin:
// exp from well above underflow to below overflow; log of normal numbers.
constexpr double kExpFrom = -700.0, kExpTo = 700.0;
constexpr double kLogFrom = std::numeric_limits<double>::min(), kLogTo = std::numeric_limits<double>::max();

// The vector function over all of `in`, then the scalar one where a number
// lay outside [from, to], the vector code's range (rarely: checked for the
// whole block first, and only then kept). `out` may be `in`.
template <class Vectors, class Scalar>
void Each(std::span<const double> in, std::span<double> out, Vectors vectors, double from, double to, Scalar scalar) {
  constexpr std::size_t kBlock = 256;
  double kept[kBlock];
  const auto allInRange = HWY_DYNAMIC_DISPATCH(AllInRange);
  for (std::size_t start = 0; start < in.size(); start += kBlock) {
    const std::size_t n = std::min(kBlock, in.size() - start);
    const double* block = in.data() + start;
    if (allInRange(block, n, from, to)) {
      vectors(block, out.data() + start, n);
      continue;
    }
    std::copy_n(block, n, kept);
    vectors(kept, out.data() + start, n);
    for (std::size_t i = 0; i < n; ++i)
      if (!(kept[i] >= from && kept[i] <= to)) out[start + i] = scalar(kept[i]);
  }
}

}  // namespace

void ExpEach(std::span<const double> in, std::span<double> out) {
  Each(in, out, HWY_DYNAMIC_DISPATCH(ExpVectors), kExpFrom, kExpTo, [](double x) { return std::exp(x); });
}

void LogEach(std::span<const double> in, std::span<double> out) {
  Each(in, out, HWY_DYNAMIC_DISPATCH(LogVectors), kLogFrom, kLogTo, [](double x) { return std::log(x); });
}

void SinglePolynomialEach(std::span<const double> x, const std::array<std::span<const double>, 4>& c,
                          std::span<double> out) {
  const double* coefficients[4];
  bool broadcast[4];
  for (std::size_t k = 0; k < 4; ++k) {
    coefficients[k] = c[k].data();
    broadcast[k] = c[k].size() == 1;
  }
  HWY_DYNAMIC_DISPATCH(SinglePolynomialVectors)(x.data(), coefficients, broadcast, out.data(), x.size());
}

bool AllWithin(std::span<const float> x, float from, float to) {
  return HWY_DYNAMIC_DISPATCH(AllFloatsInRange)(x.data(), x.size(), from, to);
}

void QuotientEach(double numerator, std::span<const double> x, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(QuotientVectors)(numerator, x.data(), out.data(), x.size());
}

const char* BatchMathTarget() { return HWY_DYNAMIC_DISPATCH(VectorTarget)(); }

int BatchMathLanes() { return HWY_DYNAMIC_DISPATCH(VectorLanes)(); }

}  // namespace vexal
#endif  // HWY_ONCE
