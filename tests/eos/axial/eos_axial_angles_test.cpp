// Cell-angle polynomials and the angle volume factor: values against the
// polynomial and the factor written out in double, derivatives against
// differences of the double formulas, the out-of-range reset, the selectors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "axial_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::make_set;
using kalvor7_test::near_rel;
using pelk_eos::EOS_CELL_TYPE;
using pelk_eos::EOS_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;

using AxialAnglesTest = kalvor7_test::EosFlagsTest;

constexpr double pi = 3.14159265358979323846;
// Compared as a whole string, so any change to the library's wording fails the reset test.
constexpr const char* reset_text = "Angle polynomial predicted cell angle <0 or >180: reset to 90deg";

// Ten coefficients of one angle: A01, A11, A12, A13, A21, A22, A23, A31, A32, A33.
struct poly {
  // c[0] is the angle at P = 0 and the reference temperature, in degrees. c[1] to c[3] go with
  // powers of P, c[4] to c[6] with powers of T - tref, and c[7] to c[9] with the products Pd, P^2
  // d and P d^2, where d = T - tref.
  double c[10];
};

// Writes one angle's coefficients into slot i of the library's table. The constant sits at (i, 0,
// 1); the rest follow row by row, so j = 2, k = 3 reads c[6] and j = 3, k = 1 reads c[7].
void put(EOS_TYPE& e, int i, const poly& q) {
  e.angpoly(i, 0, 1) = static_cast<float>(q.c[0]);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k) e.angpoly(i, j, k) = static_cast<float>(q.c[3 * (j - 1) + k]);
  e.iangle = 1;
}

// The polynomial term by term in double.
double angle(const poly& q, double p, double t, double tref) {
  // Temperature enters only as a difference, so tref must equal the one in the EoS under test. At
  // P = 4 and T = tref, beta_poly gives 104 + 2.4 - 0.16 + 0.00128 = 106.24128.
  const double d = t - tref;
  const double* c = q.c;
  return c[0] + c[1] * p + c[2] * p * p + c[3] * p * p * p + c[4] * d + c[5] * d * d + c[6] * d * d * d +
         c[7] * p * d + c[8] * p * p * d + c[9] * p * d * d;
}

double rad(double deg) { return deg * pi / 180.0; }

// F of a triclinic cell in double.
double tric_factor(double al, double be, double ga) {
  const double ca = std::cos(rad(al)), cb = std::cos(rad(be)), cg = std::cos(rad(ga));
  // Three right angles give 1. The root is real only while the angles can close into a cell: 120,
  // 120, 120 gives 1 - 0.75 - 0.25 = 0, the limit.
  return std::sqrt(1.0 - ca * ca - cb * cb - cg * cg + 2.0 * ca * cb * cg);
}

// Central difference of g in double with a step fit for smooth polynomials.
double diff(const std::function<double(double)>& g, double x, double h) {
  return (g(x + h) - g(x - h)) / (2.0 * h);
}

// With tref near 300 K, these three polynomials stay well inside 0 to 180 degrees at the states
// below, so the reset to 90 never disturbs the comparisons.
constexpr poly alpha_poly{{88.0, -0.3, 0.004, -1e-5, 0.002, 1e-6, -2e-9, 1e-4, -2e-6, 3e-8}};
constexpr poly beta_poly{{104.0, 0.6, -0.01, 2e-5, 0.004, -2e-6, 1e-9, -2e-4, 3e-6, -1e-8}};
constexpr poly gamma_poly{{96.0, 0.2, 0.003, 0.0, -0.001, 3e-6, 0.0, 5e-5, 0.0, 2e-8}};

struct state {
  float p, t;
};
// 150 K lies well below the reference, which makes the odd powers of T - tref negative.
constexpr state states_pt[] = {{0.0f, 298.0f}, {4.0f, 298.0f}, {7.5f, 650.0f}, {2.0f, 150.0f}, {12.0f, 1100.0f}};

