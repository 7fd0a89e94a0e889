// V0, K0, K'0 and K''0 at temperature: the expansion models against their
// closed forms evaluated in double, the cross terms and the implied K''.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "float_compare.h"
#include "pelk_eos.h"

using namespace pelk_eos;
using kalvor7_test::near_rel;

namespace {

constexpr double tr = 298.0;

struct thermal_params {
  double v0, a0, a1, a2;  // a1 is theta_E for Kroll, T_sat for Salje
  double kp = 4.0;
};

EOS_TYPE thermal_eos(int itherm, const thermal_params& c, bool linear = false) {
  EOS_TYPE eos;
  init_eos_type(eos, linear ? "linear" : "", itherm);
  eos.imodel = 2;
  eos.iorder = 3;
  set_eos_names(eos);
  set_eos_use(eos);
  eos.params(1) = static_cast<float>(c.v0);
  eos.params(2) = 160.0f;
  eos.params(3) = static_cast<float>(c.kp);
  eos.params(10) = static_cast<float>(c.a0);
  eos.params(11) = static_cast<float>(c.a1);
  eos.params(12) = static_cast<float>(c.a2);
  return eos;
}

// The closed forms, in double, of a volume EoS (or of the volume-like values
// of a linear one).
double berman(double t, const thermal_params& c) {
  const double dt = t - tr;
  return c.v0 * (1.0 + c.a0 * dt + 0.5 * c.a1 * dt * dt);
}
double fei(double t, const thermal_params& c) {
  const double tp = t < 1e-37 ? 0.001 : t;
  return c.v0 * std::exp(c.a0 * (t - tr) + 0.5 * c.a1 * (t * t - tr * tr) - c.a2 * (1.0 / tp - 1.0 / tr));
}
double hp1998(double t, const thermal_params& c) {
  const double tt = std::max(t, 1.17549435e-38);
  return c.v0 * (1.0 + c.a0 * (tt - tr) - 2.0 * (10.0 * c.a0 + c.a1) * (std::sqrt(tt) - std::sqrt(tr)));
}
double kroll(double t, const thermal_params& c) {
  const double k = c.kp, th = c.a1;
  const double u0 = th / tr;
  const double xi0 = u0 * u0 * std::exp(u0) / std::pow(std::exp(u0) - 1.0, 2);
  const double et = t > 0.05 * th ? 1.0 / (std::exp(th / t) - 1.0) : 0.0;
  const double a = c.a0 * th / xi0 * (et - 1.0 / (std::exp(u0) - 1.0));
  const double b = 1.0 - k * (k + 2.0) * a / (1.0 + k);
  return c.v0 * ((1.0 + k) * std::pow(b, -1.0 / (k * (k + 2.0))) - k);
}
double salje(double t, const thermal_params& c) {
  const double ts = c.a1;
  if (t / ts < 0.001) return c.v0;
  return std::pow(std::cbrt(c.v0) + c.a0 * ts * (1.0 / std::tanh(ts / t) - 1.0), 3);
}

struct v0t_case {
  const char* name;
  int itherm;
  thermal_params p;
  std::function<double(double, const thermal_params&)> formula;
};

const v0t_case v0t_cases[] = {
    {"Berman", 1, {100.0, 3.0e-5, 1.2e-8, 0.0}, berman},
    {"Fei", 2, {74.5, 2.5e-5, 1.0e-8, -0.5}, fei},
    {"Fei without a2", 2, {74.5, 2.5e-5, 1.0e-8, 0.0}, fei},
    {"HP1998", 3, {40.0, 3.0e-5, -2.0e-4, 0.0}, hp1998},
    {"Kroll", 4, {163.0, 2.8e-5, 500.0, 0.0, 4.0}, kroll},
    {"Kroll k = 1", 4, {163.0, 2.8e-5, 500.0, 0.0, 1.0}, kroll},
    {"Kroll k = 6.5", 4, {163.0, 2.8e-5, 300.0, 0.0, 6.5}, kroll},
    {"Salje", 5, {100.0, 3.0e-5, 300.0, 0.0}, salje},
};

}  // namespace

TEST(EosV0T, VolumeModelsAgainstDoubleFormulas) {
  for (const auto& c : v0t_cases) {
    SCOPED_TRACE(c.name);
    init_err_eos();
    const EOS_TYPE eos = thermal_eos(c.itherm, c.p);
    for (int t = 100; t <= 1500; t += 50) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(near_rel(get_v0_t(static_cast<float>(t), eos), c.formula(t, c.p), 3e-6));
    }
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }
}

