// Moduli: the reference identities K(V0) = K0 and K'(V0) = K', K and K'
// against differences of the formulas in double for every compression model
// with expansion, HP and Mie-Gruneisen-Debye thermal models and Landau
// transitions, K'' and dK/dT against the same, the searches for a modulus,
// and the error paths.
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
using kalvor7_test::compression_case;
using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;
using pelk_eos::k_cal;
using pelk_eos::kp_cal;

using ModuliTest = kalvor7_test::EosFlagsTest;

std::string err_text() { return pelk_string_utilities::rtrim(pelk_eos::err_eos_mess); }

// The record with the K' and K'' its model and order imply.
EOS_TYPE implied(EOS_TYPE e) {
  pelk_eos::set_eos_implied_values(e);
  return e;
}

TEST_F(ModuliTest, ReferenceVolumeGivesReferenceModuli) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      if (linear && c.imodel == 6) continue;  // APL has no linear form
      SCOPED_TRACE(linear ? "linear" : "volume");
      const EOS_TYPE e = implied(make_compression_eos(c, linear));
      EXPECT_TRUE(near_rel(k_cal(e.params(1), e.tref, e), e.params(2)));
      EXPECT_TRUE(near_rel(kp_cal(e.params(1), e.tref, e), e.params(3), 2e-5));
      EXPECT_FALSE(err_eos) << err_eos_mess;

      // With expansion and a linear dK/dT, at V0(T) and P = 0: K0(T), K'
      // (second-order APL implies a K' that moves with V0(T)).
      for (int itherm = 1; itherm <= 5; ++itherm) {
        if (c.imodel == 6 && c.iorder == 2) break;
        SCOPED_TRACE(itherm);
        EOS_TYPE et = implied(make_thermal_eos(c, itherm, linear));
        et.icross = 1;
        et.params(8) = linear ? -0.06f : -0.02f;
        const float t = 600.0f;
        const float v0t = pelk_eos::get_v0_t(t, et);
        EXPECT_TRUE(near_rel(k_cal(v0t, t, et), et.params(2) + (t - et.tref) * et.params(8), 2e-5));
        EXPECT_TRUE(near_rel(pelk_eos::get_k(0.0f, t, et), et.params(2) + (t - et.tref) * et.params(8), 2e-5));
        EXPECT_TRUE(near_rel(kp_cal(v0t, t, et), et.params(3), 5e-5));
        EXPECT_FALSE(err_eos) << err_eos_mess;
      }
    }
  }
}

TEST_F(ModuliTest, ThirdOrderBirchMurnaghanKprimeAtZeroPressure) {
  EOS_TYPE e = make_compression_eos({"BM3", 2, 3, 160.0f, 5.3f, 0.0f});
  const double a = 1.5 * (5.3 - 4.0);
  EXPECT_TRUE(near_rel(kp_cal(e.params(1), e.tref, e), (12.0 + 2.0 * a) / 3.0));
  EXPECT_TRUE(near_rel(pelk_eos::get_kp(0.0f, e.tref, e), (12.0 + 2.0 * a) / 3.0));
}

TEST_F(ModuliTest, LinearModuliAreThreeTimesTheVolumeModuli) {
  EOS_TYPE m = make_compression_eos({"BM3", 2, 3, 100.0f, 4.0f, 0.0f}, true);
  m.params(2) = 300.0f;
  EXPECT_TRUE(near_rel(k_cal(m.params(1), m.tref, m), 300.0));

  for (const compression_case& c : compression_cases) {
    if (c.imodel == 6) continue;
    SCOPED_TRACE(c.name);
    const EOS_TYPE lin = make_compression_eos(c, true);
    const EOS_TYPE vol = make_compression_eos(c, false);
    const float l = 0.97f * lin.params(1);
    const float v = l * l * l;
    EXPECT_TRUE(near_rel(k_cal(l, 298.0f, lin), 3.0 * k_cal(v, 298.0f, vol), 2e-5));
    EXPECT_TRUE(near_rel(kp_cal(l, 298.0f, lin), 3.0 * kp_cal(v, 298.0f, vol), 2e-5));
  }
}

// K = -V dP/dV and K' = dK/dP of the double formulas, at two pressures.
void expect_moduli_match(const EOS_TYPE& e, float t) {
  for (double p : {2.0, 20.0}) {
    SCOPED_TRACE(std::to_string(p) + " GPa at " + std::to_string(t) + " K");
    pelk_eos::init_err_eos();
    const float v = static_cast<float>(ref::volume(e, p, t));
    EXPECT_TRUE(near_rel(k_cal(v, t, e), ref::bulk_modulus(e, p, t), 1e-3));
    EXPECT_TRUE(near_rel(kp_cal(v, t, e), ref::kprime(e, p, t), 1e-3));
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }
}

