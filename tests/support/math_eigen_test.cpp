// Symmetric eigen-decomposition: every result checked by A v = lambda v,
// orthonormal columns and decreasing order, the values against closed forms
// and the invariants trace and Frobenius norm; the order and dimension rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "float_compare.h"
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
