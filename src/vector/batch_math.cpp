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
#include <cstdint>
#include <limits>

#include "hwy/contrib/math/math-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace vexal {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// f over whole vectors, then over the last few numbers padded to a vector,
// so that every number takes the same path; a number outside [from, to],
// the vector code's range, is given scalar(number) instead (rarely: found by
// one compare of the whole vector). `out` may be `in`.
template <class F, class Scalar>
void EachVector(const double* in, double* out, std::size_t n, double from, double to, F f, Scalar scalar) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  const auto lo = hn::Set(d, from), hi = hn::Set(d, to);
  HWY_ALIGN_MAX double kept[64 / sizeof(double)];  // a vector of the widest instruction set
  HWY_ALIGN_MAX double done[64 / sizeof(double)];
  const auto one = [&](auto v, double* into) {
    const auto result = f(d, v);
    if (HWY_LIKELY(hn::AllTrue(d, hn::And(hn::Ge(v, lo), hn::Le(v, hi))))) return hn::StoreU(result, d, into);
    hn::Store(v, d, kept);
    hn::Store(result, d, done);
    for (std::size_t l = 0; l < lanes; ++l)
      if (!(kept[l] >= from && kept[l] <= to)) done[l] = scalar(kept[l]);
    hn::StoreU(hn::Load(d, done), d, into);
  };
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) one(hn::LoadU(d, in + i), out + i);
  if (i == n) return;
  HWY_ALIGN_MAX double tail[64 / sizeof(double)];
  const std::size_t left = n - i;
  std::fill(tail, tail + lanes, 1.0);
  std::copy(in + i, in + n, tail);
  one(hn::Load(d, tail), tail);
  std::copy(tail, tail + left, out + i);
}

// Whether every number of in[0, n) lies in [from, to] (none is NaN).
bool AllFloatsInRange(const float* in, std::size_t n, float from, float to) {
  const hn::ScalableTag<float> d;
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

// out[i] = numerator / in[i], correctly rounded as the scalar division is.
void QuotientVectors(double numerator, const double* in, double* out, std::size_t n) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  const auto top = hn::Set(d, numerator);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) hn::StoreU(hn::Div(top, hn::LoadU(d, in + i)), d, out + i);
  for (; i < n; ++i) out[i] = numerator / in[i];
}

// out[i] = the number of bounds b with !(in[i] >= b).
void CountBelowVectors(const float* in, const float* bounds, std::size_t boundCount, int32_t* out, std::size_t n) {
  const hn::ScalableTag<float> f;
  const hn::RebindToSigned<decltype(f)> di;
  const std::size_t lanes = hn::Lanes(f);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) {
    const auto v = hn::LoadU(f, in + i);
    auto count = hn::Zero(di);
    for (std::size_t k = 0; k < boundCount; ++k)
      count = hn::Add(count, hn::IfThenElseZero(hn::RebindMask(di, hn::Not(hn::Ge(v, hn::Set(f, bounds[k])))),
                                                hn::Set(di, 1)));
    hn::StoreU(count, di, out + i);
  }
  for (; i < n; ++i) {
    int32_t count = 0;
    for (std::size_t k = 0; k < boundCount; ++k) count += !(in[i] >= bounds[k]);
    out[i] = count;
  }
}

// Where the vector code gives what std::exp and std::log give, with margin:
// exp from well above underflow to below overflow; log of normal numbers.
constexpr double kExpFrom = -700.0, kExpTo = 700.0;
constexpr double kLogFrom = std::numeric_limits<double>::min(), kLogTo = std::numeric_limits<double>::max();

void ExpVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, kExpFrom, kExpTo, [](auto d, auto v) { return hn::Exp(d, v); },
             [](double x) { return std::exp(x); });
}

void LogVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, kLogFrom, kLogTo, [](auto d, auto v) { return hn::Log(d, v); },
             [](double x) { return std::log(x); });
}

// c0 + c1·x + c2·x·x + c3·x·x·x, each product and sum rounded on its own,
// left to right (the file is compiled without fused multiply-adds), then
// rounded to single precision: what the same scalar expression gives.
template <class D, class V>
V SinglePolynomial(D d, V c0, V c1, V c2, V c3, V x) {
  const hn::Rebind<float, D> f;
  const V sum = hn::Add(hn::Add(hn::Add(c0, hn::Mul(c1, x)), hn::Mul(hn::Mul(c2, x), x)), hn::Mul(hn::Mul(hn::Mul(c3, x), x), x));
  return hn::PromoteTo(d, hn::DemoteTo(f, sum));
}