TEST(EosV0T, LinearModelsAgainstDoubleFormulas) {
  // A linear EoS is the volume form of L0^3 with 3x the linear expansion
  // coefficients (Kroll: a third of the linear k), taken back by the cube root.
  for (const auto& c : v0t_cases) {
    SCOPED_TRACE(c.name);
    init_err_eos();
    thermal_params lin = c.p;
    lin.v0 = std::cbrt(c.p.v0);
    lin.a0 = c.p.a0 / 3.0;
    lin.kp = 3.0 * c.p.kp;
    if (c.itherm <= 3) {
      lin.a1 = c.p.a1 / 3.0;
      lin.a2 = c.p.a2 / 3.0;
    }
    const EOS_TYPE eos = thermal_eos(c.itherm, lin, true);
    thermal_params vol = c.p;
    vol.v0 = std::pow(lin.v0, 3);
    for (int t = 100; t <= 1500; t += 100) {
      SCOPED_TRACE(t);
      EXPECT_TRUE(near_rel(get_v0_t(static_cast<float>(t), eos), std::cbrt(c.formula(t, vol)), 3e-6));
    }
    EXPECT_FALSE(err_eos) << err_eos_mess;
  }
}

TEST(EosV0T, ReferenceCases) {
  init_err_eos();
  EOS_TYPE berman_eos = thermal_eos(1, {100.0, 3.0e-5, 0.0, 0.0});
  EXPECT_TRUE(near_rel(get_v0_t(398.0f, berman_eos), 100.3));

  // Linear Berman: L0(T) = (L0^3 (1 + 3 a0 dT + 1.5 a1 dT^2))^(1/3).
  EOS_TYPE lin = thermal_eos(1, {5.0, 1.0e-5, 2.0e-9, 0.0}, true);
  const double dt = 900.0 - tr;
  EXPECT_TRUE(near_rel(get_v0_t(900.0f, lin), std::cbrt(125.0 * (1.0 + 3.0e-5 * dt + 3.0e-9 * dt * dt)), 2e-6));

  // At the reference temperature every expansion model gives V0 (Salje: Tref 0).
  for (const auto& c : v0t_cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE eos = thermal_eos(c.itherm, c.p);
    EXPECT_TRUE(near_rel(get_v0_t(eos.tref, eos), c.p.v0, 1e-6));
  }

  // Fei at T = 0 takes 1/0.001 for 1/T; HP1998 takes sqrt of the smallest float.
  const thermal_params f{74.5, 2.5e-5, 1.0e-8, -1.0e-3};
  EXPECT_TRUE(near_rel(get_v0_t(0.0f, thermal_eos(2, f)), fei(0.0, f), 3e-6));
  const thermal_params f0{74.5, 2.5e-5, 1.0e-8, 0.0};
  EXPECT_TRUE(near_rel(get_v0_t(0.0f, thermal_eos(2, f0)), 74.5 * std::exp(-2.5e-5 * tr - 0.5e-8 * tr * tr), 3e-6));
  const thermal_params h{40.0, 3.0e-5, -2.0e-4, 0.0};
  EXPECT_TRUE(near_rel(get_v0_t(0.0f, thermal_eos(3, h)), hp1998(0.0, h), 3e-6));

  // Without expansion model, and for the thermal-pressure models, V0 itself;
  // the table model has none.
  for (int itherm : {0, 6, 7, 8}) {
    EOS_TYPE eos = thermal_eos(itherm, {12.3, 3.0e-5, 500.0, 0.0}, true);
    EXPECT_EQ(get_v0_t(1000.0f, eos), 12.3f);
  }
  EXPECT_EQ(get_v0_t(1000.0f, thermal_eos(-1, {12.3, 0, 0, 0})), 0.0f);
  EXPECT_FALSE(err_eos);
}

