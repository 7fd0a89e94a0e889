// Thermal pressure of the thermal-pressure models, mode Grueneisen parameters
// and characteristic temperatures, mode energies and the shear modulus.
#include <gtest/gtest.h>

#include <cmath>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

using namespace pelk_eos;
using kalvor7_test::near_rel;

namespace {

// 3R in J/mol/K, so the reference energies come out in J/mol for n atoms per formula unit.
constexpr double three_r_d = 3.0 * 8.314;

// D3(x) = 3/x^3 int_0^x t^3/(e^t - 1) dt by Simpson's rule in double.
double debye3_ref(double x) {
  // D3 tends to 1 as x goes to 0, where the closing division by x^3 would give 0/0.
  if (x < 1e-12) return 1.0;
  // Simpson's rule needs an even number of intervals.
  const int n = 4000;
  const double h = x / n;
  // The integrand behaves as t^2 near 0, so its value there is 0; expm1 keeps the digits that
  // exp(t) - 1 would lose at small t.
  auto f = [](double t) { return t < 1e-12 ? 0.0 : t * t * t / std::expm1(t); };
  double s = f(0.0) + f(x);
  for (int i = 1; i < n; ++i) s += (i % 2 ? 4.0 : 2.0) * f(i * h);
  return 3.0 / (x * x * x) * s * h / 3.0;
}
// The cut at 0.1 K mirrors the engine's own, which the tests below check; neither energy includes
// a zero-point term.
double e_debye(double theta, double t, double n) { return t < 0.1 ? 0.0 : three_r_d * n * t * debye3_ref(theta / t); }
double e_einstein(double theta, double t, double n) {
  return t < 0.1 ? 0.0 : three_r_d * n * theta / std::expm1(theta / t);
}

// An MGD or Einstein EoS in GPa and cm3/mol (unit factor 1e-3).
EOS_TYPE mode_eos(int itherm) {
  EOS_TYPE eos;
  init_eos_type(eos, "", itherm);
  eos.imodel = 2;
  eos.pscale_name = "GPa";
  eos.vscale_name = "cm3/mol";
  set_eos_names(eos);
  // Slots: 1 V0, 2 K0, 11 characteristic temperature, 13 atoms per formula unit, 18 gamma0, 19 q.
  // The tests repeat these numbers in their double formulas, so a change here must be made there
  // too.
  eos.params(1) = 11.24f;
  eos.params(2) = 160.0f;
  eos.params(11) = 760.0f;
  eos.params(13) = 7.0f;
  eos.params(18) = 1.4f;
  eos.params(19) = 1.6f;
  set_eos_use(eos);
  return eos;
}

class EosThermalPressure : public ::testing::Test {
 protected:
  // The error flag is global, so a failure left by one test would otherwise show up in the next.
  void SetUp() override { init_err_eos(); }
};

}  // namespace

