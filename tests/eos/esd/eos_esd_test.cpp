// Esds propagated from the variance-covariance matrix, and confidence
// ellipses: zero variance, one refined parameter against the closed-form
// sensitivity, thermal parameters above the compression slots against a
// propagation through the model written in double, a failing perturbation,
// and the ellipse against its quadratic.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "esd_fixtures.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"
#include "reference_eos.h"
#include "report_fixtures.h"
#include "report_golden.h"

namespace {

using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;

class EsdTest : public kalvor7_test::EosFlagsTest {};

EOS_TYPE berman_bm3() {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 1);
  pelk_eos::set_eos_use(e);
  for (int j : {1, 2, 3, 10, 11}) e.iref(j) = 1;
  return e;
}

TEST_F(EsdTest, ZeroCovarianceGivesZeroEsds) {
  const EOS_TYPE e = berman_bm3();
  EXPECT_EQ(pelk_eos::get_pressure_esd(38.0f, 500.0f, e), 0.0f);
  pelk_eos::eos_real_vector esd;
  pelk_eos::transform_esd(esd, 2.0f, 500.0f, e);
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_EQ(esd(j), 0.0f) << "slot " << j;
  pelk_eos::eos_property_vector e6;
  pelk_eos::eos_cal_esd(e6, 2.0f, 500.0f, e);
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(e6(j), 0.0f);
  EXPECT_FALSE(pelk_eos::err_eos);
}

TEST_F(EsdTest, OnlyV0Refined) {
  EOS_TYPE e = berman_bm3();
  e.iref.fill(0);
  e.iref(1) = 1;
  e.vcv(1, 1) = 0.04f;
  e.vcv(2, 2) = 9.0f;  // not refined: must not count
  const float p = 3.0f, t = 600.0f;
  // V(P, T) is proportional to V0, so dV/dV0 = V/V0; at fixed V,
  // dP/dV0 = K/V0 (P depends on V/V0 only).
  pelk_eos::eos_real_vector esd;
  pelk_eos::transform_esd(esd, p, t, e);
  const double v = pelk_eos::get_volume(p, t, e);
  EXPECT_TRUE(near_rel(esd(1), v / e.params(1) * 0.2, 1e-4));
  for (int j = 6; j <= 9; ++j) EXPECT_EQ(esd(j), 0.0f);
  EXPECT_FALSE(pelk_eos::err_eos);

  const float vv = 37.0f;
  // deriv_partial_p under ALL also differentiates slot 2: its variance
  // counts in the pressure esd, whose sum runs over every slot.
  e.vcv(2, 2) = 0.0f;
  const double k = pelk_eos::k_cal(vv, t, e);
  EXPECT_TRUE(near_rel(pelk_eos::get_pressure_esd(vv, t, e), k / e.params(1) * 0.2, 1e-4));
}

TEST_F(EsdTest, EsdsFollowTheCovarianceOfTwoParameters) {
  // With V0 and K0 refined, var(V) = a^2 s11 + 2ab s12 + b^2 s22 for the
  // sensitivities a = dV/dV0, b = dV/dK0, taken here by central differences.
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  e.iref(1) = e.iref(2) = 1;
  e.vcv(1, 1) = 0.01f;
  e.vcv(2, 2) = 4.0f;
  e.vcv(1, 2) = e.vcv(2, 1) = -0.1f;
  const float p = 5.0f;
  auto v_at = [&](int j, float x) {
    EOS_TYPE c = e;
    c.params(j) = x;
    return static_cast<double>(pelk_eos::get_volume(p, 298.0f, c));
  };
  const double a = (v_at(1, 40.4f) - v_at(1, 39.6f)) / 0.8;
  const double b = (v_at(2, 161.6f) - v_at(2, 158.4f)) / 3.2;
  const double expected = std::sqrt(a * a * 0.01 + 2.0 * a * b * -0.1 + b * b * 4.0);
  pelk_eos::eos_real_vector esd;
  pelk_eos::transform_esd(esd, p, 298.0f, e);
  EXPECT_TRUE(near_rel(esd(1), expected, 1e-3));
  EXPECT_GT(esd(2), 0.0f);
}

// ---- Parameters above the compression slots ---------------------------------

// The two thermal fixtures written out in double: BM3 with the Berman V0(T)
// and a linear dK/dT, and Vinet with the Debye thermal pressure (energies in
// J/mol, 1e-3 to GPa cm3/mol).
enum class model { bm3_berman, vinet_mgd };
using param_set = std::array<double, pelk_eos::n_eos_params + 1>;

double debye3(double x) {
  // D3(x) = 3/x^3 integral_0^x t^3/(e^t - 1) dt, composite Simpson.
  const int n = 400;
  const double h = x / n;
  auto g = [](double t) { return t <= 0.0 ? 0.0 : t * t * t / std::expm1(t); };
  double sum = g(0.0) + g(x);
  for (int k = 1; k < n; ++k) sum += (k % 2 == 1 ? 4.0 : 2.0) * g(k * h);
  return 3.0 / (x * x * x) * sum * h / 3.0;
}

