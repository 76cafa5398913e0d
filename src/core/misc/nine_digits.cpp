// The fast path scales the float by a power of ten in one rounding of double
// precision, which lies within 2^-53 of the exact product: rounding it to a
// whole number gives the exact product's rounding unless it lies within that
// error of a half, where (as for zero, infinities, NaN and extreme
// exponents) std::to_chars decides.
#include "core/misc/nine_digits.h"

#include <bit>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vexal {
namespace {

constexpr int kDigits = 9;
constexpr uint64_t kLeast = 100'000'000, kBeyond = 1'000'000'000;  // nine-digit whole numbers

// 10^0 .. 10^22, each exact in double precision.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = 22;

// 10^k for every decimal exponent of a normal float and the next, nearest in double precision.
constexpr int kLeastTen = -38;
constexpr auto kTens = [] {
  std::array<double, 40 + 38 + 1> tens{};
  for (int k = 0; k <= 40; ++k) tens[static_cast<std::size_t>(k - kLeastTen)] = k == 0 ? 1.0 : tens[static_cast<std::size_t>(k - 1 - kLeastTen)] * 10.0;
  for (int k = -1; k >= kLeastTen; --k) tens[static_cast<std::size_t>(k - kLeastTen)] = tens[static_cast<std::size_t>(k + 1 - kLeastTen)] / 10.0;
  return tens;
}();

char* Fallback(char* first, char* last, float value) {
  const auto [end, error] = std::to_chars(first, last, static_cast<double>(value), std::chars_format::general, kDigits);
  return error == std::errc() ? end : nullptr;
}

// value · 10^scale rounded to a whole number, when one rounding of double
// precision decides it; else none (0).
uint64_t Scaled(double value, int scale) {
  if (scale < -kMostExactPower || scale > kMostExactPower) return 0;
  const double x = scale >= 0 ? value * kPowers[scale] : value / kPowers[-scale];
  if (!(x < 1e18)) return 0;
  const auto whole = static_cast<uint64_t>(x);  // x is positive: this is its floor
  const double fraction = x - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) < 1e-6) return 0;  // too near a tie to tell
  return whole + (fraction > 0.5 ? 1 : 0);
}

}  // namespace

char* NineDigits(char* first, char* last, float value) {
  if (last - first < 32) return Fallback(first, last, value);  // the fixed-size copies need room
  // Zero, subnormals, infinities and NaN: their exponent field is all zeros or ones.
  const uint32_t binaryExponent = std::bit_cast<uint32_t>(value) >> 23 & 0xff;
  if (binaryExponent == 0 || binaryExponent == 0xff) return Fallback(first, last, value);
  char* out = first;
  if (value < 0.0f) *out++ = '-';
  const double v = std::fabs(static_cast<double>(value));

  // The decimal exponent: 10^exponent <= v < 10^(exponent + 1). 1233 / 4096
  // is log10(2) to within 1e-5, which leaves the estimate one short at most;
  // a power of ten not exact in double precision may still leave it off by
  // one, which the digits show and put right.
  int exponent = (static_cast<int>(binaryExponent) - 127) * 1233 >> 12;
  exponent += v >= kTens[exponent + 1 - kLeastTen] ? 1 : 0;
  uint64_t digits = Scaled(v, kDigits - 1 - exponent);
  if (digits >= kBeyond && digits != kBeyond) digits = Scaled(v, kDigits - 1 - ++exponent);
  if (digits != 0 && digits < kLeast) digits = Scaled(v, kDigits - 1 - --exponent);
  if (digits == kBeyond) {  // 999999999.5 and up rounds to the next power of ten
    digits = kLeast;
    ++exponent;
  }
  if (digits < kLeast || digits >= kBeyond) return Fallback(first, last, value);  // 0: too near a tie

  // The nine digits: the first, then four pairs, each found apart from the others.
  const auto nine = static_cast<uint32_t>(digits);
  const uint32_t first8 = nine % 100'000'000;
  char text[kDigits + 16] = {};  // room for the fixed-size copies below
  text[0] = static_cast<char>('0' + nine / 100'000'000);
  const uint32_t pairs[4] = {first8 / 1'000'000, first8 / 10'000 % 100, first8 / 100 % 100, first8 % 100};
  for (int k = 0; k < 4; ++k) {
    text[1 + 2 * k] = static_cast<char>('0' + pairs[k] / 10);
    text[2 + 2 * k] = static_cast<char>('0' + pairs[k] % 10);
  }
  int count = kDigits;
  while (count > 1 && text[count - 1] == '0') --count;  // %g drops trailing zeros

  if (exponent >= -4 && exponent < kDigits) {  // fixed
    if (exponent < 0) {
      std::memcpy(out, "0.0000", 6);
      out += 1 - exponent;
      std::memcpy(out, text, kDigits);
      return out + count;
    }
    // The whole part, then the point and the rest (copied at full length
    // and cut), or only the whole part with its zeros.
    const int whole = exponent + 1;
    std::memcpy(out, text, kDigits);
    out[whole] = '.';
    std::memcpy(out + whole + 1, text + whole, kDigits);
    return out + (count > whole ? count + 1 : whole);
  }
  *out++ = text[0];  // scientific: d.ddde±XX
  if (count > 1) {
    *out++ = '.';
    std::memcpy(out, text + 1, static_cast<std::size_t>(count - 1));
    out += count - 1;
  }
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

}  // namespace vexal
