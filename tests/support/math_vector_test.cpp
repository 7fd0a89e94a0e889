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
