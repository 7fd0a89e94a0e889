// Symmetric and Hermitian eigen-decompositions and their building blocks:
// every result checked by A v = lambda v, orthonormal columns and decreasing
// order, the values against closed forms and the invariants trace and
// Frobenius norm; the reduction as an orthogonal similarity; the order,
// dimension and iteration rules; repeated Hermitian eigenvalues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "float_compare.h"
#include "math_state_fixture.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using pelk::array1;
using pelk::matrix1;
using namespace pelk_math_general;

namespace {

constexpr double pi = 3.14159265358979323846;

struct eigen_case {
  const char* name;
  int n;
  std::vector<double> rows;      // the symmetric matrix, row by row
  std::vector<double> expected;  // its eigenvalues in decreasing order, from closed forms
};

matrix1<float> make(int n, const std::vector<double>& rows) {
  matrix1<float> m(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = static_cast<float>(rows[static_cast<std::size_t>((i - 1) * n + j - 1)]);
  return m;
}

std::vector<eigen_case> cases() {
  const double s2 = std::sqrt(2.0);
  std::vector<eigen_case> c = {
      {"2x2 with 2 and 1", 2, {2, 1, 1, 2}, {3, 1}},
      {"diagonal 1 3 2", 3, {1, 0, 0, 0, 3, 0, 0, 0, 2}, {3, 2, 1}},
      {"second differences", 3, {2, -1, 0, -1, 2, -1, 0, -1, 2}, {2 + s2, 2, 2 - s2}},
      {"rank one plus identity", 3, {2, 1, 1, 1, 2, 1, 1, 1, 2}, {4, 1, 1}},
      {"negative definite", 3, {-5, 0, 0, 0, -1, 0.5, 0, 0.5, -1}, {-0.5, -1.5, -5}},
      {"single element", 1, {-7.5}, {-7.5}},
  };
  // Tridiagonal Toeplitz of order 5: eigenvalues 2 - 2 cos(k pi / 6).
  std::vector<double> t(25, 0.0);
  for (int i = 0; i < 5; ++i) {
    t[static_cast<std::size_t>(i * 5 + i)] = 2.0;
    if (i < 4) {
      t[static_cast<std::size_t>(i * 5 + i + 1)] = -1.0;
      t[static_cast<std::size_t>((i + 1) * 5 + i)] = -1.0;
    }
  }
  std::vector<double> ev;
  for (int k = 5; k >= 1; --k) ev.push_back(2.0 - 2.0 * std::cos(k * pi / 6.0));
  c.push_back({"toeplitz order 5", 5, t, ev});
  // A full 4 x 4 matrix Q diag(6, 2.5, -1, -3) Q^T with a Householder Q.
  const double w[4] = {0.5, -0.5, 0.5, 0.5};  // unit vector, Q = I - 2 w w^T
  const double lam[4] = {6, 2.5, -1, -3};
  std::vector<double> full(16, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) {
        const double qik = (i == k ? 1.0 : 0.0) - 2 * w[i] * w[k], qjk = (j == k ? 1.0 : 0.0) - 2 * w[j] * w[k];
        full[static_cast<std::size_t>(i * 4 + j)] += qik * lam[k] * qjk;
      }
  c.push_back({"full 4x4", 4, full, {6, 2.5, -1, -3}});
  return c;
}

}  // namespace

TEST(DiagonalizeSymm, EigenSystemsOfKnownMatrices) {
  for (const eigen_case& c : cases()) {
    SCOPED_TRACE(c.name);
    const matrix1<float> a = make(c.n, c.rows);
    const matrix1<float> copy = a;
    array1<float> val(c.n, 99.0f);
    matrix1<float> vec;
    err_mathgen = true;
    diagonalize_symm(a, c.n, val, &vec);
    EXPECT_FALSE(err_mathgen);
    EXPECT_EQ(a, copy);
    ASSERT_EQ(vec.rows(), c.n);
    double scale = 0.0;
    for (double x : c.expected) scale = std::max(scale, std::fabs(x));
    for (int j = 1; j <= c.n; ++j) {
      EXPECT_TRUE(near_rel(val(j), c.expected[static_cast<std::size_t>(j - 1)], 1e-5, 2e-6 * scale));
      if (j > 1) {
        EXPECT_GE(val(j - 1), val(j));
      }
      for (int i = 1; i <= c.n; ++i) {
        double av = 0.0;
        for (int k = 1; k <= c.n; ++k) av += c.rows[static_cast<std::size_t>((i - 1) * c.n + k - 1)] * vec(k, j);
        EXPECT_NEAR(av, val(j) * vec(i, j), 4e-6 * scale) << "row " << i << " column " << j;
      }
      for (int k = 1; k <= c.n; ++k) {
        double dot = 0.0;
        for (int i = 1; i <= c.n; ++i) dot += static_cast<double>(vec(i, j)) * vec(i, k);
        EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, 2e-6) << "columns " << j << " " << k;
      }
    }
    // Values without vectors are the same.
    array1<float> only(c.n);
    diagonalize_symm(a, c.n, only);
    for (int j = 1; j <= c.n; ++j) EXPECT_TRUE(near_rel(only(j), val(j), 1e-6, 1e-6 * scale));
  }
}