TEST_F(EosThermalPressure, ModeGammaAndTemperature) {
  const EOS_TYPE eos = mode_eos(7);
  const float v = 10.5f;
  const double x = 10.5 / 11.24;
  const double gamma = 1.4 * std::pow(x, 1.6);
  // With x = 0.934, gamma falls from 1.4 to about 1.2555, and theta rises from 760 K to about 832
  // K.
  EXPECT_TRUE(near_rel(get_grun_v(v, eos), gamma, 2e-6));
  EXPECT_TRUE(near_rel(get_debyet(v, eos), 760.0 * std::exp((1.4 - gamma) / 1.6), 2e-6));
  // gamma = -dln(theta)/dln(V), by a central difference in double.
  const double h = 1e-3;
  // The two logarithms differ by only about 0.0025. A much smaller h would drown that difference
  // in the float rounding of get_debyet.
  const double dlnth = std::log(get_debyet(static_cast<float>(10.5 * (1 + h)), eos)) -
                       std::log(get_debyet(static_cast<float>(10.5 * (1 - h)), eos));
  EXPECT_TRUE(near_rel(-dlnth / (std::log(1 + h) - std::log(1 - h)), gamma, 2e-3));

  // q = 0: constant gamma, theta = theta0 (V0/V)^gamma0.
  EOS_TYPE q0 = eos;
  // The general theta formula divides by q, so q = 0 needs its own branch, the power law that is
  // its limit.
  q0.params(19) = 0.0f;
  EXPECT_EQ(get_grun_v(v, q0), 1.4f);
  EXPECT_TRUE(near_rel(get_debyet(v, q0), 760.0 * std::pow(11.24 / 10.5, 1.4), 2e-6));

  // Without characteristic temperature, Tref.
  EOS_TYPE hp = mode_eos(6);
  // Slot 11 still holds 760 from mode_eos, so this also shows that model 6 does not take it for a
  // mode temperature.
  EXPECT_EQ(get_debyet(v, hp), 298.0f);

  // An extra oscillator that is not there has no gamma and the Tref.
  EXPECT_EQ(get_grun_v(v, eos, 1), 0.0f);
  EXPECT_EQ(get_debyet(v, eos, 1), 298.0f);
  EOS_TYPE osc = eos;
  // The second oscillator keeps theta, gamma0 and q in slots 46 to 48. With q = 1 its gamma is
  // simply 2x.
  osc.iosc(2) = 2;
  osc.params(46) = 300.0f;
  osc.params(47) = 2.0f;
  osc.params(48) = 1.0f;
  EXPECT_TRUE(near_rel(get_grun_v(v, osc, 2), 2.0 * x, 2e-6));
  EXPECT_TRUE(near_rel(get_debyet(v, osc, 2), 300.0 * std::exp(2.0 - 2.0 * x), 2e-6));
  osc.params(49) = 1.0f;  // q-compromise of the oscillator
  EXPECT_EQ(get_debyet(v, osc, 2), 300.0f);
}

TEST_F(EosThermalPressure, QCompromise) {
  EOS_TYPE eos = mode_eos(8);
  // Slot 14 switches the q-compromise on: theta stays at its reference value and gamma/V is
  // constant, whatever q slot 19 holds (1.6 here).
  eos.params(14) = 1.0f;
  set_eos_use(eos);
  for (float v : {9.0f, 10.5f, 11.24f, 12.0f}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(get_debyet(v, eos), 760.0f);
    EXPECT_TRUE(near_rel(get_grun_v(v, eos) / v, 1.4 / 11.24, 2e-6));
  }
}

TEST_F(EosThermalPressure, ModePressuresAgainstDouble) {
  const float v = 10.5f;
  for (int itherm : {7, 8}) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE eos = mode_eos(itherm);
    // Gamma and theta come from the engine, so this test isolates the energies, the reference
    // subtraction and the unit factor.
    const double gamma = get_grun_v(v, eos);
    const double theta = get_debyet(v, eos);
    auto energy = [&](double t) { return itherm == 7 ? e_debye(theta, t, 7.0) : e_einstein(theta, t, 7.0); };
    for (float t : {100.0f, 500.0f, 1000.0f, 2000.0f}) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(near_rel(pthermal(v, t, eos), gamma / 10.5 * (energy(t) - energy(298.0)) * 1e-3, 2e-5));
    }
    // Both energies are then the same number, so the difference must cancel exactly.
    EXPECT_EQ(pthermal(v, 298.0f, eos), 0.0f);
    // Below 0.1 K the energy at T counts as 0.
    EXPECT_TRUE(near_rel(pthermal(v, 0.05f, eos), -gamma / 10.5 * energy(298.0) * 1e-3, 2e-5));
  }
  EXPECT_FALSE(err_eos);
}

