// Singular value decomposition, rank and linear dependence: the small cases
// whose decomposition is known, identities on random matrices checked in
// double precision and against the eigenvalues of A^T A, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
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
using cf = std::complex<float>;

namespace {

// Decomposes matrices with the svdcmp routines and judges the factors by multiplying them back
// together, then tests the rank and dependence routines on inputs whose answer is known. The
// decomposition overwrites its input with U, so the tests keep the original matrix apart and
// compare it with what recompose returns. Rank and dependence are judged by the number or flag
// they hand back. The error pair is module state shared by these calls. The fixture resets it
// around each test, but inside a test it carries over from one call to the next.
class SvdTest : public kalvor7_test::MathStateTest {};

// The default diagonal gives the identity. d = -1 gives the negated identity that the expected
// signs of U and V call for in some of the small cases.
matrix1<double> eye(int n, double d = 1.0) {
  matrix1<double> m(n, n, 0.0);
  for (int i = 1; i <= n; ++i) m(i, i) = d;
  return m;
}

// The shape assertions come first so that the loops never index past either matrix. A failed
// ASSERT returns from this helper only, and the calling test carries on with its next statement.
void expect_matrix_near(const matrix1<double>& got, const matrix1<double>& want, double tol) {
  ASSERT_EQ(got.rows(), want.rows());
  ASSERT_EQ(got.cols(), want.cols());
  for (int j = 1; j <= got.cols(); ++j)
    for (int i = 1; i <= got.rows(); ++i) EXPECT_NEAR(got(i, j), want(i, j), tol) << "at (" << i << "," << j << ")";
}

// U diag(w) V^T in double precision.
template <class T>
matrix1<double> recompose(const matrix1<T>& u, const std::vector<T>& w, const matrix1<T>& v) {
  // Each factor is widened before it is multiplied, so float factors add no single-precision
  // rounding here and the difference from the original measures the decomposition. w is a 0-based
  // vector while matrix columns count from 1, hence w[k - 1].
  matrix1<double> r(u.rows(), v.rows(), 0.0);
  for (int k = 1; k <= u.cols(); ++k)
    for (int j = 1; j <= v.rows(); ++j)
      for (int i = 1; i <= u.rows(); ++i) r(i, j) += double(u(i, k)) * double(w[k - 1]) * double(v(j, k));
  return r;
}

}  // namespace