double model_pressure(model m, const param_set& q, double tref, double v, double t) {
  if (m == model::bm3_berman) {
    const double dt = t - tref;
    const double v0t = q[1] * (1.0 + q[10] * dt + 0.5 * q[11] * dt * dt);
    const double k = q[2] + q[8] * dt;
    const double f = (std::pow(v / v0t, -2.0 / 3.0) - 1.0) / 2.0;
    return 3.0 * k * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (q[3] - 4.0) * f);
  }
  const double eta = std::cbrt(v / q[1]);
  const double pv = 3.0 * q[2] * (1.0 - eta) / (eta * eta) * std::exp(1.5 * (q[3] - 1.0) * (1.0 - eta));
  const double gamma = q[18] * std::pow(v / q[1], q[19]);
  const double theta = q[11] * std::exp((q[18] - gamma) / q[19]);
  auto energy = [&](double tt) { return 3.0 * q[13] * 8.314 * tt * debye3(theta / tt); };
  return pv + gamma / v * (energy(t) - energy(tref)) * 1.0e-3;
}

double model_volume(model m, const param_set& q, double tref, double p, double t) {
  double v = q[1];
  for (int it = 0; it < 60; ++it) {
    const double h = 1.0e-6 * v;
    const double r = model_pressure(m, q, tref, v, t) - p;
    const double slope = (model_pressure(m, q, tref, v + h, t) - model_pressure(m, q, tref, v - h, t)) / (2.0 * h);
    const double dv = r / slope;
    v -= dv;
    if (std::fabs(dv) < 1.0e-14 * v) break;
  }
  return v;
}

// V and alpha = dlnV/dT at P.
std::array<double, 2> model_v_alpha(model m, const param_set& q, double tref, double p, double t) {
  const double ht = 0.5;
  const double alpha =
      (std::log(model_volume(m, q, tref, p, t + ht)) - std::log(model_volume(m, q, tref, p, t - ht))) / (2.0 * ht);
  return {model_volume(m, q, tref, p, t), alpha};
}

// First-order esds of V and alpha: sqrt(D vcv D') over the refined slots,
// D by central differences of the double model.
std::array<double, 2> propagated_esds(model m, const EOS_TYPE& e, double p, double t) {
  param_set q{};
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) q[i] = e.params(i);
  std::vector<int> refined;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i)
    if (e.iref(i) != 0) refined.push_back(i);
  std::vector<std::array<double, 2>> d;
  for (int i : refined) {
    param_set up = q, down = q;
    const double h = q[i] != 0.0 ? 1.0e-5 * std::fabs(q[i]) : 1.0e-5 / e.factor(i);
    up[i] += h;
    down[i] -= h;
    const auto a = model_v_alpha(m, up, e.tref, p, t), b = model_v_alpha(m, down, e.tref, p, t);
    d.push_back({(a[0] - b[0]) / (2.0 * h), (a[1] - b[1]) / (2.0 * h)});
  }
  std::array<double, 2> out{};
  for (int k = 0; k < 2; ++k) {
    double s = 0.0;
    for (std::size_t a = 0; a < refined.size(); ++a)
      for (std::size_t b = 0; b < refined.size(); ++b) s += d[a][k] * e.vcv(refined[a], refined[b]) * d[b][k];
    out[k] = std::sqrt(s);
  }
  return out;
}

// Keeps only the listed slots refined, with their variances and covariances.
EOS_TYPE refined_only(EOS_TYPE e, std::initializer_list<int> slots) {
  pelk_eos::eos_int_vector keep{};
  for (int i : slots) keep(i) = 1;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (keep(i)) continue;
    e.iref(i) = 0;
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j) e.vcv(i, j) = e.vcv(j, i) = 0.0f;
  }
  return e;
}

// The Berman fixture fitted more sharply in its expansion: the variances
// and the covariance of alpha0 and alpha1 a hundredth of the fixture's, so
// that K0, K' and dK/dT carry most of the expansion's variance. With 1%
// steps in those the change of alpha sinks into its float rounding.
EOS_TYPE sharp_expansion() {
  EOS_TYPE e = kalvor7_test::pvt_berman_eos();
  for (const auto& [i, j] : {std::pair{10, 10}, std::pair{11, 11}, std::pair{10, 11}, std::pair{11, 10}})
    e.vcv(i, j) *= 0.01f;
  return e;
}

EOS_TYPE berman_alpha1_zero() {
  EOS_TYPE e = refined_only(kalvor7_test::pvt_berman_eos(), {11});
  e.params(11) = 0.0f;
  return e;
}

