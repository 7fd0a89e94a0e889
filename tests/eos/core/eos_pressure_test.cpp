// Pressure from volume: every compression model against its closed formula
// in double, the linear-EoS identity, order truncation, errors, and the
// Landau transition iteration.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::compression_case;
using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::get_pressure;

using PressureTest = kalvor7_test::EosFlagsTest;

// ---- closed formulas in double -------------------------------------------------

struct double_moduli {
  double k, kp, kpp;
};

// Tait coefficients from K, K', K'' (K'' = -K'/K below fourth order).
void tait_abc(const double_moduli& m, int order, double& a, double& b, double& c) {
  const double kpp = order < 4 ? -m.kp / m.k : m.kpp;
  a = (1 + m.kp) / (1 + m.kp + m.k * kpp);
  b = m.kp / m.k - kpp / (1 + m.kp);
  c = (1 + m.kp + m.k * kpp) / (m.kp * m.kp + m.kp - m.k * kpp);
}

// P at V/V0 = x for the models with a textbook closed form.
double closed_pressure(int imodel, int order, const double_moduli& m, double x) {
  const double k = m.k, kp = m.kp, kpp = m.kpp;
  switch (imodel) {
    case 1:
      return k / kp * (std::pow(x, -kp) - 1);
    case 2: {
      if (order == 3) {
        // Third order in the form of powers of V0/V.
        const double y = 1 / x;
        return 1.5 * k * (std::pow(y, 7.0 / 3) - std::pow(y, 5.0 / 3)) *
               (1 + 0.75 * (kp - 4) * (std::pow(y, 2.0 / 3) - 1));
      }
      const double f = (std::pow(x, -2.0 / 3) - 1) / 2;
      const double a2 = order == 4 ? 1.5 * (k * kpp + (kp - 4) * (kp - 3) + 35.0 / 9) : 0.0;
      const double a1 = order > 2 ? 1.5 * (kp - 4) : 0.0;
      return 3 * k * f * std::pow(1 + 2 * f, 2.5) * (1 + a1 * f + a2 * f * f);
    }
    case 3: {
      const double eta = std::cbrt(x);
      return 3 * k * (1 - eta) / (eta * eta) * std::exp(1.5 * (kp - 1) * (1 - eta));
    }
    case 4: {
      const double f = -std::log(x) / 3;
      const double a1 = order > 2 ? 1.5 * (kp - 2) : 0.0;
      const double a2 = order == 4 ? 1.5 * (1 + k * kpp + (kp - 2) + (kp - 2) * (kp - 2)) : 0.0;
      return 3 * k / x * f * (1 + a1 * f + a2 * f * f);
    }
    case 5: {
      double a, b, c;
      tait_abc(m, order, a, b, c);
      return (std::pow((x - 1 + a) / a, -1 / c) - 1) / b;
    }
    default:
      return std::nan("");
  }
}

TEST_F(PressureTest, ZeroAtReferenceVolumeForEveryModel) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      const EOS_TYPE e = make_compression_eos(c, linear);
      EXPECT_EQ(get_pressure(e.params(1), e.tref, e), 0.0f);
      EXPECT_FALSE(pelk_eos::err_eos);
    }
  }
}

TEST_F(PressureTest, ModelsMatchClosedFormulasInDouble) {
  for (const compression_case& c : compression_cases) {
    if (c.imodel > 5) continue;  // APL and Kumar have no independent textbook form here
    SCOPED_TRACE(c.name);
    const EOS_TYPE e = make_compression_eos(c);
    const double_moduli m{c.k0, c.kp, c.kpp};
    for (int step = 0; step <= 7; ++step) {
      const float x = 0.70f + 0.05f * static_cast<float>(step);
      if (step == 6) continue;  // V = V0 is covered above
      const float v = x * e.params(1);
      const double xd = static_cast<double>(v) / 40.0;
      SCOPED_TRACE(x);
      const double expected = closed_pressure(c.imodel, c.iorder, m, xd);
      EXPECT_TRUE(near_rel(get_pressure(v, 298.0f, e), expected, 1e-5, 1e-5 * c.k0));
    }
  }
}

