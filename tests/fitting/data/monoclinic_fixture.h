// The monoclinic P-T data set of tests/data/fit_tabs/monoclinic_ptv.dat (made
// by make_monoclinic_ptv.py beside it) and the closed monoclinic formulas in
// double precision that the axis and spacing tabs are checked against: the
// volume, the spacing of a plane (hkl), the length of a direction [uvw] and
// the esds of both from the length esds (the angle esds left out).
#ifndef KALVOR7_TESTS_FITTING_MONOCLINIC_FIXTURE_H
#define KALVOR7_TESTS_FITTING_MONOCLINIC_FIXTURE_H

#include <cmath>
#include <numbers>
#include <string>

namespace monoclinic {

inline std::string data_file() { return std::string(KALVOR7_TEST_DATA) + "/fit_tabs/monoclinic_ptv.dat"; }

// 13 points: 6 at 298 K, 4 at 500 K, 3 at 700 K; each isotherm starts at
// 0.0001 GPa.
inline constexpr int n_points = 13;

// a, b, c (A), beta (degrees) and the esds of the lengths.
struct cell {
  double a, b, c, beta, sa, sb, sc;
  double sin_beta() const { return std::sin(beta * std::numbers::pi / 180.0); }
  double cos_beta() const { return std::cos(beta * std::numbers::pi / 180.0); }
};

inline double volume(const cell& x) { return x.a * x.b * x.c * x.sin_beta(); }

// 1/d^2 = (h^2/a^2 + k^2 sin^2(beta)/b^2 + l^2/c^2 - 2hl cos(beta)/(ac)) / sin^2(beta)
inline double plane_d(const cell& x, int h, int k, int l) {
  const double s2 = x.sin_beta() * x.sin_beta();
  const double inv = (h * h / (x.a * x.a) + k * k * s2 / (x.b * x.b) + l * l / (x.c * x.c) -
                      2.0 * h * l * x.cos_beta() / (x.a * x.c)) /
                     s2;
  return 1.0 / std::sqrt(inv);
}

// |[uvw]|^2 = u^2 a^2 + v^2 b^2 + w^2 c^2 + 2uw ac cos(beta)
inline double direction_length(const cell& x, int u, int v, int w) {
  return std::sqrt(u * u * x.a * x.a + v * v * x.b * x.b + w * w * x.c * x.c + 2.0 * u * w * x.a * x.c * x.cos_beta());
}

// sqrt((u^2 a sa)^2 + (v^2 b sb)^2 + (w^2 c sc)^2) / |[uvw]|
inline double direction_esd(const cell& x, int u, int v, int w) {
  const double e1 = u * u * x.a * x.sa, e2 = v * v * x.b * x.sb, e3 = w * w * x.c * x.sc;
  return std::sqrt(e1 * e1 + e2 * e2 + e3 * e3) / direction_length(x, u, v, w);
}

// d^3 sqrt((h^2 a* sa/a^2)^2 + (k^2 b* sb/b^2)^2 + (l^2 c* sc/c^2)^2), with the
// monoclinic reciprocal lengths a* = 1/(a sin(beta)), b* = 1/b, c* = 1/(c sin(beta)).
inline double plane_esd(const cell& x, int h, int k, int l) {
  const double ra = 1.0 / (x.a * x.sin_beta()), rb = 1.0 / x.b, rc = 1.0 / (x.c * x.sin_beta());
  const double e1 = h * h * ra * x.sa / (x.a * x.a), e2 = k * k * rb * x.sb / (x.b * x.b),
               e3 = l * l * rc * x.sc / (x.c * x.c);
  const double d = plane_d(x, h, k, l);
  return d * d * d * std::sqrt(e1 * e1 + e2 * e2 + e3 * e3);
}

}  // namespace monoclinic

#endif
