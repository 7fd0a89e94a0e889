// One comparison for 4-byte float results: relative 1e-5 with an absolute
// floor, so values near zero are not held to a relative standard.
#ifndef KALVOR7_TESTS_FLOAT_COMPARE_H
#define KALVOR7_TESTS_FLOAT_COMPARE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kalvor7_test {

inline ::testing::AssertionResult near_rel(double actual, double expected, double rel = 1e-5,
                                           double abs_floor = 1e-6) {
  const double tol = std::max(abs_floor, rel * std::fabs(expected));
  if (std::fabs(actual - expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " differs from " << expected << " by "
                                       << std::fabs(actual - expected) << " (tolerance " << tol << ")";
}

}  // namespace kalvor7_test

#endif
