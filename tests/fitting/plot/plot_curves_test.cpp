// EoS curves against computations in double: BM3 volumes by bisection, the
// modulus by a numerical derivative, the normalised pressure's straight
// line in the strain, ratios to V0; the cases with no formula, few points,
// a reversed range and temperature curves; and points the engine fails on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "eos/reference_eos.h"
#include "eos/report_fixtures.h"
#include "fit/kfit_fixtures.h"
#include "float_compare.h"
#include "plot_fixture.h"

namespace plot_test {
namespace {

using namespace kalvor7;

constexpr double REL = 1e-5;
constexpr double V0 = 100.0, K0 = 160.0, KP = 4.5;

class CurvesTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    e = bm3_eos(static_cast<float>(V0), static_cast<float>(K0), static_cast<float>(KP));
  }
  // n points of ykey against xkey from a to b.
  void curve(const char* xkey, const char* ykey, float a, float b, int n = 11, float t = 298.0f) {
    x.assign(static_cast<std::size_t>(n), -7.0f);
    y.assign(static_cast<std::size_t>(n), -7.0f);
    calc_eos_curve(e, t, xkey, ykey, a, b, n, x, y);
  }
  static void expect_rel(double got, double want, double rel = REL) {
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::abs(want))) << "want " << want;
  }

  pelk_eos::EOS_TYPE e;
  std::vector<float> x, y;
};

TEST_F(CurvesTest, VolumeAndModulusAlongPressure) {
  curve("Pressure", "Volume", 0.0f, 10.0f);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(x[i], static_cast<double>(i), 1e-5);
    expect_rel(y[i], bm3_volume(x[i], V0, K0, KP));
  }
  // K = -V dP/dV at V(P), by a central difference in double.
  curve("Pressure", "K", 0.0f, 10.0f);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = bm3_volume(x[i], V0, K0, KP), h = 1e-4 * v;
    const double k = -v * (bm3_pressure(v + h, V0, K0, KP) - bm3_pressure(v - h, V0, K0, KP)) / (2.0 * h);
    expect_rel(y[i], k, 2e-5);
  }
  // Volume ratio and the pressure against the volume.
  curve("Pressure", "Volume/Vo", 0.0f, 10.0f);
  for (std::size_t i = 0; i < x.size(); ++i) expect_rel(y[i], bm3_volume(x[i], V0, K0, KP) / V0);
  curve("Volume", "Pressure", 90.0f, 100.0f);
  for (std::size_t i = 0; i < x.size(); ++i) expect_rel(y[i], bm3_pressure(x[i], V0, K0, KP), 1e-4);
}

TEST_F(CurvesTest, NormalisedPressureIsTheStraightLineOfBm3InTheStrain) {
  curve("Strain", "Norm. Pressure", 0.0f, 0.05f, 6);
  for (std::size_t i = 0; i < x.size(); ++i) expect_rel(y[i], K0 * (1.0 + 1.5 * (KP - 4.0) * x[i]), 2e-5);
  // Against pressure from P = 0 exactly: the first point is the EoS's F there.
  curve("Pressure", "Norm. Pressure", 0.0f, 10.0f);
  expect_rel(y[0], K0);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const double f = (std::pow(V0 / bm3_volume(x[i], V0, K0, KP), 2.0 / 3.0) - 1.0) / 2.0;
    expect_rel(y[i], K0 * (1.0 + 1.5 * (KP - 4.0) * f), 5e-5);
  }
}

// F of an EoS at its strain f against V(0, t), in double from the reference
// formulas: the pressure at the volume of f over the strain factor of the
// model, and its limit K at f = 0.
double reference_ff(const pelk_eos::EOS_TYPE& e, double t, double f) {
  namespace ref = kalvor7_test::reference;
  if (std::abs(f) < 1e-6) return 0.5 * (reference_ff(e, t, -1e-6) + reference_ff(e, t, 1e-6));
  const double v0t = ref::volume(e, 0.0, t);
  double x = 0.0, factor = 0.0;  // V/V0(t), and P/F
  switch (e.imodel) {
    case 2:
      x = std::pow(1.0 + 2.0 * f, -1.5);
      factor = 3.0 * f * std::pow(1.0 + 2.0 * f, 2.5);
      break;
    case 3:
      x = std::pow(1.0 - f, 3.0);
      factor = 3.0 * f / ((1.0 - f) * (1.0 - f));
      break;
    default:
      x = std::exp(-3.0 * f);
      factor = 3.0 * f * std::exp(3.0 * f);
      break;
  }
  return ref::background_pressure(e, v0t * x, t) / factor;
}

