// Positions of extremes and ordered search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <random>
#include <vector>

#include "pelk_math_general.h"

using namespace pelk_math_general;

TEST(Extremes, FirstPositionWins) {
  const float nan_f = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Positions are 1-based, and of equal extremes the first wins: the two 7s give 2 and not 3.
  EXPECT_EQ(imaxloc_i(std::vector<int>{3, 7, 7, 1}), 2);
  EXPECT_EQ(iminloc_i(std::vector<int>{3, 7, 7, 1}), 4);
  EXPECT_EQ(iminloc_sp(std::vector<float>{2, 1, 1}), 2);
  // Comparisons with NaN are false, so even a leading NaN cannot hold the place against the 4
  // after it.
  EXPECT_EQ(imaxloc_sp(std::vector<float>{nan_f, 1, nan_f, 4, 4}), 4) << "NaN is passed over";
  EXPECT_EQ(iminloc_sp(std::vector<float>{nan_f, 1, nan_f, -4}), 4);
  EXPECT_EQ(imaxloc_dp(std::vector<double>{-1, -0.5, -2}), 2);
  EXPECT_EQ(iminloc_dp(std::vector<double>{5, 3, 3}), 2);
  // Empty, or nothing beats the start value: 1.
  EXPECT_EQ(imaxloc_i(std::vector<int>{}), 1);
  EXPECT_EQ(iminloc_dp(std::vector<double>{}), 1);
  // The search starts from -inf and needs a strictly larger value. A result of 1 can thus also
  // mean that nothing was found.
  EXPECT_EQ(imaxloc_dp(std::vector<double>{-inf, -inf}), 1);
  EXPECT_EQ(imaxloc_i(std::vector<int>{std::numeric_limits<int>::min(), 0}), 2);
}

TEST(OrderedSearch, TableRows) {
  const std::array<float, 4> xx{1, 2, 3, 4};
  struct row {
    const char* name;
    float x;
    int expect;
  };
  // Inside the table the place j satisfies xx(j) < x <= xx(j+1), so 3 gives 2. The ends differ:
  // the last entry 4 gives 4, not 3. Places 1 and 4 also stand for values outside the table, so
  // callers must test the range themselves.
  const row rows[] = {
      {"below the table", 0.5f, 1}, {"at the first entry", 1.0f, 1}, {"between 2 and 3", 2.5f, 2},
      {"equal to an inner entry", 3.0f, 2}, {"at the last entry", 4.0f, 4}, {"above the table", 9.0f, 4},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(locate_r(xx, 4, r.x), r.expect);
    EXPECT_EQ(locate_rb(xx, r.x), r.expect);
  }
  const std::vector<int> ix{10, 20, 30};
  EXPECT_EQ(locate_i(ix, 3, 25), 2);
  EXPECT_EQ(locate_ib(ix, 20), 1);
  EXPECT_EQ(locate_ib(ix, 31), 3);
  EXPECT_EQ(locate_i(ix, 2, 25), 2) << "the first n entries only";
  EXPECT_EQ(locate_i(ix, 9, 25), 2) << "n beyond the table counts as its length";
  // 0 appears only when there are no entries to search. It is not a valid 1-based position and
  // must be caught before indexing.
  EXPECT_EQ(locate_ib(std::vector<int>{}, 5), 0);
  EXPECT_EQ(locate_i(ix, 0, 25), 0);
  EXPECT_EQ(locate_i(ix, -2, 25), 0);
  // A descending table: the end tests alone decide.
  const std::vector<float> down{4, 3, 2, 1};
  // The results fit a test of x <= first made before x >= last: 5 fails the first and passes the
  // second, giving 4, while 2.5 would pass both and gives 1.
  EXPECT_EQ(locate_rb(down, 5.0f), 4);
  EXPECT_EQ(locate_rb(down, 0.0f), 1);
  EXPECT_EQ(locate_rb(down, 2.5f), 1);
}

TEST(OrderedSearch, AgreesWithStandardBounds) {
  std::mt19937 gen(20240611);
  std::uniform_real_distribution<float> u(-100.0f, 100.0f);
  for (int trial = 0; trial < 1000; ++trial) {
    const int n = 2 + trial % 40;
    std::vector<float> xx(static_cast<std::size_t>(n));
    for (float& v : xx) v = u(gen);
    std::sort(xx.begin(), xx.end());
    // An x strictly inside the table and not one of its entries: the place is
    // the last entry below x, as std::upper_bound finds it.
    const float x = std::uniform_real_distribution<float>(xx.front(), xx.back())(gen);
    if (x <= xx.front() || std::find(xx.begin(), xx.end(), x) != xx.end()) continue;
    // The offset counts the entries not above x, which is the 1-based place of the last one below
    // it: in {1, 2, 3, 4}, 2.5 gives 2.
    const int expect = static_cast<int>(std::upper_bound(xx.begin(), xx.end(), x) - xx.begin());
    ASSERT_EQ(locate_rb(xx, x), expect) << "trial " << trial;
    // At an entry: xx(j) < x <= xx(j+1), the lower bound's place minus one.
    const std::size_t k = 1 + static_cast<std::size_t>(trial) % static_cast<std::size_t>(n - 1);
    // Leaves out the last entry, whose place is n by the end rule, and an entry equal to the one
    // before it.
    if (k < xx.size() - 1 && xx[k - 1] < xx[k]) {
      // The 0-based offset of the entry is already its 1-based place minus one, so nothing is
      // subtracted.
      const int at = static_cast<int>(std::lower_bound(xx.begin(), xx.end(), xx[k]) - xx.begin());
      ASSERT_EQ(locate_rb(xx, xx[k]), at) << "trial " << trial;
    }
  }
}