TEST_F(EsdTest, ThermalParametersCarryTheirVariance) {
  // alpha1 of Berman and theta0, gamma0 and q of MGD sit above slot 10; the
  // double model propagates every refined slot with its covariances. The
  // alpha esd differentiates a float temperature derivative in each
  // parameter: within 1%.
  struct row {
    const char* name;
    model m;
    EOS_TYPE e;
    float p, t;
  };
  const row rows[] = {
      {"Berman, all refined, alpha0-alpha1 covariance", model::bm3_berman, kalvor7_test::pvt_berman_eos(), 0.0f,
       700.0f},
      {"Berman at 10 GPa", model::bm3_berman, kalvor7_test::pvt_berman_eos(), 10.0f, 700.0f},
      {"Berman at 5 GPa", model::bm3_berman, kalvor7_test::pvt_berman_eos(), 5.0f, 700.0f},
      {"Berman at 5 GPa, expansion variances a hundredth", model::bm3_berman, sharp_expansion(), 5.0f, 700.0f},
      {"Berman, alpha0 and alpha1 only", model::bm3_berman,
       refined_only(kalvor7_test::pvt_berman_eos(), {10, 11}), 5.0f, 900.0f},
      {"Berman, alpha1 only", model::bm3_berman, refined_only(kalvor7_test::pvt_berman_eos(), {11}), 2.0f,
       700.0f},
      {"Berman, alpha1 = 0 only", model::bm3_berman, berman_alpha1_zero(), 2.0f, 700.0f},
      {"MGD, all refined, gamma0-q covariance", model::vinet_mgd, kalvor7_test::mgd_eos(), 0.0f, 1300.0f},
      {"MGD at 10 GPa", model::vinet_mgd, kalvor7_test::mgd_eos(), 10.0f, 1300.0f},
      {"MGD, theta0 only", model::vinet_mgd, refined_only(kalvor7_test::mgd_eos(), {11}), 0.0f, 1300.0f},
      {"MGD, gamma0 and q only", model::vinet_mgd, refined_only(kalvor7_test::mgd_eos(), {18, 19}), 5.0f,
       1000.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pelk_eos::init_err_eos();
    const auto expected = propagated_esds(r.m, r.e, r.p, r.t);
    ASSERT_GT(expected[0], 0.0);
    pelk_eos::eos_real_vector esd;
    pelk_eos::transform_esd(esd, r.p, r.t, r.e);
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_TRUE(near_rel(esd(1), expected[0], 1e-3));
    EXPECT_TRUE(near_rel(esd(10), expected[1], 1e-2, 1e-12));
    for (int j = 6; j <= pelk_eos::n_eos_params; ++j) {
      if (j != 10) {
        EXPECT_EQ(esd(j), 0.0f) << "slot " << j;
      }
    }
    pelk_eos::eos_property_vector e6;
    pelk_eos::eos_cal_esd(e6, r.p, r.t, r.e);
    EXPECT_EQ(e6(1), esd(1));
    EXPECT_EQ(e6(6), esd(10));
  }
}

// The expansion's esd of eos_cal_esd and of the P-T table's row is that of
// alpha at the state: within 1% of a propagation in double at 5 GPa and
// 700 K. The cases: the fixture with covariances; the EoS file of the
// calculator's tests fitted a hundred times more sharply in its expansion
// coefficients, so that K0, K' and dK/dT carry most of the expansion's
// variance (esds ten times the file's), with the file's covariances,
// without any (before, 1% steps in K0, K' and dK/dT lost the change of
// alpha in its float rounding: 0.1686 for 0.1735 E-5/K) and with every
// pair of parameters correlated. The row prints alpha and its
// esd times alphafactor, here 1e7, so that the field holds four digits.
TEST_F(EsdTest, ExpansionEsdOfTheTableIsThatOfAlphaAtTheState) {
  namespace ref = kalvor7_test::reference;
  EOS_TYPE file;
  pelk_eos::read_eos_file(std::string(KALVOR7_TEST_DATA) + "/eos/pvt_berman_cross.eos", file);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  ASSERT_NE(file.vcv(1, 10), 0.0f) << "the file has covariances";
  for (int i : {10, 11}) file.vcv(i, i) *= 0.01f;
  for (float& x : file.vcv.v) x *= 100.0f;
  // Without covariances, and with correlations of 0.4 between every pair,
  // of alternating signs (positive definite).
  EOS_TYPE uncorrelated = file, correlated = file;
  const int refined[] = {1, 2, 3, 8, 10, 11};
  for (int a : refined) {
    for (int b : refined) {
      if (a == b) continue;
      uncorrelated.vcv(a, b) = 0.0f;
      correlated.vcv(a, b) = ((a + b) % 2 == 0 ? 0.4f : -0.4f) * std::sqrt(file.vcv(a, a) * file.vcv(b, b));
    }
  }
  struct row {
    const char* name;
    EOS_TYPE e;
  };
  const row rows[] = {{"fixture", kalvor7_test::pvt_berman_eos()},
                      {"file, sharper expansion", file},
                      {"file, sharper expansion, no covariances", uncorrelated},
                      {"file, sharper expansion, all correlated", correlated}};
  const float p = 5.0f, t = 700.0f;
  for (row r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE& e = r.e;
    e.alphafactor = 1.0e7f;
    const double expected =
        ref::propagated_esd(e, [&](const EOS_TYPE& x) { return ref::expansion(x, p, t, 0.5); });
    pelk_eos::init_err_eos();
    pelk_eos::eos_property_vector e6;
    pelk_eos::eos_cal_esd(e6, p, t, e);
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_TRUE(near_rel(e6(6), expected, 1e-2, 1e-12));

    std::string text;
    pelk_eos::vumocal_text(p, t, "K", e, text);
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    // P, T, then value and esd of V, V/V0T, K, K', K'', f, NP, dK/dT, alpha.
    std::istringstream fields(text);
    std::vector<std::string> words{std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
    ASSERT_GE(words.size(), 20u) << text;
    EXPECT_TRUE(near_rel(std::stod(words[19]) / e.alphafactor, expected, 1e-2, 1e-12)) << text;
  }
}

// A parameter without variance adds nothing and is not stepped, and a
// refined parameter of value 0 is stepped by its esd: neither makes the esds
// fail where the EoS holds, and every esd is that of the double model's
// propagation. Before, both were stepped by a display unit (K'' by 1/GPa,
// dK/dT by 1 GPa/K, alpha0 by 1e-5/K), which took the EoS out of its range:
// no volume from 8 GPa up for BM4, a negative K at 700 K, an invalid EoS at
// 2000 K under tension.
TEST_F(EsdTest, ParametersAtZeroOrWithoutVarianceNeverFailTheEsds) {
  namespace ref = kalvor7_test::reference;
  // BM4 with K'' = 0 and a matrix for V0, K0 and K' (K'' without variance,
  // or with one of its own).
  EOS_TYPE bm4 = make_compression_eos(compression_cases[3]);
  pelk_eos::set_eos_use(bm4);
  bm4.params(4) = 0.0f;
  kalvor7_test::refine(bm4, 1, 0.02f);
  kalvor7_test::refine(bm4, 2, 1.5f);
  kalvor7_test::refine(bm4, 3, 0.1f);
  kalvor7_test::covariance(bm4, 2, 3, -0.12f);
  EOS_TYPE bm4_kpp = bm4;
  kalvor7_test::refine(bm4_kpp, 4, 0.004f);
  kalvor7_test::covariance(bm4_kpp, 3, 4, -0.0002f);
  // The Berman fixture with a refined dK/dT of 0.
  EOS_TYPE dkdt_zero = kalvor7_test::pvt_berman_eos();
  dkdt_zero.params(8) = 0.0f;
  // BM3 with Berman expansion coefficients of 0 in use and without variance.
  EOS_TYPE cold = kalvor7_test::bm3_eos();
  cold.itherm = 1;
  pelk_eos::init_eos_thermal(cold);
  kalvor7_test::finish_setup(cold);
  struct row {
    const char* name;
    const EOS_TYPE& e;
    float p, t;
  };
  const row rows[] = {
      {"BM4, K'' = 0 without variance, 8 GPa", bm4, 8.0f, 298.0f},
      {"BM4, K'' = 0 without variance, 10 GPa", bm4, 10.0f, 298.0f},
      {"BM4, K'' = 0 without variance, 15 GPa", bm4, 15.0f, 298.0f},
      {"BM4, K'' = 0 without variance, 20 GPa", bm4, 20.0f, 298.0f},
      {"BM4, K'' = 0 refined, 10 GPa", bm4_kpp, 10.0f, 298.0f},
      {"BM4, K'' = 0 refined, 20 GPa", bm4_kpp, 20.0f, 298.0f},
      {"dK/dT = 0 refined, 350 K", dkdt_zero, 5.0f, 350.0f},
      {"dK/dT = 0 refined, 700 K", dkdt_zero, 5.0f, 700.0f},
      {"expansion at 0 without variance, 2000 K under tension", cold, -2.5f, 2000.0f},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const double p = r.p, t = r.t;
    pelk_eos::init_err_eos();
    pelk_eos::physical_check(r.e, r.p, r.t);
    ASSERT_FALSE(pelk_eos::err_eos) << "the state itself holds: " << pelk_eos::err_eos_mess;
    pelk_eos::eos_property_vector e6;
    pelk_eos::eos_cal_esd(e6, r.p, r.t, r.e);
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_TRUE(near_rel(e6(1), ref::propagated_esd(r.e, [&](const EOS_TYPE& x) { return ref::volume(x, p, t); }),
                         1e-3));
    EXPECT_TRUE(near_rel(
        e6(2), ref::propagated_esd(r.e, [&](const EOS_TYPE& x) { return ref::bulk_modulus(x, p, t); }), 3e-3));
    if (r.e.itherm != 0 && r.e.params(10) != 0.0f) {
      EXPECT_TRUE(near_rel(
          e6(6), ref::propagated_esd(r.e, [&](const EOS_TYPE& x) { return ref::expansion(x, p, t, 0.5); }), 1e-2,
          1e-12));
    }
    // The pressure's esd at the volume of the state.
    const float v = pelk_eos::get_volume(r.p, r.t, r.e);
    const double vv = v;
    const float sp = pelk_eos::get_pressure_esd(v, r.t, r.e);
    EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_FALSE(pelk_eos::warn_eos) << pelk_eos::warn_eos_mess;
    EXPECT_TRUE(near_rel(
        sp, ref::propagated_esd(r.e, [&](const EOS_TYPE& x) { return ref::background_pressure(x, vv, t); }), 1e-3));
  }
}

// A refined K'' or dK/dT at 0, at values small against its esd (1e-7 to
// 1e-4 of either sign) and at an ordinary value, with covariances: the esds
// of V, K, K' and alpha of eos_cal_esd and of the P-T table's row, and the
// pressure's esd at the volume of the state, are those of the propagation
// in double, within 1%, so that each is continuous through 0. Before, a value that was not 0 was stepped
// by 1% of itself, a change lost in float rounding: at 20 GPa the esd of V
// was 1.40 for K'' = 1e-5 against 0.049 at K'' = 0, and at 5 GPa, 700 K
// that of alpha 35 times too large for dK/dT = 1e-7.
TEST_F(EsdTest, EsdsOfValuesSmallAgainstTheirEsdsAreThoseOfThePropagation) {
  namespace ref = kalvor7_test::reference;
  struct series {
    const char* name;
    EOS_TYPE (*make)(float);
    float ordinary;
    std::vector<std::array<float, 2>> states;  // P, T
  };
  const series all[] = {
      {"BM4, K''", kalvor7_test::bm4_correlated, -0.045f, {{8.0f, 298.0f}, {20.0f, 298.0f}}},
      {"BM3 Berman, dK/dT", kalvor7_test::berman_dkdt_correlated, -0.021f, {{5.0f, 350.0f}, {5.0f, 700.0f}}},
  };
  for (const series& s : all) {
    std::vector<float> values(std::begin(kalvor7_test::small_values), std::end(kalvor7_test::small_values));
    values.push_back(s.ordinary);
    for (const float x : values) {
      const EOS_TYPE e = s.make(x);
      for (const auto& [pf, tf] : s.states) {
        SCOPED_TRACE(std::string(s.name) + " = " + std::to_string(x) + " at " + std::to_string(pf) + " GPa, " +
                     std::to_string(tf) + " K");
        const double p = pf, t = tf;
        const double sv = ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::volume(r, p, t); });
        const double sk = ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::bulk_modulus(r, p, t); });
        const double skp = ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::kprime(r, p, t); });
        const double salpha =
            e.itherm != 0 ? ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::expansion(r, p, t, 0.5); })
                          : 0.0;
        pelk_eos::init_err_eos();
        pelk_eos::eos_property_vector e6;
        pelk_eos::eos_cal_esd(e6, pf, tf, e);
        ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
        EXPECT_TRUE(near_rel(e6(1), sv, 1e-2));
        EXPECT_TRUE(near_rel(e6(2), sk, 1e-2));
        EXPECT_TRUE(near_rel(e6(3), skp, 1e-2));
        if (e.itherm != 0) {
          EXPECT_TRUE(near_rel(e6(6), salpha, 1e-2, 1e-12));
        }
        const float v = pelk_eos::get_volume(pf, tf, e);
        const double vv = v;
        EXPECT_TRUE(near_rel(
            pelk_eos::get_pressure_esd(v, tf, e),
            ref::propagated_esd(e, [&](const EOS_TYPE& r) { return ref::background_pressure(r, vv, t); }), 1e-2));
        EXPECT_FALSE(pelk_eos::warn_eos) << pelk_eos::warn_eos_mess;

        // The P-T table's row, with more figures in its fields of K' and
        // alpha.
        EOS_TYPE shown = e;
        shown.factor(3) = 100.0f;
        shown.alphafactor = 1.0e7f;
        std::string row;
        pelk_eos::vumocal_text(pf, tf, "K", shown, row);
        EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
        const std::vector<std::string> w = kalvor7_test::words_of(row);
        ASSERT_GE(w.size(), 20u) << row;
        EXPECT_TRUE(kalvor7_test::shown_near(w[kalvor7_test::c_v + 1], sv, 1e-2));
        EXPECT_TRUE(kalvor7_test::shown_near(w[kalvor7_test::c_k + 1], sk, 1e-2));
        EXPECT_TRUE(kalvor7_test::shown_near(w[kalvor7_test::c_kp + 1], 100.0 * skp, 1e-2));
        if (e.itherm != 0) {
          EXPECT_TRUE(kalvor7_test::shown_near(w[kalvor7_test::c_alpha + 1], 1.0e7 * salpha, 1e-2));
        }
      }
    }
  }
}

