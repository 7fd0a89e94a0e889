/*
 * Checks that containers honour their declared index bounds and column-major storage, that integer
 * powers and rounding give exact results, and that the tests run with denormal floats flushed to
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "pelk_numeric.h"

TEST(Numeric, FixedArrayUsesModelBounds) {
  pelk::fixed_array<int, -1, 8> names{};
  names(-1) = 5;
  names(8) = 9;
  EXPECT_EQ(names.v.front(), 5);
  EXPECT_EQ(names.v.back(), 9);
  pelk::fixed_matrix<float, 59, 59> vcv{};
  vcv(2, 1) = 3.0f;  // column-major: (2,1) is the second stored element
  EXPECT_EQ(vcv.v[1], 3.0f);
}

TEST(Numeric, IntegerPowerAndNearest) {
  EXPECT_EQ(pelk::ipow(2.0f, 10), 1024.0f);
  EXPECT_EQ(pelk::ipow(2.0, -2), 0.25);
  EXPECT_EQ(pelk::ipow(7, 0), 1);
  struct row {
    float x;
    int n;
  };
  // Halves go away from zero: 2.5 gives 3, not 2.
  const row rows[] = {{0.5f, 1}, {-0.5f, -1}, {1.49f, 1}, {2.5f, 3}, {-2.5f, -3}, {0.0f, 0}};
  for (const auto& r : rows) EXPECT_EQ(pelk::nint(r.x), r.n) << r.x;
}

TEST(Numeric, TestsRunWithFlushToZero) {
  EXPECT_TRUE(pelk::flush_to_zero_on());
  // volatile keeps the product at run time; 1e-40 lies below the normal float range.
  volatile float small = 1.0e-30f;
  volatile float r = small * 1.0e-10f;  // a denormal result is flushed
  EXPECT_EQ(r, 0.0f);
}