TEST_F(EosThermalPressure, HpThermalPressure) {
  EOS_TYPE eos = mode_eos(6);
  eos.params(10) = 2.7e-5f;
  eos.params(11) = 560.0f;
  const double u0 = 560.0 / 298.0;
  // Dividing by xi0 makes dP/dT at Tref equal to alpha0 K0, here 2.7e-5 * 160 = 0.00432 GPa/K.
  const double xi0 = u0 * u0 * std::exp(u0) / std::pow(std::expm1(u0), 2);
  const double scale = 2.7e-5 * 160.0 * 560.0 / xi0;
  for (float t : {300.0f, 800.0f, 1500.0f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(near_rel(pthermal(10.0f, t, eos), scale * (1.0 / std::expm1(560.0 / t) - 1.0 / std::expm1(u0)),
                         2e-5));
  }
  EXPECT_EQ(pthermal(10.0f, 298.0f, eos), 0.0f);
  // At T = 0 the Einstein term vanishes, leaving only the reference term; 560/T must not be
  // evaluated there.
  EXPECT_TRUE(near_rel(pthermal(10.0f, 0.0f, eos), -scale / std::expm1(u0), 2e-5));
  // The volume plays no part; nor do units.
  EXPECT_EQ(pthermal(8.0f, 800.0f, eos), pthermal(10.0f, 800.0f, eos));
}

TEST_F(EosThermalPressure, ExtraOscillatorShares) {
  EOS_TYPE plain = mode_eos(7);
  EOS_TYPE eos = plain;
  eos.iosc(1) = 1;
  eos.params(40) = 0.2f;
  eos.params(41) = 400.0f;
  eos.params(42) = 1.1f;
  eos.params(43) = 1.0f;
  set_eos_use(eos);
  const float v = 10.5f, t = 900.0f;
  const float main_alone = pthermal(v, t, plain);
  // Index 0 is the main mode, which keeps what the oscillators leave: 1 - 0.2 = 0.8.
  EXPECT_TRUE(near_rel(pthermal(v, t, eos, 0), 0.8 * main_alone, 2e-6));
  const double x = 10.5 / 11.24;
  const double g1 = 1.1 * x;
  const double th1 = 400.0 * std::exp(1.1 - g1);
  // The oscillator uses its own gamma and theta but shares the atom count of slot 13.
  const double p1 = 0.2 * g1 / 10.5 * (e_debye(th1, t, 7.0) - e_debye(th1, 298.0, 7.0)) * 1e-3;
  EXPECT_TRUE(near_rel(pthermal(v, t, eos, 1), p1, 2e-5));
  EXPECT_EQ(pthermal(v, t, eos, 2), 0.0f);
  const float total = pthermal(v, t, eos);
  EXPECT_TRUE(near_rel(total, pthermal(v, t, eos, 0) + pthermal(v, t, eos, 1), 1e-6));
  // An index outside 0 to 2 means the sum over the modes.
  EXPECT_EQ(pthermal(v, t, eos, 5), total);
  EXPECT_EQ(pthermal(v, t, eos, -1), total);

  // A fraction left in the slot of a switched-off oscillator takes no share.
  EOS_TYPE off = eos;
  off.iosc(2) = 0;
  // If this fraction counted, the main share would drop from 0.8 to 0.5.
  off.params(45) = 0.3f;
  EXPECT_EQ(pthermal(v, t, off, 0), pthermal(v, t, eos, 0));

  // Oscillators count only where the thermal model allows them.
  EOS_TYPE hp = mode_eos(6);
  hp.params(10) = 2.7e-5f;
  EOS_TYPE hp_osc = hp;
  hp_osc.iosc(1) = 2;
  hp_osc.params(40) = 0.5f;
  EXPECT_EQ(pthermal(v, t, hp_osc), pthermal(v, t, hp));
}

TEST_F(EosThermalPressure, UnitFactor) {
  // One J/cm3 is 1e6 Pa, hence 1e-3 for GPa and 1e-2 for kbar. The case of the pressure name does
  // not matter.
  const struct {
    const char* p;
    const char* v;
    float u;
  } cases[] = {{"GPa", "cm3/mol", 1.0e-3f}, {"kbar", "cm^3/mol", 1.0e-2f}, {"gpa", "A^3", 1.0e-9f},
               {"KBAR", "", 1.0e-8f},       {"MPa", "cm3/mol", 1.0e6f},    {"", "", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.p) + " " + c.v);
    EOS_TYPE eos;
    init_eos_type(eos);
    eos.pscale_name = c.p;
    eos.vscale_name = c.v;
    EXPECT_TRUE(near_rel(epthermal_factor(eos), c.u, 1e-6, 0));
  }
}