TEST_F(EsdTest, SaljeExpansionEsdIsThatOfItsExpansion) {
  // BM3 with the Salje expansion and no cross term, only p1 refined.
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 5);
  pelk_eos::set_eos_use(e);
  e.iref(10) = 1;
  e.vcv(10, 10) = 1.0e-12f;
  pelk_eos::eos_real_vector esd;
  pelk_eos::transform_esd(esd, 1.0f, 400.0f, e);
  pelk_eos::eos_property_vector e6;
  pelk_eos::eos_cal_esd(e6, 1.0f, 400.0f, e);
  const double expected =
      kalvor7_test::reference::salje_expansion_esd(e.params(1), e.params(10), e.params(11), 400.0, e.vcv(10, 10));
  // alpha is itself a difference quotient in the engine, differenced again
  // over p1 in float: a percent is what two nested differences keep.
  EXPECT_NEAR(e6(6), expected, 1e-2 * expected);
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(e6(j), esd(j));
}

TEST_F(EsdTest, FailingPerturbationDropsItsDerivativeAndStaysReported) {
  // Fei with alpha2 < 0 is non-physical below sqrt(-alpha2/alpha0) =
  // 141.42 K. At 141.45 K the point itself passes, but alpha0 stepped down
  // fails at every step, down to a thousandth of the first (twice its esd):
  // only the V0 derivative is left, and the failure is told. At 150 K a
  // tenth of the first step passes, and alpha0's variance counts: at a
  // given P and no cross term V is V0(T) times a function of P, so dV/dV0
  // = V/V0 and dV/dalpha0 = V (T - Tref).
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 2);
  e.params(10) = 2.5e-5f;
  e.params(11) = 1.0e-8f;
  e.params(12) = -0.5f;
  pelk_eos::set_eos_use(e);
  e.iref(1) = e.iref(10) = 1;
  e.vcv(1, 1) = 0.04f;
  e.vcv(10, 10) = 1.0e-10f;
  const float p = 1.0f;
  for (const float t : {141.45f, 150.0f}) {
    SCOPED_TRACE(std::to_string(t) + " K");
    pelk_eos::init_err_eos();
    pelk_eos::physical_check(e, p, t);
    ASSERT_FALSE(pelk_eos::err_eos);
    pelk_eos::eos_real_vector esd;
    pelk_eos::transform_esd(esd, p, t, e);
    const double v = pelk_eos::get_volume(p, t, e);
    const double by_v0 = v / e.params(1) * 0.2, by_alpha0 = v * (t - e.tref) * 1.0e-5;
    if (t < 150.0f) {
      EXPECT_TRUE(pelk_eos::err_eos);
      EXPECT_EQ(pelk_eos::err_eos_mess.rfind("Fei equation yields non-physical behaviour below T = ", 0), 0u);
      EXPECT_TRUE(near_rel(esd(1), by_v0, 1e-4));
    } else {
      EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
      EXPECT_TRUE(near_rel(esd(1), std::hypot(by_v0, by_alpha0), 1e-3));
    }
  }

  // An error the caller had before stays, also when nothing fails.
  e.params(12) = 0.0f;
  pelk_eos::init_err_eos();
  pelk_eos::set_err_eos("earlier");
  pelk_eos::eos_real_vector esd;
  pelk_eos::transform_esd(esd, p, 300.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "earlier");
}

