// Index sorts: tie orders fixed by the partition steps, signed integer keys,
// and complete ordering of sorted, reversed and equal tables.
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <vector>

#include "pelk_math_general.h"

using pelk::array1;
using namespace pelk_math_general;

namespace {

// Copies the first n values, so n must not exceed the size of the array.
std::vector<int> as_vector(const array1<int>& a, int n) { return {a.v.begin(), a.v.begin() + n}; }

// expect lists 1-based positions into keys in ascending key order, not the sorted keys themselves.
struct tie_case {
  const char* name;
  std::vector<int> keys;
  std::vector<int> expect;
};

}  // namespace

TEST(IndexSort, TieOrders) {
  // In {2, 1, 2, 1} the ones stand at 2 and 4 and the twos at 1 and 3. The nine equal keys do not
  // keep their input order: another pivot choice or partition step would alter this row though the
  // result was still sorted.
  const tie_case cases[] = {
      {"short table keeps input order of equal keys", {2, 1, 2, 1}, {2, 4, 1, 3}},
      {"nine equal keys follow the partition", {5, 5, 5, 5, 5, 5, 5, 5, 5}, {6, 5, 8, 7, 1, 2, 4, 3, 9}},
      {"one key", {42}, {1}},
      {"signed integers", {3, -7, 0, -1}, {2, 4, 3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.keys.size());
    array1<int> ikeys(n), indx(n);
    array1<float> rkeys(n);
    for (int i = 1; i <= n; ++i) {
      ikeys(i) = c.keys[static_cast<std::size_t>(i - 1)];
      // The same keys as floats, exact at this size: both sorts must break ties alike.
      rkeys(i) = static_cast<float>(ikeys(i));
    }
    sort_i(ikeys, n, indx);
    EXPECT_EQ(as_vector(indx, n), c.expect);
    EXPECT_FALSE(err_mathgen);
    sort_r(rkeys, n, indx);
    EXPECT_EQ(as_vector(indx, n), c.expect);
  }
}

TEST(IndexSort, EmptyTableLeavesIndexUntouched) {
  array1<int> keys(3), indx{9, 8, 7};
  // The count governs, not the array: keys has three entries, but with n = 0 nothing is written.
  sort_i(keys, 0, indx);
  EXPECT_EQ(as_vector(indx, 3), (std::vector<int>{9, 8, 7}));
}

TEST(IndexSort, LargeTablesSortCompletelyAndKeysStay) {
  std::mt19937 rng(7);
  const int n = 1000;
  struct shape {
    const char* name;
    std::vector<float> keys;
  };
  std::vector<float> ascending(n), descending(n), equal(n, 1.5f), random(n), few(n);
  for (int i = 0; i < n; ++i) {
    ascending[i] = static_cast<float>(i);
    descending[i] = static_cast<float>(n - i);
    random[i] = std::uniform_real_distribution<float>(-1e3f, 1e3f)(rng);
    few[i] = static_cast<float>(rng() % 3);
  }
  const shape shapes[] = {{"ascending", ascending}, {"descending", descending}, {"equal", equal},
                          {"random", random}, {"three values", few}};
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.name);
    array1<float> keys(n);
    keys.v = s.keys;
    const auto before = keys.v;
    array1<int> indx(n);
    sort_r(keys, n, indx);
    EXPECT_FALSE(err_mathgen);
    // Only indices move; the keys must stay in place for indx to refer to them.
    EXPECT_EQ(keys.v, before);
    // A sorted copy must equal 1 to n, which proves that no position is lost or repeated. Without
    // this, an indx holding one position throughout would pass the order check below.
    std::vector<int> seen(as_vector(indx, n));
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(n);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(seen, all);
    for (int i = 1; i < n; ++i) ASSERT_LE(keys(indx(i)), keys(indx(i + 1))) << "at " << i;
  }
}

TEST(IndexSort, NaNKeysStayInsideTheTable) {
  const int n = 40;
  array1<float> keys(n);
  // Every third key is NaN, 13 of the 40, and the others descend.
  for (int i = 1; i <= n; ++i) keys(i) = (i % 3 == 0) ? std::nanf("") : static_cast<float>(n - i);
  array1<int> indx(n);
  sort_r(keys, n, indx);
  std::vector<int> seen(as_vector(indx, n));
  std::sort(seen.begin(), seen.end());
  // No order is defined among NaN keys, so the check is only that indx is a permutation of 1 to
  // 40, with no position outside the table.
  for (int i = 0; i < n; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i + 1);
}
