// Matrix inversion and trace: the singularity thresholds, pivot order and
// inverses checked by multiplying back.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_math_3d.h"
#include "pelk_math_general.h"

using pelk::array1;
using pelk::matrix1;
using kalvor7_test::near_rel;
using namespace pelk_math_general;
using namespace pelk_math_3d;

namespace {

// Reads the values row by row into 1-based positions, so make(2, {1, 2, 0, 0}) has the first row
// (1 2) and a zero second row. The iterator is not checked against the end: the list must hold at
// least n * n values.
matrix1<float> make(int n, std::initializer_list<float> rows) {
  matrix1<float> m(n, n);
  auto it = rows.begin();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = *it++;
  return m;
}

}  // namespace

TEST(MatrixInverse3, IdentityAndGeneral) {
  mat3 a{}, b{};
  for (int i = 1; i <= 3; ++i) a(i, i) = 1.0f;
  // Neither expected outcome is -1, so a call that never sets ifail fails the check.
  int ifail = -1;
  matrix_inverse(a, b, ifail);
  EXPECT_EQ(ifail, 0);
  EXPECT_EQ(b, a);

  // The determinant is 4 * 13 - 1 * 4.5 + 2 * (-7) = 33.5, far above the singularity threshold.
  const float vals[3][3] = {{4, 1, 2}, {0.5f, 3, -1}, {2, -2, 5}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) a(i, j) = vals[i - 1][j - 1];
  matrix_inverse(a, b, ifail);
  ASSERT_EQ(ifail, 0);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      // The sum is formed in double, so what is measured is the float error of the inverse and not
      // that of the check.
      double s = 0;
      for (int k = 1; k <= 3; ++k) s += double(a(i, k)) * b(k, j);
      EXPECT_TRUE(near_rel(s, i == j ? 1.0 : 0.0));
    }
}

TEST(MatrixInverse3, DeterminantThreshold) {
  struct row {
    const char* name;
    float det;
    int ifail;
  };
  // A diagonal matrix diag(d, 1, 1) has determinant d exactly.
  const row rows[] = {{"just below 1e-20", 1e-21f, 1}, {"exactly 1e-20 passes", 1e-20f, 0}, {"zero", 0.0f, 1}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    mat3 a{}, b{};
    a(1, 1) = r.det;
    a(2, 2) = a(3, 3) = 1.0f;
    int ifail = -1;
    // The flag is a global that outlives the call. Clearing it keeps the failure of one row from
    // showing up in the next, where 1e-20 must pass.
    err_math3d = false;
    matrix_inverse(a, b, ifail);
    EXPECT_EQ(ifail, r.ifail);
    EXPECT_EQ(err_math3d, r.ifail == 1);
    if (r.ifail) {
      EXPECT_EQ(err_math3d_mess, "Singular Matrix: inversion imposible");
      // For diag(d, 1, 1) the cofactor at (2, 2) is d * 1 - 0 = d, while a finished inverse would
      // hold 1 there. After a failure b is therefore not an inverse, and ifail has to be looked at
      // first.
      EXPECT_EQ(b(2, 2), r.det);  // transposed cofactors, not divided
    }
  }
}

TEST(LuDecomp, ZeroRowReturnsAtOnce) {
  matrix1<float> a = make(2, {1, 2, 0, 0});
  // The decomposition works in place, so a copy is needed to show that the early return left the
  // matrix alone.
  const matrix1<float> before = a;
  float d = 0;
  bool singular = false;
  array1<int> indx;
  lu_decomp_sp(a, d, singular, &indx);
  EXPECT_TRUE(singular);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(a, before);
  // indx went in empty: even on the early return it is sized to the order and filled with the
  // identity 1, 2.
  EXPECT_EQ(indx.v, (std::vector<int>{1, 2}));
}