// ---- Esds of quantities the caller derives --------------------------------------

TEST_F(EsdTest, DerivedQuantitiesCarryTheWholeMatrix) {
  // V at (P, T) and V/V00 = V(P, T)/V(0, Tref): the ratio's esd is not that
  // of V over V00, for V0 moves both. The double model propagates each.
  const EOS_TYPE e = kalvor7_test::pvt_berman_eos();
  const float p = 4.0f, t = 800.0f;
  float esd[2] = {};
  pelk_eos::derived_esd(esd, e, [p, t](const EOS_TYPE& r, std::span<float> out) {
    out[0] = pelk_eos::get_volume(p, t, r);
    out[1] = out[0] / pelk_eos::get_volume(0.0f, r.tref, r);
  });
  EXPECT_FALSE(pelk_eos::err_eos);

  param_set q{};
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) q[i] = e.params(i);
  std::vector<int> refined;
  std::vector<std::array<double, 2>> d;
  for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
    if (e.iref(i) == 0) continue;
    refined.push_back(i);
    param_set up = q, down = q;
    const double h = 1.0e-5 * std::fabs(q[i]);
    up[i] += h;
    down[i] -= h;
    auto both = [&](const param_set& x) {
      const double v = model_volume(model::bm3_berman, x, e.tref, p, t);
      return std::array<double, 2>{v, v / model_volume(model::bm3_berman, x, e.tref, 0.0, e.tref)};
    };
    const auto a = both(up), b = both(down);
    d.push_back({(a[0] - b[0]) / (2.0 * h), (a[1] - b[1]) / (2.0 * h)});
  }
  for (int k = 0; k < 2; ++k) {
    double s = 0.0;
    for (std::size_t a = 0; a < refined.size(); ++a)
      for (std::size_t b = 0; b < refined.size(); ++b) s += d[a][k] * e.vcv(refined[a], refined[b]) * d[b][k];
    EXPECT_TRUE(near_rel(esd[k], std::sqrt(s), 1e-3)) << "quantity " << k;
  }
  // The same steps as transform_esd: the esd of V at (P, T) is its own.
  pelk_eos::eos_real_vector v_esd;
  pelk_eos::transform_esd(v_esd, p, t, e);
  EXPECT_TRUE(near_rel(esd[0], v_esd(1), 1e-6));
  // A quantity the parameters do not move has no esd.
  pelk_eos::derived_esd(std::span<float>(esd, 1), e, [](const EOS_TYPE&, std::span<float> out) { out[0] = 7.0f; });
  EXPECT_EQ(esd[0], 0.0f);
}