// The strain of a volume v against V(0, t), in double.
double reference_strain(const pelk_eos::EOS_TYPE& e, double t, double v) {
  const double x = v / kalvor7_test::reference::volume(e, 0.0, t);
  switch (e.imodel) {
    case 2: return (std::pow(x, -2.0 / 3.0) - 1.0) / 2.0;
    case 3: return 1.0 - std::cbrt(x);
    default: return -std::log(x) / 3.0;
  }
}

pelk_eos::EOS_TYPE with_moduli(pelk_eos::EOS_TYPE e, std::initializer_list<std::pair<int, float>> values) {
  for (const auto& [slot, value] : values) e.params(slot) = value;
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// F along the strain, the pressure and the volume, at f = 0 and at negative
// strains too, for the models in their own form (no thermal pressure) and
// for thermal-pressure EoS, where F is the quotient of the pressure: every
// point of the curve within 1e-4 of F in double, the ends of the range
// included.
TEST_F(CurvesTest, NormalisedPressureHoldsItsPrecisionThroughZeroStrain) {
  using kalvor7_test::fit_record;
  pelk_eos::EOS_TYPE bm4 = with_moduli(fit_record(2, 0, 0), {{1, 100.0f}, {2, 160.0f}, {3, 5.0f}});
  bm4.iorder = 4;
  pelk_eos::set_eos_use(bm4);
  pelk_eos::set_eos_implied_values(bm4);
  const struct {
    const char* name;
    pelk_eos::EOS_TYPE eos;
    float t;
  } cases[] = {
      {"BM3, no thermal model", bm3_eos(100.0f, 160.0f, 4.5f), 298.0f},
      {"BM4 with its implied K''", bm4, 298.0f},
      {"BM3, Berman and dK/dT, 700 K",
       with_moduli(fit_record(2, 1, 1), {{1, 100.0f}, {2, 160.0f}, {3, 5.0f}, {8, -0.02f}, {10, 3e-5f}, {11, 1e-8f}}),
       700.0f},
      {"Vinet, Fei and Anderson's delta, 900 K",
       with_moduli(fit_record(3, 2, 2), {{1, 50.0f}, {2, 120.0f}, {3, 4.5f}, {8, 5.0f}, {10, 2e-5f}, {11, 1e-8f}}),
       900.0f},
      {"natural strain, no thermal model", with_moduli(fit_record(4, 0, 0), {{1, 30.0f}, {2, 90.0f}, {3, 6.0f}}),
       298.0f},
      {"BM3 with thermal pressure, 1200 K",
       with_moduli(fit_record(2, 6, 0), {{1, 100.0f}, {2, 160.0f}, {3, 5.0f}, {10, 3e-5f}, {11, 600.0f}}), 1200.0f},
      {"Vinet MGD, 1500 K", kalvor7_test::mgd_eos(), 1500.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e = c.eos;
    const double v0t = kalvor7_test::reference::volume(e, 0.0, c.t);
    const auto check = [&](double f, double got) {
      const double want = reference_ff(e, c.t, f);
      EXPECT_NEAR(got, want, 1e-4 * std::abs(want)) << "f " << f;
    };
    for (const auto& [a, b] : {std::pair{-0.01f, 0.04f}, std::pair{-0.005f, 0.005f}, std::pair{0.0f, 1e-4f}}) {
      curve("Strain", "Norm. Press", a, b, 101, c.t);
      for (std::size_t i = 0; i < x.size(); ++i) check(x[i], y[i]);
    }
    // Against pressure from a small negative one, and against the volume
    // from just above V(0, t).
    curve("Pressure", "Norm. Press", -0.05f, 2.0f, 100, c.t);
    for (std::size_t i = 0; i < x.size(); ++i)
      check(reference_strain(e, c.t, kalvor7_test::reference::volume(e, x[i], c.t)), y[i]);
    curve("Volume", "Norm. Press", static_cast<float>(1.0005 * v0t), static_cast<float>(0.98 * v0t), 100, c.t);
    for (std::size_t i = 0; i < x.size(); ++i) check(reference_strain(e, c.t, x[i]), y[i]);
  }
}

// A length EoS (L0 5, M0 480, M' 15): F of the cubed length ratio with the
// moduli divided by 3, K 160 and K' 5, through f = 0 too.
TEST_F(CurvesTest, NormalisedPressureOfALengthEosIsThatOfItsVolume) {
  e = bm3_eos(5.0f, 480.0f, 15.0f, true);
  curve("Strain", "Norm. Press", -0.01f, 0.01f, 101);
  for (std::size_t i = 0; i < x.size(); ++i) expect_rel(y[i], 160.0 * (1.0 + 1.5 * x[i]), 2e-5);
  curve("a", "Norm. Press", 5.001f, 4.95f, 51);
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double f = (std::pow(std::pow(x[i] / 5.0, 3.0), -2.0 / 3.0) - 1.0) / 2.0;
    expect_rel(y[i], 160.0 * (1.0 + 1.5 * f), 2e-5);
  }
}

TEST_F(CurvesTest, RatiosLengthsAndAxisPairsWithoutAFormula) {
  const struct {
    const char* name;
    const char* xkey;
    const char* ykey;
    float v0;
    double (*want)(double x, double v0);
  } cases[] = {
      {"length ratio against a length", "a", "a/ao", 100.0f, [](double x, double v0) { return x / v0; }},
      {"V0 of 0 taken as 1", "a", "a/ao", 0.0f, [](double x, double) { return x; }},
      {"ratio against its ratio", "Volume/Vo", "Volume/Vo", 100.0f, [](double x, double) { return x; }},
      {"volume ratio against the volume", "Volume", "Volume/Vo", 100.0f, [](double x, double v0) { return x / v0; }},
      {"length ratio against the volume", "Volume", "a/ao", 100.0f, [](double, double) { return 0.0; }},
      {"volume against a length ratio", "a/ao", "Volume", 100.0f, [](double, double) { return 0.0; }},
      {"volume against the volume ratio", "Volume/Vo", "Volume", 100.0f, [](double x, double v0) { return v0 * x; }},
      {"pressure residuals", "Pressure", "P(obs-calc)", 100.0f, [](double, double) { return 0.0; }},
      {"volume residuals", "Pressure", "V(obs-calc)", 100.0f, [](double, double) { return 0.0; }},
      {"F against temperature", "Temperature", "Norm. Pressure", 100.0f, [](double, double) { return 0.0; }},
      {"Cp against pressure", "Pressure", "Cp", 100.0f, [](double, double) { return 0.0; }},
      {"an X without formula", "Num. Data", "Volume", 100.0f, [](double, double) { return 0.0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    e.params(1) = c.v0;
    curve(c.xkey, c.ykey, 0.9f, 1.1f, 5);
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_NEAR(x[i], 0.9 + 0.05 * static_cast<double>(i), 1e-6);
      expect_rel(y[i], c.want(x[i], c.v0));
    }
  }
}

TEST_F(CurvesTest, FewerThanTwoPointsLeaveBothArraysZero) {
  for (int n : {1, 0, -4}) {
    curve("Pressure", "Volume", 0.0f, 10.0f, 3);
    calc_eos_curve(e, 298.0f, "Pressure", "Volume", 0.0f, 10.0f, n, x, y);
    for (std::size_t i = 0; i < x.size(); ++i) {
      EXPECT_EQ(x[i], 0.0f);
      EXPECT_EQ(y[i], 0.0f);
    }
  }
}

TEST_F(CurvesTest, TemperatureCurvesStandAtTheReferencePressureWhateverT) {
  e.itherm = 1;
  pelk_eos::init_eos_thermal(e);
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  e.pref = 0.5f;
  curve("Temperature", "Volume", 300.0f, 900.0f, 7, 298.0f);
  const std::vector<float> at_298 = y;
  curve("Temperature", "Volume", 300.0f, 900.0f, 7, 1500.0f);
  EXPECT_EQ(y, at_298);
  for (std::size_t i = 0; i < x.size(); ++i) expect_rel(y[i], kalvor7_test::reference::volume(e, 0.5, x[i]));
  curve("Temperature", "Cp", 300.0f, 900.0f, 7, 1500.0f);
  for (float c : y) EXPECT_NE(c, 0.0f);
}

TEST_F(CurvesTest, TheKindsActiveEosGiveHundredPointsOverTheRangeInIncreasingOrder) {
  i_plot = 1;
  edat.eos(1) = e;
  edat.eos(3) = bm3_eos(50.0f, 100.0f, 4.0f);
  edat.eos(3).tref = 500.0f;
  iactive_eosv = {1, 0, 1};
  c_axis_x = "  Pressure";
  c_axis_y = "Volume";
  xe.fill(3.0f);
  calc_eos_ctab(10.0f, 0.0f);
  EXPECT_EQ(npe(1), 100);
  EXPECT_EQ(npe(2), 0);
  EXPECT_EQ(npe(3), 100);
  for (int i = 1; i <= 100; ++i) {
    EXPECT_NEAR(xe(i, 1), 10.0 * (i - 1) / 99.0, 1e-5);
    EXPECT_EQ(xe(i, 2), 0.0f);
    EXPECT_EQ(ye(i, 2), 0.0f);
    expect_rel(ye(i, 3), bm3_volume(xe(i, 3), 50.0, 100.0, 4.0));
  }
  iactive_eosv = {0, 0, 0};
  calc_eos_ctab(0.0f, 10.0f);
  EXPECT_EQ(npe(1) + npe(2) + npe(3), 0);
  EXPECT_EQ(xe(50, 1), 0.0f);
}

// Beyond the spinodal of the compression the engine finds no volume: those
// points break the line and stay out of the Y extent.
TEST_F(CurvesTest, PointsTheEngineFailsOnAreLeftOut) {
  curve("Pressure", "Volume", -200.0f, 10.0f, 22);
  int failed = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    if (std::isnan(y[i])) ++failed;
    else expect_rel(y[i], bm3_volume(x[i], V0, K0, KP));
  }
  ASSERT_GT(failed, 0);
  EXPECT_LT(failed, 22);
  EXPECT_TRUE(pelk_eos::err_eos);

  i_plot = 1;
  edat.eos(1) = e;
  iactive_eosv = {1, 0, 0};
  c_axis_x = "Pressure";
  c_axis_y = "Volume";
  show_volume(false, true);
  genpref(1).xscale_user_limits = true;
  genpref(1).xscale_min = -200.0f;
  genpref(1).xscale_max = 10.0f;
  calc_eos_ctab(-200.0f, 10.0f);
  define_yaxis_limits();
  EXPECT_TRUE(std::isfinite(ymin) && std::isfinite(ymax));
  EXPECT_LT(ymax, 1000.0f);
  plotting_graph();
  EXPECT_TRUE(all_finite(list()));
}

// A point whose X names no state of the EoS has no value, whatever a
// formula would give there: a Birch-Murnaghan strain at or below -0.5 (no
// volume; its F in its own form is a number all the same), a Vinet one at
// or above 1, a volume or volume ratio not above 0. Natural strain has a
// volume at every strain, and the zero line of the residuals keeps every
// point. The other points are the EoS's.
TEST_F(CurvesTest, APointWithoutAStateOfTheEosHasNoValue) {
  struct domain_case {
    const char* name;
    int imodel;
    const char* xkey;
    const char* ykey;
    float a, b;
    bool (*has_state)(double x);
  };
  const domain_case cases[] = {
      {"BM3 F in the strain", 2, "Strain", "Norm. Press", -1.05f, 0.95f, [](double f) { return f > -0.5; }},
      {"BM3 K in the strain", 2, "Strain", "K", -1.05f, 0.95f, [](double f) { return f > -0.5; }},
      {"BM3 pressure in the strain", 2, "Strain", "Pressure", -1.05f, 0.95f, [](double f) { return f > -0.5; }},
      {"Vinet F in the strain", 3, "Strain", "Norm. Press", -0.45f, 1.55f, [](double f) { return f < 1.0; }},
      {"natural strain F", 4, "Strain", "Norm. Press", -1.0f, 1.0f, [](double) { return true; }},
      {"volume against volume", 2, "Volume", "Volume", -55.0f, 145.0f, [](double v) { return v > 0.0; }},
      {"pressure against the volume ratio", 2, "Volume/Vo", "Pressure", -0.45f, 1.55f, [](double r) { return r > 0.0; }},
      {"residuals in the strain", 2, "Strain", "P(obs-calc)", -1.0f, 1.0f, [](double) { return true; }},
  };
  for (const domain_case& c : cases) {
    SCOPED_TRACE(c.name);
    e = bm3_eos(static_cast<float>(V0), static_cast<float>(K0), static_cast<float>(KP));
    e.imodel = c.imodel;
    pelk_eos::set_eos_names(e);
    pelk_eos::set_eos_use(e);
    pelk_eos::set_eos_implied_values(e);
    curve(c.xkey, c.ykey, c.a, c.b, 21);
    int left_out = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      // The X of the point in double: the ranges put none within 0.05 of
      // a boundary.
      const double at = c.a + (c.b - c.a) * static_cast<double>(i) / 20.0;
      if (c.has_state(at)) {
        EXPECT_TRUE(std::isfinite(y[i])) << "at " << at;
      } else {
        EXPECT_TRUE(std::isnan(y[i])) << "at " << at << ": " << y[i];
        ++left_out;
      }
    }
    EXPECT_EQ(pelk_eos::err_eos, left_out > 0);
    if (left_out > 0) {
      EXPECT_EQ(pelk_eos::err_eos_mess.rfind("The EoS has no volume at", 0), 0u) << pelk_eos::err_eos_mess;
    }
  }
  // What the points with a state hold: BM3's F against f in double.
  e = bm3_eos(static_cast<float>(V0), static_cast<float>(K0), static_cast<float>(KP));
  curve("Strain", "Norm. Press", -1.0f, 1.0f, 21);
  for (std::size_t i = 10; i < x.size(); ++i) expect_rel(y[i], K0 * (1.0 + 1.5 * (KP - 4.0) * x[i]), 2e-5);
}

}  // namespace
}  // namespace plot_test
