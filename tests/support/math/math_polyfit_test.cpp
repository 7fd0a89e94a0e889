// Polynomial fit: the stated cases, exact polynomials recovered, a
// comparison with a least-squares solution in double, and the cases that
// give zeros instead of dividing by a vanished pivot.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

namespace {

// Least squares in double by the normal equations with partial pivoting.
std::vector<double> fit_in_double(const std::vector<float>& x, const std::vector<float>& y, int ndeg) {
  const int m = ndeg + 1;
  // One row for each coefficient, with an extra last column for the right-hand side, so that row
  // exchanges and eliminations carry it along.
  std::vector<std::vector<double>> a(m, std::vector<double>(m + 1, 0.0));
  for (std::size_t i = 0; i < x.size(); ++i)
    for (int r = 0; r < m; ++r) {
      // Entry (r, c) sums x^(r + c) over the points. std::pow(0, 0) is 1, so a point at x = 0
      // still counts in the constant term.
      for (int c = 0; c < m; ++c) a[r][c] += std::pow(double(x[i]), r + c);
      a[r][m] += std::pow(double(x[i]), r) * y[i];
    }
  for (int i = 0; i < m; ++i) {
    int p = i;
    // Takes the largest remaining entry of column i as the pivot, which keeps the multipliers f at
    // 1 or less in magnitude.
    for (int k = i + 1; k < m; ++k)
      if (std::fabs(a[k][i]) > std::fabs(a[p][i])) p = k;
    std::swap(a[i], a[p]);
    for (int k = i + 1; k < m; ++k) {
      const double f = a[k][i] / a[i][i];
      for (int c = i; c <= m; ++c) a[k][c] -= f * a[i][c];
    }
  }
  std::vector<double> c(m);
  // Runs from the last row up, because row r needs the coefficients after r. The pivots are
  // divided by unchecked, so the caller must supply at least ndeg + 1 distinct x.
  for (int r = m - 1; r >= 0; --r) {
    double v = a[r][m];
    for (int k = r + 1; k < m; ++k) v -= a[r][k] * c[k];
    c[r] = v / a[r][r];
  }
  return c;
}

}  // namespace

TEST(PolynomialFit, StatedCases) {
  const std::vector<float> x{0, 1, 2}, y{1, 3, 5};
  const auto line = polynomial_fit(x, y, 3, 1);
  ASSERT_EQ(line.size(), 2);
  // Coefficients come in rising powers from index 1: y = 1 + 2x gives line(1) = 1 and line(2) = 2.
  EXPECT_TRUE(near_rel(line(1), 1.0, 1e-6));
  EXPECT_TRUE(near_rel(line(2), 2.0, 1e-6));

  const std::vector<float> yy{2, 7, -3, 4.5f};
  const auto mean = polynomial_fit(std::vector<float>{1, 2, 3, 4}, yy, 4, 0);
  ASSERT_EQ(mean.size(), 1);
  // Degree 0 is the mean: 2 + 7 - 3 + 4.5 = 10.5 over four points, or 2.625.
  EXPECT_TRUE(near_rel(mean(1), 10.5 / 4.0, 1e-6));

  // Exact quadratic and cubic data.
  std::vector<float> xs, q, cu;
  // Eight points from -1.5 to 2, more than the four coefficients of the cubic.
  for (int i = -3; i <= 4; ++i) {
    const float t = 0.5f * static_cast<float>(i);
    xs.push_back(t);
    q.push_back(1.5f - 2.0f * t + 0.25f * t * t);
    cu.push_back(-1.0f + t * t * t);
  }
  const auto qc = polynomial_fit(xs, q, 8, 2);
  EXPECT_NEAR(qc(1), 1.5, 1e-5);
  EXPECT_NEAR(qc(2), -2.0, 1e-5);
  EXPECT_NEAR(qc(3), 0.25, 1e-5);
  const auto cc = polynomial_fit(xs, cu, 8, 3);
  EXPECT_NEAR(cc(1), -1.0, 1e-4);
  EXPECT_NEAR(cc(2), 0.0, 1e-4);
  EXPECT_NEAR(cc(3), 0.0, 1e-4);
  EXPECT_NEAR(cc(4), 1.0, 1e-4);
}

TEST(PolynomialFit, ZerosInsteadOfAVanishedPivot) {
  struct row {
    const char* name;
    std::vector<float> x, y;
    int npoints, ndeg;
  };
  // With all x zero a constant would still fit, yet both coefficients are 0: one vanished pivot
  // clears the whole result. An npoints of 50 is cut to the two points present, too few for degree
  // 2.
  const row rows[] = {
      {"fewer points than coefficients", {0, 1}, {1, 2}, 2, 2},
      {"as many points as the degree", {0, 1, 2}, {1, 2, 0}, 3, 3},
      {"no points", {}, {}, 0, 0},
      {"all x zero", {0, 0, 0, 0}, {1, 2, 3, 4}, 4, 1},
      {"npoints beyond the data", {0, 1}, {1, 2}, 50, 2},
      {"x not a number", {0, std::nanf(""), 2}, {1, 2, 3}, 3, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto c = polynomial_fit(r.x, r.y, r.npoints, r.ndeg);
    // The size stays ndeg + 1 when the fit fails, so callers can index the result; only a negative
    // degree gives an empty one.
    ASSERT_EQ(c.size(), r.ndeg + 1);
    for (float v : c) EXPECT_EQ(v, 0.0f);
  }
  EXPECT_TRUE(polynomial_fit(std::vector<float>{1}, std::vector<float>{1}, 1, -1).empty());
  // Only the first npoints count.
  const std::vector<float> x{0, 1, 2, 100}, y{1, 3, 5, -1000};
  EXPECT_TRUE(near_rel(polynomial_fit(x, y, 3, 1)(2), 2.0, 1e-6));
}

TEST(PolynomialFit, NoisyDataAgainstDouble) {
  std::mt19937 gen(12);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 50; ++trial) {
    const int ndeg = trial % 4;
    std::vector<float> x, y;
    for (int i = 0; i < 30; ++i) {
      // Step 0 gives -1 and step 29 gives 1, with 30 distinct x between them.
      const double t = -1.0 + i / 14.5;
      x.push_back(static_cast<float>(t));
      y.push_back(static_cast<float>(2.0 - t + 0.5 * t * t * t + 0.1 * u(gen)));
    }
    const auto c = polynomial_fit(x, y, 30, ndeg);
    // The noise, and degrees below 3, keep the generating cubic from being the answer. The
    // reference therefore solves the same least-squares problem from the same float data.
    const auto ref = fit_in_double(x, y, ndeg);
    for (int k = 0; k <= ndeg; ++k) EXPECT_NEAR(c(k + 1), ref[k], 2e-4) << "degree " << ndeg << " term " << k;
  }
}
