// Temperature from volume and pressure: the closed inversions of every
// expansion model as round trips through V0(T), the cases with no valid
// temperature, the HP thermal pressure inverted, and the stepping search on
// P(V, T) with its bounded end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pressure_fixtures.h"

namespace {

using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::err_eos;
using pelk_eos::err_eos_mess;
using pelk_eos::get_temperature_p0;

using TemperatureTest = kalvor7_test::EosFlagsTest;

constexpr kalvor7_test::compression_case bm3{"BM3", 2, 3, 160.0f, 4.8f, 0.0f};

std::string err_text() { return pelk_string_utilities::rtrim(err_eos_mess); }

TEST_F(TemperatureTest, BermanWithoutQuadraticTermIsLinear) {
  EOS_TYPE e = make_thermal_eos(bm3, 1);
  e.params(10) = 3.0e-5f;
  e.params(11) = 0.0f;
  EXPECT_TRUE(near_rel(get_temperature_p0(1.003f * e.params(1), e), 398.0, 0.0, 1e-3));
  // No bounds are applied to it.
  EXPECT_TRUE(near_rel(get_temperature_p0(1.003f * e.params(1), e, 0.0f, 300.0f), 398.0, 0.0, 1e-3));
  EXPECT_FALSE(err_eos);
}

// V0(T) -> T for the expansion models over 100-1500 K. A float V0(T) fixes
// T only to about 1e-7 / alpha, so the back-computed T is held to that.
// Fei 1995 with a small a1 makes the cubic's coefficients large enough for
// float cancellation to matter.
TEST_F(TemperatureTest, RoundTripThroughTheReferenceVolume) {
  for (int itherm = 1; itherm <= 6; ++itherm) {
    for (bool linear : {false, true}) {
      SCOPED_TRACE(std::to_string(itherm) + (linear ? " linear" : " volume"));
      EOS_TYPE e = make_thermal_eos(bm3, itherm == 6 ? 2 : itherm, linear);
      if (itherm == 6) e.params(11) = 1.0e-10f;
      for (float t = 100.0f; t <= 1500.0f; t += 100.0f) {
        SCOPED_TRACE(t);
        pelk_eos::init_err_eos();
        const float v = pelk_eos::get_v0_t(t, e);
        const float back = get_temperature_p0(v, e);
        ASSERT_FALSE(err_eos) << err_eos_mess;
        // alpha from a central difference of V0(T) in float is good enough
        // for a tolerance.
        const double alpha = (pelk_eos::get_v0_t(t + 5.0f, e) - pelk_eos::get_v0_t(t - 5.0f, e)) / (10.0 * v) *
                             (linear ? 3.0 : 1.0);
        const double tol = 1e-4 * t + 3.0e-7 / std::fabs(alpha);
        EXPECT_NEAR(back, t, tol);
      }
    }
  }
}

TEST_F(TemperatureTest, HpThermalPressureIsInvertedForTemperature) {
  const EOS_TYPE e = make_thermal_eos(bm3, 6);
  for (float t : {300.0f, 800.0f, 1500.0f}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(near_rel(get_temperature_p0(pelk_eos::pthermal(0.0f, t, e), e), t, 1e-4));
  }
  EXPECT_FALSE(err_eos);
}

TEST_F(TemperatureTest, NoValidTemperatureIsAnError) {
  struct row {
    const char* name;
    int itherm;
    int slot;  // a parameter changed for the case (0 none), and a second one
    float value;
    int slot2;
    float value2;
    float ratio;  // V = ratio x V0
    float tmax;
    const char* text;
  };
  constexpr const char* none = "No valid solution for temperature";
  constexpr row rows[] = {
      {"Berman root above Tmax", 1, 0, 0.0f, 0, 0.0f, 1.03f, 1000.0f, none},
      {"Berman no real root", 1, 11, -1.0e-6f, 0, 0.0f, 1.5f, 10000.0f, none},
      {"Berman a0 zero", 1, 10, 0.0f, 11, 0.0f, 1.01f, 10000.0f, none},
      {"Fei no root in bounds", 2, 0, 0.0f, 0, 0.0f, 1.05f, 500.0f, none},
      {"Fei a0 zero", 2, 10, 0.0f, 11, 0.0f, 1.01f, 10000.0f, none},
      {"HP1998 root above Tmax", 3, 0, 0.0f, 0, 0.0f, 1.03f, 500.0f, none},
      {"HP1998 no real root", 3, 0, 0.0f, 0, 0.0f, 0.5f, 10000.0f, none},
      {"Kroll root above Tmax", 4, 0, 0.0f, 0, 0.0f, 1.03f, 500.0f, none},
      {"Kroll k = -1 keeps V0", 4, 3, -1.0f, 0, 0.0f, 1.01f, 10000.0f, none},
      {"Kroll below zero kelvin", 4, 0, 0.0f, 0, 0.0f, 0.99f, 10000.0f, "Temperature calculated as negative"},
      {"Salje below V0", 5, 0, 0.0f, 0, 0.0f, 0.99f, 10000.0f, none},
      {"Mie-Gruneisen-Debye", 7, 0, 0.0f, 0, 0.0f, 1.0f, 10000.0f, none},
      {"Einstein", 8, 0, 0.0f, 0, 0.0f, 1.0f, 10000.0f, none},
      {"no thermal model", 0, 0, 0.0f, 0, 0.0f, 1.0f, 10000.0f, none},
      {"zero V0", 1, 1, 0.0f, 0, 0.0f, 1.0f, 10000.0f, none},
      {"not a number", 1, 0, 0.0f, 0, 0.0f, NAN, 10000.0f, none},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = r.itherm == 0 ? make_compression_eos(bm3) : make_thermal_eos(bm3, r.itherm);
    const float v = r.ratio * e.params(1);
    if (r.slot > 0) e.params(r.slot) = r.value;
    if (r.slot2 > 0) e.params(r.slot2) = r.value2;
    pelk_eos::init_err_eos();
    EXPECT_EQ(get_temperature_p0(v, e, 0.0f, r.tmax), e.tref);
    EXPECT_TRUE(err_eos);
    EXPECT_EQ(err_text(), r.text);
  }
}

TEST_F(TemperatureTest, TemperatureAtPressureAndVolume) {
  // Without a thermal model: Tref, nothing evaluated.
  const EOS_TYPE none = make_compression_eos(bm3);
  EXPECT_EQ(pelk_eos::get_temperature(5.0f, 38.0f, none), none.tref);
  EXPECT_FALSE(err_eos);

  // Without a compression model: the inversion of V0(T).
  EOS_TYPE v0only = make_thermal_eos(bm3, 1);
  v0only.imodel = 0;
  const float v = pelk_eos::get_v0_t(700.0f, v0only);
  EXPECT_TRUE(near_rel(pelk_eos::get_temperature(0.0f, v, v0only), get_temperature_p0(v, v0only)));

  // The search ends on a step below 1 K, so within 0.8 K of the answer; the
  // mode model has no V0(T) estimate and starts from Tref.
  for (int itherm : {1, 4, 7}) {
    SCOPED_TRACE(itherm);
    const EOS_TYPE e = make_thermal_eos(bm3, itherm);
    for (float t : {450.0f, 1234.0f}) {
      SCOPED_TRACE(t);
      pelk_eos::init_err_eos();
      const float vv = pelk_eos::get_volume(6.0f, t, e);
      EXPECT_NEAR(pelk_eos::get_temperature(6.0f, vv, e), t, 0.8f);
      EXPECT_FALSE(err_eos) << err_eos_mess;
    }
  }
}

TEST_F(TemperatureTest, SearchWithoutARootEndsAfterTenThousandSteps) {
  // No temperature gives this pressure at this volume.
  const EOS_TYPE e = make_thermal_eos(bm3, 1);
  pelk_eos::get_temperature(-1.0e6f, 0.9f * e.params(1), e);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_text().rfind("No convergence in get_temperature after 10001 steps, dp= ", 0), 0u) << err_text();
}

}  // namespace