TEST(EosV0T, KrollLimits) {
  init_err_eos();
  // Below 0.05 theta_E the T term is dropped.
  const thermal_params c{163.0, 2.8e-5, 500.0, 0.0, 4.0};
  EXPECT_TRUE(near_rel(get_v0_t(20.0f, thermal_eos(4, c)), kroll(20.0, c), 3e-6));
  EXPECT_LT(get_v0_t(20.0f, thermal_eos(4, c)), 163.0f);

  // 1 + k = 0 would divide by zero: V0 is kept.
  EXPECT_EQ(get_v0_t(1200.0f, thermal_eos(4, {163.0, 2.8e-5, 500.0, 0.0, -1.0})), 163.0f);
  EXPECT_EQ(get_v0_t(1200.0f, thermal_eos(4, {163.0, 2.8e-5, 500.0, 0.0, 0.0})), 163.0f);
  EXPECT_FALSE(err_eos);

  // Far beyond the range of the form.
  EOS_TYPE hot = thermal_eos(4, {163.0, 2.0e-3, 500.0, 0.0, 4.0});
  EXPECT_EQ(get_v0_t(3000.0f, hot), 163.0f);
  EXPECT_TRUE(err_eos);
  EXPECT_EQ(err_eos_mess, "T exceeds valid limit for Kroll expansion in get_V0_T");

  // Under the Hellfrich-Conn cross term k comes from slot 8.
  init_err_eos();
  EOS_TYPE hc = thermal_eos(4, {163.0, 2.8e-5, 500.0, 0.0, 1.0});
  hc.icross = 2;
  hc.params(8) = 5.0f;
  const thermal_params k5{163.0, 2.8e-5, 500.0, 0.0, 5.0};
  EXPECT_TRUE(near_rel(get_v0_t(1000.0f, hc), kroll(1000.0, k5), 3e-6));
  EXPECT_FALSE(err_eos);
}

TEST(EosModuliT, CrossTerms) {
  EOS_TYPE eos = thermal_eos(1, {100.0, 3.0e-5, 0.0, 0.0});
  eos.icross = 1;
  eos.params(8) = -0.02f;
  EXPECT_TRUE(near_rel(get_k0_t(398.0f, eos), 158.0));
  EXPECT_EQ(get_kp0_t(398.0f, eos), 4.0f);
  eos.pthermaleos = true;
  EXPECT_EQ(get_k0_t(398.0f, eos), 160.0f);

  // Hellfrich-Conn: K0 (V0/V0(T))^delta, K'0 (V0(T)/V0)^delta'.
  for (bool linear : {false, true}) {
    SCOPED_TRACE(linear);
    EOS_TYPE hc = thermal_eos(1, {linear ? 5.0 : 125.0, 1.0e-5, 0.0, 0.0}, linear);
    hc.icross = 2;
    hc.params(8) = 5.5f;
    hc.params(9) = 1.2f;
    const double ratio = 1.0 + (linear ? 3.0e-5 : 1.0e-5) * 1000.0;  // V0(T)/V0
    EXPECT_TRUE(near_rel(get_k0_t(1298.0f, hc), 160.0 * std::pow(ratio, -5.5), 2e-5));
    EXPECT_TRUE(near_rel(get_kp0_t(1298.0f, hc), 4.0 * std::pow(ratio, 1.2), 2e-5));
    hc.pthermaleos = true;
    EXPECT_EQ(get_k0_t(1298.0f, hc), 160.0f);
    EXPECT_EQ(get_kp0_t(1298.0f, hc), 4.0f);
  }

  // A degenerate ratio returns the reference values.
  EOS_TYPE bad = thermal_eos(1, {100.0, 3.0e-5, 0.0, 0.0});
  bad.icross = 2;
  bad.params(8) = 5.0f;
  bad.params(9) = 1.0f;
  bad.itherm = 9;  // V0(T) = 0
  EXPECT_EQ(get_k0_t(500.0f, bad), 160.0f);
  EXPECT_EQ(get_kp0_t(500.0f, bad), 4.0f);
}

TEST(EosModuliT, ImpliedKppAtTemperature) {
  EOS_TYPE eos = thermal_eos(1, {100.0, 3.0e-5, 0.0, 0.0});
  eos.icross = 1;
  eos.params(8) = -0.02f;
  eos.params(3) = 5.0f;
  eos.params(4) = 123.0f;
  const EOS_TYPE before = eos;
  // BM order 3 at T = Tr + 100: K0(T) = 158.
  EXPECT_TRUE(near_rel(get_kpp0_t(398.0f, eos), -((5.0 - 3.0) * (5.0 - 4.0) + 35.0 / 9.0) / 158.0, 2e-6));
  EXPECT_EQ(eos, before);
  eos.iorder = 4;
  EXPECT_EQ(get_kpp0_t(398.0f, eos), 123.0f);
  for (int itherm : {0, 6, 7, 8}) {
    eos.iorder = 3;
    eos.itherm = itherm;
    EXPECT_EQ(get_kpp0_t(398.0f, eos), 123.0f) << itherm;
  }
}
