// Best plane through points with esds: exact planes, the normal of noisy
// points against the symmetric eigen-decomposition, the esds, the generator,
// the failures, and sets that once made the fit hang or give NaN.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "float_compare.h"
#include "math3d_internal.h"
#include "../math/math_state_fixture.h"
#include "point_sets.h"

using kalvor7_test::near_rel;
using namespace pelk_math_3d;
using kalvor7_test::as_rows;
using kalvor7_test::point;
using pelk::matrix1;

namespace {

using PlaneFit = kalvor7_test::MathStateTest;

matrix1<float> equal_esds(int n, float s) { return matrix1<float>(n, 3, s); }

// Plane equal to expect, or to -expect (one plane), within tol.
::testing::AssertionResult same_plane(const plane4& got, const std::array<double, 4>& expect, double tol) {
  double plus = 0, minus = 0;
  for (int k = 0; k < 4; ++k) {
    plus = std::max(plus, std::fabs(got(k + 1) - expect[static_cast<std::size_t>(k)]));
    minus = std::max(minus, std::fabs(got(k + 1) + expect[static_cast<std::size_t>(k)]));
  }
  if (std::min(plus, minus) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "plane (" << got(1) << ", " << got(2) << ", " << got(3) << ", " << got(4)
                                       << ") off by " << std::min(plus, minus);
}

}  // namespace

TEST(PlaneGenerator, FirstDrawsFromTheStartState) {
  internal::sign_generator g;
  EXPECT_EQ(g.draw(), 8363328.0f);
  EXPECT_EQ(g.draw(), 84717512.0f);
  EXPECT_EQ(g.draw(), 45718576.0f);
  // Every draw stays in [0, 1e8).
  for (int k = 0; k < 10000; ++k) {
    const float r = g.draw();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0e8f);
  }
}

TEST_F(PlaneFit, ExactPlanes) {
  plane4 pl, es;
  // Four points in z = 1 with equal esds.
  const auto four = as_rows({{0, 0, 1}, {2, 0, 1}, {0, 3, 1}, {2, 3, 1}});
  get_plane_from_points(4, four, equal_esds(4, 0.01f), pl, &es);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  EXPECT_EQ(pl, (plane4{{0, 0, 1, -1}}));
  // The moved copies are compared in the reference's sense, so the esds stay
  // of the order of the points' esds (d's about half of 0.01 from the mean,
  // plus the tilt); a copy taken with the opposite normal would give
  // differences near 2 and esds near 2000.
  for (int k = 1; k <= 4; ++k) EXPECT_LT(es(k), 0.02f) << k;
  EXPECT_GT(es(4), 0.004f);

  // Three points with zero esds: the plane through them, esds 0.
  const auto three = as_rows({{0, 0, 2}, {1, 0, 2}, {0, 1, 2}});
  get_plane_from_points(3, three, equal_esds(3, 0.0f), pl, &es);
  ASSERT_FALSE(err_math3d);
  EXPECT_TRUE(same_plane(pl, {0, 0, 1, -2}, 1e-6));
  EXPECT_EQ(es, plane4{});

  // A tilted plane x + 2y + 2z = 6 through points spread over it.
  std::vector<point> tilted;
  for (double u : {-1.0, 0.5, 2.0})
    for (double v : {-2.0, 0.0, 1.5}) {
      const double x = u, y = v, z = (6 - x - 2 * y) / 2;
      tilted.push_back({x, y, z});
    }
  get_plane_from_points(9, as_rows(tilted), equal_esds(9, 0.02f), pl);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  EXPECT_TRUE(same_plane(pl, {1.0 / 3, 2.0 / 3, 2.0 / 3, -2}, 2e-5));
}