EOS_CELL_TYPE triclinic_with_angles() {
  EOS_CELL_TYPE cell = make_set("TRICLINIC", "123", "", true);
  put(cell.eosang, 1, alpha_poly);
  put(cell.eosang, 2, beta_poly);
  put(cell.eosang, 3, gamma_poly);
  return cell;
}

// The polynomial always goes into the beta slot, whatever unique axis is passed; a caller wanting
// another angle must fill that slot itself.
EOS_CELL_TYPE monoclinic_with_beta(const char* unique = "b") {
  EOS_CELL_TYPE cell = make_set("MONOCLINIC", "013", unique, true);
  put(cell.eosang, 2, beta_poly);
  return cell;
}

TEST_F(AxialAnglesTest, DefaultPolynomialIsRightAnglesEverywhere) {
  for (const char* system : {"MONOCLINIC", "TRICLINIC"}) {
    SCOPED_TRACE(system);
    EOS_CELL_TYPE cell = make_set(system, "013", "b", true);
    for (const auto& s : states_pt) {
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(pelk_eos::get_angle_poly(s.p, s.t, cell.eosang, i), 90.0f);
        EXPECT_EQ(pelk_eos::get_angle_poly_deriv(s.p, s.t, cell.eosang, i, "P"), 0.0f);
        EXPECT_EQ(pelk_eos::get_angle_poly_deriv(s.p, s.t, cell.eosang, i, "T"), 0.0f);
      }
      EXPECT_TRUE(near_rel(pelk_eos::get_angle_volfactor(s.p, s.t, cell), 1.0, 1e-6));
      // The factor is at its maximum when the angles are right, and the angles do not move, so its
      // derivatives vanish apart from rounding.
      for (const char* d : {"P", "T"}) EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv(s.p, s.t, cell, d), 0.0, 1e-6);
      for (const char* d : {"P", "T", "PT"})
        EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv2(s.p, s.t, cell, d), 0.0, 1e-6);
    }
  }
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialAnglesTest, PolynomialValuesAndDerivativesAgainstDouble) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  // The same 300 is handed to angle() below; the two must be changed together.
  e.tref = 300.0f;
  const poly* polys[3] = {&alpha_poly, &beta_poly, &gamma_poly};
  for (int i = 1; i <= 3; ++i) put(e, i, *polys[i - 1]);
  for (const auto& s : states_pt) {
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      const poly& q = *polys[i - 1];
      EXPECT_TRUE(near_rel(pelk_eos::get_angle_poly(s.p, s.t, e, i), angle(q, s.p, s.t, 300.0), 1e-6));
      const double dp = diff([&](double p) { return angle(q, p, s.t, 300.0); }, s.p, 1e-3);
      const double dt = diff([&](double t) { return angle(q, s.p, t, 300.0); }, s.t, 1e-2);
      // The difference is in degrees but the library returns radians. The conversion is linear, so
      // rad() serves for a slope as well as for an angle.
      EXPECT_TRUE(near_rel(pelk_eos::get_angle_poly_deriv(s.p, s.t, e, i, "P"), rad(dp), 1e-5, 1e-9));
      EXPECT_TRUE(near_rel(pelk_eos::get_angle_poly_deriv(s.p, s.t, e, i, "t"), rad(dt), 1e-5, 1e-11));
      // A selector that is neither P nor T in either case gives 0 and no error.
      EXPECT_EQ(pelk_eos::get_angle_poly_deriv(s.p, s.t, e, i, "V"), 0.0f);
    }
  }
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialAnglesTest, StatedPolynomialValues) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.angpoly(2, 0, 1) = 100.0f;
  e.angpoly(2, 1, 1) = 0.5f;
  // 100 + 0.5 * 4 = 102 at any temperature, since no T term is set. The numbers are exact in
  // single precision, so equality can be asked for.
  for (float t : {100.0f, 298.0f, 900.0f}) EXPECT_EQ(pelk_eos::get_angle_poly(4.0f, t, e, 2), 102.0f);
  EXPECT_EQ(pelk_eos::get_angle_poly_deriv(4.0f, 500.0f, e, 2, "p"), 0.5f * 0.0174532924f);
  e.angpoly(2, 1, 1) = 0.0f;
  e.angpoly(2, 2, 1) = 0.01f;
  // 100 + 0.01 * 100 = 101, but 0.01 has no exact binary form, hence a tolerance.
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_poly(0.0f, e.tref + 100.0f, e, 2), 101.0));
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialAnglesTest, AngleOutsideZeroTo180IsReset) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.angpoly(1, 0, 1) = 170.0f;
  e.angpoly(1, 1, 1) = 3.0f;  // 185 at P = 5
  e.angpoly(3, 0, 1) = 10.0f;
  e.angpoly(3, 1, 1) = -3.0f;  // -5 at P = 5
  // An angle that is too large goes to 90, not to the nearest limit.
  EXPECT_EQ(pelk_eos::get_angle_poly(5.0f, 298.0f, e, 1), 90.0f);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, reset_text);
  EXPECT_EQ(pelk_eos::get_angle_poly(1.0f, 298.0f, e, 1), 173.0f);
  EXPECT_TRUE(err_eos);  // never cleared here
  // Clearing here lets the next check show that the low side, 10 - 15 = -5, raises the error by
  // itself.
  pelk_eos::init_err_eos();
  EXPECT_EQ(pelk_eos::get_angle_poly(5.0f, 298.0f, e, 3), 90.0f);
  EXPECT_TRUE(err_eos);

  // An unset reference angle is a right angle whatever the other terms say.
  pelk_eos::init_err_eos();
  e.angpoly(2, 0, 1) = 0.0f;
  e.angpoly(2, 1, 1) = 500.0f;
  // The other term would add 2500 degrees, yet no error is raised, so the zero constant is dealt
  // with before the range check.
  EXPECT_EQ(pelk_eos::get_angle_poly(5.0f, 298.0f, e, 2), 90.0f);
  EXPECT_FALSE(err_eos);
}

