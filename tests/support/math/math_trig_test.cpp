// Degree trigonometry: exact angles, the clamped arc functions and round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

TEST(DegreeTrig, KnownAngles) {
  struct row {
    const char* name;
    float (*f)(float);
    float x;
    float expect;
  };
  // Arguments beyond 1 in magnitude count as 1 with their sign, so acos 1.5 gives 0 and not NaN.
  // Sine of -270 equals sine of 90.
  const row rows[] = {
      {"cos 0", cosd_sp, 0.0f, 1.0f},       {"cos 60", cosd_sp, 60.0f, 0.5f},
      {"cos 180", cosd_sp, 180.0f, -1.0f},  {"cos -120", cosd_sp, -120.0f, -0.5f},
      {"sin 30", sind_sp, 30.0f, 0.5f},     {"sin 90", sind_sp, 90.0f, 1.0f},
      {"sin -270", sind_sp, -270.0f, 1.0f}, {"sin 45", sind_sp, 45.0f, 0.70710678f},
      {"acos 0.5", acosd_sp, 0.5f, 60.0f},  {"acos -1 from the arc itself", acosd_sp, -1.0f, 180.0f},
      {"acos 1", acosd_sp, 1.0f, 0.0f},     {"acos 1.5 clamps", acosd_sp, 1.5f, 0.0f},
      {"acos -1.5 clamps", acosd_sp, -1.5f, 180.0f},
      {"asin 0.5", asind_sp, 0.5f, 30.0f},  {"asin 1.5 clamps", asind_sp, 1.5f, 90.0f},
      {"asin -1.5 clamps", asind_sp, -1.5f, -90.0f},
      {"asin -1", asind_sp, -1.0f, -90.0f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Two rows expect 0, where a purely relative bound would allow no error, so an absolute
    // tolerance is passed as well.
    EXPECT_TRUE(near_rel(r.f(r.x), r.expect, 1e-6, 1e-6));
  }
}

TEST(DegreeTrig, CosineOfRightAngleIsTinyNotZero) {
  const float c = cosd_sp(90.0f);
  // Snapping the right angle to an exact zero would fail here.
  EXPECT_NE(c, 0.0f);
  // With pi/2 rounded to float the cosine would be about -4.4e-8, far outside this bound.
  EXPECT_LT(std::fabs(c), 1e-16f);
  // The double cosine of pi/2 is 6.123e-17: the conversion is done in double,
  // so no float rounding of the angle inflates it.
  EXPECT_TRUE(near_rel(c, 6.123233995736766e-17, 1e-6, 0.0));
}

TEST(DegreeTrig, ArcFunctionsInvertForwardOnes) {
  // The angles run 1, 8, ..., 176. Whole numbers are exact in float, so the steps add no error,
  // and leaving out 0 and 180 keeps the sine in the tolerance away from zero.
  for (float a = 1.0f; a < 180.0f; a += 7.0f) {
    SCOPED_TRACE(a);
    // acos is ill-conditioned near 0 and 180 degrees: allow for the float
    // rounding of the cosine there.
    const double tol = 1e-5 / std::sin(a * M_PI / 180.0);
    // The factor 57.3 turns the tolerance from radians into degrees: about 0.033 at 1 degree, but
    // 0.0006 near 90.
    EXPECT_NEAR(acosd_sp(cosd_sp(a)), a, tol * 57.3);
    // b runs from -89 to 86, inside the range of the arc sine. As cos(b) = sin(a), the same
    // tolerance fits the arc sine's poor conditioning near its ends.
    const float b = a - 90.0f;
    EXPECT_NEAR(asind_sp(sind_sp(b)), b, tol * 57.3);
  }
}

TEST(DegreeTrig, LeavesErrorPairAlone) {
  // The pair is set beforehand, so the calls, one of them with an argument that is clamped, may
  // neither clear the flag nor replace the text.
  err_mathgen = true;
  err_mathgen_mess = "earlier";
  (void)cosd_sp(10.0f);
  (void)acosd_sp(3.0f);
  EXPECT_TRUE(err_mathgen);
  EXPECT_EQ(err_mathgen_mess, "earlier");
  // The error pair is shared state, so it is put back for the tests that run after this one.
  init_err_mathgen();
}

TEST(FullCircleArcTangent, QuadrantsAndDegreeFlag) {
  struct row {
    const char* name;
    // The order is y before x, as in std::atan2.
    double y, x, expect;
  };
  const double pi = 3.141592653589793;
  // Components as small as 1e-6 count as zero. The "origin" row expects 0 where std::atan2 would
  // give 3 pi / 4, and x = 1e-6 under y = 2 gives pi / 2 itself.
  const row rows[] = {
      {"first quadrant", 1, 1, pi / 4},          {"second quadrant", 1, -1, 3 * pi / 4},
      {"third quadrant", -1, -1, -3 * pi / 4},   {"fourth quadrant", -1, 1, -pi / 4},
      {"negative y axis", -1, 0, -pi / 2},       {"positive y axis", 2, 1.0e-6, pi / 2},
      {"negative x axis", 0, -1, pi},            {"origin", 1.0e-6, -1.0e-6, 0},
      {"steep: small over large", 3, 0.5, std::atan2(3.0, 0.5)},
      {"flat, second quadrant", 0.5, -3, std::atan2(0.5, -3.0)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // No row expects 99, so a result that was never written shows up.
    double a = 99.0;
    rtan_dp(r.y, r.x, a);
    EXPECT_NEAR(a, r.expect, 1e-15);
    // The fourth argument switches to degrees, and the expected value is multiplied by 180 / pi to
    // match.
    rtan_dp(r.y, r.x, a, "D");
    EXPECT_NEAR(a, r.expect * 57.29577951308232, 1e-12);
    float af = 99.0f;
    rtan_sp(static_cast<float>(r.y), static_cast<float>(r.x), af);
    EXPECT_TRUE(near_rel(af, r.expect, 1e-6, 1e-6));
    rtan_sp(static_cast<float>(r.y), static_cast<float>(r.x), af, "");
    EXPECT_TRUE(near_rel(af, r.expect * 57.29577951308232, 1e-6, 1e-4)) << "any flag text means degrees";
  }
  double a = 0.0;
  rtan_dp(1, -1, a, "D");
  EXPECT_NEAR(a, 135.0, 1e-12);
}

TEST(DegreeTrig, DoubleTwinsAndArcTangents) {
  struct row {
    const char* name;
    // The got values are computed while the table is built, before the first comparison runs.
    double got, expect, tol;
  };
  const double pi = 3.141592653589793;
  // A tolerance of 0 demands the exact value, as in the four rows with clamped arguments. The arc
  // tangent of -1e6 is about 5.7e-5 degrees short of -90, which its tolerance of 1e-4 allows for.
  const row rows[] = {
      {"acosd_dp 1.5", acosd_dp(1.5), 0.0, 0.0},
      {"acosd_dp -1.5", acosd_dp(-1.5), 180.0, 0.0},
      {"acosd_dp 0.5", acosd_dp(0.5), 60.0, 1e-13},
      {"acosd_dp -1", acosd_dp(-1.0), 180.0, 1e-13},
      {"asind_dp -2", asind_dp(-2.0), -90.0, 0.0},
      {"asind_dp 2", asind_dp(2.0), 90.0, 0.0},
      {"asind_dp 0.5", asind_dp(0.5), 30.0, 1e-13},
      {"atand_dp 1", atand_dp(1.0), 45.0, 1e-13},
      {"atan2d_dp (1, 0)", atan2d_dp(1.0, 0.0), 90.0, 1e-13},
      {"atan2d_dp (0, -1)", atan2d_dp(0.0, -1.0), 180.0, 1e-13},
      {"atan2d_dp (-1, -1)", atan2d_dp(-1.0, -1.0), -135.0, 1e-13},
      {"cosd_dp 60", cosd_dp(60.0), 0.5, 1e-15},
      {"sind_dp 30", sind_dp(30.0), 0.5, 1e-15},
      {"sind_dp -270", sind_dp(-270.0), 1.0, 1e-15},
      {"tand_dp 45", tand_dp(45.0), 1.0, 1e-15},
      {"tand_dp 60", tand_dp(60.0), std::sqrt(3.0), 1e-14},
      {"tand_dp 10.5", tand_dp(10.5), std::tan(10.5 * pi / 180.0), 1e-15},
      {"atand_sp 1", atand_sp(1.0f), 45.0, 1e-5},
      {"atand_sp -1e6", atand_sp(-1e6f), -90.0, 1e-4},
      {"atan2d_sp (1, 0)", atan2d_sp(1.0f, 0.0f), 90.0, 0.0},
      {"atan2d_sp (0, -1)", atan2d_sp(0.0f, -1.0f), 180.0, 1e-5},
      {"atan2d_sp (-2, 2)", atan2d_sp(-2.0f, 2.0f), -45.0, 1e-5},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_NEAR(r.got, r.expect, r.tol);
  }
  // The single arc tangents are the float arc scaled in double.
  for (float x : {0.3f, -2.0f, 17.0f})
    EXPECT_EQ(atand_sp(x), static_cast<float>(static_cast<double>(std::atan(x)) * 57.29577951308232));
}
