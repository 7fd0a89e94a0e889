// Double LU decomposition, substitution in both precisions, inversion and the
// Gauss-Jordan inverse: the pivot rules on small cases, then solutions and
// inverses checked by multiplying back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "math_state_fixture.h"
#include "matrix_cases.h"
#include "pelk_math_general.h"

using pelk::array1;
using pelk::matrix1;
using namespace pelk_math_general;
using kalvor7_test::max_abs;
using kalvor7_test::product;
using kalvor7_test::random_matrix;
using kalvor7_test::rows_of;

namespace {

class LuTest : public kalvor7_test::MathStateTest {};

matrix1<double> identity(int n) {
  matrix1<double> m(n, n, 0.0);
  for (int i = 1; i <= n; ++i) m(i, i) = 1.0;
  return m;
}

// Gives a solution vector the n x 1 shape that product takes. With a single column, element k of
// the storage is row k + 1 whichever way the matrix is laid out.
template <class T>
matrix1<T> column_of(const std::vector<T>& x) {
  matrix1<T> c(static_cast<int>(x.size()), 1);
  c.v = x;
  return c;
}

}  // namespace

TEST_F(LuTest, DecompositionPivotCases) {
  // factors holds both triangles in one matrix: the multipliers below the diagonal, and the upper
  // factor on and above it. The unit diagonal of the lower factor is not stored.
  struct row {
    const char* name;
    matrix1<double> a;
    double parity;
    bool singular;
    std::vector<int> perm;
    matrix1<double> factors;
  };
  // In the row of ones the multiplier is 1 and the second pivot 1 - 1 = 0, which is stored as
  // 1e-35 and flagged. In the exchange case the swap alone leaves the identity and turns the
  // parity to -1.
  const row rows[] = {
      {"equal scaled candidates keep the upper row", rows_of<double>(2, 2, {1, 0, 1, 1}), 1.0, false, {1, 2},
       rows_of<double>(2, 2, {1, 0, 1, 1})},
      {"exchange", rows_of<double>(2, 2, {0, 1, 1, 0}), -1.0, false, {2, 2}, rows_of<double>(2, 2, {1, 0, 0, 1})},
      {"zero second pivot", rows_of<double>(2, 2, {1, 1, 1, 1}), 1.0, true, {1, 2},
       rows_of<double>(2, 2, {1, 1, 1, 1.0e-35})},
      {"negative tiny pivot becomes +1e-35", rows_of<double>(2, 2, {1, 0, 1, -1.0e-40}), 1.0, true, {1, 2},
       rows_of<double>(2, 2, {1, 0, 1, 1.0e-35})},
      {"zero row returns at once", rows_of<double>(2, 2, {3, 4, 0, 0}), 1.0, true, {1, 2},
       rows_of<double>(2, 2, {3, 4, 0, 0})},
      {"no rows", matrix1<double>(0, 0), 1.0, false, {}, matrix1<double>(0, 0)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    matrix1<double> a = r.a;
    double parity = 0.0;
    // Starting from the opposite of the expected flag, and from a parity of 0 that no row expects,
    // shows that the call writes both even when it returns early.
    bool singular = !r.singular;
    array1<int> perm;
    lu_decomp_dp(a, parity, singular, &perm);
    EXPECT_EQ(parity, r.parity);
    EXPECT_EQ(singular, r.singular);
    EXPECT_EQ(perm.v, r.perm);
    EXPECT_EQ(a, r.factors);
  }
}

TEST_F(LuTest, BacksubSolvesInBothPrecisions) {
  // A fixed seed gives the same matrices on each run, so a failing n and trial can be repeated.
  std::mt19937 gen(11);
  for (int n : {1, 2, 3, 5, 8}) {
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(testing::Message() << "n = " << n << ", trial " << trial);
      const matrix1<double> a = random_matrix<double>(gen, n, n);
      const matrix1<double> x = random_matrix<double>(gen, n, 1);
      // Right-hand sides with leading zeros exercise the skipped sums.
      matrix1<double> xz = x;
      for (int i = 1; i <= n / 2; ++i) xz(i, 1) = 0.0;
      // A braced list in a range-for needs one element type. &x already points to const and &xz
      // does not, hence the cast.
      for (const matrix1<double>* want : {&x, static_cast<const matrix1<double>*>(&xz)}) {
        const matrix1<double> b = product(a, *want);
        // The factors overwrite their input, and a is still needed for the residual below.
        matrix1<double> lu = a;
        double parity = 0.0;
        bool singular = true;
        array1<int> perm;
        lu_decomp_dp(lu, parity, singular, &perm);
        ASSERT_FALSE(singular);
        // The substitution works in place: sol goes in as the right-hand side and comes out as the
        // solution. It needs the perm of this same decomposition to repeat the row exchanges.
        std::vector<double> sol = b.v;
        lu_backsub_dp(lu, perm.v, sol);
        const matrix1<double> back = product(a, column_of(sol));
        // The bound is absolute for a small b and grows with its largest entry, so large
        // right-hand sides are judged by relative error.
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(back(i, 1), b(i, 1), 1e-12 * (1 + max_abs(b)));

        matrix1<float> luf(n, n);
        for (std::size_t k = 0; k < a.v.size(); ++k) luf.v[k] = static_cast<float>(a.v[k]);
        // Rounding to float changes the matrix, so the residual is taken with the rounded one,
        // which is the system really solved. The copy has to be made before the decomposition
        // overwrites luf.
        const matrix1<float> af = luf;
        float pf = 0.0f;
        // perm is filled anew here. The double substitution has already used the former one, and
        // the float search may choose other rows.
        lu_decomp_sp(luf, pf, singular, &perm);
        ASSERT_FALSE(singular);
        std::vector<float> solf(b.v.begin(), b.v.end());
        lu_backsub_sp(luf, perm.v, solf);
        const matrix1<double> backf = product(af, column_of(solf));
        // A random matrix can be ill-conditioned: compare residuals, which
        // stay near the float rounding of the data.
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(backf(i, 1), b(i, 1), 2e-5 * n * (1 + max_abs(b)));
      }
    }
  }
}