TEST(DiagonalizeSymm, InvariantsOfAGeneralMatrix) {
  // Trace and the sum of squares are kept by any orthogonal similarity.
  const int n = 6;
  matrix1<float> a(n, n);
  double trace = 0.0, frob = 0.0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= i; ++j) {
      const float x = static_cast<float>(std::sin(1.7 * i + 0.9 * j * j) * 3.0);
      a(i, j) = a(j, i) = x;
    }
  for (int i = 1; i <= n; ++i) {
    trace += a(i, i);
    for (int j = 1; j <= n; ++j) frob += static_cast<double>(a(i, j)) * a(i, j);
  }
  array1<float> val(n);
  matrix1<float> vec;
  diagonalize_symm(a, n, val, &vec);
  double s = 0.0, s2 = 0.0;
  for (int j = 1; j <= n; ++j) {
    s += val(j);
    s2 += static_cast<double>(val(j)) * val(j);
  }
  EXPECT_NEAR(s, trace, 1e-4);
  EXPECT_TRUE(near_rel(s2, frob, 1e-5));
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      double av = 0.0;
      for (int k = 1; k <= n; ++k) av += static_cast<double>(a(i, k)) * vec(k, j);
      EXPECT_NEAR(av, val(j) * vec(i, j), 1e-4);
    }
}

TEST(DiagonalizeSymm, OrderRules) {
  // diag(1, 3, 2): sorted 3, 2, 1 with e2, e3, e1; kept as the sweeps leave
  // them, which for a diagonal matrix is the input order.
  const matrix1<float> a = make(3, {1, 0, 0, 0, 3, 0, 0, 0, 2});
  array1<float> val(3);
  matrix1<float> vec;
  diagonalize_symm(a, 3, val, &vec);
  const int unit_of[3] = {2, 3, 1};
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::fabs(vec(i, j)), i == unit_of[j - 1] ? 1.0f : 0.0f);
  diagonalize_symm(a, 3, val, &vec, true);
  EXPECT_EQ(val(1), 1.0f);
  EXPECT_EQ(val(2), 3.0f);
  EXPECT_EQ(val(3), 2.0f);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::fabs(vec(i, j)), i == j ? 1.0f : 0.0f);

  // Equal values: the later one moves up, so e1 and e2 trade places.
  const matrix1<float> b = make(3, {2, 0, 0, 0, 2, 0, 0, 0, 1});
  diagonalize_symm(b, 3, val, &vec);
  EXPECT_EQ(std::fabs(vec(2, 1)), 1.0f);
  EXPECT_EQ(std::fabs(vec(1, 2)), 1.0f);
  EXPECT_EQ(std::fabs(vec(3, 3)), 1.0f);
}