TEST_F(ModuliTest, ModuliMatchDifferencesOfThePressure) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    expect_moduli_match(make_compression_eos(c), 298.0f);
    expect_moduli_match(make_thermal_eos(c, 1), 700.0f);
    expect_moduli_match(make_thermal_eos(c, 6), 700.0f);
    expect_moduli_match(make_thermal_eos(c, 7), 700.0f);
    expect_moduli_match(make_thermal_eos(c, 8), 300.0f);
  }
}

// A Murnaghan EoS with a Landau transition whose strain is large enough to
// soften K by several per cent near the transition.
EOS_TYPE landau_eos(int itran, float indicator) {
  EOS_TYPE e = make_compression_eos({"Murnaghan", 1, 3, 100.0f, 4.0f, 0.0f});
  e.itran = itran;
  pelk_eos::init_eos_transition(e);
  e.params(20) = indicator;
  if (itran == 1) {
    e.params(21) = 5.0f;  // Ptr
  } else {
    e.params(21) = 800.0f;  // Ttr0 + 20 P + 0.5 P^2
    e.params(22) = 20.0f;
    e.params(23) = 0.5f;
  }
  // Landau PVT moves its line by 20 K/GPa: a smaller strain keeps K positive.
  const float scale = itran == 1 ? 1.0f : 0.05f;
  e.params(24) = 0.01f * scale;
  e.params(25) = 0.5f;
  e.params(26) = 0.004f * scale;
  e.params(27) = 0.7f;
  return e;
}

