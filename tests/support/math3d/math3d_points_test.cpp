// Point-set geometry: the mean point, circle and sphere centres, polyhedron
// volumes against closed forms and an independent tetrahedral split, and the
// plane through three points.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "float_compare.h"
#include "../math/math_state_fixture.h"
#include "point_sets.h"

using kalvor7_test::near_rel;
using namespace pelk_math_3d;
using kalvor7_test::as_columns;
using kalvor7_test::as_rows;
using kalvor7_test::point;
using pelk::matrix1;

namespace {

using PointSets = kalvor7_test::MathStateTest;

// The explicit casts are needed because brace initialisation rejects a narrowing from a double
// variable to float. Tests can then write plain double or int literals.
vector3<float> v3(double a, double b, double c) {
  return vector3<float>{{float(a), float(b), float(c)}};
}

// Corners of a cube with one corner at the origin and its edges along the axes. A caller must pass
// a centre inside it, such as (0.5, 0.5, 0.5) for side 1.
std::vector<point> cube(double a) {
  std::vector<point> p;
  // The three low bits of i choose x, y and z: i = 5 is binary 101 and gives (a, 0, a).
  for (int i = 0; i < 8; ++i) p.push_back({a * (i & 1), a * ((i >> 1) & 1), a * ((i >> 2) & 1)});
  return p;
}

// Random points on a sphere of radius r about c.
std::vector<point> on_sphere(int n, const point& c, double r, std::mt19937& gen) {
  // Three independent normal deviates point in a uniformly distributed direction, so dividing by
  // their length l spreads the points evenly over the sphere.
  std::normal_distribution<double> g(0.0, 1.0);
  std::vector<point> p;
  for (int i = 0; i < n; ++i) {
    const double x = g(gen), y = g(gen), z = g(gen), l = std::sqrt(x * x + y * y + z * z);
    p.push_back({c[0] + r * x / l, c[1] + r * y / l, c[2] + r * z / l});
  }
  return p;
}

// Scalar triple product a . (b x c): the signed volume of the parallelepiped, six times that of
// the tetrahedron with the origin. It is zero when the three vectors are coplanar.
double triple(const point& a, const point& b, const point& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// Volume of the convex hull of points in general position (every face a
// triangle), in double: each triple with all other points on one side is a
// face, and contributes the tetrahedron it makes with the centre.
double hull_volume_by_tetrahedra(const std::vector<point>& p, const point& c) {
  const std::size_t n = p.size();
  // Coordinates relative to c, so that c is the common apex of all the tetrahedra.
  auto rel = [&](std::size_t i) { return point{p[i][0] - c[0], p[i][1] - c[1], p[i][2] - c[2]}; };
  double v = 0;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      for (std::size_t k = j + 1; k < n; ++k) {
        const point a = rel(i), b = rel(j), d = rel(k);
        // Counts the other points on each side of the plane through a, b and d, by the sign of
        // their offset along the normal ba x da. A product of exactly zero counts as below, which
        // is why no fourth point may lie in a face: a square face would be met through several
        // overlapping triples.
        int above = 0, below = 0;
        for (std::size_t m = 0; m < n; ++m) {
          if (m == i || m == j || m == k) continue;
          const point q = rel(m);
          const point qa{q[0] - a[0], q[1] - a[1], q[2] - a[2]}, ba{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
              da{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
          (triple(qa, ba, da) > 0 ? above : below)++;
        }
        // The index order i < j < k gives faces no consistent orientation, hence the absolute
        // value. The sum is the hull volume only while c lies inside the hull; from outside, some
        // tetrahedra would have to be subtracted.
        if (above == 0 || below == 0) v += std::fabs(triple(a, b, d)) / 6.0;
      }
  return v;
}

}  // namespace

TEST_F(PointSets, Baricentre) {
  const matrix1<float> x = as_rows({{1, 2, 3}, {3, 2, 1}, {2, 5, -1}});
  const matrix1<float> sx = as_rows({{0.1, -0.2, 0.3}, {-0.3, 0.2, 0.1}, {0.2, 0.2, -0.2}});
  vector3<float> ba, sba;
  // By column the means are (1 + 3 + 2) / 3 = 2, (2 + 2 + 5) / 3 = 3 and (3 + 1 - 1) / 3 = 1. The
  // first esd column separates the two ways of averaging: 0.1, -0.3 and 0.2 have a signed mean of
  // 0 but an absolute mean of 0.2.
  get_baricentre(3, x, ba, &sx, &sba);
  EXPECT_FALSE(err_math3d);
  EXPECT_TRUE(near_rel(ba(1), 2.0) && near_rel(ba(2), 3.0) && near_rel(ba(3), 1.0));
  // Esds of opposite signs: the mean of their absolute values.
  EXPECT_TRUE(near_rel(sba(1), 0.2) && near_rel(sba(2), 0.2) && near_rel(sba(3), 0.2));
  // Rows 1 and 2 alone average to (2, 2, 2), while row 3 would pull y to 3. sba still holds 0.2
  // from the call before, so finding zeros proves that it was written.
  get_baricentre(2, x, ba, nullptr, &sba);
  EXPECT_TRUE(near_rel(ba(1), 2.0) && near_rel(ba(2), 2.0) && near_rel(ba(3), 2.0)) << "the first n rows";
  EXPECT_EQ(sba, vector3<float>{}) << "no esds, no mean esd";

  get_baricentre(0, x, ba, &sx, &sba);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "Number of Points for Baricenter calculations was zero or negative!");
  EXPECT_EQ(ba, vector3<float>{});
  EXPECT_EQ(sba, vector3<float>{});
  // The flag is still true from the failed call, so this call must follow it to show the clearing.
  get_baricentre(1, x, ba);
  EXPECT_FALSE(err_math3d) << "cleared on entry";
}

TEST_F(PointSets, CircleThroughThreePoints) {
  vector3<float> c, m;
  // A right triangle has its circumcentre at the middle of the hypotenuse, here (1, 1, 0), whereas
  // the mean of the vertices is (2/3, 2/3, 0). The two outputs therefore cannot be swapped
  // unnoticed.
  get_centroid_coord(3, as_columns({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), c, m);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(c(k), k < 3 ? 1.0 : 0.0, 1e-6);
    EXPECT_NEAR(m(k), k < 3 ? 2.0 / 3.0 : 0.0, 1e-6);
  }
  // A tilted triangle: the centre is equidistant from the three points and
  // lies in their plane.
  const std::vector<point> t{{1, 0, 2}, {0, 3, 1}, {2, 2, -1}};
  get_centroid_coord(3, as_columns(t), c, m);
  ASSERT_FALSE(err_math3d);
  double dist[3];
  for (int i = 0; i < 3; ++i)
    dist[i] = std::hypot(c(1) - t[i][0], c(2) - t[i][1], c(3) - t[i][2]);
  EXPECT_TRUE(near_rel(dist[1], dist[0]) && near_rel(dist[2], dist[0]));
  // e1 and e2 are the edges from t[0] to the other two points and cc is the centre seen from t[0].
  // Equal distances alone hold along a whole line through the circumcentre; the vanishing triple
  // product picks the point in the plane.
  const point e1{-1, 3, -1}, e2{1, 2, -3}, cc{c(1) - 1.0, c(2) - 0.0, c(3) - 2.0};
  EXPECT_NEAR(triple(cc, e1, e2), 0.0, 1e-4);
}

TEST_F(PointSets, CentroidFailures) {
  struct row {
    const char* name;
    std::vector<point> pts;
    const char* text;
  };
  // The cases follow the order of the checks. In the 1e-4 case the edges are 5e-5 and 1e4 long, so
  // their cross product has length 0.5 and passes the plane test, which lets the test for equal
  // points be reached. Four coplanar points on one circle lie on infinitely many spheres, hence
  // the singular determinant.
  const row rows[] = {
      {"two points", {{0, 0, 0}, {1, 0, 0}}, "Centroid calculation needs 3 vertives as minimum"},
      {"two equal points: the plane test comes first", {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}},
       "Imposible to define a Plane with the three given points "},
      {"collinear", {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}, "Imposible to define a Plane with the three given points "},
      {"two points within 1e-4, the third far", {{0, 0, 0}, {5e-5, 0, 0}, {0, 1e4, 0}},
       "Check your points! Seems that two of them are equal"},
      {"four coplanar points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
       "Determinant is singular to calculate Centroid point"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Preset to nines so that the zeros expected below must come from the failing call.
    vector3<float> c = v3(9, 9, 9), m = v3(9, 9, 9);
    get_centroid_coord(static_cast<int>(r.pts.size()), as_columns(r.pts), c, m);
    EXPECT_TRUE(err_math3d);
    EXPECT_EQ(err_math3d_mess, r.text);
    EXPECT_EQ(c, vector3<float>{});
    EXPECT_EQ(m, vector3<float>{});
  }
}

TEST_F(PointSets, SphereCentreOfRandomPoints) {
  std::mt19937 gen(99);
  // Centres, radii and counts are combined while gen runs on, so each set of points is a fresh
  // draw. A changed order of the loops changes the points of every later case.
  const point centres[] = {{0, 0, 0}, {1, -2, 0.5}, {0.3, 0.2, -0.1}};
  const double radii[] = {1.0, 2.0, 0.5};
  for (int s = 0; s < 3; ++s)
    for (int n : {6, 10, 100}) {
      SCOPED_TRACE(testing::Message() << "sphere " << s << ", " << n << " points");
      const std::vector<point> p = on_sphere(n, centres[s], radii[s], gen);
      vector3<float> c, m;
      get_centroid_coord(n, as_columns(p), c, m);
      ASSERT_FALSE(err_math3d) << err_math3d_mess;
      point mean{0, 0, 0};
      for (const auto& q : p)
        for (int k = 0; k < 3; ++k) mean[k] += q[k] / n;
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(c(k), centres[s][k - 1], 1e-4);
        EXPECT_NEAR(m(k), mean[k - 1], 1e-5);
      }
    }
  // Four points: a regular tetrahedron inscribed in the sphere of radius
  // sqrt(3) about (1, 2, 3).
  vector3<float> c, m;
  // The offsets from the centre are (1, 1, 1), (1, -1, -1), (-1, 1, -1) and (-1, -1, 1), each of
  // length sqrt(3). Four points that are not coplanar are the fewest that fix a sphere.
  get_centroid_coord(4, as_columns({{2, 3, 4}, {2, 1, 2}, {0, 3, 2}, {0, 1, 4}}), c, m);
  ASSERT_FALSE(err_math3d) << err_math3d_mess;
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(c(k), k, 1e-5);
}

TEST_F(PointSets, PolyhedronVolumesOfKnownSolids) {
  const double a = 1.5, h = 2.0, s3 = std::sqrt(3.0);
  // Twelve vertices: six corners at distance a from the axis, each at both heights. The base area
  // is 1.5 sqrt(3) a^2 = 5.846, so the volume with h = 2 is 11.691.
  std::vector<point> hex_prism;
  for (int k = 0; k < 6; ++k)
    for (double z : {0.0, h}) hex_prism.push_back({a * std::cos(k * M_PI / 3), a * std::sin(k * M_PI / 3), z});
  std::vector<point> moved_prism = hex_prism;
  // The same shift is applied to the centre in the table, (0, 0, 1) becoming (37.3, -12.1, 56.7).
  // The volume must not change, although the larger coordinates leave fewer float digits for the
  // differences.
  for (auto& q : moved_prism) q = {q[0] + 37.3, q[1] - 12.1, q[2] + 55.7};
  // The unit cube with the midpoints of four edges and the centres of two
  // faces added: collinear triples, and faces of five or more vertices.
  std::vector<point> cube_plus = cube(1.0);
  // None of the six points lies outside the cube, so the volume stays 1 however the faces are
  // divided up.
  for (point q : {point{0.5, 0, 0}, point{0, 0.5, 1}, point{1, 1, 0.5}, point{0, 1, 0.5}, point{0.5, 0.5, 0},
                  point{1, 0.5, 0.5}})
    cube_plus.push_back(q);
  struct row {
    const char* name;
    std::vector<point> pts;
    point centre;
    double volume;
  };
  // Each volume is a closed form. The regular tetrahedron has edge 2 sqrt(2), which gives 8/3, and
  // the cube of side 2 shows that an off-centre inner point gives the same sum.
  const row rows[] = {
      {"unit cube", cube(1.0), {0.5, 0.5, 0.5}, 1.0},
      {"cube of side 2 about an inner point", cube(2.0), {0.3, 1.1, 1.7}, 8.0},
      {"regular tetrahedron", {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}}, {0, 0, 0},
       std::pow(2 * std::sqrt(2.0), 3) / (6 * std::sqrt(2.0))},
      {"octahedron", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}, {0, 0, 0}, 4.0 / 3.0},
      {"hexagonal prism", hex_prism, {0, 0, 1}, 1.5 * s3 * a * a * h},
      {"hexagonal prism far from the origin", moved_prism, {37.3, -12.1, 56.7}, 1.5 * s3 * a * a * h},
      {"cube with points on its edges and faces", cube_plus, {0.5, 0.5, 0.5}, 1.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const float v =
        polyhedron_volume(static_cast<int>(r.pts.size()), as_rows(r.pts), v3(r.centre[0], r.centre[1], r.centre[2]));
    EXPECT_FALSE(err_math3d);
    EXPECT_TRUE(near_rel(v, r.volume, 1e-5));
  }
  // The matrix has eight rows, so it is the count of 3 that is refused.
  EXPECT_EQ(polyhedron_volume(3, as_rows(cube(1.0)), v3(0, 0, 0)), 0.0f);
  EXPECT_TRUE(err_math3d);
  EXPECT_EQ(err_math3d_mess, "The number of vertices for polyhedron volume is less than 4");
}