TEST(DiagonalizeSymm, BlockLargerThanMatrix) {
  const std::string text = " Diagonalize_SYMM: Error in dimension of input matrix: A(m,m) with m < n ";
  const matrix1<float> a = make(2, {2, 1, 1, 2});
  array1<float> val(4, 5.0f);
  matrix1<float> vec(3, 3, 7.0f);
  diagonalize_symm(a, 3, val, &vec);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, text);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(val(i), 0.0f);
  EXPECT_EQ(vec, matrix1<float>(3, 3, 7.0f));

  pelk::fixed_matrix<float, 3, 3> f{};
  pelk::fixed_array<float, 1, 3> fv{{1, 2, 3}};
  diagonalize_symm(f, 4, fv);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, text);
  EXPECT_EQ(fv(1) + fv(2) + fv(3), 0.0f);

  // A later good call clears the pair.
  diagonalize_symm(a, 2, val);
  EXPECT_FALSE(err_mathgen);
  EXPECT_TRUE(err_mathgen_mess.empty());
}

TEST(TandSp, AgainstDoubleTangent) {
  const float angles[] = {0.0f, 30.0f, 45.0f, -60.0f, 89.9f, 135.0f};
  for (float x : angles) EXPECT_TRUE(near_rel(tand_sp(x), std::tan(x * pi / 180.0), 1e-6, 1e-7)) << x;
  // At 90 degrees a large finite value, so quotients by it vanish.
  EXPECT_TRUE(std::isfinite(tand_sp(90.0f)));
  EXPECT_GT(tand_sp(90.0f), 1e15f);
}

// ---- Building blocks ------------------------------------------------------------

namespace {

class EigenBlocks : public kalvor7_test::MathStateTest {};

matrix1<float> random_symmetric(int n, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  matrix1<float> a(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) a(i, j) = a(j, i) = static_cast<float>(u(gen));
  return a;
}

double frobenius(const matrix1<float>& a) {
  double s = 0.0;
  for (float x : a.v) s += double(x) * x;
  return std::sqrt(s);
}

// |A v_j - lambda_j v_j| <= tol |A| for every column, orthonormal columns,
// values in descending order.
void expect_eigensystem(const matrix1<float>& a, int n, const array1<float>& val, const matrix1<float>& vec,
                        double tol) {
  const double norm = frobenius(a);
  for (int j = 1; j <= n; ++j) {
    if (j > 1) {
      EXPECT_GE(val(j - 1), val(j));
    }
    double r2 = 0.0;
    for (int i = 1; i <= n; ++i) {
      double av = 0.0;
      for (int k = 1; k <= n; ++k) av += double(a(i, k)) * vec(k, j);
      r2 += (av - double(val(j)) * vec(i, j)) * (av - double(val(j)) * vec(i, j));
    }
    EXPECT_LE(std::sqrt(r2), tol * norm) << "column " << j;
    for (int k = 1; k <= n; ++k) {
      double dot = 0.0;
      for (int i = 1; i <= n; ++i) dot += double(vec(i, j)) * vec(i, k);
      EXPECT_NEAR(dot, j == k ? 1.0 : 0.0, 2e-6) << "columns " << j << " " << k;
    }
  }
}

}  // namespace

TEST_F(EigenBlocks, ReductionIsAnOrthogonalSimilarity) {
  // Q^T A Q is the tridiagonal (d, e) of tred2, and tred1 gives the same d, e.
  std::mt19937 gen(3);
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const matrix1<float> a = random_symmetric(n, gen);
    matrix1<float> q = a, b = a;
    std::vector<float> d(n), e(n), d1(n), e1(n);
    tred2(q, n, d, e);
    tred1(b, n, d1, e1);
    EXPECT_EQ(d, d1);
    EXPECT_EQ(e, e1);
    EXPECT_EQ(e[0], 0.0f);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        double t = 0.0, qq = 0.0;
        for (int k = 1; k <= n; ++k) {
          qq += double(q(k, i)) * q(k, j);
          for (int l = 1; l <= n; ++l) t += double(q(k, i)) * a(k, l) * q(l, j);
        }
        double expect = 0.0;
        if (i == j) expect = d[i - 1];
        if (j == i + 1) expect = e[j - 1];
        if (i == j + 1) expect = e[i - 1];
        EXPECT_NEAR(t, expect, 2e-6 * n) << i << "," << j;
        EXPECT_NEAR(qq, i == j ? 1.0 : 0.0, 1e-6);
      }
  }
}