TEST_F(AxialAnglesTest, VolumeFactorBySystem) {
  EOS_CELL_TYPE mono = monoclinic_with_beta("");
  mono.unique_axis = 0;  // beta serves
  // Alpha is filled as well, so a factor taken from the wrong angle would show: sin 88 is about
  // 0.9994 and sin 104 about 0.9703.
  put(mono.eosang, 1, alpha_poly);
  const double tref = mono.eosang.tref;
  for (const auto& s : states_pt) {
    SCOPED_TRACE(std::to_string(s.p) + ", " + std::to_string(s.t));
    EXPECT_TRUE(near_rel(pelk_eos::get_angle_volfactor(s.p, s.t, mono),
                         std::sin(rad(angle(beta_poly, s.p, s.t, tref))), 2e-6));
  }
  mono.unique_axis = 1;
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_volfactor(4.0f, 500.0f, mono),
                       std::sin(rad(angle(alpha_poly, 4.0, 500.0, tref))), 2e-6));

  const EOS_CELL_TYPE tric = triclinic_with_angles();
  for (const auto& s : states_pt) {
    SCOPED_TRACE(std::to_string(s.p) + ", " + std::to_string(s.t));
    const double f = tric_factor(angle(alpha_poly, s.p, s.t, tref), angle(beta_poly, s.p, s.t, tref),
                                 angle(gamma_poly, s.p, s.t, tref));
    EXPECT_TRUE(near_rel(pelk_eos::get_angle_volfactor(s.p, s.t, tric), f, 2e-6));
  }

  EOS_CELL_TYPE hex_like = make_set("TRICLINIC", "123", "", true);
  hex_like.eosang.angpoly(3, 0, 1) = 120.0f;
  // Alpha and beta stay at 90, which leaves sqrt(1 - cos^2 120) = sqrt(0.75) = 0.8660254.
  EXPECT_TRUE(near_rel(pelk_eos::get_angle_volfactor(0.0f, 298.0f, hex_like), 0.8660254, 1e-6));
  // Angles that close up into no cell give 1.
  for (int i = 1; i <= 3; ++i) hex_like.eosang.angpoly(i, 0, 1) = 120.0f;
  EXPECT_EQ(pelk_eos::get_angle_volfactor(0.0f, 298.0f, hex_like), 1.0f);

  EOS_CELL_TYPE orth = make_set("ORTHORHOMBIC", "123");
  // The angles are copied in but must be ignored: the system name decides whether a factor
  // applies, not the presence of a polynomial.
  orth.eosang = mono.eosang;
  EXPECT_EQ(pelk_eos::get_angle_volfactor(3.0f, 500.0f, orth), 1.0f);
  EXPECT_EQ(pelk_eos::get_angle_volfactor_deriv(3.0f, 500.0f, orth, "P"), 0.0f);
  EXPECT_EQ(pelk_eos::get_angle_volfactor_deriv2(3.0f, 500.0f, orth, "PT"), 0.0f);
  // Falling back to 1 for angles that form no cell is silent too.
  EXPECT_FALSE(err_eos);
}