TEST_F(SvdTest, SmallCasesWithKnownFactors) {
  // A single row has one non-zero singular value, its length: sqrt(1 + 4 + 9) for (1 2 3).
  const double r14 = std::sqrt(14.0);
  struct row {
    const char* name;
    matrix1<double> a;
    std::vector<double> w;
    matrix1<double> u, v;  // empty u: not compared
  };
  // Singular values are expected non-negative and in the order the routine leaves them, not
  // sorted: diag(2,3) gives {2, 3}, and (1 2 3) has its value in second place. A negative input
  // shows up in the signs of the factors: (-5) is (-1)(5)(1), while (5) is (-1)(5)(-1).
  const row rows[] = {
      {"(5)", rows_of<double>(1, 1, {5}), {5}, rows_of<double>(1, 1, {-1}), rows_of<double>(1, 1, {-1})},
      {"(-5)", rows_of<double>(1, 1, {-5}), {5}, rows_of<double>(1, 1, {-1}), rows_of<double>(1, 1, {1})},
      {"(0)", rows_of<double>(1, 1, {0}), {0}, rows_of<double>(1, 1, {1}), rows_of<double>(1, 1, {1})},
      {"2x2 zero", matrix1<double>(2, 2, 0.0), {0, 0}, eye(2), eye(2)},
      {"no rows", matrix1<double>(0, 3), {0, 0, 0}, matrix1<double>(0, 3), eye(3)},
      {"diag(2,3) unsorted", rows_of<double>(2, 2, {2, 0, 0, 3}), {2, 3}, eye(2, -1), eye(2, -1)},
      {"diag(3,-2) sign into V", rows_of<double>(2, 2, {3, 0, 0, -2}), {3, 2}, eye(2, -1),
       rows_of<double>(2, 2, {-1, 0, 0, 1})},
      {"(1 2 3)", rows_of<double>(1, 3, {1, 2, 3}), {0, r14, 0}, matrix1<double>(), matrix1<double>()},
      {"3x2", rows_of<double>(3, 2, {1, 2, 3, 4, 5, 6}), {0.51430058, 9.52551809}, matrix1<double>(),
       matrix1<double>()},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // u goes in as a copy of the matrix and comes out as U. v and w start at 99, so an entry the
    // routine fails to write shows up in the comparisons.
    matrix1<double> u = r.a, v(r.a.cols(), r.a.cols(), 99.0);
    std::vector<double> w(static_cast<std::size_t>(r.a.cols()), 99.0);
    // The flag is raised beforehand so that the check after the call proves the routine clears it,
    // and does not merely find it clear.
    err_mathgen = true;
    svdcmp_dp(u, w, v);
    EXPECT_FALSE(err_mathgen);
    // The tolerance is absolute near zero and relative for larger values: 1e-8 for a zero, about
    // 1e-7 for 9.5. The literals of the 3x2 case carry only eight decimals, so it cannot be much
    // tighter.
    for (std::size_t k = 0; k < w.size(); ++k) EXPECT_NEAR(w[k], r.w[k], 1e-8 * (1 + r.w[k]));
    // A u with no columns marks a case whose factors are not listed. The "no rows" case has a 0 x
    // 3 u without elements, so the column count is what brings it in, and its V is still compared
    // with the identity.
    if (!r.u.v.empty() || r.u.cols() > 0) {
      expect_matrix_near(u, r.u, 1e-15);
      expect_matrix_near(v, r.v, 1e-15);
    }
    // This holds for every case, so the ones without listed factors are checked here too.
    expect_matrix_near(recompose(u, w, v), r.a, 1e-14);
    if (r.a.rows() == 1 && r.a.cols() == 3) {
      // The right-hand reduction leaves the third column of U zero.
      EXPECT_EQ(u(1, 3), 0.0);
    }
  }
}

TEST_F(SvdTest, ShapeAndConvergenceFailures) {
  const matrix1<double> a0 = rows_of<double>(3, 2, {1, 2, 3, 4, 5, 6});
  struct row {
    const char* name;
    int vr, vc, nw;
  };
  // A 3 x 2 input needs a 2 x 2 v and a w of length 2. Each row breaks just one of these.
  const row rows[] = {{"v too large", 3, 3, 2}, {"w too long", 2, 2, 3}, {"v not square", 2, 1, 2}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    matrix1<double> a = a0, v(r.vr, r.vc, 7.0);
    std::vector<double> w(static_cast<std::size_t>(r.nw), 7.0);
    svdcmp_dp(a, w, v);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, " => Physical dimensions of arguments in SVDcmp_dp are not compatible ");
    // A rejected call must write nothing: a still equals its input, and v and w keep the fill
    // value 7.
    EXPECT_EQ(a, a0);
    EXPECT_EQ(v, matrix1<double>(r.vr, r.vc, 7.0));
    EXPECT_EQ(w, std::vector<double>(static_cast<std::size_t>(r.nw), 7.0));
  }
  matrix1<float> af(2, 2, 1.0f), vf(3, 3);
  std::vector<float> wf(2);
  // The message still holds the double-precision text from the loop, so the next check passes only
  // if this failure replaces it.
  svdcmp_sp(af, wf, vf);
  EXPECT_EQ(err_mathgen_mess, " => Physical dimensions of arguments in SVDcmp_sp are not compatible ");

  // A NaN never compares negligible: the sweeps run out and say so, and the
  // rank built on them is 0 with the flag left set.
  matrix1<double> nan = rows_of<double>(2, 2, {1, NAN, 2, 3}), v(2, 2);
  std::vector<double> w(2);
  svdcmp_dp(nan, w, v);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, " => SVDcmp_dp: convergence not reached ! ");
  // No rank is negative, so a result of 0 shows that the call wrote r even though the
  // decomposition failed.
  int r = -1;
  rank_sp(rows_of<float>(2, 2, {1, NAN, 2, 3}), 1e-6f, r);
  EXPECT_EQ(r, 0);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, " => SVDcmp_sp: convergence not reached ! ");
}