TEST_F(EigenBlocks, QlSweepsOnATridiagonalMatrix) {
  // d = 2, e = -1 of order 5: eigenvalues 2 - 2 cos(k pi / 6); with the
  // identity as z, the columns become the eigenvectors of that matrix.
  const int n = 5;
  std::vector<float> d(n, 2.0f), e(n, -1.0f), d1 = d, e1 = e;
  e[0] = e1[0] = 0.0f;  // e(i) couples i-1 and i
  matrix1<float> z(n, n);
  for (int i = 1; i <= n; ++i) z(i, i) = 1.0f;
  err_mathgen = true;
  tqli2(d, e, n, z);
  EXPECT_FALSE(err_mathgen);
  tqli1(d1, e1, n);
  matrix1<float> t(n, n);
  for (int i = 1; i <= n; ++i) {
    t(i, i) = 2.0f;
    if (i < n) t(i, i + 1) = t(i + 1, i) = -1.0f;
  }
  array1<float> val(n);
  val.v = d;
  eigsrt(val.v, z, n, 1);
  expect_eigensystem(t, n, val, z, 1e-6);
  std::sort(d1.rbegin(), d1.rend());
  for (int k = 1; k <= n; ++k) {
    EXPECT_TRUE(near_rel(val(k), 2.0 - 2.0 * std::cos((n + 1 - k) * pi / 6.0), 1e-6, 1e-6));
    EXPECT_TRUE(near_rel(d1[k - 1], val(k), 1e-6, 1e-6));
  }
}

TEST_F(EigenBlocks, SortMovesColumnsOnlyWhenAsked) {
  std::vector<float> d{1, 3, 3, 2};
  matrix1<float> v(4, 4);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 4; ++i) v(i, j) = float(j);  // column j holds j
  const matrix1<float> before = v;
  std::vector<float> d0 = d;
  eigsrt(d0, v, 4, 0);
  EXPECT_EQ(d0, (std::vector<float>{3, 3, 2, 1}));
  EXPECT_EQ(v, before);
  eigsrt(d, v, 4, 1);
  EXPECT_EQ(d, (std::vector<float>{3, 3, 2, 1}));
  // Among the equal 3s the later (column 3) moves up first.
  const float order[4] = {3, 2, 4, 1};
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(v(1, j), order[j - 1]);
  // n beyond the arrays: nothing happens.
  std::vector<float> short_d{1, 2};
  eigsrt(short_d, v, 3, 1);
  EXPECT_EQ(short_d, (std::vector<float>{1, 2}));
}

TEST_F(EigenBlocks, NegativeToleranceExhaustsTheSweeps) {
  // With ep_ss < 0 no coupling ever counts as split off: every eigenvalue
  // uses its 200 sweeps, the text is set, and the values are still there.
  std::mt19937 gen(17);
  const int n = 4;
  const matrix1<float> a = random_symmetric(n, gen);
  array1<float> ref(n);
  diagonalize_symm(a, n, ref);
  set_epsg_dp(-1.0);
  for (bool vectors : {false, true}) {
    SCOPED_TRACE(vectors);
    matrix1<float> w = a;
    std::vector<float> d(n), e(n);
    tred2(w, n, d, e);
    if (vectors) {
      tqli2(d, e, n, w);
    } else {
      tqli1(d, e, n);
    }
    EXPECT_TRUE(err_mathgen);
    EXPECT_EQ(err_mathgen_mess, vectors ? " Too many iterations in TQLI2" : " Too many iterations in TQLI1");
    std::sort(d.rbegin(), d.rend());
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(near_rel(d[k - 1], ref(k), 1e-5, 1e-5)) << k;
  }
}

TEST_F(EigenBlocks, RandomSymmetricMatrices) {
  std::mt19937 gen(2024);
  for (int trial = 0; trial < 500; ++trial) {
    const int n = 1 + trial % 8;
    SCOPED_TRACE(trial);
    const matrix1<float> a = random_symmetric(n, gen);
    array1<float> val(n);
    matrix1<float> vec;
    diagonalize_symm(a, n, val, &vec);
    ASSERT_FALSE(err_mathgen);
    expect_eigensystem(a, n, val, vec, 1e-5);
  }
}

// ---- Hermitian matrices -----------------------------------------------------------

