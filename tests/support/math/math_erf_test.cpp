// The error function: the stated values, oddness, and 2,000 points of
// [-6, 6] against std::erf in double.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;

TEST(Erf, StatedValues) {
  EXPECT_EQ(pelk_math_general::erf(0.0f), 0.0f);
  EXPECT_EQ(pelk_math_general::erf(6.0f), 1.0f);
  EXPECT_EQ(pelk_math_general::erf(-6.0f), -1.0f);
  EXPECT_EQ(pelk_math_general::erf(5.8f), 1.0f);
  EXPECT_TRUE(std::isnan(pelk_math_general::erf(std::nanf(""))));
}

TEST(Erf, AgainstTheStandardLibrary) {
  // Each range boundary (0.5, 4, 5.8) falls between sample points, and the
  // boundaries themselves are added.
  auto check = [](float x) {
    const float e = pelk_math_general::erf(x);
    EXPECT_TRUE(near_rel(e, std::erf(static_cast<double>(x)), 1e-6, 0.0)) << x;
    EXPECT_EQ(pelk_math_general::erf(-x), -e) << x;
  };
  for (int i = 0; i < 2000; ++i) check(-6.0f + 12.0f * static_cast<float>(i) / 1999.0f);
  for (float x : {0.5f, std::nextafter(0.5f, 1.0f), 4.0f, std::nextafter(4.0f, 5.0f), std::nextafter(5.8f, 0.0f),
                  1e-20f, 1e-3f})
    check(x);
}
