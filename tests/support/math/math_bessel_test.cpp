// Bessel functions: the stated values and symmetries, table values, and every
// order up to 20 over |x| <= 50 against the integral
// J_n(x) = (1/pi) int_0^pi cos(n t - x sin t) dt by the trapezoid rule in
// double and against std::cyl_bessel_j.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_math_general.h"

using kalvor7_test::near_rel;
using namespace pelk_math_general;

namespace {

constexpr double pi = 3.14159265358979323846;

// The integrand is smooth and its periodic extension is too, so the
// trapezoid rule converges geometrically: 256 nodes are exact to rounding for
// |x| <= 50.
double bessel_integral(int n, double x) {
  const int m = 256;
  const double h = pi / m;
  double s = 0.5 * (std::cos(0.0) + std::cos(n * pi));
  for (int i = 1; i < m; ++i) {
    const double t = i * h;
    s += std::cos(n * t - x * std::sin(t));
  }
  return s * h / pi;
}

float by_order(int n, float x) {
  if (n == 0) return bessj0(x);
  if (n == 1) return bessj1(x);
  return bessj(n, x);
}

}  // namespace

TEST(Bessel, StatedValues) {
  EXPECT_EQ(bessj0(0.0f), 1.0f);
  EXPECT_EQ(bessj1(0.0f), 0.0f);
  EXPECT_EQ(bessj(2, 0.0f), 0.0f);
  EXPECT_EQ(bessj(0, 0.0f), 1.0f);
  // Below 1e-5 the first terms are exact: 1 and 0.
  EXPECT_EQ(bessj0(9.9e-6f), 1.0f);
  EXPECT_EQ(bessj1(-9.9e-6f), 0.0f);
  EXPECT_EQ(bessj(3, -10.0f), -bessj(3, 10.0f));
  EXPECT_EQ(bessj(2, -10.0f), bessj(2, 10.0f));
  EXPECT_EQ(bessj1(-3.0f), -bessj1(3.0f));
  EXPECT_EQ(bessj1(-12.0f), -bessj1(12.0f));
  EXPECT_EQ(bessj0(-12.0f), bessj0(12.0f));
  // Orders 0 and 1 of bessj are bessj0 and bessj1.
  for (float x : {0.3f, 7.9f, 8.0f, -25.0f}) {
    EXPECT_EQ(bessj(0, x), bessj0(x));
    EXPECT_EQ(bessj(1, x), bessj1(x));
  }
}

TEST(Bessel, TableValues) {
  struct row {
    int n;
    float x;
    double j;  // ten figures, from tables
  };
  const row rows[] = {{0, 1.0f, 0.7651976866}, {1, 10.0f, 0.0434727462}, {5, 10.0f, -0.2340615282},
                      {0, 10.0f, -0.2459357645}, {2, 1.0f, 0.1149034849}, {10, 5.0f, 0.0014678026}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.n);
    EXPECT_TRUE(near_rel(by_order(r.n, r.x), r.j, 1e-6, 1e-7));
  }
}

TEST(Bessel, NegativeOrders) {
  for (int n = 1; n <= 6; ++n)
    for (float x : {-7.0f, 0.5f, 3.0f, 30.0f}) {
      const float s = n % 2 ? -1.0f : 1.0f;
      EXPECT_EQ(bessj(-n, x), s * by_order(n, x)) << n << " " << x;
    }
}

TEST(Bessel, AgainstTheIntegralAndTheStandardLibrary) {
  for (int n = 0; n <= 20; ++n) {
    SCOPED_TRACE(n);
    // J0 and J1 to 1e-6; higher orders, through the recurrences, to 1e-5
    // relative or 2e-6.
    const double rel = n <= 1 ? 1e-6 : 1e-5, abs_floor = n <= 1 ? 1e-6 : 2e-6;
    for (int i = -400; i <= 400; ++i) {
      const float x = 0.125f * static_cast<float>(i) + (i % 3) * 0.01f;
      const double xd = x;
      const double ref = bessel_integral(n, xd);
      const double lib = (xd < 0 && n % 2 ? -1.0 : 1.0) * std::cyl_bessel_j(double(n), std::fabs(xd));
      ASSERT_NEAR(ref, lib, 1e-12) << "the two references at " << x;
      const double got = by_order(n, x);
      EXPECT_TRUE(near_rel(got, ref, rel, abs_floor)) << "x = " << x;
    }
  }
}