TEST_F(PlaneFit, FractionalCoordinatesThroughTheMetric) {
  mat3 g{};
  g(1, 1) = 4.0f, g(2, 2) = 5.0f, g(3, 3) = 2.0f;
  const auto frac = as_rows({{0, 0, 0.5}, {0.5, 0, 0.5}, {0, 0.4, 0.5}, {0.5, 0.4, 0.5}, {0.25, 0.2, 0.5}});
  plane4 pl;
  get_plane_from_points(5, frac, equal_esds(5, 0.001f), pl, nullptr, "  fractional", &g);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  EXPECT_TRUE(same_plane(pl, {0, 0, 1, -1}, 1e-6)) << "z = 0.5 c with c = 2";
  // Another letter, or none: the points as they are.
  get_plane_from_points(5, frac, equal_esds(5, 0.001f), pl, nullptr, "Orthogonal", &g);
  EXPECT_TRUE(same_plane(pl, {0, 0, 1, -0.5}, 1e-6));
}

TEST_F(PlaneFit, Failures) {
  plane4 pl{{9, 9, 9, 9}}, es{{9, 9, 9, 9}};
  get_plane_from_points(2, as_rows({{0, 0, 0}, {1, 0, 0}}), equal_esds(2, 0.1f), pl, &es);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "The number of Points is less than 3!");
  EXPECT_EQ(pl, plane4{});
  EXPECT_EQ(es, plane4{});

  pl = es = plane4{{9, 9, 9, 9}};
  get_plane_from_points(4, as_rows({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}), equal_esds(4, 0.1f), pl, &es, "f");
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "You need pass the Metric array to convert Fractional to Orthogonal coordinates!");
  EXPECT_EQ(pl, plane4{});
  EXPECT_EQ(es, plane4{});

  // Points on one line, or all in one place, define no plane: a failure, not NaN.
  const std::vector<point> line{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {5, 5, 5}};
  const std::vector<point> three_on_line{{0, 0, 0}, {1, 2, 3}, {2, 4, 6}};
  const std::vector<point> one_place{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}};
  for (const auto* set : {&line, &three_on_line, &one_place}) {
    pl = plane4{{9, 9, 9, 9}};
    const int n = static_cast<int>(set->size());
    get_plane_from_points(n, as_rows(*set), equal_esds(n, 0.01f), pl, &es);
    EXPECT_TRUE(err_math3d);
    EXPECT_EQ(err_math3d_mess, "Error in Get_Plane_From_Points Procedure!");
    EXPECT_EQ(pl, plane4{});
  }
}

TEST_F(PlaneFit, NoisyPointsGiveTheSmallestEigenvector) {
  std::mt19937 gen(1234);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::normal_distribution<double> noise(0.0, 0.01);
  // Plane with normal along (0.2, -0.4, 0.9), through (0.3, 0.1, -0.2).
  const double nl = std::sqrt(0.04 + 0.16 + 0.81);
  const point nrm{0.2 / nl, -0.4 / nl, 0.9 / nl}, o{0.3, 0.1, -0.2};
  // Two directions in the plane.
  const point t1{0.9 / nl, 0, -0.2 / nl};
  const point t2{nrm[1] * t1[2] - nrm[2] * t1[1], nrm[2] * t1[0] - nrm[0] * t1[2], nrm[0] * t1[1] - nrm[1] * t1[0]};
  std::vector<point> pts;
  for (int i = 0; i < 50; ++i) {
    const double a = u(gen), b = u(gen), e = noise(gen);
    pts.push_back({o[0] + a * t1[0] + b * t2[0] + e * nrm[0], o[1] + a * t1[1] + b * t2[1] + e * nrm[1],
                   o[2] + a * t1[2] + b * t2[2] + e * nrm[2]});
  }
  const matrix1<float> x = as_rows(pts);
  plane4 pl, es;
  // Esds of 0.1 move the copies by 1e-4, enough for their planes to differ
  // from the reference by more than the 1e-6 the esd sums ignore.
  get_plane_from_points(50, x, equal_esds(50, 0.1f), pl, &es);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;

  // The scatter matrix about the mean, and its eigenvector of the smallest
  // eigenvalue.
  point c{0, 0, 0};
  for (int i = 1; i <= 50; ++i)
    for (int k = 0; k < 3; ++k) c[k] += x(i, k + 1) / 50.0;
  mat3 s{};
  for (int i = 1; i <= 50; ++i)
    for (int j = 1; j <= 3; ++j)
      for (int k = 1; k <= 3; ++k) s(j, k) += float((x(i, j) - c[j - 1]) * (x(i, k) - c[k - 1]));
  pelk::fixed_array<float, 1, 3> val;
  mat3 vec;
  pelk_math_general::diagonalize_symm(s, 3, val, &vec);
  ASSERT_FALSE(pelk_math_general::err_mathgen);
  const double d = vec(1, 3) * c[0] + vec(2, 3) * c[1] + vec(3, 3) * c[2];
  EXPECT_TRUE(same_plane(pl, {vec(1, 3), vec(2, 3), vec(3, 3), -d}, 1e-4));
  // And the plane is near the one the points were drawn about.
  EXPECT_TRUE(same_plane(pl, {nrm[0], nrm[1], nrm[2], -(nrm[0] * o[0] + nrm[1] * o[1] + nrm[2] * o[2])}, 0.02));
  for (int k = 1; k <= 4; ++k) {
    EXPECT_GT(es(k), 0.0f) << k;
    EXPECT_LT(es(k), 0.1f) << k;
  }

  // The same input again: the same plane (the esds may differ, the
  // generator having moved on).
  plane4 again;
  get_plane_from_points(50, x, equal_esds(50, 0.1f), again);
  EXPECT_EQ(again, pl);
}

