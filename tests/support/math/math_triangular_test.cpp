// Triangular parts: the shapes of the result and which elements are kept.
#include <gtest/gtest.h>

#include "pelk_math_general.h"

using pelk::matrix1;
using namespace pelk_math_general;

namespace {

// a(r, c) = 10 r + c, so every element tells where it came from.
template <class T>
matrix1<T> numbered(int rows, int cols) {
  // The numbering is unambiguous up to nine columns; the cases use at most four.
  matrix1<T> a(rows, cols);
  for (int c = 1; c <= cols; ++c)
    for (int r = 1; r <= rows; ++r) a(r, c) = static_cast<T>(10 * r + c);
  return a;
}

template <class T>
void expect_part(const matrix1<T>& got, int n, int k, bool lower) {
  // A wrong shape ends the helper here, before the loops read elements that may not exist.
  ASSERT_EQ(got.rows(), n);
  ASSERT_EQ(got.cols(), n);
  for (int c = 1; c <= n; ++c)
    for (int r = 1; r <= n; ++r) {
      // The diagonal belongs to both parts. For the lower part with n = 4 and k = 3, (3, 2) must
      // be 32, while (2, 3) and (4, 1) must be 0.
      const bool kept = r <= k && c <= k && (lower ? c <= r : r <= c);
      EXPECT_EQ(got(r, c), kept ? static_cast<T>(10 * r + c) : T(0)) << r << "," << c;
    }
}

}  // namespace

TEST(Triangular, Parts) {
  struct row {
    const char* name;
    int rows, cols, n, k;
  };
  // k is the smallest of rows, cols and n. In the 2x3 case element (1, 3) exists in the source,
  // yet it must come out as 0.
  const row rows[] = {
      {"3x3, n = 3", 3, 3, 3, 3}, {"3x3, n = 4: a zero fourth row and column", 3, 3, 4, 3},
      {"2x3, n = 3: the leading 2x2 block", 2, 3, 3, 2}, {"4x4, n = 2", 4, 4, 2, 2},
      {"n = 0", 3, 3, 0, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    expect_part(lower_triangular_r(numbered<float>(r.rows, r.cols), r.n), r.n, r.k, true);
    expect_part(upper_triangular_r(numbered<float>(r.rows, r.cols), r.n), r.n, r.k, false);
    expect_part(lower_triangular_i(numbered<int>(r.rows, r.cols), r.n), r.n, r.k, true);
    expect_part(upper_triangular_i(numbered<int>(r.rows, r.cols), r.n), r.n, r.k, false);
  }
  // A negative n gives an empty matrix.
  EXPECT_EQ(lower_triangular_r(numbered<float>(2, 2), -1).rows(), 0);
  pelk::fixed_matrix<int, 3, 3> f{};
  f(1, 3) = 7;
  f(3, 1) = 5;
  EXPECT_EQ(upper_triangular_i(f, 3)(1, 3), 7);
  EXPECT_EQ(upper_triangular_i(f, 3)(3, 1), 0);
}