TEST_F(ModuliTest, TransitionSofteningMatchesDifferencesOfTheVolume) {
  struct row {
    const char* name;
    int itran;
    float indicator;
    float t;
  };
  // Landau PVT at 900 K crosses its line near 4.5 GPa, between the pressures.
  constexpr row rows[] = {
      {"Landau P", 1, 1.0f, 298.0f},
      {"Landau P inverted", 1, -1.0f, 298.0f},
      {"Landau PVT", 3, 1.0f, 900.0f},
      {"Landau PVT inverted", 3, -1.0f, 900.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const EOS_TYPE e = landau_eos(r.itran, r.indicator);
    for (double p : {2.0, 8.0}) {
      SCOPED_TRACE(p);
      pelk_eos::init_err_eos();
      const float v = static_cast<float>(ref::volume(e, p, r.t));
      const float pf = static_cast<float>(p);
      EXPECT_TRUE(near_rel(k_cal(v, r.t, e, pf), ref::bulk_modulus(e, p, r.t, 0.05), 1e-3));
      EXPECT_TRUE(near_rel(kp_cal(v, r.t, e, pf), ref::kprime(e, p, r.t, 0.05), 2e-3));
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(ModuliTest, LandauPressureExactlyAtTheTransitionHasNoStiffness) {
  const EOS_TYPE e = landau_eos(1, 1.0f);
  const float v = static_cast<float>(ref::volume(e, 5.0, 298.0));
  EXPECT_LT(std::fabs(k_cal(v, 298.0f, e, 5.0f)), 1e-30f);
  // K' has no finite value there either; it must not be NaN.
  EXPECT_FALSE(std::isnan(kp_cal(v, 298.0f, e, 5.0f)));
}

TEST_F(ModuliTest, SecondDerivativeOfTheModulus) {
  // Third-order Birch-Murnaghan at P = 0: the implied K''.
  const EOS_TYPE bm = make_compression_eos({"BM3", 2, 3, 160.0f, 4.8f, 0.0f});
  const double kp = 4.8, k0 = 160.0;
  EXPECT_TRUE(near_rel(pelk_eos::kpp_cal(bm.params(1), bm.tref, bm), -((kp - 3) * (kp - 4) + 35.0 / 9.0) / k0, 2e-3));
  EXPECT_FALSE(err_eos);

  // Murnaghan has none without a transition.
  const EOS_TYPE mu = make_compression_eos(compression_cases[0]);
  EXPECT_EQ(pelk_eos::kpp_cal(0.95f * mu.params(1), mu.tref, mu), 0.0f);

  for (const compression_case& c : compression_cases) {
    if (c.imodel == 1) continue;
    SCOPED_TRACE(c.name);
    for (const EOS_TYPE& e : {make_compression_eos(c), make_thermal_eos(c, 7)}) {
      SCOPED_TRACE(e.itherm);
      const float t = e.itherm == 7 ? 700.0f : 298.0f;
      pelk_eos::init_err_eos();
      const double expected = ref::kdoubleprime(e, 10.0, t);
      const float v = static_cast<float>(ref::volume(e, 10.0, t));
      EXPECT_TRUE(near_rel(pelk_eos::kpp_cal(v, t, e), expected, 2e-2, 2e-4));
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

// dK/dT at constant P of the double formulas, by differences in T with step h.
double dkdt_reference(const EOS_TYPE& e, double p, double t, double h) {
  return ref::derivative([&](double tt) { return ref::bulk_modulus(e, p, tt, 0.05); }, t, h);
}

TEST_F(ModuliTest, TemperatureDerivativeOfTheModulus) {
  EOS_TYPE e = make_thermal_eos({"BM3", 2, 3, 160.0f, 4.8f, 0.0f}, 1);
  e.icross = 1;
  e.params(8) = -0.02f;
  for (double p : {0.0, 10.0}) {
    SCOPED_TRACE(p);
    EXPECT_TRUE(near_rel(pelk_eos::dkdt_cal(static_cast<float>(p), 500.0f, e), dkdt_reference(e, p, 500.0, 1.0),
                         2e-3));
  }
  EXPECT_FALSE(err_eos) << err_eos_mess;

  // At 50 K the default 30 K step would reach -10 K: it becomes 50/2.1.
  // Fei 1995 with a strong 1/T term and the Hellfrich-Conn K0(T) make the
  // five-point result depend on the step.
  EOS_TYPE fei = make_thermal_eos({"BM3", 2, 3, 160.0f, 4.8f, 0.0f}, 2);
  fei.params(12) = 0.05f;
  fei.icross = 2;
  fei.params(8) = 5.0f;
  const double at_step = dkdt_reference(fei, 0.0, 50.0, 50.0 / 2.1);
  EXPECT_TRUE(near_rel(pelk_eos::dkdt_cal(0.0f, 50.0f, fei), at_step, 2e-3));
  EXPECT_FALSE(near_rel(at_step, dkdt_reference(fei, 0.0, 50.0, 20.0), 2e-2));

  // Below 1 K: the difference of K at 1 K and 0 K.
  EXPECT_TRUE(near_rel(pelk_eos::dkdt_cal(0.0f, 0.5f, e), ref::bulk_modulus(e, 0.0, 1.0) - ref::bulk_modulus(e, 0.0, 0.0),
                       2e-3, 1e-5));
}

TEST_F(ModuliTest, TemperatureStepStaysOnOneSideOfTheTransition) {
  // Landau PVT at 2 GPa has its transition at 842 K: at 832 K the default
  // step is cut to 0.4 x 10 K.
  EOS_TYPE e = landau_eos(3, 1.0f);
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.params(10) = 3.0e-5f;
  EXPECT_TRUE(near_rel(pelk_eos::dkdt_cal(2.0f, 832.0f, e), pelk_eos::dkdt_cal(2.0f, 832.0f, e, 4.0f), 1e-6));
  EXPECT_TRUE(near_rel(pelk_eos::dkdt_cal(2.0f, 832.0f, e), dkdt_reference(e, 2.0, 832.0, 4.0), 5e-3));
  EXPECT_FALSE(err_eos) << err_eos_mess;

  // Exactly on the transition temperature there is no step that keeps a side.
  e.itran = 2;
  e.params(21) = 800.0f;
  EXPECT_EQ(pelk_eos::dkdt_cal(2.0f, 800.0f, e), 0.0f);
  EXPECT_TRUE(err_eos);
}

TEST_F(ModuliTest, ModeModelStepSearchIsBoundedAndKeepsEarlierFlags) {
  const EOS_TYPE e = make_thermal_eos({"BM3", 2, 3, 160.0f, 4.8f, 0.0f}, 7);
  // A pressure far below the spinodal: no temperature gives a volume.
  EXPECT_EQ(pelk_eos::dkdt_cal(-200.0f, 500.0f, e), 0.0f);
  EXPECT_TRUE(err_eos);

  // Near the spinodal at -22 GPa: 1860 K has no volume any more, 1800 K has.
  // The failed trials of the upper temperature leave no flag behind.
  pelk_eos::init_err_eos();
  pelk_eos::get_volume(-22.0f, 1860.0f, e);
  ASSERT_TRUE(err_eos);
  pelk_eos::init_err_eos();
  const float near_spinodal = pelk_eos::dkdt_cal(-22.0f, 1800.0f, e);
  EXPECT_FALSE(err_eos) << err_eos_mess;
  EXPECT_TRUE(std::isfinite(near_spinodal));
  // ... and do not erase one that was set before.
  pelk_eos::set_err_eos("earlier failure");
  EXPECT_EQ(pelk_eos::dkdt_cal(-22.0f, 1800.0f, e), near_spinodal);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_text(), "earlier failure");
}

TEST_F(ModuliTest, VolumeAtAGivenModulus) {
  // Murnaghan: V/V0 = (K/K0)^(-1/K'), and L/L0 = (M/M0)^(-1/M') for a length.
  const EOS_TYPE vol = make_compression_eos({"Murnaghan", 1, 3, 100.0f, 4.5f, 0.0f});
  const EOS_TYPE lin = make_compression_eos({"Murnaghan", 1, 3, 100.0f, 4.5f, 0.0f}, true);
  for (double ratio : {1.3, 0.8}) {
    SCOPED_TRACE(ratio);
    const double v_expected = vol.params(1) * std::pow(ratio, -1.0 / 4.5);
    const double l_expected = lin.params(1) * std::pow(ratio, -1.0 / 13.5);
    const float k = static_cast<float>(100.0 * ratio);
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_k(k, 298.0f, vol), v_expected, 3e-4));
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_k(3.0f * k, 298.0f, lin), l_expected, 1e-4));
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_k_old(k, 298.0f, vol), v_expected, 2e-5));
    EXPECT_TRUE(near_rel(pelk_eos::get_volume_k_old(3.0f * k, 298.0f, lin), l_expected, 2e-5));
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }

  // Moduli the EoS never reaches between 0.001 V0 and 2 V0 give the bounds.
  EXPECT_EQ(pelk_eos::get_volume_k(-10.0f, 298.0f, vol), 2.0f * vol.params(1));
  EXPECT_EQ(pelk_eos::get_volume_k(1.0e30f, 298.0f, vol), 0.001f * vol.params(1));
  // The older search gives up after a bounded number of steps.
  pelk_eos::init_err_eos();
  pelk_eos::get_volume_k_old(-10.0f, 298.0f, vol);
  EXPECT_TRUE(err_eos);
}

