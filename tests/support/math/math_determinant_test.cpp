// Determinants: the pivot limits of both precisions, exchanges and signs, the
// complex squared modulus, and random matrices against Leibniz sums over all
// permutations and against the product of their eigenvalues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <random>
#include <vector>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using pelk::matrix1;
using namespace pelk_math_general;

namespace {

using cfloat = std::complex<float>;

template <class T>
matrix1<T> square(int n, std::initializer_list<T> rows) {
  matrix1<T> m(n, n);
  auto it = rows.begin();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) m(i, j) = *it++;
  return m;
}

template <class T>
matrix1<T> identity(int n, T scale = T(1)) {
  matrix1<T> m(n, n);
  for (int i = 1; i <= n; ++i) m(i, i) = scale;
  return m;
}

// Sum over all permutations p of sign(p) prod a(i, p(i)), in the element type
// widened to double (or complex double).
template <class M, class Acc>
Acc leibniz(const M& a, int n) {
  std::vector<int> p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 1);
  Acc sum{};
  do {
    int inversions = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (p[static_cast<std::size_t>(i)] > p[static_cast<std::size_t>(j)]) ++inversions;
    Acc term = Acc(inversions % 2 ? -1.0 : 1.0);
    for (int i = 0; i < n; ++i) term *= Acc(a(i + 1, p[static_cast<std::size_t>(i)]));
    sum += term;
  } while (std::next_permutation(p.begin(), p.end()));
  return sum;
}

}  // namespace

TEST(Determinant, StatedCases) {
  float ds = -9.0f;
  double dd = -9.0;

  determinant_sp(identity<float>(3), 3, ds);
  EXPECT_EQ(ds, 1.0f);
  // Rows 1 and 3 exchanged: one interchange, -1.
  determinant_sp(square<float>(3, {0, 0, 1, 0, 1, 0, 1, 0, 0}), 3, ds);
  EXPECT_EQ(ds, -1.0f);
  determinant_dp(square<double>(3, {0, 1, 0, 1, 0, 0, 0, 0, 1}), 3, dd);
  EXPECT_EQ(dd, -1.0);

  // 1e-8 I: every row at or below the float limit 1e-7, far above 1e-35.
  determinant_sp(identity<float>(3, 1e-8f), 3, ds);
  EXPECT_EQ(ds, 0.0f);
  determinant_dp(identity<double>(3, 1e-8), 3, dd);
  EXPECT_TRUE(near_rel(dd, 1e-24, 1e-14, 0.0));

  // A row of zeros, and two equal rows (the second pivot vanishes).
  determinant_sp(square<float>(2, {1, 2, 0, 0}), 2, ds);
  EXPECT_EQ(ds, 0.0f);
  determinant_sp(square<float>(3, {1, 2, 3, 4, 5, 6, 1, 2, 3}), 3, ds);
  EXPECT_EQ(ds, 0.0f);
  determinant_dp(square<double>(3, {1, 2, 3, 4, 5, 6, 1, 2, 3}), 3, dd);
  EXPECT_EQ(dd, 0.0);

  // |3 + 4i|^2.
  float dc = -9.0f;
  determinant_c(square<cfloat>(1, {cfloat(3, 4)}), 1, dc);
  EXPECT_TRUE(near_rel(dc, 25.0, 1e-6, 0.0));
  // A real matrix seen as complex: the square of its determinant.
  determinant_c(square<cfloat>(2, {cfloat(2, 0), cfloat(1, 0), cfloat(1, 0), cfloat(3, 0)}), 2, dc);
  EXPECT_TRUE(near_rel(dc, 25.0, 1e-6, 0.0));
}

