// Median by selection: the stated cases, and random sets full of duplicates
// against the median of a sorted copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "pelk_math_general.h"

using namespace pelk_math_general;

namespace {

float sorted_median(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size(), h = n / 2;
  if (n == 0) return 0.0f;
  return n % 2 ? v[h] : 0.5f * (v[h - 1] + v[h]);
}

}  // namespace

TEST(Median, StatedCases) {
  struct row {
    std::vector<float> x;
    float median;
  };
  const row rows[] = {
      {{3, 1, 2}, 2.0f}, {{4, 1, 3, 2}, 2.5f}, {{}, 0.0f}, {{7}, 7.0f}, {{1, 4}, 2.5f}, {{5, 5, 5, 5, 5}, 5.0f},
      {{2, 2, 1, 1}, 1.5f}, {{1, 2, 3, 4, 5, 6}, 3.5f}, {{-1, -3, -2}, -2.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.x));
    std::vector<float> x = r.x;
    float m = -99.0f;
    am_median(x, static_cast<int>(x.size()), m);
    EXPECT_EQ(m, r.median);
    // Only reordered.
    std::vector<float> a = x, b = r.x;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
  }
  // n covers the first values only, and never more than there are.
  std::vector<float> x{9, 1, 5, 100, -100};
  float m = 0.0f;
  am_median(x, 3, m);
  EXPECT_EQ(m, 5.0f);
  EXPECT_EQ(x[3], 100.0f);
  am_median(x, 40, m);
  EXPECT_EQ(m, 5.0f);
}

TEST(Median, RandomSetsWithDuplicates) {
  std::mt19937 gen(1001);
  for (int trial = 0; trial < 1000; ++trial) {
    SCOPED_TRACE(trial);
    const int n = 1 + trial % 40;
    // Few distinct values: long runs of equal keys.
    std::uniform_int_distribution<int> u(0, 1 + trial % 5);
    std::vector<float> x(static_cast<std::size_t>(n));
    for (float& v : x) v = static_cast<float>(u(gen));
    if (trial % 7 == 0) std::sort(x.begin(), x.end());
    if (trial % 11 == 0) std::sort(x.rbegin(), x.rend());
    const float expect = sorted_median(x);
    float m = -99.0f;
    am_median(x, n, m);
    EXPECT_EQ(m, expect) << ::testing::PrintToString(x);
  }
}

TEST(Median, NotANumberEndsTheSelection) {
  // No order holds with a NaN among the values; the call still ends, and the
  // values are only reordered.
  const float nan = std::nanf("");
  for (int pos = 0; pos < 5; ++pos) {
    std::vector<float> x{3, 1, 4, 1, 5};
    x[static_cast<std::size_t>(pos)] = nan;
    float m = 0.0f;
    am_median(x, 5, m);
    EXPECT_EQ(std::count_if(x.begin(), x.end(), [](float v) { return std::isnan(v); }), 1);
  }
}
