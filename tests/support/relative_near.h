// A computed MAC checked against a hand calculation from the formula: equal
// to about single precision (one part in a million).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vexal::testing {

inline void ExpectRelativelyNear(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << what;
}

}  // namespace vexal::testing