TEST_F(SvdTest, PythagAndOuterProduct) {
  EXPECT_EQ(pythag_dp(3, 4), 5.0);
  EXPECT_EQ(pythag_dp(-3, 4), 5.0);
  EXPECT_EQ(pythag_dp(0, 0), 0.0);
  EXPECT_EQ(pythag_sp(3, 4), 5.0f);
  // Squaring 1e300 directly would give 1e600, far beyond the double range, so the expected length
  // needs a form that scales before it squares.
  EXPECT_NEAR(pythag_dp(1e300, 1e300), std::sqrt(2.0) * 1e300, 1e285);  // no overflow
  // Below the smallest normal number only the first argument being larger
  // gives a length.
  EXPECT_NEAR(pythag_dp(2.0e-310, 1.0e-310), std::sqrt(5.0) * 1.0e-310, 1e-313);
  EXPECT_EQ(pythag_dp(1.0e-310, 2.0e-310), 0.0);
  EXPECT_EQ(pythag_sp(1.0e-39f, 2.0e-39f), 0.0f);

  const std::vector<double> a{1, 2}, b{3, 4, 5};
  // Element (i, j) is a(i) * b(j): the first row is 1 * (3, 4, 5), the second 2 * (3, 4, 5). With
  // an empty first vector, as checked below, the result has no rows but keeps the column count of
  // the second.
  EXPECT_EQ(outerprod_dp(a, b), rows_of<double>(2, 3, {3, 4, 5, 6, 8, 10}));
  const std::vector<float> af{2}, none;
  EXPECT_EQ(outerprod_sp(af, af), rows_of<float>(1, 1, {4}));
  EXPECT_EQ(outerprod_sp(none, af).rows(), 0);
  EXPECT_EQ(outerprod_sp(none, af).cols(), 1);
}

// Takes 200 random shapes from a fixed seed, so a failing trial can be repeated. tall selects m >=
// n, otherwise m < n. rec_tol is scaled by the largest element of the matrix, while orth_tol is
// absolute because the columns have unit length.
template <class T>
void check_random_identities(unsigned seed, bool tall, double rec_tol, double orth_tol) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> size(1, 6);
  for (int trial = 0; trial < 200; ++trial) {
    int m = size(gen), n = size(gen);
    // The swap puts the sizes in the wanted order, and a square draw in the wide case gets one
    // more column: 4 and 4 become 4 x 5. Sizes therefore reach 6 x 7.
    if (tall ? m < n : m >= n) std::swap(m, n);
    if (!tall && m == n) ++n;
    SCOPED_TRACE(testing::Message() << trial << ": " << m << " x " << n);
    const matrix1<T> a = random_matrix<T>(gen, m, n, -10.0, 10.0);
    matrix1<T> u = a, v(n, n);
    std::vector<T> w(static_cast<std::size_t>(n));
    if constexpr (std::is_same_v<T, double>)
      svdcmp_dp(u, w, v);
    else
      svdcmp_sp(u, w, v);
    // The checks below need finished factors. A failure here leaves the function, so the remaining
    // trials of this seed are skipped as well.
    ASSERT_FALSE(err_mathgen);
    const double amax = max_abs(a);
    const matrix1<double> back = recompose(u, w, v);
    for (std::size_t k = 0; k < a.v.size(); ++k) EXPECT_NEAR(back.v[k], a.v[k], rec_tol * amax);
    const double wmax = *std::max_element(w.begin(), w.end());
    for (T x : w) EXPECT_GE(x, T(0));
    // U^T U = I over the columns of non-zero singular values, V^T V = I.
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double uu = 0, vv = 0;
        for (int r = 1; r <= m; ++r) uu += double(u(r, i)) * u(r, j);
        for (int r = 1; r <= n; ++r) vv += double(v(r, i)) * v(r, j);
        EXPECT_NEAR(vv, i == j ? 1.0 : 0.0, orth_tol);
        // V is square and is checked in full, but U is m x n and cannot have n orthonormal columns
        // when m < n. Columns whose singular value is at or below 1e-4 of the largest are left
        // out, since they may be zero.
        if (w[i - 1] > 1e-4 * wmax && w[j - 1] > 1e-4 * wmax) {
          EXPECT_NEAR(uu, i == j ? 1.0 : 0.0, orth_tol);
        }
      }
    // Sorted squares of w against the eigenvalues of A^T A (of order n).
    matrix1<float> ata(n, n, 0.0f);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double s = 0;
        for (int r = 1; r <= m; ++r) s += double(a(r, i)) * a(r, j);
        // The sum is formed in double and rounded once, because the eigenvalue routine is given a
        // single-precision matrix.
        ata(i, j) = static_cast<float>(s);
      }
    array1<float> ev;
    diagonalize_symm(ata, n, ev);
    ASSERT_FALSE(err_mathgen);
    std::vector<double> w2;
    for (T x : w) w2.push_back(double(x) * x);
    // The decomposition leaves w unsorted, so the squares are put in descending order to pair them
    // with ev(1), ev(2) and so on.
    std::sort(w2.begin(), w2.end(), std::greater<>());
    // The reference eigenvalues are single precision even when T is double, which is why this
    // tolerance does not follow rec_tol. It scales with the square of the largest singular value
    // because squares are compared.
    for (int k = 1; k <= n; ++k) EXPECT_NEAR(w2[k - 1], ev(k), 2e-6 * wmax * wmax) << "value " << k;
  }
}

