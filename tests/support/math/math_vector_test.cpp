// Euclidean length against a sum in double, at ordinary, huge and tiny
// magnitudes, and reduction to the unit cell.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

namespace {

// The length in double, with the components scaled by a power of two so that
// their squares neither overflow nor underflow; the scale is exact.
double reference_norm(const std::vector<float>& x, int scale_exp) {
  double s = 0.0;
  for (float v : x) {
    const double w = std::ldexp(static_cast<double>(v), -scale_exp);
    s += w * w;
  }
  return std::ldexp(std::sqrt(s), scale_exp);
}

}  // namespace

TEST(EuclideanNorm, KnownValues) {
  EXPECT_TRUE(near_rel(euclidean_norm(2, std::array<float, 2>{3, 4}), 5.0));
  EXPECT_EQ(euclidean_norm(0, std::array<float, 2>{3, 4}), 0.0f);
  EXPECT_EQ(euclidean_norm(-1, std::array<float, 2>{3, 4}), 0.0f);
  EXPECT_TRUE(near_rel(euclidean_norm(1, std::array<float, 2>{3, 4}), 3.0)) << "the first n only";
  EXPECT_TRUE(near_rel(euclidean_norm(5, std::array<float, 2>{3, 4}), 5.0)) << "n beyond x";
  EXPECT_EQ(euclidean_norm(3, std::array<float, 3>{0, 0, 0}), 0.0f);
  // Squares of these components overflow or vanish in float.
  EXPECT_TRUE(near_rel(euclidean_norm(2, std::array<float, 2>{3.0e30f, 4.0e30f}), 5.0e30));
  EXPECT_TRUE(near_rel(euclidean_norm(2, std::array<float, 2>{3.0e-30f, 4.0e-30f}), 5.0e-30, 1e-5, 0.0));
}

TEST(EuclideanNorm, AgreesWithDoubleSum) {
  std::mt19937 gen(8080);
  std::uniform_real_distribution<float> mant(-1.0f, 1.0f);
  // Ordinary values, huge ones, tiny ones and mixtures of all three classes.
  const int exps[][3] = {{0, 0, 0}, {30, 30, 30}, {-30, -30, -30}, {30, 0, -30}, {0, -30, -30}, {30, 10, 0}};
  for (int trial = 0; trial < 1000; ++trial) {
    const auto& e = exps[trial % 6];
    const int n = 1 + trial % 7;
    std::vector<float> x(static_cast<std::size_t>(n));
    int top = -1000;
    for (int i = 0; i < n; ++i) {
      x[static_cast<std::size_t>(i)] = mant(gen) * std::pow(10.0f, static_cast<float>(e[i % 3]));
      top = std::max(top, e[i % 3]);
    }
    const double expect = reference_norm(x, static_cast<int>(std::lround(top * 3.3219)));
    ASSERT_TRUE(near_rel(euclidean_norm(n, x), expect, 2e-6, 0.0)) << "trial " << trial;
  }
}

TEST(ModuloLattice, ReducesIntoTheCell) {
  const pelk::fixed_array<float, 1, 3> u{{0.25f, -0.25f, 1.5f}};
  const auto r = modulo_lat(u);
  EXPECT_EQ(r(1), 0.25f);
  EXPECT_EQ(r(2), 0.75f);
  EXPECT_EQ(r(3), 0.5f);
  // At or below -10 the result stays negative, in (-1, 0].
  const auto w = modulo_lat(std::vector<float>{-10.0f, -10.25f, 3.0f, 9.75f});
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0], 0.0f);
  EXPECT_EQ(w[1], -0.25f);
  EXPECT_EQ(w[2], 0.0f);
  EXPECT_EQ(w[3], 0.75f);
}

TEST(MetricProducts, Shapes) {
  pelk::matrix1<float> i3(3, 3), g22(2, 2, 1.0f), g28(2, 8, 1.0f);
  for (int k = 1; k <= 3; ++k) i3(k, k) = 1.0f;
  const std::vector<float> e1{1, 0, 0}, x4{1, 2, 3, 4}, y2{1, 1};
  const std::vector<int> ie1{1, 0, 0}, i2{1, 2};
  EXPECT_EQ(norm_r(e1, i3), 1.0f);
  EXPECT_EQ(norm_r(e1, g22), pelk::tiny);
  EXPECT_EQ(norm_r(x4, g28), pelk::tiny);  // 16 elements, but not 4 x 4
  EXPECT_EQ(norm_r(std::vector<float>{}, pelk::matrix1<float>()), 0.0f);
  EXPECT_EQ(scalar_r(e1, y2, i3), pelk::tiny);
  EXPECT_EQ(scalar_r(y2, y2, i3), pelk::tiny);
  EXPECT_EQ(scalar_r(e1, e1, i3), 1.0f);
  EXPECT_EQ(scalar_i(ie1, i2, i3), pelk::tiny);
  EXPECT_EQ(scalar_i(i2, i2, g22), 9.0f);  // (1+2)^2 under the all-ones metric
  // A fixed matrix serves as the metric.
  pelk::fixed_matrix<float, 2, 2> f{};
  f(1, 1) = 4.0f;
  f(2, 2) = 9.0f;
  EXPECT_EQ(norm_r(y2, f), std::sqrt(13.0f));
}

TEST(MetricProducts, AgainstDoubleSums) {
  // x^T G y for a random metric of a cell (a, b, c, alpha, beta, gamma).
  std::mt19937 gen(8);
  std::uniform_real_distribution<double> len(2.0, 12.0), ang(60.0, 120.0), comp(-3.0, 3.0);
  std::uniform_int_distribution<int> idx(-5, 5);
  for (int trial = 0; trial < 200; ++trial) {
    const double a = len(gen), b = len(gen), c = len(gen);
    const double al = ang(gen) * M_PI / 180, be = ang(gen) * M_PI / 180, ga = ang(gen) * M_PI / 180;
    const double gd[3][3] = {{a * a, a * b * std::cos(ga), a * c * std::cos(be)},
                             {a * b * std::cos(ga), b * b, b * c * std::cos(al)},
                             {a * c * std::cos(be), b * c * std::cos(al), c * c}};
    pelk::matrix1<float> g(3, 3);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) g(i, j) = static_cast<float>(gd[i - 1][j - 1]);
    std::vector<float> x(3), y(3);
    std::vector<int> ix(3), iy(3);
    for (int k = 0; k < 3; ++k) {
      x[k] = static_cast<float>(comp(gen));
      y[k] = static_cast<float>(comp(gen));
      ix[k] = idx(gen);
      iy[k] = idx(gen);
    }
    double sxy = 0, sxx = 0, sij = 0, size = 0, isize = 0;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double gij = g(i + 1, j + 1);
        sxy += x[i] * gij * y[j];
        sxx += x[i] * gij * x[j];
        sij += ix[i] * gij * iy[j];
        size += std::fabs(x[i] * gij * y[j]);
        isize += std::fabs(ix[i] * gij * iy[j]);
      }
    EXPECT_NEAR(scalar_r(x, y, g), sxy, 1e-6 * size + 1e-6);
    EXPECT_NEAR(scalar_i(ix, iy, g), sij, 1e-6 * isize + 1e-6);
    if (sxx > 0) {
      EXPECT_TRUE(near_rel(norm_r(x, g), std::sqrt(sxx), 1e-5));
    }
  }
}
