// Thermal expansion, heat capacities and the thermal Grueneisen parameter:
// alpha against differences of V(T) in double, the step rules that keep the
// five points valid, the mode sums of Cv and gamma against the Debye and
// Einstein functions in double, Cp - Cv = Cv alpha gamma T, the limits at
// T = 0, and records whose oscillator settings do not match their model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"
#include "reference_eos.h"

namespace {

namespace ref = kalvor7_test::reference;
using kalvor7_test::add_oscillator;
using kalvor7_test::compression_case;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using kalvor7_test::three_mode_eos;
using pelk_eos::alpha_cal;
using pelk_eos::EOS_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;
using pelk_eos::get_cp;
using pelk_eos::get_cv;
using pelk_eos::get_grun_th;

using HeatTest = kalvor7_test::EosFlagsTest;

constexpr compression_case bm3{"BM3", 2, 3, 160.0f, 4.8f, 0.0f};

// An expansion or HP model in GPa and cm3/mol with gamma0 1.2, q 1.
EOS_TYPE molar_thermal_eos(int itherm) {
  EOS_TYPE e = make_thermal_eos(bm3, itherm);
  e.pscale_name = "GPa";
  e.vscale_name = "cm3/mol";
  e.params(18) = 1.2f;
  e.params(19) = 1.0f;
  return e;
}

// Cv and the Cv-weighted gamma of the modes of a record at V(P, T), in double.
struct mode_sums {
  double cv, gamma;
};
mode_sums reference_modes(const EOS_TYPE& e, double p, double t) {
  const double x = ref::volume(e, p, t) / e.params(1);
  double cv = 0.0, cg = 0.0;
  for (int i = 0; i <= 2; ++i) {
    const ref::mode m = ref::record_mode(e, i);
    const double c = m.fraction * ref::heat_capacity(m.debye, ref::mode_theta(m, x), t, e.params(13));
    cv += c;
    cg += c * ref::mode_gamma(m, x);
  }
  return {cv, cg / cv};
}

TEST_F(HeatTest, ExpansionOfTheExpansionModels) {
  // Berman 1988 with a1 = 0 at the reference: a0, by the default 33.3 K step.
  EOS_TYPE berman = make_thermal_eos(bm3, 1);
  berman.params(11) = 0.0f;
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 298.0f, berman), 3.0e-5, 1e-4));
  // A linear EoS gives the linear coefficient.
  const EOS_TYPE lin = make_thermal_eos(bm3, 1, true);
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 298.0f, lin), lin.params(10), 1e-4));

  // Away from the reference and under pressure, against V(T) in double.
  for (int itherm : {1, 2, 3, 6}) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = make_thermal_eos(bm3, itherm);
    for (double p : {0.0, 10.0}) {
      for (double t : {500.0, 1200.0}) {
        SCOPED_TRACE(std::to_string(p) + " GPa " + std::to_string(t) + " K");
        if (itherm == 3 || itherm == 6) {
          // No double form of these here: compare with a small explicit step.
          EXPECT_TRUE(near_rel(alpha_cal(static_cast<float>(p), static_cast<float>(t), e),
                               alpha_cal(static_cast<float>(p), static_cast<float>(t), e, 5.0f), 2e-3));
          continue;
        }
        EXPECT_TRUE(near_rel(alpha_cal(static_cast<float>(p), static_cast<float>(t), e), ref::expansion(e, p, t),
                             1e-3));
      }
    }
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(HeatTest, TemperatureStepKeepsTheFivePointsValid) {
  // Fei 1995 with an alph2 term at 15 K: a step of 10 K becomes 15/2.1.
  const EOS_TYPE fei = make_thermal_eos(bm3, 2);
  const double fei_step = 15.0 / 2.1;
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 15.0f, fei, 10.0f), ref::expansion(fei, 0.0, 15.0, fei_step), 2e-4));
  EXPECT_FALSE(near_rel(ref::expansion(fei, 0.0, 15.0, fei_step), ref::expansion(fei, 0.0, 15.0, 5.0), 1e-2));
  // Without alph2 the step is kept.
  EOS_TYPE fei2 = fei;
  fei2.params(12) = 0.0f;
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 15.0f, fei2, 10.0f), ref::expansion(fei2, 0.0, 15.0, 10.0), 2e-4));

  // Berman with a Landau T transition at 800 K: at 790 K the default 33.3 K
  // step becomes 10/2.1, so T + 2 delta stays below 800 K.
  EOS_TYPE tr = make_thermal_eos(bm3, 1);
  tr.params(11) = 0.0f;
  tr.itran = 2;
  pelk_eos::init_eos_transition(tr);
  tr.params(20) = 1.0f;
  tr.params(21) = 800.0f;
  tr.params(24) = 2.0e-4f;
  tr.params(25) = 0.5f;
  tr.params(26) = 0.0f;
  const double tr_step = 10.0 / 2.1;
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 790.0f, tr), ref::expansion(tr, 0.0, 790.0, tr_step), 2e-3));
  EXPECT_FALSE(near_rel(ref::expansion(tr, 0.0, 790.0, tr_step), ref::expansion(tr, 0.0, 790.0, 1.0), 2e-2));
  // Closer than 2 K the step is held at 1 K.
  EXPECT_TRUE(near_rel(alpha_cal(0.0f, 799.5f, tr), ref::expansion(tr, 0.0, 799.5, 1.0), 2e-3));
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(HeatTest, ZeroExpansionWhereTheModelHasNone) {
  EXPECT_EQ(alpha_cal(0.0f, 500.0f, make_compression_eos(bm3)), 0.0f);
  // Kroll below 0.05 theta_E.
  const EOS_TYPE kroll = make_thermal_eos(bm3, 4);
  EXPECT_EQ(alpha_cal(0.0f, 0.04f * kroll.params(11), kroll), 0.0f);
  EXPECT_GT(alpha_cal(0.0f, 0.2f * kroll.params(11), kroll), 0.0f);
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

TEST_F(HeatTest, TableEoSExpansionComesFromTheTable) {
  const EOS_TYPE e = ref::murnaghan_table();
  EXPECT_TRUE(near_rel(alpha_cal(5.0f, 500.0f, e), 3.0e-5 / (1 + 3.0e-5 * (500 - 298)), 1e-3));
}

TEST_F(HeatTest, ModeModelsAgainstTheDebyeAndEinsteinFunctions) {
  struct row {
    const char* name;
    EOS_TYPE e;
  };
  const row rows[] = {
      {"Mie-Gruneisen-Debye", make_thermal_eos(bm3, 7)},
      {"Einstein", make_thermal_eos(bm3, 8)},
      {"Mie-Gruneisen-Debye with oscillators", three_mode_eos(7)},
      {"Einstein with oscillators", three_mode_eos(8)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    for (double p : {0.0, 10.0}) {
      for (double t : {100.0, 300.0, 1000.0}) {
        SCOPED_TRACE(std::to_string(p) + " GPa " + std::to_string(t) + " K");
        pelk_eos::init_err_eos();
        const float pf = static_cast<float>(p), tf = static_cast<float>(t);
        const mode_sums m = reference_modes(r.e, p, t);
        const double alpha = ref::expansion(r.e, p, t);
        EXPECT_TRUE(near_rel(get_cv(pf, tf, r.e), m.cv, 2e-4));
        EXPECT_TRUE(near_rel(get_grun_th(pf, tf, r.e), m.gamma, 2e-4));
        EXPECT_TRUE(near_rel(alpha_cal(pf, tf, r.e), alpha, 1e-3));
        // Cp from K and V in SI units against Cv (1 + alpha gamma T).
        EXPECT_TRUE(near_rel(get_cp(pf, tf, r.e), m.cv * (1 + alpha * m.gamma * t), 2e-4));
        EXPECT_FALSE(err_eos) << err_eos_mess;
      }
    }
  }
}

TEST_F(HeatTest, ModeSharesOfTheHeatCapacity) {
  EOS_TYPE e = make_thermal_eos(bm3, 7);
  add_oscillator(e, 1, 1, 0.3f, 900.0f, 1.0f, 1.0f);
  const double x = ref::volume(e, 5.0, 400.0) / e.params(1);
  const ref::mode osc = ref::record_mode(e, 1);
  const double c1 = 0.3 * ref::heat_capacity(true, ref::mode_theta(osc, x), 400.0, e.params(13));
  EXPECT_TRUE(near_rel(get_cv(5.0f, 400.0f, e, 1), c1, 2e-4));
  const float sum = get_cv(5.0f, 400.0f, e, 0) + get_cv(5.0f, 400.0f, e, 1) + get_cv(5.0f, 400.0f, e, 2);
  EXPECT_TRUE(near_rel(get_cv(5.0f, 400.0f, e), sum));
  EXPECT_EQ(get_cv(5.0f, 400.0f, e, 2), 0.0f);  // no second oscillator
  // An Einstein main mode holds nothing once theta/T reaches 20.
  const EOS_TYPE ein = make_thermal_eos(bm3, 8);
  const float theta = pelk_eos::get_debyet(pelk_eos::get_volume(0.0f, 20.0f, ein), ein);
  EXPECT_EQ(get_cv(0.0f, theta / 20.5f, ein), 0.0f);
  EXPECT_GT(get_cv(0.0f, theta / 19.0f, ein), 0.0f);
  for (int itherm : {7, 8}) EXPECT_EQ(get_cv(0.0f, 0.0f, make_thermal_eos(bm3, itherm)), 0.0f);
}

TEST_F(HeatTest, GrueneisenLimitAtZeroTemperature) {
  // Einstein main mode (theta 500) and one Einstein oscillator: at T = 0 the
  // mode with the lower theta alone is left; on a tie the main mode. With
  // the q-compromise the thetas do not move with V, so a tie stays one.
  EOS_TYPE e = make_thermal_eos(bm3, 8);
  add_oscillator(e, 1, 2, 0.4f, 300.0f, 2.5f, 1.0f);
  e.params(14) = 1.0f;
  e.params(44) = 1.0f;
  float v = pelk_eos::get_volume(0.0f, 0.0f, e);
  EXPECT_TRUE(near_rel(get_grun_th(0.0f, 0.0f, e), pelk_eos::get_grun_v(v, e, 1)));
  EXPECT_TRUE(near_rel(pelk_eos::get_grun_th_old(0.0f, 0.0f, e), pelk_eos::get_grun_v(v, e, 1)));
  e.params(41) = 500.0f;
  v = pelk_eos::get_volume(0.0f, 0.0f, e);
  EXPECT_TRUE(near_rel(get_grun_th(0.0f, 0.0f, e), pelk_eos::get_grun_v(v, e, 0)));
  EXPECT_TRUE(near_rel(pelk_eos::get_grun_th_old(0.0f, 0.0f, e), pelk_eos::get_grun_v(v, e, 0)));
  EXPECT_NE(pelk_eos::get_grun_v(v, e, 0), pelk_eos::get_grun_v(v, e, 1));

  // Debye modes follow T^3: weights fraction/theta^3, here 0.8/500^3 and
  // 0.2/250^3 for gamma 1.5 and 2 (at V0, where gamma and theta are theirs).
  EOS_TYPE d = three_mode_eos(7);
  d.iosc(1) = 0;
  d.params(40) = 0.0f;
  d.params(18) = 1.5f;
  const float v0 = pelk_eos::get_volume(0.0f, 0.0f, d);
  const double x = v0 / d.params(1);
  const ref::mode m0 = ref::record_mode(d, 0), m2 = ref::record_mode(d, 2);
  const double w0 = 0.8 / std::pow(ref::mode_theta(m0, x), 3), w2 = 0.2 / std::pow(ref::mode_theta(m2, x), 3);
  const double expected = (w0 * ref::mode_gamma(m0, x) + w2 * ref::mode_gamma(m2, x)) / (w0 + w2);
  EXPECT_TRUE(near_rel(get_grun_th(0.0f, 0.0f, d), expected, 1e-4));
  EXPECT_TRUE(near_rel(pelk_eos::get_grun_th_old(0.0f, 0.0f, d), expected, 1e-4));
  // Just above 0 K, where the heat capacities are still too small to weigh,
  // the new rule keeps the T^3 limit.
  EXPECT_TRUE(near_rel(get_grun_th(0.0f, 0.05f, d), expected, 1e-3));
}

TEST_F(HeatTest, TransitionUsesTheMainModeOnly) {
  EOS_TYPE e = three_mode_eos(7);
  e.itran = 1;
  pelk_eos::init_eos_transition(e);
  e.params(21) = 50.0f;
  const float v = pelk_eos::get_volume(2.0f, 600.0f, e);
  EXPECT_TRUE(near_rel(get_grun_th(2.0f, 600.0f, e), pelk_eos::get_grun_v(v, e)));
  EXPECT_TRUE(near_rel(pelk_eos::get_grun_pt(2.0f, 600.0f, e, 2), pelk_eos::get_grun_v(v, e, 2)));
}

TEST_F(HeatTest, HeatCapacitiesOfTheModelsWithoutModes) {
  for (int itherm = 1; itherm <= 6; ++itherm) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = molar_thermal_eos(itherm);
    const float p = 3.0f, t = 700.0f;
    pelk_eos::init_err_eos();
    const float cv = get_cv(p, t, e), alpha = alpha_cal(p, t, e), gamma = get_grun_th(p, t, e);
    EXPECT_TRUE(near_rel(get_cp(p, t, e) - cv, cv * alpha * gamma * t, 1e-4, 1e-6));
    // The mode index means nothing here.
    EXPECT_EQ(get_cv(p, t, e, 1), cv);
    if (itherm <= 2) {
      // Cv = K alpha V / (gamma u) with K, alpha and V of the double formulas.
      const double v = ref::volume(e, p, t);
      const double g = 1.2 * v / e.params(1);
      EXPECT_TRUE(near_rel(cv, ref::bulk_modulus(e, p, t) * ref::expansion(e, p, t) * v / (g * 1.0e-3), 1e-3));
    }
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }
  // Without a Grueneisen parameter there is no heat capacity.
  EOS_TYPE z = molar_thermal_eos(1);
  z.params(18) = 0.0f;
  EXPECT_EQ(get_cv(0.0f, 500.0f, z), 0.0f);
  EXPECT_EQ(get_cp(0.0f, 500.0f, z), 0.0f);
}

TEST_F(HeatTest, StrayOscillatorsOfAModelWithoutModesAreIgnored) {
  // The thermal reset keeps iosc when the model changes; a record may even
  // claim oscillators are allowed. Neither may send Cv and gamma round each
  // other without end.
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    EOS_TYPE e = molar_thermal_eos(1);
    e.iosc(1) = 1;
    e.iosc(2) = 2;
    e.params(40) = 0.3f;
    e.osc_allowed = allowed;
    const float v = pelk_eos::get_volume(0.0f, 600.0f, e);
    EXPECT_TRUE(near_rel(get_grun_th(0.0f, 600.0f, e), pelk_eos::get_grun_v(v, e)));
    EXPECT_TRUE(near_rel(alpha_cal(0.0f, 600.0f, e), ref::expansion(e, 0.0, 600.0), 1e-3));
    EXPECT_GT(get_cv(0.0f, 600.0f, e), 0.0f);
    EXPECT_GT(get_cp(0.0f, 600.0f, e), get_cv(0.0f, 600.0f, e));
  }
}

TEST_F(HeatTest, ModeModelWithTransitionDifferentiatesTheVolume) {
  EOS_TYPE e = make_thermal_eos(bm3, 7);
  e.itran = 2;
  pelk_eos::init_eos_transition(e);
  e.params(20) = 1.0f;
  e.params(21) = 1400.0f;
  e.params(24) = 2.0e-4f;
  e.params(25) = 0.5f;
  e.params(26) = 0.0f;
  EXPECT_TRUE(near_rel(alpha_cal(2.0f, 1000.0f, e), ref::expansion(e, 2.0, 1000.0), 2e-3));
  EXPECT_FALSE(err_eos) << err_eos_mess;

  // No temperature above T with a volume: a bounded search and an error.
  EXPECT_EQ(alpha_cal(-200.0f, 1000.0f, e), 0.0f);
  EXPECT_TRUE(err_eos);
  // A flag set before survives the trials.
  pelk_eos::init_err_eos();
  pelk_eos::set_err_eos("earlier failure");
  alpha_cal(2.0f, 1000.0f, e);
  EXPECT_EQ(pelk_string_utilities::rtrim(err_eos_mess), "earlier failure");
}

}  // namespace