TEST(LuDecomp, LimitOfEachPrecision) {
  // A pivot at the limit is replaced by +limit; just above it stays.
  struct row {
    const char* name;
    double pivot;
    bool singular_sp, singular_dp;
  };
  // The limits are 1e-7 in float and 1e-35 in double, compared by magnitude and inclusive: -1e-7
  // is singular in float and 2e-7 is not. The first three rows are ordinary pivots in double.
  const row rows[] = {{"1e-8", 1e-8, true, false},
                      {"-1e-7", -1e-7, true, false},
                      {"2e-7", 2e-7, false, false},
                      {"1e-36", 1e-36, true, true},
                      {"-1e-35", -1e-35, true, true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // (1 0; 1 p): the row scales are 1, the second pivot is p exactly.
    matrix1<double> d(2, 2, 1.0);
    d(1, 2) = 0.0;
    d(2, 2) = r.pivot;
    // Both rows have the scaled candidate 1 in column one, so row 1 stays on top. The factor is 1
    // and the second pivot becomes p - 1 * 0 = p, with no rounding.
    matrix1<float> f = make(2, {1, 0, 1, static_cast<float>(r.pivot)});
    float pf = 0;
    double pd = 0;
    bool sf = false, sd = false;
    lu_decomp_sp(f, pf, sf);
    lu_decomp(d, pd, sd);
    EXPECT_EQ(sf, r.singular_sp);
    EXPECT_EQ(sd, r.singular_dp);
    EXPECT_EQ(f(2, 2), sf ? 1.0e-7f : static_cast<float>(r.pivot));
    EXPECT_EQ(d(2, 2), sd ? 1.0e-35 : r.pivot);
  }
  // A row scale of 1e-30 ends the float decomposition, not the double one.
  matrix1<double> d(2, 2, 0.0);
  d(1, 1) = 1.0;
  d(2, 2) = 1e-30;
  matrix1<float> f(2, 2, 0.0f);
  f(1, 1) = 1.0f;
  f(2, 2) = 1e-30f;
  double pd = 0;
  float pf = 0;
  bool sd = true, sf = false;
  lu_decomp(d, pd, sd);
  lu_decomp_sp(f, pf, sf);
  EXPECT_FALSE(sd);
  EXPECT_TRUE(sf);
  // The entry is still 1e-30 and not 1e-7: the call returned before it reached the pivot
  // replacement.
  EXPECT_EQ(f(2, 2), 1e-30f);
}

TEST(LuDecomp, NanNeverBecomesThePivot) {
  matrix1<double> a(2, 2);
  a(1, 1) = std::nan("");
  a(1, 2) = 1;
  a(2, 1) = 3;
  a(2, 2) = 4;
  double d = 0;
  bool singular = false;
  pelk::array1<int> indx;
  lu_decomp(a, d, singular, &indx);
  // Comparisons with NaN are false, so row 2 wins the first search. That one exchange gives the
  // parity -1 and puts 3 at (1, 1).
  EXPECT_EQ(indx(1), 2);
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(a(1, 1), 3.0);
}

TEST(InvertMatrix, Cases) {
  bool singular = true;
  matrix1<float> b;
  array1<int> perm;

  invert_matrix_sp(make(1, {4.0f}), b, singular, &perm);
  EXPECT_FALSE(singular);
  EXPECT_EQ(b(1, 1), 0.25f);
  EXPECT_EQ(perm.v, (std::vector<int>{1}));

  // Exchange matrix: the first pivot search picks row 2.
  const matrix1<float> swap = make(2, {0, 1, 1, 0});
  matrix1<float> lu = swap;
  float d = 0;
  lu_decomp_sp(lu, d, singular);
  EXPECT_EQ(d, -1.0f);
  invert_matrix_sp(swap, b, singular, &perm);
  EXPECT_FALSE(singular);
  // Entry k is the row exchanged with row k at step k, not a permutation: step 1 swaps in row 2,
  // and step 2 keeps row 2 where it is, hence 2, 2.
  EXPECT_EQ(perm.v, (std::vector<int>{2, 2}));
  EXPECT_EQ(b, swap);

  // Rank one: the second pivot vanishes and is replaced by 1e-7.
  invert_matrix_sp(make(2, {1, 2, 2, 4}), b, singular, &perm);
  // Scaled by their largest entries, both rows offer 0.5, so row 1 stays and the second pivot is 4
  // - 2 * 2 = 0. With singular set, b holds the factors and not an inverse.
  EXPECT_TRUE(singular);
  EXPECT_EQ(b(2, 2), 1.0e-7f);

  // Pivots pass, determinant 1e-42 does not.
  matrix1<float> small(7, 7, 0.0f);
  // Each pivot of 1e-6 is above the float limit 1e-7, so only the separate test on the product of
  // the seven can reject this matrix.
  for (int i = 1; i <= 7; ++i) small(i, i) = 1e-6f;
  invert_matrix_sp(small, b, singular);
  EXPECT_TRUE(singular);
}

TEST(InvertMatrix, GeneralMatrixMultipliesBackToIdentity) {
  const int n = 5;
  matrix1<float> a(n, n);
  // The term 1 / (i + j - 1) alone is a Hilbert matrix, which is badly conditioned. Adding the
  // identity lifts its eigenvalues above 1, so that a float inverse can meet the 1e-5 tolerance.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) a(i, j) = 1.0f / float(i + j - 1) + (i == j ? 1.0f : 0.0f);
  matrix1<float> b;
  bool singular = true;
  invert_matrix_sp(a, b, singular);
  ASSERT_FALSE(singular);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      double s = 0;
      for (int k = 1; k <= n; ++k) s += double(a(i, k)) * b(k, j);
      EXPECT_TRUE(near_rel(s, i == j ? 1.0 : 0.0, 1e-5, 1e-5)) << i << "," << j;
    }
}

TEST(Trace, Shapes) {
  matrix1<float> r(2, 3, 1.0f);
  r(1, 1) = 2.0f;
  r(2, 2) = 3.0f;
  // Only the shorter side counts: 2 + 3 = 5, and the 1 values in the third column play no part. An
  // empty matrix gives the empty sum 0.
  EXPECT_EQ(trace_r(r), 5.0f);
  EXPECT_EQ(trace_r(matrix1<float>(0, 0)), 0.0f);
  pelk::fixed_matrix<float, 3, 3> f{};
  f(3, 3) = 7.0f;
  EXPECT_EQ(trace_r(f), 7.0f);
}