TEST_F(PressureTest, LinearEoSEqualsVolumeEoSOfCubedQuantities) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE lin = make_compression_eos(c, true);
    EOS_TYPE vol = make_compression_eos(c, false);
    vol.params(1) = lin.params(1) * lin.params(1) * lin.params(1);
    vol.params(2) = lin.params(2) / 3.0f;
    vol.params(3) = lin.params(3) / 3.0f;
    vol.params(4) = lin.params(4) / 3.0f;
    const float l = 0.99f * lin.params(1);
    const float p_vol = get_pressure(l * l * l, 298.0f, vol);
    EXPECT_GT(p_vol, 1.0f);
    EXPECT_TRUE(near_rel(get_pressure(l, 298.0f, lin), p_vol, 1e-5));
  }
}

// Changing a parameter that the order leaves out must not move P.
TEST_F(PressureTest, OrderTruncatesTheSeries) {
  struct row {
    const char* name;
    int imodel, iorder;
    int slot;        // parameter perturbed
    bool must_move;  // whether the pressure depends on it
  };
  constexpr row rows[] = {
      {"BM2 ignores K'", 2, 2, 3, false},  {"BM2 ignores K''", 2, 2, 4, false},
      {"BM3 uses K'", 2, 3, 3, true},      {"BM3 ignores K''", 2, 3, 4, false},
      {"BM4 uses K''", 2, 4, 4, true},     {"NS2 ignores K'", 4, 2, 3, false},
      {"NS3 ignores K''", 4, 3, 4, false}, {"NS4 uses K''", 4, 4, 4, true},
      {"Vinet uses K' at order 2", 3, 2, 3, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = make_compression_eos({r.name, r.imodel, r.iorder, 100.0f, 4.5f, -0.04f});
    const float v = 0.85f * e.params(1);
    const float p0 = get_pressure(v, 298.0f, e);
    e.params(r.slot) *= 1.5f;
    const float p1 = get_pressure(v, 298.0f, e);
    if (r.must_move) {
      EXPECT_GT(std::fabs(p1 - p0), 1e-3f * std::fabs(p0));
    } else {
      EXPECT_EQ(p1, p0);
    }
  }
}

TEST_F(PressureTest, NoCompressionModelGivesZero) {
  for (int itherm : {0, 6, 7}) {  // no thermal pressure is added either
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = kalvor7_test::make_thermal_eos({"none", 0, 3, 100.0f, 4.0f, 0.0f}, itherm);
    EXPECT_EQ(get_pressure(0.8f * e.params(1), 900.0f, e), 0.0f);
    EXPECT_FALSE(pelk_eos::err_eos);
  }
}

// With thermal pressure the isothermal compression at Tref is shifted by
// Pth(V, T); with an expansion model the reference volume is V0(T).
TEST_F(PressureTest, ThermalContributions) {
  const compression_case& c = compression_cases[2];
  const EOS_TYPE cold = make_compression_eos(c);
  for (int itherm : {6, 7, 8}) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = kalvor7_test::make_thermal_eos(c, itherm);
    const float v = 37.0f;
    const double expected = static_cast<double>(get_pressure(v, 298.0f, cold)) + pelk_eos::pthermal(v, 1200.0f, e);
    EXPECT_TRUE(near_rel(get_pressure(v, 1200.0f, e), expected, 1e-6));
  }
  const EOS_TYPE berman = kalvor7_test::make_thermal_eos(c, 1);
  EOS_TYPE shifted = cold;
  shifted.params(1) = pelk_eos::get_v0_t(1200.0f, berman);
  EXPECT_TRUE(near_rel(get_pressure(37.0f, 1200.0f, berman), get_pressure(37.0f, 298.0f, shifted), 1e-6));
}

