// Volume from pressure: the reference identity, round trips through
// get_pressure for every model, the closed-form failures and the search's
// give-up paths, and the error state a caller gets back.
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
using pelk_eos::get_volume;

using VolumeTest = kalvor7_test::EosFlagsTest;

std::string err_text() { return pelk_string_utilities::rtrim(pelk_eos::err_eos_mess); }

TEST_F(VolumeTest, ZeroPressureAtReferenceGivesExactlyV0) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      const EOS_TYPE e = make_compression_eos(c, linear);
      EXPECT_EQ(get_volume(0.0f, e.tref, e), e.params(1));
      EXPECT_FALSE(pelk_eos::err_eos);
    }
  }
}

// P -> V -> P over 0..50 GPa; the closed forms and the search alike.
void expect_round_trip(const EOS_TYPE& e, float t) {
  for (int step = 0; step <= 10; ++step) {
    const float p = 5.0f * static_cast<float>(step);
    SCOPED_TRACE(p);
    pelk_eos::init_err_eos();
    const float v = get_volume(p, t, e);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    const float back = get_pressure(v, t, e);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_LE(std::fabs(back - p), 1e-4f * std::max(1.0f, p));
  }
}

TEST_F(VolumeTest, RoundTripEveryCompressionModel) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      SCOPED_TRACE(linear ? "linear" : "volume");
      expect_round_trip(make_compression_eos(c, linear), 298.0f);
    }
  }
}

TEST_F(VolumeTest, RoundTripWithEveryThermalModel) {
  for (const compression_case& c : compression_cases) {
    SCOPED_TRACE(c.name);
    for (int itherm = 1; itherm <= 8; ++itherm) {
      SCOPED_TRACE(itherm);
      for (float t : {150.0f, 1000.0f}) {
        SCOPED_TRACE(t);
        expect_round_trip(kalvor7_test::make_thermal_eos(c, itherm), t);
        // Thermal-pressure models and APL have no linear form.
        if (itherm <= 5 && c.imodel != 6) expect_round_trip(kalvor7_test::make_thermal_eos(c, itherm, true), t);
      }
    }
  }
}

// At P = 0 the expansion models give V0(T); the thermal-pressure models the
// volume at which the compression pressure balances Pth.
TEST_F(VolumeTest, ZeroPressureVolumeAtTemperature) {
  const compression_case& c = compression_cases[2];
  for (int itherm = 1; itherm <= 5; ++itherm) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = kalvor7_test::make_thermal_eos(c, itherm);
    EXPECT_TRUE(near_rel(get_volume(0.0f, 900.0f, e), pelk_eos::get_v0_t(900.0f, e), 2e-6));
  }
  // HP thermal pressure: Pth does not depend on V, so the Murnaghan closed
  // form at P - Pth is exact.
  const EOS_TYPE hp = kalvor7_test::make_thermal_eos(compression_cases[0], 6);
  const double pth = pelk_eos::pthermal(0.0f, 900.0f, hp);
  ASSERT_GT(pth, 0.1);
  EXPECT_TRUE(near_rel(get_volume(0.0f, 900.0f, hp), 40.0 * std::pow(1 - 4.5 * pth / 160.0, -1 / 4.5), 2e-6));
}

// A failure of V0(T) reaches the caller with its own text and no volume that
// could pass for a result of the compression model.
TEST_F(VolumeTest, ThermalFailureIsReturned) {
  for (int imodel : {1, 2}) {  // closed form and search
    SCOPED_TRACE(imodel);
    EOS_TYPE e = kalvor7_test::make_thermal_eos({"m", imodel, 3, 100.0f, 4.0f, 0.0f}, 4);
    e.params(10) = 5.0e-3f;  // Kroll far beyond its range at 2000 K
    pelk_eos::init_err_eos();
    get_volume(5.0f, 2000.0f, e);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(err_text(), "T exceeds valid limit for Kroll expansion in get_V0_T");
    pelk_eos::init_err_eos();
    EXPECT_EQ(get_pressure(38.0f, 2000.0f, e), 0.0f);
    EXPECT_EQ(err_text(), "T exceeds valid limit for Kroll expansion in get_V0_T called from Get_Pressure");
  }
}

TEST_F(VolumeTest, LinearEoSReturnsTheLengthOfTheVolumeEoS) {
  const compression_case& c = compression_cases[2];  // BM3, found by the search
  const EOS_TYPE lin = make_compression_eos(c, true);
  EOS_TYPE vol = make_compression_eos(c);
  vol.params(1) = lin.params(1) * lin.params(1) * lin.params(1);
  const float l = get_volume(10.0f, 298.0f, lin);
  const float v = get_volume(10.0f, 298.0f, vol);
  EXPECT_TRUE(near_rel(static_cast<double>(l) * l * l, v, 2e-6));
}

