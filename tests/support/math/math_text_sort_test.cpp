// Counting sort of indices and the sorting of texts, checked against the
// standard library's stable and plain sorts.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "math_state_fixture.h"
#include "pelk_math_general.h"

using namespace pelk_math_general;

namespace {

class TextSortTest : public kalvor7_test::MathStateTest {};

// Indices in p count from 1, hence the a - 1 when a key is looked up, and each must lie in
// 1..id.size(). Equal keys keep the order they had in p, which is the tie rule in_sort is held to.
std::vector<int> stable_by_key(const std::vector<int>& id, std::vector<int> p) {
  std::stable_sort(p.begin(), p.end(), [&](int a, int b) { return id[a - 1] < id[b - 1]; });
  return p;
}

}  // namespace

TEST_F(TextSortTest, InSortCases) {
  const std::vector<int> id{5, 3, 5, 1};
  struct row {
    const char* name;
    std::vector<int> p;
    int k;
    std::vector<int> q;
  };
  // The keys of indices 1 to 4 are 5, 3, 5, 1, so the first row gives 4, 2 and then 1 before 3,
  // tied at 5 in input order. In the second row 3 precedes 1 in p and so also in q; the fourth
  // place stays 0 because k is 3.
  const row rows[] = {
      {"all four", {1, 2, 3, 4}, 4, {4, 2, 1, 3}},
      {"three of them", {3, 1, 4}, 3, {4, 3, 1, 0}},
      {"k = 0 writes nothing", {1, 2}, 0, {0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<int> q(4, 0);
    in_sort(id, r.k, r.p, q);
    EXPECT_EQ(q, r.q);
    EXPECT_FALSE(err_mathgen);
  }
  // Indices outside the keys, or a k beyond the arrays, are refused.
  for (const std::vector<int>& p : {std::vector<int>{1, 5}, std::vector<int>{0, 1}, std::vector<int>{1}}) {
    // Reset for each case, or the flag raised by one refusal would satisfy the check of the next.
    init_err_mathgen();
    // The -7 entries show that a refusal comes before any write. Against four keys, 5 is too high
    // and 0 too low; the last p has one entry for k = 2.
    std::vector<int> q(2, -7);
    in_sort(id, 2, p, q);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(q, std::vector<int>(2, -7));
  }
}

TEST_F(TextSortTest, InSortEqualsStableSortByKey) {
  std::mt19937 gen(3);
  struct row {
    const char* name;
    int lo, hi;
  };
  // The last two ranges exceed 2^24 values and the 32-bit difference.
  const row rows[] = {{"narrow", -3, 3}, {"wide", -1000, 1000}, {"huge", -2000000000, 2000000000},
                      {"extremes", INT_MIN, INT_MAX}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::uniform_int_distribution<int> key(r.lo, r.hi);
    std::vector<int> id(300);
    for (int& x : id) x = key(gen);
    // Planting both ends makes the key span exactly hi - lo whatever was drawn: 2000 for "wide",
    // 4294967295 for "extremes".
    id[0] = r.lo;
    id[1] = r.hi;
    // The 200 picks may repeat an index, and "narrow" has seven key values, so long runs of ties
    // test the stability.
    std::vector<int> p(200);
    std::uniform_int_distribution<int> pick(1, 300);
    for (int& x : p) x = pick(gen);
    std::vector<int> q(200);
    in_sort(id, 200, p, q);
    EXPECT_EQ(q, stable_by_key(id, p));
  }
}

TEST_F(TextSortTest, PartitionCases) {
  struct row {
    const char* name;
    std::vector<std::string> in, out;
    int marker;
  };
  // The marker is the 1-based start of the right-hand part: nothing before it is greater than
  // anything from it on. In the first row b, a, c stand before position 4 and d, e from there. The
  // exact layout is compared, so another valid split would fail here.
  const row rows[] = {
      {"d a c b e", {"d", "a", "c", "b", "e"}, {"b", "a", "c", "d", "e"}, 4},
      {"four equal", {"x", "x", "x", "x"}, {"x", "x", "x", "x"}, 3},
      {"sorted", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, 2},
      {"one element", {"q"}, {"q"}, 2},
      {"none", {}, {}, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> a = r.in;
    // No row expects 0, so a call that leaves the marker unset is noticed.
    int marker = 0;
    partition(a, marker);
    EXPECT_EQ(a, r.out);
    EXPECT_EQ(marker, r.marker);
  }
}

TEST_F(TextSortTest, SortStringsEqualsStdSort) {
  std::vector<std::string> a{"c", "b", "a"};
  sort_strings(a);
  EXPECT_EQ(a, (std::vector<std::string>{"a", "b", "c"}));
  std::vector<std::string> one{"z"}, none;
  sort_strings(one);
  sort_strings(none);
  EXPECT_EQ(one, std::vector<std::string>{"z"});

  // Bytes above 127 sort after ASCII: the comparison is unsigned.
  std::vector<std::string> bytes{"\xe9t\xe9", "zoo", "Abc", "abc"};
  sort_strings(bytes);
  EXPECT_EQ(bytes, (std::vector<std::string>{"Abc", "abc", "zoo", "\xe9t\xe9"}));

  std::mt19937 gen(9);
  std::uniform_int_distribution<int> ch(0, 255);
  // About one character in four is 'a', so many texts share a prefix and the comparison has to go
  // beyond the first character.
  std::vector<std::string> texts(2000, std::string(4, ' '));
  for (auto& t : texts)
    for (char& c : t) c = static_cast<char>(ch(gen) % 4 == 0 ? 'a' : ch(gen));
  std::vector<std::string> want = texts;
  // An unstable sort is enough as reference, since equal texts cannot be told apart.
  std::sort(want.begin(), want.end(),
            [](const std::string& x, const std::string& y) {
              return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
                return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
              });
            });
  sort_strings(texts);
  EXPECT_EQ(texts, want);
}