namespace {

using cfloat = std::complex<float>;

class Hermitian : public kalvor7_test::MathStateTest {};

// Checks A v = lambda v, orthonormal columns (complex inner products) and
// descending values.
void expect_hermitian_eigensystem(const matrix1<cfloat>& a, int n, const array1<float>& val,
                                  const matrix1<cfloat>& vec, double tol, bool descending = true) {
  double norm = 0.0;
  for (const cfloat& x : a.v) norm += std::norm(std::complex<double>(x));
  norm = std::sqrt(norm);
  for (int j = 1; j <= n; ++j) {
    if (descending && j > 1) {
      EXPECT_GE(val(j - 1), val(j));
    }
    double r2 = 0.0;
    for (int i = 1; i <= n; ++i) {
      std::complex<double> av = 0.0;
      for (int k = 1; k <= n; ++k) av += std::complex<double>(a(i, k)) * std::complex<double>(vec(k, j));
      r2 += std::norm(av - double(val(j)) * std::complex<double>(vec(i, j)));
    }
    EXPECT_LE(std::sqrt(r2), tol * norm) << "column " << j;
    for (int k = 1; k <= n; ++k) {
      std::complex<double> dot = 0.0;
      for (int i = 1; i <= n; ++i) dot += std::conj(std::complex<double>(vec(i, j))) * std::complex<double>(vec(i, k));
      EXPECT_NEAR(std::abs(dot - (j == k ? 1.0 : 0.0)), 0.0, 2e-6) << "columns " << j << " " << k;
    }
  }
}

matrix1<cfloat> random_hermitian(int n, std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  matrix1<cfloat> a(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= j; ++i) {
      const cfloat z(static_cast<float>(u(gen)), i == j ? 0.0f : static_cast<float>(u(gen)));
      a(i, j) = z;
      a(j, i) = std::conj(z);
    }
  return a;
}

}  // namespace

TEST_F(Hermitian, StatedCases) {
  // (2 i; -i 2): 3 and 1.
  matrix1<cfloat> a(2, 2);
  a(1, 1) = a(2, 2) = 2.0f;
  a(1, 2) = cfloat(0, 1);
  a(2, 1) = cfloat(0, -1);
  array1<float> val(2);
  matrix1<cfloat> vec;
  err_mathgen = true;
  diagonalize_herm(a, 2, val, &vec);
  EXPECT_FALSE(err_mathgen);
  EXPECT_TRUE(near_rel(val(1), 3.0, 1e-6));
  EXPECT_TRUE(near_rel(val(2), 1.0, 1e-6));
  expect_hermitian_eigensystem(a, 2, val, vec, 1e-6);

  // The identity: one value twice, and two independent vectors for it.
  matrix1<cfloat> id(2, 2);
  id(1, 1) = id(2, 2) = 1.0f;
  diagonalize_herm(id, 2, val, &vec);
  EXPECT_EQ(val(1), 1.0f);
  EXPECT_EQ(val(2), 1.0f);
  expect_hermitian_eigensystem(id, 2, val, vec, 1e-6);

  // A real symmetric matrix gives the values of diagonalize_symm.
  matrix1<cfloat> r(3, 3);
  const float rows[3][3] = {{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}};
  matrix1<float> rf(3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) r(i, j) = rf(i, j) = rows[i - 1][j - 1];
  array1<float> sv(3), hv(3);
  diagonalize_symm(rf, 3, sv);
  diagonalize_herm(r, 3, hv, &vec);
  for (int k = 1; k <= 3; ++k) EXPECT_TRUE(near_rel(hv(k), sv(k), 1e-6, 1e-6));

  // n = 1: A(1,1) with a vector of modulus 1.
  matrix1<cfloat> one(1, 1);
  one(1, 1) = -4.5f;
  diagonalize_herm(one, 1, val, &vec);
  EXPECT_EQ(val(1), -4.5f);
  EXPECT_FLOAT_EQ(std::abs(vec(1, 1)), 1.0f);
}