TEST_F(PressureTest, MurnaghanWithZeroKpIsTheLogarithmicLimit) {
  EOS_TYPE e = make_compression_eos({"Murnaghan K'=0", 1, 3, 100.0f, 0.0f, 0.0f});
  const float v = 0.9f * e.params(1);
  EXPECT_TRUE(near_rel(get_pressure(v, 298.0f, e), 100.0 * std::log(40.0 / static_cast<double>(v))));
}

TEST_F(PressureTest, NonPositiveVolumeIsAnError) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  for (float v : {0.0f, -5.0f}) {
    SCOPED_TRACE(v);
    pelk_eos::init_err_eos();
    EXPECT_EQ(get_pressure(v, 298.0f, e), 0.0f);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_string_utilities::rtrim(pelk_eos::err_eos_mess),
              "Strain calculation called with invalid V/V0 =< 0: strain set zero called from Get_Pressure");
  }
}

// A flag left from an earlier failure is kept, but does not stop this call.
TEST_F(PressureTest, EarlierErrorNeitherStopsNorIsCleared) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::err_eos = true;
  pelk_eos::err_eos_mess = "earlier failure";
  const float v = 0.9f * e.params(1);
  const float p = get_pressure(v, 298.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "earlier failure");
  pelk_eos::init_err_eos();
  EXPECT_EQ(p, get_pressure(v, 298.0f, e));
  EXPECT_GT(p, 1.0f);
}

// ---- Tait and APL building blocks ------------------------------------------------

TEST_F(PressureTest, TaitCoefficients) {
  pelk::fixed_array<float, 1, 3> abc;
  EOS_TYPE bm = make_compression_eos(compression_cases[2]);
  get_tait(abc, 298.0f, bm);
  EXPECT_EQ(abc(1), 0.0f);
  EXPECT_EQ(abc(2), 0.0f);
  EXPECT_EQ(abc(3), 0.0f);

  for (int order : {3, 4}) {
    SCOPED_TRACE(order);
    const compression_case c{"Tait", 5, order, 90.0f, 5.5f, -0.07f};
    for (bool linear : {false, true}) {
      const EOS_TYPE e = make_compression_eos(c, linear);
      get_tait(abc, 298.0f, e);
      double a, b, cc;
      tait_abc({c.k0, c.kp, c.kpp}, order, a, b, cc);
      EXPECT_TRUE(near_rel(abc(1), a));
      EXPECT_TRUE(near_rel(abc(2), b));
      EXPECT_TRUE(near_rel(abc(3), cc));
    }
  }
}

// A fourth-order Tait EoS with 1 + K' + K K'' < 0 has a < 0: beyond V/V0 =
// 1 - a the Tait form has no real pressure. That is an error, not a NaN.
TEST_F(PressureTest, TaitWithoutRealPressureIsAnError) {
  const compression_case c{"Tait", 5, 4, 100.0f, 4.0f, -0.1f};
  const EOS_TYPE e = make_compression_eos(c);
  pelk::fixed_array<float, 1, 3> abc;
  get_tait(abc, 298.0f, e);
  const double a = abc(1);
  ASSERT_LT(a, 0.0);

  const float inside = e.params(1) * float(0.5 * (1.0 - a));
  const float p_inside = get_pressure(inside, 298.0f, e);
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_TRUE(std::isfinite(p_inside));

  pelk_eos::init_err_eos();
  const float p = get_pressure(e.params(1) * float(1.2 * (1.0 - a)), 298.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "Volume gives no real pressure for Tait Eos called from Get_Pressure");
  EXPECT_TRUE(std::isfinite(p));
  pelk_eos::init_err_eos();
}

