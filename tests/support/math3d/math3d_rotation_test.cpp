// Axis rotations and cylindrical and spherical coordinates: the known
// points, the angle-mode text, and round trips in both precisions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "float_compare.h"
#include "../math/math_state_fixture.h"

using kalvor7_test::near_rel;
using namespace pelk_math_3d;

namespace {

using Coordinates = kalvor7_test::MathStateTest;

// T is deduced from all three arguments, so they must have one type: 1.f selects the float vector
// and 1.0 the double one, and a mixture does not compile.
template <class T>
vector3<T> vec(T a, T b, T c) {
  return vector3<T>{{a, b, c}};
}

constexpr double pi = 3.141592653589793;

template <class T>
struct Precision : ::testing::Test {
  // A typed suite needs a fixture that is a template, so this one resets the shared math state
  // itself before each test.
  void SetUp() override { kalvor7_test::reset_math_state(); }
};

}  // namespace

TEST(Rotations, QuarterTurns) {
  struct row {
    const char* name;
    vector3<float> (*rot)(const vector3<float>&, float);
    vector3<float> x, expect;
  };
  // Positive turns are cyclic, x to y to z to x. The last two rows add the sign of the second
  // quarter and the fixed axis.
  const row rows[] = {
      {"z: x to y", rotate_oz, vec(1.f, 0.f, 0.f), vec(0.f, 1.f, 0.f)},
      {"x: y to z", rotate_ox, vec(0.f, 1.f, 0.f), vec(0.f, 0.f, 1.f)},
      {"y: z to x", rotate_oy, vec(0.f, 0.f, 1.f), vec(1.f, 0.f, 0.f)},
      {"z: y to -x", rotate_oz, vec(0.f, 1.f, 0.f), vec(-1.f, 0.f, 0.f)},
      {"x keeps its axis", rotate_ox, vec(2.f, 0.f, 0.f), vec(2.f, 0.f, 0.f)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const vector3<float> y = r.rot(r.x, 90.0f);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(y(k), r.expect(k), 1e-7);
  }
}

TEST(Rotations, OrthonormalWithDeterminantOne) {
  std::mt19937 gen(77);
  // The range covers two full turns either way, so angles beyond 360 degrees and negative ones are
  // included.
  std::uniform_real_distribution<float> ang(-720.0f, 720.0f);
  using rot_fn = vector3<float> (*)(const vector3<float>&, float);
  // The order x, y, z matters: trial % 3 picks the function here and the axis number ax further
  // down.
  const rot_fn rots[] = {rotate_ox, rotate_oy, rotate_oz};
  for (int trial = 0; trial < 1000; ++trial) {
    const float a = ang(gen);
    const rot_fn rot = rots[trial % 3];
    // The columns of R are the images of the unit vectors.
    double r[3][3];
    for (int j = 0; j < 3; ++j) {
      vector3<float> e{};
      e(j + 1) = 1.0f;
      const vector3<float> c = rot(e, a);
      for (int i = 0; i < 3; ++i) r[i][j] = c(i + 1);
    }
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        // Entry (i, j) of R^T R, the dot product of columns i and j.
        double s = 0;
        for (int k = 0; k < 3; ++k) s += r[k][i] * r[k][j];
        ASSERT_NEAR(s, i == j ? 1.0 : 0.0, 1e-6) << "trial " << trial;
      }
    // Orthonormal columns would also allow a reflection, whose determinant is -1.
    const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                       r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                       r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    ASSERT_NEAR(det, 1.0, 1e-6) << "trial " << trial;
    // Counter-clockwise: the rotation of the next axis's unit vector (about x,
    // e2 turns towards e3) has a positive component along the one after.
    const int ax = trial % 3;
    // For the z axis ax is 2: e becomes (1, 0, 0) and component 2 of the result is sin 30 = 0.5. A
    // clockwise rotation would give -0.5.
    vector3<float> e{};
    e((ax + 1) % 3 + 1) = 1.0f;
    const vector3<float> y = rot(e, 30.0f);
    ASSERT_NEAR(y((ax + 2) % 3 + 1), 0.5, 1e-6);
  }
}

