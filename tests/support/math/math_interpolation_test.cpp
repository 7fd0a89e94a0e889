// Linear interpolation, spline second derivatives (read back through
// splint), smoothing and points on a segment.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "float_compare.h"
#include "math_state_fixture.h"
#include "matrix_cases.h"
#include "pelk_math_general.h"

using pelk::matrix1;
using namespace pelk_math_general;
using kalvor7_test::near_rel;
using kalvor7_test::rows_of;

namespace {
class InterpolationTest : public kalvor7_test::MathStateTest {};
}  // namespace

TEST_F(InterpolationTest, LinearInterpolation) {
  const std::vector<float> x{1, 2, 4}, y{10, 20, 0};
  struct row {
    float xi, yi;
  };
  const row rows[] = {{3, 10}, {0, 0}, {5, -10}, {2, 20}, {1, 10}, {4, 0}, {1.5f, 15}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.xi);
    float yi = -99;
    linear_interpolation(x, y, r.xi, yi);
    EXPECT_TRUE(near_rel(yi, r.yi));
  }
  float yi = -99;
  linear_interpolation(std::vector<float>{2}, std::vector<float>{7}, 100, yi);
  EXPECT_EQ(yi, 7.0f);
  yi = -99;
  linear_interpolation(std::vector<float>{}, std::vector<float>{}, 1, yi);
  EXPECT_EQ(yi, -99.0f);
}

TEST_F(InterpolationTest, SplineReproducesCubicsAndLines) {
  // A clamped spline reproduces a cubic exactly (its second derivative is
  // linear): at the knots and between them through splint.
  const auto f = [](double t) { return 0.5 * t * t * t - 2 * t * t + t + 3; };
  const auto df = [](double t) { return 1.5 * t * t - 4 * t + 1; };
  const auto d2f = [](double t) { return 3 * t - 4; };
  const std::vector<float> x{-1, 0, 0.5f, 2, 3, 4.5f};
  std::vector<float> y;
  for (float t : x) y.push_back(static_cast<float>(f(t)));
  const int n = static_cast<int>(x.size());
  std::vector<float> y2(x.size());
  spline(x, y, n, static_cast<float>(df(-1)), static_cast<float>(df(4.5)), y2);
  for (int k = 0; k < n; ++k) EXPECT_TRUE(near_rel(y2[k], d2f(x[k]), 1e-5, 1e-5)) << "knot " << k;
  for (double t = -1.0; t <= 4.5; t += 0.125) {
    float v = 0;
    splint(x, y, y2, n, static_cast<float>(t), v);
    EXPECT_TRUE(near_rel(v, f(t), 1e-5, 1e-5)) << "at " << t;
  }

  // A line with its own end slopes has y2 = 0; natural ends give 0 at the ends.
  const std::vector<float> lx{0, 1, 3}, ly{1, 3, 7};
  std::vector<float> l2(3, 9.0f);
  spline(lx, ly, 3, 2.0f, 2.0f, l2);
  for (float v : l2) EXPECT_NEAR(v, 0.0f, 1e-6f);
  const std::vector<float> cy{0, 1, 0};
  spline(lx, cy, 3, 2e30f, 2e30f, l2);
  EXPECT_EQ(l2[0], 0.0f);
  EXPECT_EQ(l2[2], 0.0f);
  EXPECT_LT(l2[1], 0.0f);
  // Exactly 1e30 is a derivative, not a natural end.
  spline(lx, cy, 3, 1e30f, 1e30f, l2);
  EXPECT_NE(l2[0], 0.0f);

  // One point: a constant; none: nothing written.
  std::vector<float> one(1, 5.0f);
  spline(std::vector<float>{1}, std::vector<float>{2}, 1, 0, 0, one);
  EXPECT_EQ(one[0], 0.0f);
  spline(std::vector<float>{}, std::vector<float>{}, 0, 0, 0, one);
  EXPECT_EQ(one[0], 0.0f);
}

TEST_F(InterpolationTest, Smoothing) {
  std::vector<float> y{0, 0, 0, 32, 0, 0, 0};
  smoothingvec(y, 7, 1);
  const double want[] = {2, 80.0 / 13, 320.0 / 31, 0, 320.0 / 31, 80.0 / 13, 2};
  for (int k = 0; k < 7; ++k) EXPECT_TRUE(near_rel(y[k], want[k])) << k;

  std::vector<float> c(9, 4.0f);
  smoothingvec(c, 9, 3);
  for (float v : c) EXPECT_TRUE(near_rel(v, 4.0));

  // With ys: y unchanged, ys the result of two in-place passes.
  const std::vector<float> y0{1, 5, 2, 8, 3, 9, 4, 7};
  std::vector<float> twice = y0, ys(8, 0.0f);
  smoothingvec(twice, 8, 1);
  smoothingvec(twice, 8, 1);
  smoothingvec(std::span<const float>(y0), 8, 2, ys);
  EXPECT_EQ(ys, twice);

  // Too short or no passes: nothing written.
  std::vector<float> s{1, 2, 3, 4, 5};
  smoothingvec(s, 5, 1);
  EXPECT_EQ(s, (std::vector<float>{1, 2, 3, 4, 5}));
  std::vector<float> z = y0;
  smoothingvec(z, 8, 0);
  EXPECT_EQ(z, y0);
}

TEST_F(InterpolationTest, PointsInLine) {
  struct row {
    const char* name;
    float x1[2], xn[2];
    int n;
    std::vector<float> points;  // x, y of each column
  };
  const row rows[] = {
      {"horizontal", {0, 0}, {3, 0}, 4, {0, 0, 1, 0, 2, 0, 3, 0}},
      {"vertical down", {1, 2}, {1, -2}, 3, {1, 2, 1, 0, 1, -2}},
      {"general", {0, 0}, {3, 4}, 3, {0, 0, 1.5f, 2, 3, 4}},
      {"general reversed", {3, 4}, {0, 0}, 3, {3, 4, 1.5f, 2, 0, 0}},
      {"two points", {1, 1}, {2, 5}, 2, {1, 1, 2, 5}},
      {"one point", {1, 1}, {2, 5}, 1, {0, 0}},
      {"ends too close", {1, 1}, {1.00005f, 1}, 3, {0, 0, 0, 0, 0, 0}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    matrix1<float> xp(2, r.n, 9.0f);
    points_in_line2d(r.x1, r.xn, r.n, xp);
    ASSERT_EQ(xp.v.size(), r.points.size());
    for (std::size_t k = 0; k < r.points.size(); ++k) EXPECT_TRUE(near_rel(xp.v[k], r.points[k])) << k;
  }
  // The end point is exact, and a general line keeps equal spacing.
  matrix1<float> xp(2, 6);
  const float a[2] = {-1, 2}, b[2] = {4.3f, -0.7f};
  points_in_line2d(a, b, 6, xp);
  EXPECT_EQ(xp(1, 6), 4.3f);
  EXPECT_EQ(xp(2, 6), -0.7f);
  for (int k = 1; k <= 6; ++k) {
    const double f = (k - 1) / 5.0;
    EXPECT_TRUE(near_rel(xp(1, k), -1 + f * 5.3, 1e-5, 1e-5)) << k;
    EXPECT_TRUE(near_rel(xp(2, k), 2 - f * 2.7, 1e-5, 1e-5)) << k;
  }
}