TEST_F(LuTest, InverseTimesMatrixIsIdentity) {
  std::mt19937 gen(5);
  for (int n : {1, 2, 3, 4, 6, 10}) {
    for (int trial = 0; trial < 20; ++trial) {
      SCOPED_TRACE(testing::Message() << "n = " << n << ", trial " << trial);
      matrix1<double> a = random_matrix<double>(gen, n, n);
      for (int i = 1; i <= n; ++i) a(i, i) += n;  // well conditioned
      const matrix1<double> a0 = a;
      matrix1<double> b;
      bool singular = true;
      array1<int> perm;
      invert_matrix_dp(a, b, singular, &perm);
      ASSERT_FALSE(singular);
      // Unlike the decomposition, the inversion must leave its input as it was. The products below
      // rely on that too.
      EXPECT_EQ(a, a0);
      EXPECT_EQ(perm.size(), static_cast<std::size_t>(n));
      const matrix1<double> ab = product(a, b), id = identity(n);
      // Comparing element k of both storages works because the two matrices have the same type and
      // shape.
      for (std::size_t k = 0; k < ab.v.size(); ++k) EXPECT_NEAR(ab.v[k], id.v[k], 1e-12);

      matrix1<float> af(n, n), bf;
      for (std::size_t k = 0; k < a.v.size(); ++k) af.v[k] = static_cast<float>(a.v[k]);
      invert_matrix_sp(af, bf, singular);
      ASSERT_FALSE(singular);
      const matrix1<double> abf = product(af, bf);
      for (std::size_t k = 0; k < abf.v.size(); ++k) EXPECT_NEAR(abf.v[k], id.v[k], 1e-5);

      // The Gauss-Jordan inverse of the same matrix.
      matrix1<float> g = af;
      // matinv replaces g by its inverse, so af keeps the matrix to multiply with. It has no
      // singular argument and reports failure through the global err_mathgen.
      matinv(g, n);
      EXPECT_FALSE(err_mathgen);
      const matrix1<double> ag = product(af, g);
      for (std::size_t k = 0; k < ag.v.size(); ++k) EXPECT_NEAR(ag.v[k], id.v[k], 1e-5);
    }
  }
}