TEST_F(Coordinates, KnownPoints) {
  double rho, phi, zeta;
  get_cylindr_coord_dp(vec(0.0, 0.0, 5.0), rho, phi, zeta);
  EXPECT_EQ(rho, 0.0);
  EXPECT_EQ(phi, 0.0);
  EXPECT_EQ(zeta, 5.0);
  // With eps at 1e-5 both components are below it and phi is set to exactly 0, where atan2 would
  // give about -0.11. In the next call x is just above eps, which is enough for phi to be
  // computed.
  get_cylindr_coord_dp(vec(9e-6, -1e-6, 2.0), rho, phi, zeta);
  EXPECT_EQ(phi, 0.0) << "both within eps of the axis";
  get_cylindr_coord_dp(vec(1.1e-5, 1e-5, 2.0), rho, phi, zeta);
  EXPECT_NEAR(phi, std::atan2(1e-5, 1.1e-5), 1e-12);

  float rf, pf, zf;
  get_cylindr_coord_sp(vec(0.f, 2.f, 1.f), rf, pf, zf, "D");
  EXPECT_TRUE(near_rel(rf, 2.0));
  EXPECT_TRUE(near_rel(pf, 90.0));
  EXPECT_TRUE(near_rel(zf, 1.0));

  double r, theta;
  // At the origin the ratio z / r is 0 / 0, so both angles must come from a special case.
  get_spheric_coord_dp(vec(0.0, 0.0, 0.0), r, theta, phi);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(theta, 0.0);
  EXPECT_EQ(phi, 0.0);
  get_spheric_coord_dp(vec(0.0, 0.0, -3.0), r, theta, phi);
  EXPECT_EQ(r, 3.0);
  EXPECT_NEAR(theta, pi, 1e-15);
  EXPECT_EQ(phi, 0.0);
  get_spheric_coord_dp(vec(1.0, 1.0, 0.0), r, theta, phi, "d");
  EXPECT_NEAR(theta, 90.0, 1e-12);
  EXPECT_NEAR(phi, 45.0, 1e-12);
  // The outputs are r, theta and phi in that order, so zf holds phi here. Theta is about 1.4e-7 /
  // 2 = 7e-8, and phi is then 0 instead of the 45 degrees that x = y would suggest.
  get_spheric_coord_sp(vec(1e-7f, 1e-7f, 2.f), rf, pf, zf);
  EXPECT_EQ(zf, 0.0f) << "theta below eps: on the z axis";

  vector3<double> out;
  // cos 90 degrees is not exactly zero in double, hence the tolerance on x and y; the height
  // passes through unchanged and is compared exactly.
  get_cart_from_cylin_dp(2.0, 90.0, 1.0, out, "D");
  EXPECT_NEAR(out(1), 0.0, 1e-15);
  EXPECT_NEAR(out(2), 2.0, 1e-15);
  EXPECT_EQ(out(3), 1.0);
  get_cart_from_spher_dp(3.0, pi, 0.0, out);
  EXPECT_NEAR(out(3), -3.0, 1e-15);
}

TEST_F(Coordinates, ModeText) {
  struct row {
    const char* name;
    std::optional<std::string_view> mode;
    bool degrees;
  };
  // Only the first character counts, in either case: "degrees" selects degrees, but " D" does not
  // because it starts with a blank.
  const row rows[] = {
      {"D", "D", true},           {"d", "d", true},           {"a word", "degrees", true},
      {"absent", std::nullopt, false}, {"empty", "", false},  {"blank", " ", false},
      {"a blank first", " D", false}, {"R", "R", false},      {"another letter", "x", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    double rho, phi, zeta;
    get_cylindr_coord_dp(vec(0.0, 1.0, 0.0), rho, phi, zeta, r.mode);
    EXPECT_NEAR(phi, r.degrees ? 90.0 : pi / 2, 1e-13);
    vector3<double> out;
    // A mode misread here would show clearly: 90 taken as radians gives sin 90 = 0.894, and pi / 2
    // taken as degrees gives 0.027, instead of 1.
    get_cart_from_spher_dp(1.0, r.degrees ? 90.0 : pi / 2, 0.0, out, r.mode);
    EXPECT_NEAR(out(1), 1.0, 1e-13);
  }
}

using FloatTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(Precision, FloatTypes);

TYPED_TEST(Precision, RoundTripsInBothModes) {
  using T = TypeParam;
  // The bound for each type is multiplied by 10 below because the coordinates reach 10.
  const double tol = sizeof(T) == 4 ? 2e-5 : 1e-12;
  std::mt19937 gen(4242);
  std::uniform_real_distribution<double> u(-10.0, 10.0);
  const std::optional<std::string_view> modes[] = {std::nullopt, "Degrees"};
  for (int trial = 0; trial < 1000; ++trial) {
    // C++ leaves the order of these three draws open, which does no harm since only x itself is
    // compared later.
    const vector3<T> x = vec(T(u(gen)), T(u(gen)), T(u(gen)));
    // Even trials run in radians and odd ones in degrees; both directions must get the same mode
    // or the round trip fails.
    const auto mode = modes[trial % 2];
    T r, theta, phi;
    vector3<T> back;
    get_spheric_coord(x, r, theta, phi, mode);
    get_cart_from_spher(r, theta, phi, back, mode);
    for (int k = 1; k <= 3; ++k) ASSERT_NEAR(double(back(k)), double(x(k)), tol * 10) << "spherical, trial " << trial;
    // The variable theta is reused for the height zeta in the cylindrical round trip.
    get_cylindr_coord(x, r, phi, theta, mode);
    get_cart_from_cylin(r, phi, theta, back, mode);
    for (int k = 1; k <= 3; ++k) ASSERT_NEAR(double(back(k)), double(x(k)), tol * 10) << "cylindrical, trial " << trial;
    // The radius is the length; the polar angle lies in [0, pi].
    T rs, th, ph;
    // Called without a mode, so the angle is in radians and can be held against pi in every trial.
    get_spheric_coord(x, rs, th, ph);
    const double len = std::sqrt(double(x(1)) * x(1) + double(x(2)) * x(2) + double(x(3)) * x(3));
    ASSERT_TRUE(near_rel(rs, len, tol));
    ASSERT_GE(th, T(0));
    ASSERT_LE(double(th), pi + tol);
  }
}