// BM3 with V0 and K0 refined, esds 0.2 and 3, uncorrelated.
EOS_TYPE bm3_v0_k0_refined() {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  e.iref(1) = e.iref(2) = 1;
  e.vcv(1, 1) = 0.04f;
  e.vcv(2, 2) = 9.0f;
  return e;
}

TEST_F(EsdTest, DerivedQuantityThatFailsDropsThatParameterAndIsReported) {
  const EOS_TYPE e = bm3_v0_k0_refined();
  // V0 steps are fine; any K0 step fails, so only V0's variance is left.
  const float k0 = e.params(2);
  const auto quantity = [k0](const EOS_TYPE& r, std::span<float> out) {
    if (r.params(2) != k0) pelk_eos::set_err_eos("no K0 but its own");
    out[0] = 2.0f * r.params(1);
  };
  float esd[1] = {};
  pelk_eos::derived_esd(esd, e, quantity);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "no K0 but its own");
  EXPECT_TRUE(near_rel(esd[0], 2.0 * 0.2, 1e-5));
  // An error the caller had before stays.
  pelk_eos::init_err_eos();
  pelk_eos::set_err_eos("earlier");
  pelk_eos::derived_esd(esd, e, quantity);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "earlier");

  // A quantity defined only near K0 (within 0.5%) is taken with a smaller
  // step, and counts K0's variance.
  pelk_eos::init_err_eos();
  pelk_eos::derived_esd(esd, e, [k0](const EOS_TYPE& r, std::span<float> out) {
    if (std::fabs(r.params(2) - k0) > 0.005f * k0) pelk_eos::set_err_eos("out of range");
    out[0] = 2.0f * r.params(1) + r.params(2);
  });
  EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  EXPECT_TRUE(near_rel(esd[0], std::sqrt(4.0 * 0.04 + 9.0), 1e-4));
}

