// Rounding to whole numbers as the suite's integer conversions do it.
#pragma once

#include <cmath>

namespace vexal {

// Nearest whole number, an exact half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4), whatever the floating-point rounding mode.
inline double RoundHalfEven(double x) {
  const double down = std::floor(x);
  const double diff = x - down;
  if (diff < 0.5) return down;
  if (diff > 0.5) return down + 1.0;
  return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

}  // namespace vexal