// Rows 2 and 3 of the APL matrix are the eta-derivatives of row 1.
TEST_F(PressureTest, AplRowsAreDerivativesOfTheFactors) {
  for (int order : {2, 3, 4}) {
    SCOPED_TRACE(order);
    const float vv0 = 0.8f;
    const float v0 = 40.0f, k0 = 140.0f, kp = 4.6f, kpp = -0.04f, z = 8.0f;
    pelk::fixed_matrix<float, 3, 3> a, ap, am;
    pelk_eos::get_apl(a, vv0, v0, k0, kp, kpp, z, order);
    const double eta = std::pow(static_cast<double>(vv0), 0.333333);
    const double h = 1e-3;
    // The matrix is a function of eta = vv0^0.333333 alone (c0 is fixed by
    // V0, K0 and Z), so step eta and difference rows 1 and 2.
    const auto at_eta = [&](pelk::fixed_matrix<float, 3, 3>& m, double e) {
      pelk_eos::get_apl(m, static_cast<float>(std::pow(e, 1.0 / 0.333333)), v0, k0, kp, kpp, z, order);
    };
    at_eta(ap, eta + h);
    at_eta(am, eta - h);
    for (int col = 1; col <= 3; ++col) {
      SCOPED_TRACE(col);
      for (int row = 1; row <= 2; ++row) {
        const double d = (static_cast<double>(ap(row, col)) - am(row, col)) / (2 * h);
        EXPECT_TRUE(near_rel(a(row + 1, col), d, 2e-3, 2e-3));
      }
    }
  }
}

// ---- Landau transitions -------------------------------------------------------

// Murnaghan (V0 40, K0 100, K' 4) with a Landau transition: Ptr = 5 (P only),
// Ttr = 800 (T only) or Ttr = 800 + 20 P (PVT). The strain of the low side
// shrinks towards the transition as P rises; for PVT, whose low side is
// entered by compression, it is a contraction.
EOS_TYPE transition_eos(int itran) {
  EOS_TYPE e = make_compression_eos({"Murnaghan", 1, 3, 100.0f, 4.0f, 0.0f});
  e.itran = itran;
  e.params(20) = 1.0f;
  e.params(21) = itran == 1 ? 5.0f : 800.0f;
  e.params(22) = itran == 3 ? 20.0f : 0.0f;
  e.params(23) = 0.0f;
  e.params(24) = itran == 3 ? -0.003f : 0.01f;
  e.params(25) = 0.5f;
  e.params(26) = 0.002f;
  e.params(27) = 0.7f;
  return e;
}