double SinglePolynomial(const double* c, double x) {
  return static_cast<float>(c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x);
}

// The polynomial of the coefficients c[0..3] at each x.
void SinglePolynomialVectors(const double* x, const double* c, double* out, std::size_t n) {
  const hn::ScalableTag<double> d;
  const std::size_t lanes = hn::Lanes(d);
  const auto c0 = hn::Set(d, c[0]), c1 = hn::Set(d, c[1]), c2 = hn::Set(d, c[2]), c3 = hn::Set(d, c[3]);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) hn::StoreU(SinglePolynomial(d, c0, c1, c2, c3, hn::LoadU(d, x + i)), d, out + i);
  for (; i < n; ++i) out[i] = SinglePolynomial(c, x[i]);  // the last few, in scalar code of the same order
}

// The same with each x's coefficients sets[4 * which[i]] .. sets[4 * which[i] + 3], gathered.
void SinglePolynomialChosenVectors(const double* x, const double* sets, const int32_t* which, double* out,
                                   std::size_t n) {
  const hn::ScalableTag<double> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<int32_t, decltype(d)> d32;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) {
    const auto at = hn::ShiftLeft<2>(hn::PromoteTo(di, hn::LoadU(d32, which + i)));
    hn::StoreU(SinglePolynomial(d, hn::GatherIndex(d, sets, at), hn::GatherIndex(d, sets + 1, at),
                                hn::GatherIndex(d, sets + 2, at), hn::GatherIndex(d, sets + 3, at), hn::LoadU(d, x + i)),
               d, out + i);
  }
  for (; i < n; ++i) out[i] = SinglePolynomial(sets + 4 * which[i], x[i]);
}

int VectorLanes() { return static_cast<int>(hn::Lanes(hn::ScalableTag<double>())); }

const char* VectorTarget() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace vexal
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/misc/batch_math.h"

namespace vexal {

HWY_EXPORT(AllFloatsInRange);
HWY_EXPORT(QuotientVectors);
HWY_EXPORT(CountBelowVectors);
HWY_EXPORT(ExpVectors);
HWY_EXPORT(LogVectors);
HWY_EXPORT(SinglePolynomialVectors);
HWY_EXPORT(SinglePolynomialChosenVectors);
HWY_EXPORT(VectorLanes);
HWY_EXPORT(VectorTarget);


void ExpEach(std::span<const double> in, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(ExpVectors)(in.data(), out.data(), in.size());
}

void LogEach(std::span<const double> in, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(LogVectors)(in.data(), out.data(), in.size());
}

void SinglePolynomialEach(std::span<const double> x, const std::array<double, 4>& c, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(SinglePolynomialVectors)(x.data(), c.data(), out.data(), x.size());
}

bool AllWithin(std::span<const float> x, float from, float to) {
  return HWY_DYNAMIC_DISPATCH(AllFloatsInRange)(x.data(), x.size(), from, to);
}

void QuotientEach(double numerator, std::span<const double> x, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(QuotientVectors)(numerator, x.data(), out.data(), x.size());
}

void CountBelowEach(std::span<const float> x, std::span<const float> bounds, std::span<int32_t> out) {
  HWY_DYNAMIC_DISPATCH(CountBelowVectors)(x.data(), bounds.data(), bounds.size(), out.data(), x.size());
}

void SinglePolynomialEach(std::span<const double> x, std::span<const std::array<double, 4>> sets,
                          std::span<const int32_t> which, std::span<double> out) {
  HWY_DYNAMIC_DISPATCH(SinglePolynomialChosenVectors)(x.data(), sets.data()->data(), which.data(), out.data(), x.size());
}

const char* BatchMathTarget() { return HWY_DYNAMIC_DISPATCH(VectorTarget)(); }

int BatchMathLanes() { return HWY_DYNAMIC_DISPATCH(VectorLanes)(); }

}  // namespace vexal
#endif  // HWY_ONCE