TEST_F(VolumeTest, NoCompressionModelGivesV0) {
  const EOS_TYPE e = make_compression_eos({"none", 0, 3, 100.0f, 4.0f, 0.0f});
  EXPECT_EQ(get_volume(7.0f, 298.0f, e), 40.0f);
}

TEST_F(VolumeTest, ClosedFormFailures) {
  struct row {
    const char* name;
    int imodel;
    bool linear;
    float p;
    const char* text;
    double value;  // returned volume or length
  };
  // K0 100, K' 4: Murnaghan fails below -25, Tait (b = 4/100 + 4/500 = 0.048)
  // below -20.83, Kumar (n = 1 + 5P/100) below -20.
  const double l0 = std::cbrt(40.0);
  const row rows[] = {
      {"Murnaghan", 1, false, -30.0f, "Pressure < -K0/Kp: yields meaningless volumes for Murnaghhan EoS", 40.0},
      {"Murnaghan, linear", 1, true, -30.0f, "Pressure < -K0/Kp: yields meaningless volumes for Murnaghhan EoS",
       l0},
      // At exactly -K0/K' the volume is infinite, which is no volume either.
      {"Murnaghan at -K0/K'", 1, false, -25.0f, "Pressure < -K0/Kp: yields meaningless volumes for Murnaghhan EoS",
       40.0},
      {"Tait", 5, false, -22.0f, "Pressure yields infinite volume for Tait Eos", 9999.0},
      // The Murnaghan estimate V0 (1 - 0.84)^(-1/4) comes back, as a length
      // for a linear EoS.
      {"Kumar", 7, false, -21.0f, "Pressure yields meaningless volume for Kumar EoS", 40.0 * std::pow(0.16, -0.25)},
      {"Kumar, linear", 7, true, -21.0f, "Pressure yields meaningless volume for Kumar EoS",
       l0 * std::pow(0.16, -0.25 / 3)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const EOS_TYPE e = make_compression_eos({r.name, r.imodel, 3, 100.0f, 4.0f, 0.0f}, r.linear);
    pelk_eos::init_err_eos();
    const float v = get_volume(r.p, 298.0f, e);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(err_text(), r.text);
    EXPECT_TRUE(near_rel(v, r.value, 2e-6));
  }
}

// Below the spinodal of a Birch-Murnaghan EoS no volume gives the pressure.
TEST_F(VolumeTest, PressureBeyondReachEndsTheSearch) {
  const EOS_TYPE e = make_compression_eos({"BM3", 2, 3, 100.0f, 4.0f, 0.0f});
  const float v = get_volume(-40.0f, 298.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(err_text(), " *****No volume found in get_volume");
  EXPECT_EQ(v, 40.0f);  // the Murnaghan estimate, V0 when 1 + K'P/K < 0
}

// An error left from before is kept and does not change the result.
TEST_F(VolumeTest, EarlierErrorIsKeptAndIgnored) {
  const EOS_TYPE e = make_compression_eos(compression_cases[2]);
  const float clean = get_volume(20.0f, 298.0f, e);
  pelk_eos::err_eos = true;
  pelk_eos::err_eos_mess = "earlier failure";
  EXPECT_EQ(get_volume(20.0f, 298.0f, e), clean);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "earlier failure");
}

// With a transition the volume is the strain-free one times 1 + s(P, T).
TEST_F(VolumeTest, TransitionStrainMultipliesTheVolume) {
  for (int itran : {1, 2, 3}) {
    SCOPED_TRACE(itran);
    for (int imodel : {1, 2}) {  // a closed form and the search
      EOS_TYPE e = make_compression_eos({"m", imodel, 3, 100.0f, 4.0f, 0.0f});
      const float t = 700.0f, p = 3.0f;
      const float plain = get_volume(p, t, e);
      e.itran = itran;
      e.params(20) = 1.0f;
      e.params(21) = itran == 1 ? 5.0f : 800.0f;
      e.params(22) = itran == 3 ? 20.0f : 0.0f;
      e.params(24) = itran == 3 ? -0.003f : 0.01f;
      e.params(25) = 0.5f;
      const double s = pelk_eos::get_transition_strain(p, t, e);
      ASSERT_GT(std::fabs(s), 1e-3);
      const float v = get_volume(p, t, e);
      EXPECT_FALSE(pelk_eos::err_eos);
      EXPECT_TRUE(near_rel(v, plain * (1 + s), 2e-6));
      // and get_pressure inverts it through its own strain iteration
      EXPECT_TRUE(near_rel(get_pressure(v, t, e), p, 1e-4));
    }
  }
}

}  // namespace
