// Inversion of the normal matrix: an 8 x 8 symmetric positive-definite
// matrix built with a known inverse (Q diag(d) Q' from Householder
// reflections, inverse Q diag(1/d) Q'), and the matrices that must give the
// zero result instead of an inverse.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "eos_kfit.h"

namespace {

using kalvor7::lsq_matrix;

constexpr int n8 = 8;
using square = std::array<std::array<double, n8>, n8>;

// Q = H1 H2 H3 of three reflections I - 2 u u'/(u'u) by random vectors.
square orthogonal(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  square q{};
  for (int i = 0; i < n8; ++i) q[i][i] = 1.0;
  for (int r = 0; r < 3; ++r) {
    std::array<double, n8> v{};
    double vv = 0.0;
    for (double& x : v) {
      x = u(gen);
      vv += x * x;
    }
    // q = q (I - 2 v v'/vv)
    for (int i = 0; i < n8; ++i) {
      double qv = 0.0;
      for (int k = 0; k < n8; ++k) qv += q[i][k] * v[k];
      for (int j = 0; j < n8; ++j) q[i][j] -= 2.0 * qv * v[j] / vv;
    }
  }
  return q;
}

square spectral(const square& q, const std::array<double, n8>& d) {
  square a{};
  for (int i = 0; i < n8; ++i)
    for (int j = 0; j < n8; ++j)
      for (int k = 0; k < n8; ++k) a[i][j] += q[i][k] * d[k] * q[j][k];
  return a;
}

TEST(InverseArray, SymmetricPositiveDefiniteMatchesItsKnownInverse) {
  std::mt19937 gen(8u);
  const square q = orthogonal(gen);
  // A condition number of 50: rounding stays far below the 1e-12 asked.
  const std::array<double, n8> d{25.0, 17.0, 9.5, 4.0, 2.25, 1.5, 0.8, 0.5};
  std::array<double, n8> dinv{};
  for (int k = 0; k < n8; ++k) dinv[k] = 1.0 / d[k];
  const square a = spectral(q, d), expected = spectral(q, dinv);

  lsq_matrix m, c;
  m.fill(7.0);  // beyond the block: neither read nor left in the result
  for (int i = 0; i < n8; ++i)
    for (int j = 0; j < n8; ++j) m(i + 1, j + 1) = a[i][j];
  kalvor7::inverse_array(m, c, n8);
  double largest = 0.0;
  for (const auto& row : expected)
    for (double x : row) largest = std::max(largest, std::fabs(x));
  for (int i = 0; i < n8; ++i)
    for (int j = 0; j < n8; ++j) EXPECT_NEAR(c(i + 1, j + 1), expected[i][j], 1e-12 * largest) << i << "," << j;
  EXPECT_EQ(c(n8 + 1, n8 + 1), 0.0);
  EXPECT_EQ(c(1, n8 + 1), 0.0);
  EXPECT_EQ(c(59, 59), 0.0);
}

TEST(InverseArray, UnusableMatricesGiveZeros) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct row {
    const char* name;
    int n;
    std::array<double, 4> a;  // column by column
  };
  const row rows[] = {
      {"zero diagonal element", 2, {1.0, 0.5, 0.5, 0.0}},
      {"singular [[1, 1], [1, 1]]: the second pivot is 0", 2, {1.0, 1.0, 1.0, 1.0}},
      {"diagonal below the smallest double", 2, {1e-310, 0.0, 0.0, 1.0}},
      {"negative variance", 2, {-1.0, 0.0, 0.0, 2.0}},
      {"indefinite", 2, {1.0, 2.0, 2.0, 1.0}},
      {"not a number", 2, {nan, 0.0, 0.0, 1.0}},
      {"order 0", 0, {1.0, 0.0, 0.0, 1.0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    lsq_matrix m, c;
    m(1, 1) = r.a[0];
    m(2, 1) = r.a[1];
    m(1, 2) = r.a[2];
    m(2, 2) = r.a[3];
    c.fill(3.0);
    kalvor7::inverse_array(m, c, r.n);
    for (double x : c.v) ASSERT_EQ(x, 0.0);
  }
}

TEST(InverseArray, OneByOneAndTwoByTwo) {
  lsq_matrix m, c;
  m(1, 1) = 4.0;
  kalvor7::inverse_array(m, c, 1);
  EXPECT_EQ(c(1, 1), 0.25);
  m(1, 1) = 4.0;
  m(2, 1) = m(1, 2) = 1.0;
  m(2, 2) = 3.0;
  kalvor7::inverse_array(m, c, 2);
  // [[4, 1], [1, 3]]^-1 = [[3, -1], [-1, 4]] / 11
  EXPECT_NEAR(c(1, 1), 3.0 / 11.0, 1e-15);
  EXPECT_NEAR(c(1, 2), -1.0 / 11.0, 1e-15);
  EXPECT_NEAR(c(2, 1), -1.0 / 11.0, 1e-15);
  EXPECT_NEAR(c(2, 2), 4.0 / 11.0, 1e-15);
}

}  // namespace
