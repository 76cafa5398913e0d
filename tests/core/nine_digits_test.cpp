// The nine-digit text of a float against std::to_chars's "%.9g": floats of
// every exponent (random bit patterns), the MACs' own range, the powers of
// ten and the values either side of them, ties and the special values.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/misc/nine_digits.h"

namespace vexal {
namespace {

// Compares NineDigits with the standard library. Expected and Got turn the same float into text,
// one through to_chars in general format with nine significant digits, the other through
// NineDigits; the first test matches them over chosen and seeded random values, and the second
// checks how much room a text needs. Widening to double is exact, so both sides describe the same
// number.
std::string Expected(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                    std::chars_format::general, 9);
  return {buffer, result.ptr};
}

std::string Got(float value) {
  char buffer[64];
  char* end = NineDigits(buffer, buffer + sizeof buffer, value);
  return end ? std::string(buffer, end) : "(does not fit)";
}

TEST(NineDigits, GivesToCharsTextForEveryKindOfFloat) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 69.47f, 1e-4f, 9.99999e-5f, 1e9f, 999999999.0f,
                               999999940.0f, 123456789.0f, 0.1f, 1e-45f, 1.17549435e-38f,
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (int e = -45; e <= 38; ++e) {
    const float p = std::pow(10.0f, static_cast<float>(e));
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
  }
  std::mt19937 random(9);
  std::uniform_int_distribution<uint32_t> bits;
  // Uniform in the logarithm, so each decade from 1e-3 to 1e6 gets an equal share; uniform in the
  // value, nearly all would lie above 1e5.
  std::uniform_real_distribution<float> mac(std::log(1e-3f), std::log(1e6f));
  for (int i = 0; i < 2'000'000; ++i) {
    const float f = std::bit_cast<float>(bits(random));
    // Random bits also form infinities and NaNs; those are in the fixed list already.
    if (std::isfinite(f)) values.push_back(f);
    values.push_back(std::exp(mac(random)));
  }
  std::size_t wrong = 0;
  for (const float v : values)
    if (Got(v) != Expected(v) && ++wrong <= 10) ADD_FAILURE() << Got(v) << " where to_chars gives " << Expected(v);
  EXPECT_EQ(wrong, 0u) << " of " << values.size();
}

TEST(NineDigits, SaysWhereTheTextDoesNotFit) {
  char buffer[12];
  // The text has nine characters: room for eight gives null, room for nine is enough, so no
  // terminator is written.
  EXPECT_EQ(NineDigits(buffer, buffer + 8, 6.4f), nullptr);  // "6.4000001"
  EXPECT_EQ(std::string(buffer, NineDigits(buffer, buffer + 9, 6.4f)), "6.4000001");
  EXPECT_EQ(NineDigits(buffer, buffer + sizeof buffer, 1.23456789e-20f), nullptr);  // "1.23456789e-20"
}

}  // namespace
}  // namespace vexal