TEST_F(EosThermalPressure, ModeEnergies) {
  for (float t : {50.0f, 298.0f, 1000.0f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(near_rel(ethdebye(t, 700.0f, 5.0f), e_debye(700.0, t, 5.0), 1e-5));
    EXPECT_TRUE(near_rel(etheinstein(t, 700.0f, 5.0f), e_einstein(700.0, t, 5.0), 1e-5));
  }
  EXPECT_EQ(ethdebye(0.09f, 700.0f, 5.0f), 0.0f);
  EXPECT_EQ(etheinstein(0.09f, 700.0f, 5.0f), 0.0f);
  EXPECT_FALSE(err_eos);

  // A failed Debye function is reported through the engine's flag.
  const float e = ethdebye(10.0f, -100.0f, 1.0f);
  EXPECT_EQ(e, 0.0f);
  EXPECT_TRUE(err_eos);
  // The engine copies the maths module's message, trimmed, into its own.
  EXPECT_EQ(err_eos_mess, pelk_string_utilities::trim(pelk_math_general::err_mathgen_mess));
  EXPECT_FALSE(err_eos_mess.empty());

  // A stale flag of the maths module is not taken for a failure here.
  init_err_eos();
  // Resetting the engine's flag leaves the maths flag set; without that the next call would prove
  // nothing.
  EXPECT_TRUE(pelk_math_general::err_mathgen);
  EXPECT_EQ(ethdebye(0.05f, 700.0f, 5.0f), 0.0f);
  EXPECT_FALSE(err_eos);
  // SetUp does not clear the maths flag, so it is cleared here for later tests.
  pelk_math_general::init_err_mathgen();
}

TEST_F(EosThermalPressure, ShearModulus) {
  EOS_TYPE eos;
  init_eos_type(eos);
  // Without a shear model the modulus is the huge value, not 0.
  EXPECT_EQ(get_gpt(10.0f, 1000.0f, eos), pelk::huge);
  init_eos_type(eos, std::nullopt, std::nullopt, std::nullopt, 1);
  eos.pref = 1.0f;
  // The pressure series runs in P - Pref and stops at the first zero coefficient. At 11 GPa the
  // first row gives 100 + 1.5 * 10 - 0.01 * 100 = 114. In the last row the zero second coefficient
  // hides the third, which would add 8, and the pressure and temperature terms of 3 cancel.
  const struct {
    const char* name;
    float g1, g2, g3, dgdt;
    float p, t;
    double expect;
  } cases[] = {
      {"negative second coefficient counts", 1.5f, -0.01f, 0.0f, 0.0f, 11.0f, 298.0f, 114.0},
      {"all three", 1.5f, -0.01f, 2e-4f, 0.0f, 11.0f, 298.0f, 114.2},
      {"zero first ends the series", 0.0f, -0.01f, 2e-4f, 0.0f, 11.0f, 298.0f, 100.0},
      {"temperature term", 1.5f, 0.0f, 1.0f, -0.015f, 3.0f, 498.0f, 100.0 - 3.0 + 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    eos.params(30) = 100.0f;
    eos.params(31) = c.g1;
    eos.params(32) = c.g2;
    eos.params(33) = c.g3;
    eos.params(34) = c.dgdt;
    EXPECT_TRUE(near_rel(get_gpt(c.p, c.t, eos), c.expect, 1e-6));
  }
}