TEST_F(LuTest, UnimodularIntegerMatricesInvertExactly) {
  // det = 1; the inverses are integer and small, so every routine must give
  // them to the last bit in double and to rounding in float.
  struct row {
    const char* name;
    int n;
    // An initializer_list only refers to its values. They live as long as rows because the array
    // is built by aggregate initialization in one declaration; a row filled by later assignment
    // would be left with dangling lists.
    std::initializer_list<double> a, inv;
  };
  // For the 3x3 case the determinant is 1 * (-24) - 2 * (-20) + 3 * (-5) = 1. The permutation has
  // a zero at (1, 1), so it cannot be inverted without picking a pivot from another place, and its
  // inverse is its transpose.
  const row rows[] = {
      {"2x2", 2, {2, 1, 1, 1}, {1, -1, -1, 2}},
      {"3x3", 3, {1, 2, 3, 0, 1, 4, 5, 6, 0}, {-24, 18, 5, 20, -15, -4, -5, 4, 1}},
      {"permutation", 3, {0, 0, 1, 1, 0, 0, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const matrix1<double> a = rows_of<double>(r.n, r.n, r.a), want = rows_of<double>(r.n, r.n, r.inv);
    matrix1<double> b;
    bool singular = true;
    invert_matrix_dp(a, b, singular);
    ASSERT_FALSE(singular);
    for (std::size_t k = 0; k < b.v.size(); ++k) EXPECT_NEAR(b.v[k], want.v[k], 1e-12);
    matrix1<float> g(r.n, r.n);
    for (std::size_t k = 0; k < a.v.size(); ++k) g.v[k] = static_cast<float>(a.v[k]);
    matinv(g, r.n);
    // The float tolerance is wider than in the random test: the entries reach 24 and come from
    // differences that cancel.
    for (std::size_t k = 0; k < g.v.size(); ++k) EXPECT_NEAR(g.v[k], want.v[k], 1e-4);
  }
}

TEST_F(LuTest, InversionSingularCases) {
  // b is what the output must hold, which is the inverse only in the regular case. Otherwise it is
  // the factors, or a plain copy when a zero row stops the decomposition.
  struct row {
    const char* name;
    matrix1<double> a, b;
    std::vector<int> perm;
  };
  // In the determinant row both pivots of 1e-20 pass the limit 1e-35, but their product 1e-40 is
  // below 1e-36. The factors of a diagonal matrix are the matrix itself, so b equals a.
  const row rows[] = {
      {"exchange is its own inverse", rows_of<double>(2, 2, {0, 1, 1, 0}), rows_of<double>(2, 2, {0, 1, 1, 0}), {2, 2}},
      {"zero second pivot gives the factors", rows_of<double>(2, 2, {1, 1, 1, 1}),
       rows_of<double>(2, 2, {1, 1, 1, 1.0e-35}), {1, 2}},
      {"determinant below the float 1e-36", rows_of<double>(2, 2, {1e-20, 0, 0, 1e-20}),
       rows_of<double>(2, 2, {1e-20, 0, 0, 1e-20}), {1, 2}},
      {"zero row gives a copy", rows_of<double>(2, 2, {0, 0, 2, 3}), rows_of<double>(2, 2, {0, 0, 2, 3}), {1, 2}},
      {"no rows", matrix1<double>(0, 0), matrix1<double>(0, 0), {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The wrong shape and the filler 7 show that the call resizes and overwrites b, down to 0 x 0
    // for the empty matrix.
    matrix1<double> b(3, 3, 7.0);
    bool singular = false;
    array1<int> perm;
    invert_matrix_dp(r.a, b, singular, &perm);
    // The expectation hangs on the text of the name, so renaming the exchange row means changing
    // this string as well.
    const bool want_singular = std::string(r.name) != "exchange is its own inverse" && r.a.rows() > 0;
    EXPECT_EQ(singular, want_singular);
    EXPECT_EQ(b, r.b);
    EXPECT_EQ(perm.v, r.perm);
  }
  // A singular matrix is an ordinary result here, told by the flag alone and not by the global
  // error state.
  EXPECT_FALSE(err_mathgen);

  // The floor is the float 1e-36 (1.0000000359e-36 as a double): a
  // determinant of 1.00000002e-36 is singular, 1.0000001e-36 is not. The
  // pivots (1e-18) stay above the decomposition's own limit.
  for (double d : {1.00000002e-18, 1.0000001e-18}) {
    SCOPED_TRACE(d);
    matrix1<double> b;
    bool singular = false;
    invert_matrix_dp(rows_of<double>(2, 2, {1e-18, 0, 0, d}), b, singular);
    // A floor of 1e-36 in double would let both values pass, since 1.00000002e-36 is above it. The
    // constant 1.00000003e-18 lies between the two d.
    EXPECT_EQ(singular, d < 1.00000003e-18);
  }
}

TEST_F(LuTest, GaussJordanPivotAndFailures) {
  matrix1<float> a = rows_of<float>(2, 2, {2, 0, 0, 2});
  matinv(a, 2);
  EXPECT_EQ(a, rows_of<float>(2, 2, {0.5f, 0, 0, 0.5f}));

  // Only the leading block changes; n = 0 changes nothing.
  matrix1<float> big = rows_of<float>(3, 3, {4, 0, 9, 0, 5, 9, 9, 9, 9});
  matinv(big, 2);
  // The 2 x 2 block becomes 1/4 and 1/5 on its diagonal, while the 9s of the third row and column
  // stay.
  EXPECT_EQ(big, rows_of<float>(3, 3, {0.25f, 0, 9, 0, 0.2f, 9, 9, 9, 9}));
  const matrix1<float> before = big;
  matinv(big, 0);
  EXPECT_EQ(big, before);
  EXPECT_FALSE(err_mathgen);

  struct row {
    const char* name;
    matrix1<float> a;
    int n;
    const char* message;
  };
  // For (1 2; 2 4) the entry left after the first step is exactly 0 whichever element is the
  // pivot, for example 4 - 2 * 2 / 1, so no rounding hides the singularity.
  const row rows[] = {
      {"zero pivot at the second step", rows_of<float>(2, 2, {1, 2, 2, 4}), 2, " MatInv: singular matrix"},
      {"zero matrix", matrix1<float>(3, 3, 0.0f), 3, " MatInv: singular matrix"},
      {"NaN pivot", rows_of<float>(2, 2, {NAN, 1, 1, 1}), 2, " MatInv: singular matrix"},
      {"order beyond the matrix", rows_of<float>(2, 2, {1, 0, 0, 1}), 3, " MatInv: order larger than the matrix"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // The error state lasts between calls. Without this reset the error of one row would satisfy
    // the check of the next.
    init_err_mathgen();
    matrix1<float> m = r.a;
    matinv(m, r.n);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, r.message);
    // A failed call must leave the matrix as it came, even when the failure shows only at the
    // second step. NaN is unequal to itself, hence the separate test.
    for (std::size_t k = 0; k < m.v.size(); ++k)
      EXPECT_TRUE(m.v[k] == r.a.v[k] || (std::isnan(m.v[k]) && std::isnan(r.a.v[k])));
  }
}