// A stepped record whose quantity is not finite (no error of its own, as a
// Murnaghan volume at exactly P = -K0/K') fails as one with an error: the
// step is made smaller, or the parameter dropped and the failure told,
// never an esd of inf or NaN, nor a silent 0.
TEST_F(EsdTest, DerivedQuantityThatIsNotFiniteFailsAsAnError) {
  const EOS_TYPE e = bm3_v0_k0_refined();
  const float k0 = e.params(2);
  struct row {
    const char* name;
    float beyond;  // K0 steps farther than this fraction of K0 give it
    float bad;
    bool fails;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const row rows[] = {
      {"inf at every K0 step", 0.0f, inf, true},
      {"-inf at every K0 step", 0.0f, -inf, true},
      {"NaN at every K0 step", 0.0f, std::nanf(""), true},
      {"inf beyond 0.5% of K0", 0.005f, inf, false},
      {"NaN beyond 0.5% of K0", 0.005f, std::nanf(""), false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pelk_eos::init_err_eos();
    float esd[1] = {};
    pelk_eos::derived_esd(esd, e, [&](const EOS_TYPE& x, std::span<float> out) {
      const bool beyond = std::fabs(x.params(2) - k0) > r.beyond * k0;
      out[0] = beyond ? r.bad : 2.0f * x.params(1) + x.params(2);
    });
    EXPECT_TRUE(std::isfinite(esd[0]));
    if (r.fails) {
      EXPECT_TRUE(pelk_eos::err_eos);
      EXPECT_EQ(pelk_eos::err_eos_mess, "No esd: a quantity is not finite with K0 stepped");
      EXPECT_TRUE(near_rel(esd[0], 2.0 * 0.2, 1e-5)) << "V0's variance alone";
    } else {
      EXPECT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
      EXPECT_TRUE(near_rel(esd[0], std::sqrt(4.0 * 0.04 + 9.0), 1e-4));
    }
  }
}

TEST_F(EsdTest, PropertiesAtAState) {
  const EOS_TYPE e = berman_bm3();
  pelk_eos::eos_property_vector vals;
  pelk_eos::eos_cal(vals, 2.0f, 700.0f, e);
  ASSERT_FALSE(pelk_eos::err_eos);
  const float v = pelk_eos::get_volume(2.0f, 700.0f, e);
  EXPECT_EQ(vals(1), v);
  EXPECT_EQ(vals(2), pelk_eos::k_cal(v, 700.0f, e, 2.0f));
  EXPECT_GT(vals(6), 0.0f);

  EOS_TYPE m = make_compression_eos({"Murnaghan", 1, 3, 100.0f, 4.0f, 0.0f});
  pelk_eos::set_eos_use(m);
  pelk_eos::eos_cal(vals, -30.0f, 298.0f, m);
  EXPECT_TRUE(pelk_eos::err_eos);
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(vals(j), 0.0f);
}

// ---- Confidence ellipses ----------------------------------------------------

EOS_TYPE with_covariance(float vx, float vy, float vxy) {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  e.vcv(1, 1) = vx;
  e.vcv(2, 2) = vy;
  e.vcv(1, 2) = e.vcv(2, 1) = vxy;
  return e;
}

// Every point must lie on (dx, dy) S^-1 (dx, dy)' = delchi.
void expect_on_ellipse(const EOS_TYPE& e, const pelk::matrix1<float>& xyy, int n, int isig) {
  const double vx = e.vcv(1, 1), vy = e.vcv(2, 2), vxy = e.vcv(1, 2);
  const double det = vx * vy - vxy * vxy;
  for (int k = 1; k <= n; ++k) {
    for (int row = 2; row <= 3; ++row) {
      const double dx = xyy(1, k) - e.params(1), dy = xyy(row, k) - e.params(2);
      const double q = (vy * dx * dx - 2.0 * vxy * dx * dy + vx * dy * dy) / det;
      EXPECT_TRUE(near_rel(q, pelk_eos::delchi(isig), 1e-4, 1e-4)) << "point " << k << " row " << row;
    }
  }
}

TEST_F(EsdTest, UncorrelatedEllipseAtLevelOne) {
  const EOS_TYPE e = with_covariance(1.0f, 4.0f, 0.0f);
  pelk::matrix1<float> xyy(3, 200);
  int n = 0;
  pelk_eos::calc_conlev(e, 1, 2, 1, xyy, n);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  ASSERT_GT(n, 20);
  const float x0 = e.params(1), y0 = e.params(2);
  EXPECT_NEAR(xyy(1, 1), x0 - 1.5166f, 1e-4f);
  EXPECT_NEAR(xyy(1, n), x0 + 1.5166f, 1e-4f);
  float ymax = 0.0f;
  for (int k = 1; k <= n; ++k) ymax = std::max(ymax, xyy(2, k) - y0);
  EXPECT_LE(ymax, 3.0332f + 1e-4f);
  EXPECT_GT(ymax, 3.0332f - 0.01f);
  // Closed ends.
  EXPECT_EQ(xyy(2, 1), xyy(3, 1));
  EXPECT_EQ(xyy(2, n), xyy(3, n));
  expect_on_ellipse(e, xyy, n, 1);
  for (int k = n + 1; k <= 200; ++k) EXPECT_EQ(xyy(1, k), 0.0f);
}

TEST_F(EsdTest, CorrelatedEllipsesAtEveryLevel) {
  const EOS_TYPE e = with_covariance(0.25f, 9.0f, -1.2f);
  for (int isig = 1; isig <= 6; ++isig) {
    SCOPED_TRACE(isig);
    pelk::matrix1<float> xyy(3, 200);
    int n = 0;
    pelk_eos::calc_conlev(e, 1, 2, isig, xyy, n);
    ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
    EXPECT_EQ(xyy(2, 1), xyy(3, 1));
    EXPECT_EQ(xyy(2, n), xyy(3, n));
    EXPECT_NEAR(xyy(1, n) - e.params(1), std::sqrt(pelk_eos::delchi(isig) * 0.25f), 1e-4f);
    expect_on_ellipse(e, xyy, n, isig);
  }
}

TEST_F(EsdTest, EllipsesThatCannotBeDrawn) {
  struct row {
    const char* name;
    float vx, vy, vxy;
    int isig, cols;
    const char* text;
    int n;
  };
  constexpr row rows[] = {
      {"level 7", 1.0f, 4.0f, 0.0f, 7, 200, "Confidence level is out of range", 0},
      {"level 0", 1.0f, 4.0f, 0.0f, 0, 200, "Confidence level is out of range", 0},
      {"zero determinant", 1.0f, 4.0f, 2.0f, 1, 200, "Determinant value is zero in the Confidence ellipses calculation",
       0},
      {"negative determinant", 1.0f, 4.0f, 3.0f, 1, 200,
       "Determinant value is zero in the Confidence ellipses calculation", 0},
      {"negative variances", -1.0f, -4.0f, 0.0f, 1, 200,
       "Determinant value is zero in the Confidence ellipses calculation", 0},
      {"too few columns", 1.0f, 4.0f, 0.0f, 1, 10, "Number of points arrived to the limit for Confidence ellipses", 10},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    pelk_eos::init_err_eos();
    const EOS_TYPE e = with_covariance(r.vx, r.vy, r.vxy);
    pelk::matrix1<float> xyy(3, r.cols, 5.0f);
    int n = -1;
    pelk_eos::calc_conlev(e, 1, 2, r.isig, xyy, n);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_eos::err_eos_mess, r.text);
    EXPECT_EQ(n, r.n);
    if (r.n == 0) {
      for (float x : xyy.v) EXPECT_EQ(x, 0.0f);
    }
  }
}

}  // namespace