// F(P, T) in double for the monoclinic (beta) and triclinic sets above.
double factor(const EOS_CELL_TYPE& cell, double p, double t) {
  const double tref = cell.eosang.tref;
  if (cell.system == "MONOCLINIC") return std::sin(rad(angle(beta_poly, p, t, tref)));
  return tric_factor(angle(alpha_poly, p, t, tref), angle(beta_poly, p, t, tref), angle(gamma_poly, p, t, tref));
}

TEST_F(AxialAnglesTest, VolumeFactorDerivativesAgainstDoubleDifferences) {
  for (const EOS_CELL_TYPE& cell : {monoclinic_with_beta(), triclinic_with_angles()}) {
    for (const auto& s : states_pt) {
      SCOPED_TRACE(cell.system + " at " + std::to_string(s.p) + ", " + std::to_string(s.t));
      auto fp = [&](double p) { return factor(cell, p, s.t); };
      auto ft = [&](double t) { return factor(cell, s.p, t); };
      const double dfp = diff(fp, s.p, 1e-3);
      const double dft = diff(ft, s.t, 1e-2);
      // Differences of 4-byte values: a few 1e-4 of the largest derivative.
      EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv(s.p, s.t, cell, "P"), dfp, 2e-3 * std::fabs(dfp) + 2e-6);
      EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv(s.p, s.t, cell, "T"), dft, 2e-3 * std::fabs(dft) + 2e-8);

      // The inner P difference is a function of both variables, so that differencing it again by P
      // or by T gives the second and the mixed derivative.
      auto dfp_at = [&](double p, double t) { return diff([&](double x) { return factor(cell, x, t); }, p, 1e-3); };
      // Outer steps are wider than inner ones because a second difference divides the rounding
      // error of the first by its own step.
      const double fpp = diff([&](double p) { return dfp_at(p, s.t); }, s.p, 1e-2);
      const double fpt = diff([&](double t) { return dfp_at(s.p, t); }, s.t, 1.0);
      const double ftt = diff([&](double t) { return diff(ft, t, 1e-1); }, s.t, 1.0);
      EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv2(s.p, s.t, cell, "P"), fpp, 2e-2 * std::fabs(fpp) + 2e-6);
      // The mixed derivative is chosen when both letters occur anywhere in the selector, in either
      // order or case.
      for (const char* d : {"PT", "tp", "xTyP"})
        EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv2(s.p, s.t, cell, d), fpt, 2e-2 * std::fabs(fpt) + 2e-8);
      // A selector without P falls through to the second T derivative, so X gives the same as T,
      // unlike get_angle_poly_deriv, where an unknown letter gives 0.
      for (const char* d : {"T", "", "X"})
        EXPECT_NEAR(pelk_eos::get_angle_volfactor_deriv2(s.p, s.t, cell, d), ftt, 5e-2 * std::fabs(ftt) + 2e-9);
    }
  }
  EXPECT_FALSE(err_eos);
}

}  // namespace