TEST_F(Hermitian, KeepOrderPairsTheCopiesByValue) {
  // diag(1, 3, 2) as a Hermitian matrix: unsorted the copies come as
  // 1, 3, 2, 1, 3, 2; paired by value they give 1, 3, 2, each once.
  matrix1<cfloat> a(3, 3);
  a(1, 1) = 1.0f;
  a(2, 2) = 3.0f;
  a(3, 3) = 2.0f;
  array1<float> val(3);
  matrix1<cfloat> vec;
  diagonalize_herm(a, 3, val, &vec, true);
  EXPECT_EQ(val(1), 1.0f);
  EXPECT_EQ(val(2), 3.0f);
  EXPECT_EQ(val(3), 2.0f);
  expect_hermitian_eigensystem(a, 3, val, vec, 1e-6, false);
  diagonalize_herm(a, 3, val, &vec);
  EXPECT_EQ(val(1), 3.0f);
  EXPECT_EQ(val(2), 2.0f);
  EXPECT_EQ(val(3), 1.0f);
  expect_hermitian_eigensystem(a, 3, val, vec, 1e-6);
}

TEST_F(Hermitian, Failures) {
  const std::string text = " Diagonalize_HERM: Error in dimension of input matrix: A(m,m) with m < n ";
  matrix1<cfloat> a(2, 2);
  a(1, 1) = a(2, 2) = 1.0f;
  array1<float> val(4, 5.0f);
  matrix1<cfloat> vec(3, 3, cfloat(7, 7));
  diagonalize_herm(a, 3, val, &vec);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, text);
  for (float v : val) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(vec, matrix1<cfloat>(3, 3, cfloat(7, 7)));
  // n < 1: values cleared, the pair reset, nothing else.
  array1<float> v2(2, 5.0f);
  diagonalize_herm(a, 0, v2, &vec);
  EXPECT_FALSE(err_mathgen);
  EXPECT_EQ(v2(1), 0.0f);
  EXPECT_EQ(vec, matrix1<cfloat>(3, 3, cfloat(7, 7)));
}

TEST_F(Hermitian, RandomMatrices) {
  std::mt19937 gen(99);
  for (int trial = 0; trial < 500; ++trial) {
    const int n = 1 + trial % 6;
    SCOPED_TRACE(trial);
    const matrix1<cfloat> a = random_hermitian(n, gen);
    array1<float> val(n), only(n);
    matrix1<cfloat> vec;
    diagonalize_herm(a, n, val, &vec);
    ASSERT_FALSE(err_mathgen);
    expect_hermitian_eigensystem(a, n, val, vec, 1e-5);
    diagonalize_herm(a, n, only);
    for (int k = 1; k <= n; ++k) EXPECT_TRUE(near_rel(only(k), val(k), 1e-6, 1e-6));
  }
}

TEST_F(Hermitian, RepeatedEigenvaluesGetOrthonormalVectors) {
  // U diag(2, 2, 2, -1) U^H with a unitary U = I - 2 w w^H (|w| = 1).
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  const double lam[4] = {2, 2, 2, -1};
  for (int trial = 0; trial < 20; ++trial) {
    std::complex<double> w[4];
    double len = 0.0;
    for (auto& x : w) {
      x = {u(gen), u(gen)};
      len += std::norm(x);
    }
    for (auto& x : w) x /= std::sqrt(len);
    matrix1<cfloat> a(4, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        std::complex<double> s = 0.0;
        for (int k = 0; k < 4; ++k) {
          const std::complex<double> uik = (i == k ? 1.0 : 0.0) - 2.0 * w[i] * std::conj(w[k]);
          const std::complex<double> ujk = (j == k ? 1.0 : 0.0) - 2.0 * w[j] * std::conj(w[k]);
          s += uik * lam[k] * std::conj(ujk);
        }
        a(i + 1, j + 1) = cfloat(s);
      }
    // Hermitian to the last bit.
    for (int i = 1; i <= 4; ++i) {
      a(i, i) = a(i, i).real();
      for (int j = i + 1; j <= 4; ++j) a(j, i) = std::conj(a(i, j));
    }
    array1<float> val(4);
    matrix1<cfloat> vec;
    diagonalize_herm(a, 4, val, &vec);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(near_rel(val(k), 2.0, 1e-5));
    EXPECT_TRUE(near_rel(val(4), -1.0, 1e-5));
    expect_hermitian_eigensystem(a, 4, val, vec, 1e-5);
  }
}