TEST_F(PressureTest, TransitionStrainSides) {
  struct row {
    const char* name;
    int itran;
    float indicator, p, t;
    double expected;
  };
  // Low side: 0.01 |d|^0.5 (PVT: -0.003 |d|^0.5); high side: 0.002 |d|^0.7.
  const row rows[] = {
      {"P only, below Ptr", 1, 1.0f, 1.0f, 300.0f, 0.01 * std::sqrt(4.0)},
      {"P only, above Ptr", 1, 1.0f, 9.0f, 300.0f, 0.002 * std::pow(4.0, 0.7)},
      {"P only, indicator -1 swaps", 1, -1.0f, 1.0f, 300.0f, 0.002 * std::pow(4.0, 0.7)},
      {"P only, indicator 0 is +1", 1, 0.0f, 1.0f, 300.0f, 0.01 * std::sqrt(4.0)},
      {"T only, below Ttr", 2, 1.0f, 3.0f, 700.0f, 0.01 * std::sqrt(100.0)},
      {"T only, above Ttr", 2, 1.0f, 3.0f, 900.0f, 0.002 * std::pow(100.0, 0.7)},
      {"PVT: Ttr = 800 + 20 P", 3, 1.0f, 2.0f, 700.0f, -0.003 * std::sqrt(140.0)},
      {"none", 0, 1.0f, 2.0f, 700.0f, 0.0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = transition_eos(r.itran);
    e.params(20) = r.indicator;
    EXPECT_TRUE(near_rel(pelk_eos::get_transition_strain(r.p, r.t, e), r.expected));
  }
}

TEST_F(PressureTest, TransitionPressureAndTemperature) {
  EOS_TYPE e = transition_eos(1);
  EXPECT_EQ(pelk_eos::get_transition_pressure(300.0f, e), 5.0f);
  EXPECT_EQ(pelk_eos::get_transition_temperature(3.0f, e), 0.0f);
  e = transition_eos(2);
  EXPECT_EQ(pelk_eos::get_transition_pressure(300.0f, e), 0.0f);
  EXPECT_EQ(pelk_eos::get_transition_temperature(3.0f, e), 800.0f);
  e = transition_eos(0);
  EXPECT_EQ(pelk_eos::get_transition_pressure(300.0f, e), 0.0f);
  EXPECT_EQ(pelk_eos::get_transition_temperature(3.0f, e), 0.0f);

  // Landau PVT: Ttr = Ttr0 + u P + v P^2; the root near (T - Ttr0)/u.
  struct row {
    const char* name;
    float u, v, t;
  };
  constexpr row rows[] = {
      {"v = 0", 20.0f, 0.0f, 900.0f},       {"u > 0, v > 0", 20.0f, 0.5f, 900.0f},
      {"u > 0, v < 0", 20.0f, -0.5f, 900.0f}, {"u < 0, v > 0", -30.0f, 0.4f, 500.0f},
      {"u < 0, v < 0", -30.0f, -0.4f, 500.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    e = transition_eos(3);
    e.params(22) = r.u;
    e.params(23) = r.v;
    pelk_eos::init_err_eos();
    const float p = pelk_eos::get_transition_pressure(r.t, e);
    EXPECT_FALSE(pelk_eos::err_eos);
    const double pd = p;
    EXPECT_TRUE(near_rel(800.0 + r.u * pd + r.v * pd * pd, r.t, 1e-5));
    // The root of smaller magnitude is the one continuous with v = 0.
    const double linear_root = (r.t - 800.0) / r.u;
    EXPECT_LT(std::fabs(pd - linear_root), std::fabs(linear_root));
    EXPECT_TRUE(near_rel(pelk_eos::get_transition_temperature(p, e), r.t, 1e-5));
  }

  e = transition_eos(3);
  e.params(23) = -1.0f;  // Ttr = 800 + 20P - P^2 never exceeds 900
  pelk_eos::init_err_eos();
  EXPECT_EQ(pelk_eos::get_transition_pressure(1000.0f, e), 0.0f);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_string_utilities::rtrim(pelk_eos::err_eos_mess), "No real solution for Ptr at T = 1000.000K");
}

// The pressure returned satisfies V = Vbg(P) (1 + s(P)), with Vbg the
// strain-free Murnaghan volume evaluated in double.
TEST_F(PressureTest, TransitionPressureCarriesTheStrain) {
  struct row {
    const char* name;
    int itran;
    float x;  // V/V0
    float t;
    float al = 0.0f;  // aL and aH when not the defaults
    float ah = 0.0f;
  };
  constexpr row rows[] = {
      {"P only, low side", 1, 0.985f, 298.0f},
      {"P only, just below Ptr", 1, 0.9535f, 298.0f},
      {"P only, at Ptr, strong strain", 1, 0.956f, 298.0f, 0.02f},
      // A strain so large that the halved steps of the iteration stall short
      // of the solution: successive pressures agree without carrying V.
      {"PVT, strain of 10%", 3, 0.95f, 900.0f, 0.01f, 0.004f},
      {"P only, high side", 1, 0.93f, 298.0f},
      {"T only", 2, 0.96f, 600.0f},
      {"PVT, low side", 3, 0.90f, 900.0f},
      {"PVT, high side", 3, 0.98f, 900.0f},
      // Strain-free pressure exactly 0: the strain must still be applied.
      {"P only, at V0", 1, 1.0f, 298.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = transition_eos(r.itran);
    if (r.al != 0.0f) e.params(24) = r.al;
    if (r.ah != 0.0f) e.params(26) = r.ah;
    const float v = r.x * e.params(1);
    pelk_eos::init_err_eos();
    const float p = get_pressure(v, r.t, e);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    const double pd = p;
    const double vbg = 40.0 * std::pow(1 + 4.0 * pd / 100.0, -0.25);
    const double s = pelk_eos::get_transition_strain(p, r.t, e);
    EXPECT_GT(std::fabs(s), 5e-4);
    EXPECT_TRUE(near_rel(vbg * (1 + s), v, 1e-5));
  }
}

}  // namespace
