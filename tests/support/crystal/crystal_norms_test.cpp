// sin(theta)/lambda and lattice-vector lengths against the metric inverted
// and applied in double.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_crystal_metrics.h"

using kalvor7_test::near_rel;
using namespace pelk_crystal_metrics;

namespace {

ivec3 i3(int a, int b, int c) { return ivec3{{{a, b, c}}}; }

}  // namespace

// A cubic cell makes each value easy to follow by hand: sin(theta)/lambda is 1/(2d), so with a = 4
// the reflection (1 0 0) gives 0.5/4 = 0.125 and (-2 2 1), of length 3, gives 0.5 * 3/4 = 0.375.
// Dividing 0.5 by the result returns the spacing d.
TEST(CrystalNorms, CubicCell) {
  CELL_METRIC_TYPE c;
  set_crystal_cell(vec3{{{4, 4, 4}}}, vec3{{{90, 90, 90}}}, c);
  EXPECT_TRUE(near_rel(hs_i(i3(1, 0, 0), c), 0.125));
  EXPECT_TRUE(near_rel(0.5f / hs_i(i3(1, 0, 0), c), 4.0));
  EXPECT_TRUE(near_rel(hs_i(i3(-2, 2, 1), c), 0.375));
  EXPECT_TRUE(near_rel(norm_i(i3(1, 1, 0), c.GD), 4.0 * std::sqrt(2.0)));
}

TEST(CrystalNorms, TriclinicCellAgainstDouble) {
  const float len[3] = {5.1f, 7.3f, 9.2f}, ang[3] = {82.5f, 101.3f, 95.7f};
  CELL_METRIC_TYPE c;
  set_crystal_cell(vec3{{{len[0], len[1], len[2]}}}, vec3{{{ang[0], ang[1], ang[2]}}}, c);
  ASSERT_FALSE(err_crys);
  // Cartesian axis vectors in double: a along x, b in the xy plane.
  const double r = 0.017453292519943295;
  const double ca = std::cos(ang[0] * r), cb = std::cos(ang[1] * r), cg = std::cos(ang[2] * r),
               sg = std::sin(ang[2] * r);
  const double av[3] = {len[0], 0, 0};
  const double bv[3] = {len[1] * cg, len[1] * sg, 0};
  // From b.c = |b||c| cos(alpha): cx * cg + cy * sg = len[2] * ca, solved for cy with cx = len[2]
  // * cb.
  const double cx = len[2] * cb, cy = len[2] * (ca - cb * cg) / sg;
  const double cv[3] = {cx, cy, std::sqrt(double(len[2]) * len[2] - cx * cx - cy * cy)};
  // a has only an x component, so the triple product a.(b x c) needs just the x component of b x
  // c.
  const double vol = av[0] * (bv[1] * cv[2] - bv[2] * cv[1]);
  // Reciprocal axes: a* = (b x c)/V and so on.
  auto cross = [](const double* x, const double* y, double* z) {
    z[0] = x[1] * y[2] - x[2] * y[1];
    z[1] = x[2] * y[0] - x[0] * y[2];
    z[2] = x[0] * y[1] - x[1] * y[0];
  };
  // These hold the bare cross products; the division by the volume comes once, in the sum for g.
  double as[3], bs[3], cs[3];
  cross(bv, cv, as);
  cross(cv, av, bs);
  cross(av, bv, cs);
  const int hs[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {-1, 2, 3}, {2, -3, 1}, {4, 0, -2}};
  for (const auto& h : hs) {
    SCOPED_TRACE(::testing::Message() << h[0] << " " << h[1] << " " << h[2]);
    double g[3], t[3];
    for (int k = 0; k < 3; ++k) {
      g[k] = (h[0] * as[k] + h[1] * bs[k] + h[2] * cs[k]) / vol;
      t[k] = h[0] * av[k] + h[1] * bv[k] + h[2] * cv[k];
    }
    EXPECT_TRUE(near_rel(hs_i(i3(h[0], h[1], h[2]), c), 0.5 * std::hypot(g[0], g[1], g[2]), 2e-5));
    EXPECT_TRUE(near_rel(norm_i(i3(h[0], h[1], h[2]), c.GD), std::hypot(t[0], t[1], t[2]), 2e-5));

    // The overload for run-time sizes must agree to the last bit with the fixed-size one, hence
    // EXPECT_EQ and no tolerance.
    pelk::array1<int> x{h[0], h[1], h[2]};
    pelk::matrix1<float> gd(3, 3);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) gd(i, j) = c.GD(i, j);
    EXPECT_EQ(norm_i(x, gd), norm_i(i3(h[0], h[1], h[2]), c.GD));
  }
}

TEST(CrystalNorms, MetricOfTheWrongSize) {
  pelk::array1<int> x{1, 2, 3};
  EXPECT_EQ(norm_i(x, pelk::matrix1<float>(2, 2, 1.0f)), pelk::tiny);
  // Nine elements are not enough: the shape has to be 3 by 3 for a three-component vector.
  EXPECT_EQ(norm_i(x, pelk::matrix1<float>(1, 9, 1.0f)), pelk::tiny);
  // Two components with a matching 2 by 2 unit metric are accepted, giving sqrt(9 + 16) = 5.
  pelk::array1<int> y{3, 4};
  pelk::matrix1<float> g(2, 2);
  g(1, 1) = g(2, 2) = 1.0f;
  EXPECT_TRUE(near_rel(norm_i(y, g), 5.0));
}