TEST_F(ModuliTest, ErrorsGiveTheReferenceValues) {
  struct row {
    const char* name;
    bool linear;
    float v_factor;  // V = factor x V0
    float p;         // pressure handed in
    int imodel;
    float k_expected;   // multiplied by 1 for K0-like results (params(2) = 90)
    float kp_expected;  // params(3) = 5.5
    const char* k_text;
    const char* kp_text;
  };
  constexpr row rows[] = {
      {"zero volume", false, 0.0f, 0.0f, 5, 90.0f, 5.5f,
       "Strain calculation called with invalid V/V0 =< 0: strain set zero called from Kcal",
       "Strain calculation called with invalid V/V0 =< 0: strain set zero called from Kpcal"},
      {"Tait beyond its limit", false, 1.2f, -100.0f, 5, 90.0f, 9999.0f,
       "Pressure yields zero bulk modulus for Tait Eos", "Pressure yields infinite Kp for Tait Eos"},
      {"Tait beyond its limit, linear", true, 1.05f, -100.0f, 5, 270.0f, 29997.0f,
       "Pressure yields zero bulk modulus for Tait Eos", "Pressure yields infinite Kp for Tait Eos"},
      {"no compression model", false, 0.9f, 1.0f, 0, 90.0f, 5.5f, "", ""},
      {"invalid model", false, 0.9f, 1.0f, 9, 90.0f, 5.5f, "Invalid number for eos%imodel in K_cal",
       "Invalid number for eos%imodel in K_cal"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = make_compression_eos({"Tait3", 5, 3, 90.0f, 5.5f, 0.0f}, r.linear);
    e.imodel = r.imodel;
    const float v = r.v_factor * e.params(1);
    pelk_eos::init_err_eos();
    EXPECT_EQ(k_cal(v, 298.0f, e, r.p), r.k_expected);
    EXPECT_EQ(err_eos, *r.k_text != '\0');
    EXPECT_EQ(err_text(), r.k_text);
    pelk_eos::init_err_eos();
    EXPECT_EQ(kp_cal(v, 298.0f, e, r.p), r.kp_expected);
    EXPECT_EQ(err_text(), r.kp_text);
  }
}

TEST_F(ModuliTest, FlagSetBeforeIsKeptAndDoesNotStopTheCall) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  const float v = 0.9f * e.params(1);
  const float k = k_cal(v, 298.0f, e);
  const float kp = kp_cal(v, 298.0f, e);
  pelk_eos::set_err_eos("earlier failure");
  EXPECT_EQ(k_cal(v, 298.0f, e), k);
  EXPECT_EQ(kp_cal(v, 298.0f, e), kp);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_text(), "earlier failure");
}

TEST_F(ModuliTest, TableEoSAnswersFromItsGrid) {
  const EOS_TYPE e = ref::murnaghan_table();
  const float p = 5.0f, t = 500.0f;
  const float v = pelk_eos::get_volume(p, t, e);
  EXPECT_TRUE(near_rel(k_cal(v, t, e), 100.0 + 4.0 * p, 4e-3));
  EXPECT_TRUE(near_rel(kp_cal(v, t, e), 4.0, 2e-2));
  EXPECT_EQ(pelk_eos::kpp_cal(v, t, e), 0.0f);
  EXPECT_FALSE(err_eos) << err_eos_mess;
}

}  // namespace