TEST_F(PlaneFit, ZeroEsds) {
  const std::vector<point> pts{{0, 0, 0.01}, {1, 0, -0.01}, {0, 1, 0.02}, {1, 1, 0.0}, {0.5, 0.5, -0.02}};
  plane4 equal, some_zero, all_zero;
  get_plane_from_points(5, as_rows(pts), equal_esds(5, 0.05f), equal);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  // All esds zero: equal weights, the same plane as equal esds.
  get_plane_from_points(5, as_rows(pts), equal_esds(5, 0.0f), all_zero);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  EXPECT_TRUE(same_plane(all_zero, {equal(1), equal(2), equal(3), equal(4)}, 1e-6));
  // One point without esds takes the others' weight.
  matrix1<float> sx = equal_esds(5, 0.05f);
  for (int k = 1; k <= 3; ++k) sx(3, k) = 0.0f;
  get_plane_from_points(5, as_rows(pts), sx, some_zero);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  EXPECT_TRUE(same_plane(some_zero, {equal(1), equal(2), equal(3), equal(4)}, 1e-6));
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(std::isfinite(some_zero(k)));
}

TEST_F(PlaneFit, PlaneContainingAnAxisAtFortyFiveDegrees) {
  // Points (t, t, z): the first two rows of the scatter matrix are equal.
  const std::vector<point> pts{{0, 0, 0}, {1, 1, 0}, {2, 2, 1}, {0.5, 0.5, 2}, {1.5, 1.5, -1}};
  plane4 pl;
  get_plane_from_points(5, as_rows(pts), equal_esds(5, 0.01f), pl);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  const double r = 1 / std::sqrt(2.0);
  EXPECT_TRUE(same_plane(pl, {r, -r, 0, 0}, 1e-5));
}

TEST_F(PlaneFit, LargeCoordinatesEndWithinTheStepCap) {
  // Near 100 the characteristic cubic cannot fall to eps in float: the
  // Newton steps stop at their cap and the fit fails instead of hanging.
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> u(-20.0, 20.0);
  std::vector<point> pts;
  for (int i = 0; i < 30; ++i) pts.push_back({100 + u(gen), 100 + u(gen), 100 + 0.1 * u(gen)});
  plane4 pl{{9, 9, 9, 9}}, es;
  get_plane_from_points(30, as_rows(pts), equal_esds(30, 0.01f), pl, &es);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "Error in Get_Plane_From_Points Procedure!");
  EXPECT_EQ(pl, plane4{});
  EXPECT_EQ(es, plane4{});
}