TEST(Determinant, OrdersAndBlocks) {
  float ds = -9.0f;
  double dd = -9.0;
  float dc = -9.0f;
  // Order 0: the empty product.
  determinant_sp(identity<float>(2), 0, ds);
  determinant_dp(identity<double>(2), -1, dd);
  determinant_c(square<cfloat>(1, {cfloat(3, 4)}), 0, dc);
  EXPECT_EQ(ds, 1.0f);
  EXPECT_EQ(dd, 1.0);
  EXPECT_EQ(dc, 1.0f);

  // The leading block of a larger matrix; a fixed matrix passes as it is.
  pelk::fixed_matrix<float, 3, 3> f{};
  f(1, 1) = 2;
  f(1, 2) = 1;
  f(2, 1) = 1;
  f(2, 2) = 3;
  f(3, 3) = 1000;
  const pelk::fixed_matrix<float, 3, 3> copy = f;
  determinant_sp(f, 2, ds);
  EXPECT_TRUE(near_rel(ds, 5.0, 1e-6, 0.0));
  determinant_sp(f, 3, ds);
  EXPECT_TRUE(near_rel(ds, 5000.0, 1e-6, 0.0));
  EXPECT_EQ(f, copy);

  // A block beyond the matrix is padded with zeros: 0, and nothing read.
  determinant_sp(identity<float>(2), 3, ds);
  determinant_dp(identity<double>(2), 5, dd);
  determinant_c(square<cfloat>(1, {cfloat(3, 4)}), 2, dc);
  EXPECT_EQ(ds, 0.0f);
  EXPECT_EQ(dd, 0.0);
  EXPECT_EQ(dc, 0.0f);

  // Beyond the float range: an infinity of the right sign, no wrap.
  matrix1<float> big = identity<float>(4, 1e12f);
  big(1, 1) = -1e12f;
  determinant_sp(big, 4, ds);
  EXPECT_TRUE(std::isinf(ds));
  EXPECT_LT(ds, 0.0f);
  // The logarithms keep a product whose partial products would underflow.
  matrix1<double> tiny_big = identity<double>(4, 1e-30);
  tiny_big(1, 1) = 1e30;
  tiny_big(2, 2) = 1e30;
  determinant_dp(tiny_big, 4, dd);
  EXPECT_TRUE(near_rel(dd, 1.0, 1e-13, 0.0));
}

TEST(Determinant, RandomMatricesAgainstLeibnizSums) {
  std::mt19937 gen(2718);
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + trial % 4;
    SCOPED_TRACE(trial);
    matrix1<double> ad(n, n);
    matrix1<float> af(n, n);
    matrix1<cfloat> ac(n, n);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        af(i, j) = static_cast<float>(u(gen));
        ad(i, j) = af(i, j);
        ac(i, j) = cfloat(af(i, j), static_cast<float>(u(gen)));
      }
    // Tolerances follow the size of the terms: n! products of entries <= 2.
    double terms = 1.0;
    for (int k = 2; k <= n; ++k) terms *= k;
    terms *= std::pow(2.0, n);

    const double ref = leibniz<matrix1<double>, double>(ad, n);
    double dd = 0.0;
    determinant_dp(ad, n, dd);
    EXPECT_NEAR(dd, ref, 1e-13 * terms);
    float ds = 0.0f;
    determinant_sp(af, n, ds);
    EXPECT_NEAR(ds, ref, 2e-6 * terms);

    const std::complex<double> cref = leibniz<matrix1<cfloat>, std::complex<double>>(ac, n);
    float dc = 0.0f;
    determinant_c(ac, n, dc);
    const double cterms = terms * std::pow(std::sqrt(2.0), n);
    EXPECT_NEAR(dc, std::norm(cref), 4e-6 * cterms * cterms);
  }
}

TEST(Determinant, SymmetricMatricesGiveTheProductOfTheirEigenvalues) {
  std::mt19937 gen(161803);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    const int n = 1 + trial % 8;
    SCOPED_TRACE(trial);
    matrix1<float> a(n, n);
    matrix1<double> ad(n, n);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= j; ++i) {
        a(i, j) = a(j, i) = static_cast<float>(u(gen));
        ad(i, j) = ad(j, i) = a(i, j);
      }
    pelk::array1<float> values(n);
    diagonalize_symm(a, n, values);
    ASSERT_FALSE(err_mathgen);
    double prod = 1.0, largest = 0.0;
    for (int k = 1; k <= n; ++k) {
      prod *= values(k);
      largest = std::max(largest, std::fabs(static_cast<double>(values(k))));
    }
    double dd = 0.0;
    determinant_dp(ad, n, dd);
    // Each float eigenvalue carries an error near 1e-6 |A|.
    EXPECT_NEAR(dd, prod, 1e-5 * n * std::pow(largest, n));
  }
}