TEST_F(PointSets, PolyhedronVolumeOfRandomHulls) {
  std::mt19937 gen(2718);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    const int n = 6 + trial;
    const point c{0.2, -0.1, 0.4};
    // Every point on a sphere is a vertex of the hull, and the later scaling of z keeps it so. The
    // vertex count thus runs from 6 to 25 over the trials.
    std::vector<point> p = on_sphere(n, c, 1.0 + 0.1 * trial, gen);
    // Stretch the ball so that the hull is no sphere.
    for (auto& q : p) q[2] = c[2] + 0.6 * (q[2] - c[2]);
    // The mean of the vertices lies inside their hull.
    point inner{0, 0, 0};
    for (const auto& q : p)
      for (int k = 0; k < 3; ++k) inner[k] += q[k] / n;
    // Both volumes are taken about the same inner point, which the tetrahedral split needs.
    const float v = polyhedron_volume(n, as_rows(p), v3(inner[0], inner[1], inner[2]));
    ASSERT_FALSE(err_math3d);
    EXPECT_TRUE(near_rel(v, hull_volume_by_tetrahedra(p, inner), 2e-5));
  }
}

TEST_F(PointSets, PlaneThroughThreePoints) {
  float a, b, c, d;
  // The order of the points sets the sign of the normal: (1, 0, 0) x (0, 1, 0) = (0, 0, 1), so c
  // is +1 and not -1.
  get_plane_from_3points(v3(0, 0, 0), v3(1, 0, 0), v3(0, 1, 0), a, b, c, d);
  EXPECT_FALSE(err_math3d);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(d, 0.0f);
  // The plane x + y + z = 2 divided by sqrt(3), so d is minus the distance from the origin,
  // -1.1547.
  get_plane_from_3points(v3(2, 0, 0), v3(0, 2, 0), v3(0, 0, 2), a, b, c, d);
  const float r = 1.0f / std::sqrt(3.0f);
  EXPECT_TRUE(near_rel(a, r) && near_rel(b, r) && near_rel(c, r));
  EXPECT_TRUE(near_rel(d, -2.0 / std::sqrt(3.0)));

  struct row {
    const char* name;
    vector3<float> p1, p2, p3;
  };
  // In the inexact case the points are 1, 3 and 7 times (0.1, 0.2, 0.3), but rounding to float can
  // leave them slightly off one line. The plane test must refuse a nearly zero normal, not just an
  // exact zero.
  const row bad[] = {{"collinear", v3(0, 0, 0), v3(1, 1, 1), v3(2, 2, 2)},
                     {"collinear, inexact in float", v3(0.1, 0.2, 0.3), v3(0.3, 0.6, 0.9), v3(0.7, 1.4, 2.1)},
                     {"coincident", v3(1, 2, 3), v3(1, 2, 3), v3(4, 5, 7)},
                     {"all three equal", v3(1, 2, 3), v3(1, 2, 3), v3(1, 2, 3)}};
  for (const auto& r : bad) {
    SCOPED_TRACE(r.name);
    // Stale non-zero values, so that the zeros below show the outputs being cleared on failure.
    a = b = c = d = 7.0f;
    get_plane_from_3points(r.p1, r.p2, r.p3, a, b, c, d);
    EXPECT_TRUE(err_math3d);
    EXPECT_EQ(err_math3d_mess, "Imposible to define a Plane with the three given points ");
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_EQ(d, 0.0f);
  }
}
