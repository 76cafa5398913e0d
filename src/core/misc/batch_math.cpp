// The vector code is compiled once for each instruction set Highway targets
// (this file includes itself through foreach_target.h); the processor's best
// is chosen at the first call.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/misc/batch_math.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include <algorithm>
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

void ExpVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, [](auto d, auto v) { return hn::Exp(d, v); });
}

void LogVectors(const double* in, double* out, std::size_t n) {
  EachVector(in, out, n, [](auto d, auto v) { return hn::Log(d, v); });
}

int VectorLanes() { return static_cast<int>(hn::Lanes(hn::ScalableTag<double>())); }

const char* VectorTarget() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace vexal
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include "core/misc/batch_math.h"

namespace vexal {

HWY_EXPORT(ExpVectors);
HWY_EXPORT(LogVectors);
HWY_EXPORT(VectorLanes);
HWY_EXPORT(VectorTarget);

namespace {

// Where the vector code gives what std::exp and std::log give, with margin:
// exp from well above underflow to below overflow; log of normal numbers.
constexpr double kExpFrom = -700.0, kExpTo = 700.0;

bool ExpInRange(double x) { return x >= kExpFrom && x <= kExpTo; }
bool LogInRange(double x) { return x >= std::numeric_limits<double>::min() && x <= std::numeric_limits<double>::max(); }

// The vector function over all of `in`, then the scalar one where the
// number lay outside the vector code's range. The numbers are read before
// any result is written, block by block, so `out` may be `in`.
template <class Vectors, class InRange, class Scalar>
void Each(std::span<const double> in, std::span<double> out, Vectors vectors, InRange inRange, Scalar scalar) {
  constexpr std::size_t kBlock = 256;
  double kept[kBlock];
  for (std::size_t from = 0; from < in.size(); from += kBlock) {
    const std::size_t n = std::min(kBlock, in.size() - from);
    std::copy_n(in.data() + from, n, kept);
    vectors(kept, out.data() + from, n);
    for (std::size_t i = 0; i < n; ++i)
      if (!inRange(kept[i])) out[from + i] = scalar(kept[i]);
  }
}

}  // namespace

void ExpEach(std::span<const double> in, std::span<double> out) {
  Each(in, out, HWY_DYNAMIC_DISPATCH(ExpVectors), ExpInRange, [](double x) { return std::exp(x); });
}

void LogEach(std::span<const double> in, std::span<double> out) {
  Each(in, out, HWY_DYNAMIC_DISPATCH(LogVectors), LogInRange, [](double x) { return std::log(x); });
}

const char* BatchMathTarget() { return HWY_DYNAMIC_DISPATCH(VectorTarget)(); }

int BatchMathLanes() { return HWY_DYNAMIC_DISPATCH(VectorLanes)(); }

}  // namespace vexal
#endif  // HWY_ONCE