TEST_F(SvdTest, RandomIdentitiesDouble) {
  check_random_identities<double>(1, true, 1e-13, 1e-13);
  check_random_identities<double>(2, false, 1e-13, 1e-13);
}

TEST_F(SvdTest, RandomIdentitiesSingle) {
  // 1e-5 is about 84 float epsilons, a margin of the same kind as the 1e-13 of the double runs,
  // which is about 450 double epsilons.
  check_random_identities<float>(3, true, 1e-5, 1e-5);
  check_random_identities<float>(4, false, 1e-5, 1e-5);
}

TEST_F(SvdTest, RankCases) {
  struct row {
    const char* name;
    matrix1<double> a;
    double tol;
    int rank;
  };
  // The rank is the number of singular values strictly above tol, which is absolute. (1 2; 2 4)
  // has 5 and 0, so 1 counts. A 2 x 3 matrix yields three values, and with tol = -1 even the zeros
  // count, giving 3.
  const row rows[] = {
      {"(1 2; 2 4)", rows_of<double>(2, 2, {1, 2, 2, 4}), 1e-6, 1},
      {"I, tol 0.5", eye(3), 0.5, 3},
      {"I, tol 1 is strict", eye(3), 1.0, 0},
      {"negative tol counts all", rows_of<double>(2, 3, {1, 2, 3, 2, 4, 6}), -1.0, 3},
      {"zero matrix", matrix1<double>(3, 2, 0.0), 0.0, 0},
      {"(1 2 3)", rows_of<double>(1, 3, {1, 2, 3}), 1e-6, 1},
      {"column (1,2,2)", rows_of<double>(3, 1, {1, 2, 2}), 1e-6, 1},
      {"no columns", matrix1<double>(3, 0), 1e-6, 0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const matrix1<double> before = r.a;
    int rk = -1;
    rank_dp(r.a, r.tol, rk);
    EXPECT_EQ(rk, r.rank);
    EXPECT_FALSE(err_mathgen);
    // Decomposing overwrites its argument, so an unchanged matrix shows that the work was done on
    // a copy.
    EXPECT_EQ(r.a, before);
    matrix1<float> af(r.a.rows(), r.a.cols());
    for (std::size_t k = 0; k < af.v.size(); ++k) af.v[k] = static_cast<float>(r.a.v[k]);
    rk = -1;
    rank_sp(af, static_cast<float>(r.tol), rk);
    EXPECT_EQ(rk, r.rank);
  }
}

TEST_F(SvdTest, RankOfProductsOfRandomFactors) {
  std::mt19937 gen(17);
  std::uniform_int_distribution<int> size(1, 7);
  for (int trial = 0; trial < 200; ++trial) {
    const int m = size(gen), n = size(gen);
    std::uniform_int_distribution<int> rr(0, std::min(m, n));
    const int r = rr(gen);
    SCOPED_TRACE(testing::Message() << trial << ": " << m << " x " << n << " of rank " << r);
    // A product of m x r and r x n factors has rank at most r, and random factors practically
    // always reach it. With r = 0 the inner dimension is empty and the expected rank is 0.
    const matrix1<double> a = product(random_matrix<double>(gen, m, r), random_matrix<double>(gen, r, n));
    int rk = -1;
    rank_dp(a, 1e-8, rk);
    EXPECT_EQ(rk, r);
  }
}

TEST_F(SvdTest, LinearDependenceCases) {
  struct row {
    const char* name;
    matrix1<float> mat;
    std::vector<float> vec;
    int nrow, ncol;
    bool dependent;
  };
  // The vector joins the matrix as an extra row when its length is ncol, or as an extra column
  // when it is nrow. The answer concerns the whole set: (0, 1, 0) is independent of (1, 0, 0) and
  // (2, 0, 0), yet those two already depend on each other. The tolerance is absolute, so
  // orthogonal rows of size 1e-7 count as dependent while a lone vector of size 2e-6 does not.
  const row rows[] = {
      {"square set is dependent without rank", rows_of<float>(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), {1, 1, 1}, 3, 3,
       true},
      {"vector alone", matrix1<float>(1, 2, 0.0f), {0, 2e-6f}, 0, 2, false},
      {"zero vector alone", matrix1<float>(1, 2, 0.0f), {0, 0}, 0, 2, true},
      {"independent row", rows_of<float>(1, 2, {1, 0}), {0, 1}, 1, 2, false},
      {"multiple of the row", rows_of<float>(1, 2, {1, 0}), {2, 0}, 1, 2, true},
      {"values at 1e-7 fall under the tolerance", rows_of<float>(1, 2, {1e-7f, 0}), {0, 1e-7f}, 1, 2, true},
      {"whole set is tested", rows_of<float>(2, 3, {1, 0, 0, 2, 0, 0}), {0, 1, 0}, 2, 3, true},
      {"column multiple", rows_of<float>(3, 1, {1, 1, 0}), {2, 2, 0}, 3, 1, true},
      {"independent column", rows_of<float>(3, 1, {1, 1, 0}), {0, 0, 1}, 3, 1, false},
      {"block of a larger matrix", rows_of<float>(2, 3, {1, 0, 9, 9, 9, 9}), {0, 1}, 1, 2, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting from the opposite answer makes the check fail if the call leaves dep unwritten.
    bool dep = !r.dependent;
    linear_dependentr(r.vec, static_cast<int>(r.vec.size()), r.mat, r.nrow, r.ncol, dep);
    EXPECT_EQ(dep, r.dependent);
    EXPECT_FALSE(err_mathgen);
    // The same set as integers where the values are integers.
    if (std::all_of(r.mat.v.begin(), r.mat.v.end(), [](float x) { return x == std::round(x); }) &&
        std::all_of(r.vec.begin(), r.vec.end(), [](float x) { return x == std::round(x); })) {
      matrix1<int> mi(r.mat.rows(), r.mat.cols());
      // Cases with fractional values are kept out because the cast would change them: (0, 2e-6)
      // would become the zero vector and turn from independent to dependent.
      for (std::size_t k = 0; k < mi.v.size(); ++k) mi.v[k] = static_cast<int>(r.mat.v[k]);
      std::vector<int> vi(r.vec.begin(), r.vec.end());
      dep = !r.dependent;
      linear_dependenti(vi, static_cast<int>(vi.size()), mi, r.nrow, r.ncol, dep);
      EXPECT_EQ(dep, r.dependent) << "as integers";
      // And as complex data with zero imaginary parts.
      matrix1<cf> mc(r.mat.rows(), r.mat.cols());
      for (std::size_t k = 0; k < mc.v.size(); ++k) mc.v[k] = r.mat.v[k];
      std::vector<cf> vc(r.vec.begin(), r.vec.end());
      dep = !r.dependent;
      linear_dependentc(vc, static_cast<int>(vc.size()), mc, r.nrow, r.ncol, dep);
      EXPECT_EQ(dep, r.dependent) << "as complex";
    }
  }
}

TEST_F(SvdTest, LinearDependenceOfIntegersAndComplexData) {
  // 16777217 passes through single precision as 16777216: the row
  // (16777217, 16777216) becomes parallel to (64, 64). Exactly, the smaller
  // singular value is 64 / 2.4e7 = 2.7e-6, above the tolerance, as it is for
  // the representable 16777215.
  bool dep = false;
  // The expected answers in this test alternate from call to call, starting from false, so a call
  // that left dep alone would be noticed.
  linear_dependenti(std::vector<int>{64, 64}, 2, rows_of<int>(1, 2, {16777217, 16777216}), 1, 2, dep);
  EXPECT_TRUE(dep);
  linear_dependenti(std::vector<int>{64, 64}, 2, rows_of<int>(1, 2, {16777215, 16777216}), 1, 2, dep);
  EXPECT_FALSE(dep);

  // i times the row is dependent over the complex numbers; (0, 1) is not.
  linear_dependentc(std::vector<cf>{cf(0, 1), cf(0, 0)}, 2, rows_of<cf>(1, 2, {cf(1, 0), cf(0, 0)}), 1, 2, dep);
  EXPECT_TRUE(dep);
  linear_dependentc(std::vector<cf>{cf(0, 0), cf(1, 0)}, 2, rows_of<cf>(1, 2, {cf(1, 0), cf(0, 0)}), 1, 2, dep);
  EXPECT_FALSE(dep);
  // Columns: (1, i) and (i, -1) = i (1, i).
  linear_dependentc(std::vector<cf>{cf(0, 1), cf(-1, 0), cf(0, 0)}, 3,
                    rows_of<cf>(3, 1, {cf(1, 0), cf(0, 1), cf(0, 0)}), 3, 1, dep);
  EXPECT_TRUE(dep);
  EXPECT_FALSE(err_mathgen);
}

TEST_F(SvdTest, LinearDependenceMessages) {
  struct row {
    const char* name;
    int nvec, nrow, ncol;
    const char* what;
  };
  // The matrix is 3 x 4 and the vector has 4 elements. A length of 5 also matches neither count,
  // yet it expects the dimension message, so the bounds are tested before the match between vector
  // and matrix.
  const row rows[] = {
      {"nrow beyond the matrix", 4, 4, 4, "Error in dimension of input matrix or vector"},
      {"ncol beyond the matrix", 3, 3, 5, "Error in dimension of input matrix or vector"},
      {"nvec beyond the vector", 5, 3, 4, "Error in dimension of input matrix or vector"},
      {"negative count", 4, -1, 4, "Error in dimension of input matrix or vector"},
      {"nvec matches neither count", 2, 3, 4, "input dimension of vector incompatible with matrix"},
  };
  const matrix1<float> mf(3, 4, 1.0f);
  const matrix1<int> mi(3, 4, 1);
  const matrix1<cf> mc(3, 4, cf(1, 0));
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string tail = std::string(": ") + r.what;
    bool dep = false;
    linear_dependentr(std::vector<float>(4, 1.0f), r.nvec, mf, r.nrow, r.ncol, dep);
    // A rejected call answers "dependent". dep is set to false before each call so that this
    // answer has to be written.
    EXPECT_TRUE(dep);
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, " Linear_DependentR" + tail);
    dep = false;
    linear_dependenti(std::vector<int>(4, 1), r.nvec, mi, r.nrow, r.ncol, dep);
    EXPECT_TRUE(dep);
    EXPECT_EQ(err_mathgen_mess, " Linear_DependentI" + tail);
    dep = false;
    linear_dependentc(std::vector<cf>(4, cf(1, 0)), r.nvec, mc, r.nrow, r.ncol, dep);
    EXPECT_TRUE(dep);
    EXPECT_EQ(err_mathgen_mess, " Linear_DependentC" + tail);
  }
  // Each call clears the pair: a good call after a failure leaves it clear.
  bool dep = true;
  linear_dependentr(std::vector<float>{0, 1}, 2, rows_of<float>(1, 2, {1, 0}), 1, 2, dep);
  EXPECT_FALSE(dep);
  EXPECT_FALSE(err_mathgen);
}
