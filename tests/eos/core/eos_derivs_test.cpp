// Least-squares derivatives: closed forms against finite differences of the
// model formulas in double precision, analytic against numerical, the step
// and fallback rules of the numerical derivatives, the pressure of moduli
// data and the scale-factor derivative.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "float_compare.h"
#include "pelk_eos.h"
#include "pressure_fixtures.h"
#include "reference_eos.h"

namespace {

using kalvor7_test::compression_case;
using kalvor7_test::compression_cases;
using kalvor7_test::make_compression_eos;
using kalvor7_test::make_thermal_eos;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
using pelk_eos::eos_real_vector;

class DerivsTest : public kalvor7_test::EosFlagsTest {};

// Central difference in double of g at x with a relative step.
double central(const std::function<double(double)>& g, double x) {
  const double h = 1.0e-5 * std::fabs(x);
  return (g(x + h) - g(x - h)) / (2.0 * h);
}

void refine(EOS_TYPE& e, std::initializer_list<int> slots) {
  e.iref.fill(0);
  for (int j : slots) e.iref(j) = 1;
}

// ---- Closed forms against the pressure formulas ------------------------------

TEST_F(DerivsTest, AnalyticMatchesDoubleDifferencesOfTheModelFormulas) {
  struct row {
    const char* name;
    int imodel, iorder;
  };
  constexpr row rows[] = {{"Murnaghan", 1, 3}, {"BM4", 2, 4},     {"Vinet3", 3, 3},
                          {"NS4", 4, 4},       {"Tait4", 5, 4},   {"Tait3", 5, 3}};
  const double v = 90.0, v0 = 100.0, k0 = 150.0, kp = 4.5, kpp = -0.04;
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e;
    pelk_eos::init_eos_type(e);
    e.imodel = r.imodel;
    e.iorder = r.iorder;
    pelk_eos::set_eos_names(e);
    pelk_eos::set_eos_use(e);
    e.params(1) = 100.0f;
    e.params(2) = 150.0f;
    e.params(3) = 4.5f;
    e.params(4) = -0.04f;
    const double kpp_used = r.iorder == 4 ? kpp : 0.0;
    auto p = [&](double vv0, double k, double kq, double kqq) {
      return kalvor7_test::reference::compression_pressure(r.imodel, r.iorder, v / vv0, k, kq, kqq, 0.0, vv0);
    };
    eos_real_vector td;
    pelk_eos::deriv_partial_p_analytic(td, 90.0f, 298.0f, e);
    ASSERT_FALSE(pelk_eos::err_eos);
    EXPECT_TRUE(near_rel(td(1), central([&](double x) { return p(x, k0, kp, kpp_used); }, v0), 1e-4));
    EXPECT_TRUE(near_rel(td(2), central([&](double x) { return p(v0, x, kp, kpp_used); }, k0), 1e-4));
    EXPECT_TRUE(near_rel(td(3), central([&](double x) { return p(v0, k0, x, kpp_used); }, kp), 1e-4));
    const double d4 = r.iorder == 4 ? central([&](double x) { return p(v0, k0, kp, x); }, kpp) : 0.0;
    EXPECT_TRUE(near_rel(td(4), d4, 1e-4));
  }
}

TEST_F(DerivsTest, FourthOrderBirchMurnaghanReferenceValues) {
  EOS_TYPE e = make_compression_eos({"BM4", 2, 4, 150.0f, 4.5f, -0.04f});
  e.params(1) = 100.0f;
  eos_real_vector td;
  pelk_eos::deriv_partial_p_analytic(td, 90.0f, 298.0f, e);
  EXPECT_TRUE(near_rel(td(1), 2.340420, 1e-4));
  EXPECT_TRUE(near_rel(td(2), 0.1317500, 1e-4));
  EXPECT_TRUE(near_rel(td(3), 1.142531, 1e-4));
  EXPECT_TRUE(near_rel(td(4), 5.812363, 1e-4));
}

// ---- Analytic against numerical ---------------------------------------------

// Slots that the model reads at this order, plus the expansion coefficients.
std::vector<int> compared_slots(const EOS_TYPE& e) {
  std::vector<int> s{1, 2};
  if (e.iorder > 2) s.push_back(3);
  if (e.iorder == 4) s.push_back(4);
  if (e.itherm == 1) s.insert(s.end(), {10, 11});
  if (e.itherm == 2) s.insert(s.end(), {10, 11, 12});
  return s;
}

void expect_analytic_equals_numeric(const EOS_TYPE& e, float v, float t) {
  eos_real_vector ta, tn;
  pelk_eos::init_err_eos();
  pelk_eos::deriv_partial_p_analytic(ta, v, t, e);
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  pelk_eos::deriv_partial_p_numeric(tn, v, t, e, 0, "all");
  ASSERT_FALSE(pelk_eos::err_eos) << pelk_eos::err_eos_mess;
  ASSERT_FALSE(pelk_eos::warn_eos) << pelk_eos::warn_eos_mess;
  for (int j : compared_slots(e)) {
    SCOPED_TRACE("slot " + std::to_string(j));
    // Numerical differences of float pressures: a few parts in 1e4, with a
    // floor for derivatives that vanish at V0.
    const double floor = 1e-4 * std::fabs(tn(2) * e.params(2) / e.params(j));
    EXPECT_TRUE(near_rel(ta(j), tn(j), 2e-3, floor));
  }
}

TEST_F(DerivsTest, AnalyticEqualsNumericForEveryClosedForm) {
  for (const compression_case& c : compression_cases) {
    if (c.imodel < 1 || c.imodel > 5) continue;
    for (bool linear : {false, true}) {
      for (int itherm : {0, 1, 2}) {
        EOS_TYPE e = itherm == 0 ? make_compression_eos(c, linear) : make_thermal_eos(c, itherm, linear);
        pelk_eos::set_eos_use(e);
        pelk_eos::set_eos_implied_values(e);
        // K'' of Tait shown in thousandths: a first step of 0.01 would take
        // its constants out of their domain.
        if (c.imodel == 5) e.factor(4) = 1000.0f;
        const float t = itherm == 0 ? 298.0f : 700.0f;
        const float v0t = pelk_eos::get_v0_t(t, e);
        for (float ratio : {0.8f, 0.95f, 1.05f}) {
          SCOPED_TRACE(std::string(c.name) + (linear ? " linear" : " volume") + " itherm " +
                       std::to_string(itherm) + " V/V0 " + std::to_string(ratio));
          const float v = linear ? v0t * std::cbrt(ratio) : v0t * ratio;
          expect_analytic_equals_numeric(e, v, t);
        }
      }
    }
  }
}

// A stiff linear EoS near zero pressure: the passes for L0 never agree to
// 1e-4, and their changes grow with the step (truncation), so the estimate
// kept must come from the smallest steps, not the largest (a step of 32 %
// gave a derivative of the wrong sign). Pairs of L/L0 on each side of L0.
TEST_F(DerivsTest, UnsettledPassesOfAStiffLinearEosKeepASmallStep) {
  EOS_TYPE e = make_compression_eos(compression_cases[2], true);  // BM3
  e.params(1) = 3.66f;
  e.params(2) = 430.0f;
  e.params(3) = 31.0f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  for (float ratio : {0.999f, 0.9999f, 1.0001f, 1.001f}) {
    SCOPED_TRACE("L/L0 " + std::to_string(ratio));
    expect_analytic_equals_numeric(e, ratio * e.params(1), 298.0f);
  }
}

TEST_F(DerivsTest, CrossTermsAtTemperatureCarryTheirFactors) {
  for (int icross : {1, 2}) {
    for (bool linear : {false, true}) {
      SCOPED_TRACE("icross " + std::to_string(icross) + (linear ? " linear" : ""));
      EOS_TYPE e = make_thermal_eos(compression_cases[2], 1, linear);  // BM3 + Berman
      e.icross = icross;
      pelk_eos::init_eos_cross(e);
      pelk_eos::set_eos_use(e);
      pelk_eos::set_eos_implied_values(e);
      if (icross == 1) {
        e.params(8) = -0.02f * (linear ? 3.0f : 1.0f);
      } else {
        e.params(8) = 5.0f;
        e.params(9) = 1.5f;
      }
      const float t = 900.0f;
      const float v0t = pelk_eos::get_v0_t(t, e);
      expect_analytic_equals_numeric(e, linear ? v0t * std::cbrt(0.9f) : 0.9f * v0t, t);
    }
  }
}

TEST_F(DerivsTest, LinearBirchMurnaghanIsTheVolumeDerivativeConverted) {
  const compression_case c = compression_cases[3];  // BM4
  EOS_TYPE ev = make_compression_eos(c, false);
  EOS_TYPE el = make_compression_eos(c, true);
  eos_real_vector tv, tl;
  pelk_eos::deriv_partial_p_analytic(tv, 36.0f, 298.0f, ev);
  pelk_eos::deriv_partial_p_analytic(tl, std::cbrt(36.0f), 298.0f, el);
  const double l0 = el.params(1);
  EXPECT_TRUE(near_rel(tl(1), 3.0 * l0 * l0 * tv(1), 2e-5));
  for (int j = 2; j <= 4; ++j) EXPECT_TRUE(near_rel(tl(j), tv(j) / 3.0, 2e-5)) << "slot " << j;
}

TEST_F(DerivsTest, AnalyticFailuresDoNotDivideByZero) {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  eos_real_vector td;
  pelk_eos::deriv_partial_p_analytic(td, 1.0e-6f * e.params(1), 298.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "Strain calculation called with invalid V/V0 =< 0: strain set zero");
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_TRUE(std::isfinite(td(j)));

  // A tabulated thermal model has no V0(T): nothing analytic, the numerical
  // values stand in the dispatcher.
  pelk_eos::init_err_eos();
  e.itherm = -1;
  pelk_eos::deriv_partial_p_analytic(td, 35.0f, 298.0f, e);
  EXPECT_TRUE(pelk_eos::err_eos);
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_EQ(td(j), 0.0f);
}

// ---- The dispatcher ---------------------------------------------------------

TEST_F(DerivsTest, DispatcherKeepsNumericalValuesWhereNoClosedFormHolds) {
  struct row {
    const char* name;
    int imodel, itran;
  };
  constexpr row rows[] = {{"APL", 6, 0}, {"Kumar", 7, 0}, {"BM3 with transition", 2, 1}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    compression_case c = compression_cases[2];
    c.imodel = r.imodel;
    EOS_TYPE e = make_compression_eos(c);
    e.itran = r.itran;
    pelk_eos::init_eos_transition(e);
    if (r.itran == 1) {
      e.params(21) = 30.0f;
      e.params(24) = 0.005f;
      e.params(25) = 0.5f;
    }
    pelk_eos::set_eos_use(e);
    refine(e, {1, 2, 3});
    eos_real_vector tn, td;
    pelk_eos::deriv_partial_p_numeric(tn, 36.0f, 298.0f, e);
    pelk_eos::deriv_partial_p(td, 36.0f, 298.0f, e);
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_EQ(td(j), tn(j)) << "slot " << j;
    EXPECT_NE(td(1), 0.0f);
  }
}

TEST_F(DerivsTest, DispatcherPutsAnalyticValuesInSlotsOneToFour) {
  EOS_TYPE e = make_thermal_eos(compression_cases[3], 1);  // BM4 + Berman
  pelk_eos::set_eos_use(e);
  refine(e, {1, 2, 3, 4, 10});
  eos_real_vector ta, tn, td;
  pelk_eos::deriv_partial_p_analytic(ta, 37.0f, 500.0f, e);
  pelk_eos::deriv_partial_p_numeric(tn, 37.0f, 500.0f, e);
  pelk_eos::deriv_partial_p(td, 37.0f, 500.0f, e);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(td(j), ta(j));
  EXPECT_EQ(td(10), tn(10));
  EXPECT_EQ(td(11), 0.0f);  // not refined
}

// ---- Numerical derivatives: selection, kinds, steps, failures ---------------

TEST_F(DerivsTest, CalcAllInAnyCaseDifferentiatesEveryParameter) {
  EOS_TYPE e = make_compression_eos(compression_cases[3]);  // BM4
  pelk_eos::set_eos_use(e);
  refine(e, {1});
  struct row {
    const char* name;
    std::optional<std::string_view> calc;
    bool all;
  };
  const row rows[] = {{"absent", std::nullopt, false}, {"ref", "ref", false}, {"ALL", "ALL", true},
                      {"lower case", "all", true},     {"leading blanks", "   aLl", true},
                      {"inside a word", "xAlLy", true}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    eos_real_vector td;
    td.fill(7.0f);
    pelk_eos::deriv_partial_p_numeric(td, 36.0f, 298.0f, e, 0, r.calc);
    EXPECT_FALSE(pelk_eos::err_eos);
    EXPECT_NE(td(1), 0.0f);
    EXPECT_EQ(td(2) != 0.0f, r.all);
    EXPECT_EQ(td(4) != 0.0f, r.all);
    // Slots the model does not read stay exactly 0 even under ALL.
    EXPECT_EQ(td(30), 0.0f);
    EXPECT_EQ(td(55), 0.0f);
  }
}

TEST_F(DerivsTest, DataKindOutsideTheTableIsAnError) {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  refine(e, {1, 2});
  for (int xtype : {3, -1}) {
    SCOPED_TRACE(xtype);
    pelk_eos::set_warn_eos("earlier warning");
    eos_real_vector td;
    td.fill(5.0f);
    pelk_eos::deriv_partial_p_numeric(td, 36.0f, 298.0f, e, xtype);
    EXPECT_TRUE(pelk_eos::err_eos);
    EXPECT_EQ(pelk_eos::err_eos_mess, "No type set for deriv_partial_p");
    EXPECT_FALSE(pelk_eos::warn_eos);
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_EQ(td(j), 0.0f);
    pelk_eos::init_err_eos();
    // The pressure of such a point is that of volume data.
    EXPECT_EQ(pelk_eos::get_pressure_x(36.0f, 298.0f, e, xtype), pelk_eos::get_pressure(36.0f, 298.0f, e));
    EXPECT_FALSE(pelk_eos::err_eos);
  }
}

TEST_F(DerivsTest, ZeroParametersAndZeroFactorsGetAUsableStep) {
  // K'' = 0 in a fourth-order EoS: the pressure is linear in it, so the
  // derivative is exact at any step, and must match the closed form.
  compression_case c = compression_cases[3];
  c.kpp = 0.0f;
  EOS_TYPE e = make_compression_eos(c);
  pelk_eos::set_eos_use(e);
  refine(e, {2, 4});
  e.factor(2) = 0.0f;
  eos_real_vector tn, ta;
  pelk_eos::deriv_partial_p_numeric(tn, 34.0f, 298.0f, e);
  pelk_eos::deriv_partial_p_analytic(ta, 34.0f, 298.0f, e);
  EXPECT_FALSE(pelk_eos::warn_eos);
  EXPECT_TRUE(near_rel(tn(4), ta(4), 1e-3));
  EXPECT_TRUE(near_rel(tn(2), ta(2), 1e-3));
}

// Kroll expansion fails when its coefficient alpha0 passes a limit: a0 just
// below the limit makes the perturbed evaluations fail from a chosen pass on.
class KrollFailure : public DerivsTest {
 protected:
  EOS_TYPE e;
  const float t = 1000.0f;
  float a_crit = 0.0f;

  void SetUp() override {
    DerivsTest::SetUp();
    e = make_thermal_eos(compression_cases[2], 4);  // BM3 + Kroll
    pelk_eos::set_eos_use(e);
    refine(e, {1, 2, 3, 10});
    float lo = 1.0e-6f, hi = 1.0f;
    for (int i = 0; i < 200; ++i) {
      const float mid = std::sqrt(lo * hi);
      if (fails(mid)) hi = mid; else lo = mid;
    }
    a_crit = lo;
    pelk_eos::init_err_eos();
  }
  bool fails(float a0) {
    EOS_TYPE c = e;
    c.params(10) = a0;
    pelk_eos::init_err_eos();
    pelk_eos::get_v0_t(t, c);
    const bool f = pelk_eos::err_eos;
    pelk_eos::init_err_eos();
    return f;
  }
  float volume() const { return pelk_eos::get_v0_t(t, e) * 0.95f; }
  // The five-point estimate at step h for slot 10, straight from get_pressure.
  double five_point(float h) {
    auto p = [&](int m) {
      EOS_TYPE c = e;
      c.params(10) = e.params(10) + static_cast<float>(m) * h;
      return pelk_eos::get_pressure(volume(), t, c);
    };
    return (p(-2) + 8.0f * (p(1) - p(-1)) - p(2)) / (12.0f * h);
  }
};

TEST_F(KrollFailure, FailureOnTheFirstPassLeavesZero) {
  e.params(10) = a_crit / 1.015f;
  ASSERT_FALSE(fails(e.params(10)));
  ASSERT_TRUE(fails(e.params(10) * 1.02f));
  eos_real_vector td;
  pelk_eos::deriv_partial_p_numeric(td, volume(), t, e);
  EXPECT_EQ(td(10), 0.0f);
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess, "Error calculating some derivatives in Least squares");
  EXPECT_FALSE(pelk_eos::err_eos);
  // The other parameters are still differentiated (K' moves the Kroll
  // limit too, so it may fail with a0).
  for (int j : {1, 2}) EXPECT_NE(td(j), 0.0f) << "slot " << j;
}

TEST_F(KrollFailure, FailureOnTheFourthPassLeavesTheThirdPassValue) {
  e.params(10) = a_crit / 1.12f;
  const float h = 0.01f * e.params(10);
  ASSERT_GT(h, 0.01f / e.factor(10));
  ASSERT_FALSE(fails(e.params(10) + 8.0f * h));
  ASSERT_TRUE(fails(e.params(10) + 16.0f * h));
  // The estimates must not settle before the failing pass.
  const double d0 = five_point(h), d1 = five_point(2.0f * h), d2 = five_point(4.0f * h);
  ASSERT_GT(std::fabs(d1 - d0) / std::fabs(d1), 1e-4);
  ASSERT_GT(std::fabs(d2 - d1) / std::fabs(d2), 1e-4);
  eos_real_vector td;
  pelk_eos::deriv_partial_p_numeric(td, volume(), t, e);
  EXPECT_TRUE(near_rel(td(10), d2, 1e-6));
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_FALSE(pelk_eos::err_eos);
  for (int j : {1, 2, 3}) EXPECT_NE(td(j), 0.0f) << "slot " << j;
}

TEST_F(DerivsTest, NegativeDerivativesAreIteratedLikePositiveOnes) {
  // dP/dK'' of a fourth-order Birch-Murnaghan EoS expanded beyond V0 is
  // negative. The estimate must agree with the closed form; a test divided
  // by the signed value would accept the second pass whatever its change.
  EOS_TYPE e = make_compression_eos(compression_cases[3]);
  pelk_eos::set_eos_use(e);
  refine(e, {4});
  eos_real_vector tn, ta;
  pelk_eos::deriv_partial_p_numeric(tn, 46.0f, 298.0f, e);
  pelk_eos::deriv_partial_p_analytic(ta, 46.0f, 298.0f, e);
  ASSERT_LT(ta(4), 0.0f);
  EXPECT_TRUE(near_rel(tn(4), ta(4), 1e-3));
}

TEST_F(DerivsTest, PressuresThatAreNotNumbersCountAsFailures) {
  // Tait with K'' stepped by 0.01 leaves the domain of its constants: the
  // pressure is not a number, and the derivative must not become one.
  EOS_TYPE e = make_compression_eos(compression_cases[11]);  // Tait4
  pelk_eos::set_eos_use(e);
  refine(e, {2, 4});
  e.factor(4) = 1.0f;
  eos_real_vector td;
  pelk_eos::deriv_partial_p_numeric(td, 32.0f, 298.0f, e);
  for (int j = 1; j <= pelk_eos::n_eos_params; ++j) EXPECT_TRUE(std::isfinite(td(j))) << "slot " << j;
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_FALSE(pelk_eos::err_eos);
  EXPECT_NE(td(2), 0.0f);
}

// ---- The in-place form on a mutable record -----------------------------------

// The form that perturbs the caller's record in place must give the const
// form's derivatives bit for bit, with its flags, and hand the record back
// exactly as it came: over volume and moduli data, the ALL switch, a
// thermal-pressure model, failing evaluations and a bad data kind.
TEST_F(DerivsTest, InPlaceFormMatchesTheConstFormBitForBit) {
  struct row {
    const char* name;
    EOS_TYPE e;
    std::vector<int> refined;
    float x, t;
    int xtype;
    const char* calc;
    int flags;  // 0 none, 1 the warning, 2 the error
  };
  EOS_TYPE kroll = make_thermal_eos(compression_cases[2], 4);
  kroll.params(10) = 0.05f;  // beyond the Kroll limit at 1000 K for large steps
  EOS_TYPE tait = make_compression_eos(compression_cases[11]);
  tait.factor(4) = 1.0f;
  const row rows[] = {
      {"BM3 + Berman", make_thermal_eos(compression_cases[2], 1), {1, 2, 3, 10, 11}, 37.0f, 900.0f, 0, nullptr, 0},
      {"BM3 + Berman, ALL", make_thermal_eos(compression_cases[2], 1), {1}, 37.0f, 900.0f, 0, "all", 0},
      {"Vinet + MGD", make_thermal_eos(compression_cases[5], 7), {1, 2, 3, 11, 18}, 38.0f, 1200.0f, 0, nullptr, 0},
      {"Murnaghan moduli", make_compression_eos(compression_cases[0]), {2, 3}, 200.0f, 298.0f, 1, nullptr, 0},
      {"Kroll failing", kroll, {1, 2, 3, 10}, 30.0f, 1000.0f, 0, nullptr, 1},
      {"Tait not a number", tait, {2, 4}, 32.0f, 298.0f, 0, nullptr, 1},
      {"bad kind", make_compression_eos(compression_cases[2]), {1, 2}, 36.0f, 298.0f, 3, nullptr, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EOS_TYPE e = r.e;
    pelk_eos::set_eos_use(e);
    refine(e, {});
    for (int j : r.refined) e.iref(j) = 1;
    const EOS_TYPE original = e;
    const std::optional<std::string_view> calc =
        r.calc ? std::optional<std::string_view>(r.calc) : std::nullopt;

    eos_real_vector tc, tm;
    pelk_eos::deriv_partial_p_numeric(tc, r.x, r.t, std::as_const(e), r.xtype, calc);
    const bool err_c = pelk_eos::err_eos, warn_c = pelk_eos::warn_eos;
    const std::string err_mess_c = pelk_eos::err_eos_mess, warn_mess_c = pelk_eos::warn_eos_mess;
    EXPECT_EQ(warn_c, r.flags == 1);
    EXPECT_EQ(err_c, r.flags == 2);
    pelk_eos::init_err_eos();
    pelk_eos::deriv_partial_p_numeric(tm, r.x, r.t, e, r.xtype, calc);
    EXPECT_EQ(pelk_eos::err_eos, err_c);
    EXPECT_EQ(pelk_eos::warn_eos, warn_c);
    EXPECT_EQ(pelk_eos::err_eos_mess, err_mess_c);
    EXPECT_EQ(pelk_eos::warn_eos_mess, warn_mess_c);
    for (int j = 1; j <= pelk_eos::n_eos_params; ++j)
      EXPECT_EQ(std::bit_cast<std::uint32_t>(tm(j)), std::bit_cast<std::uint32_t>(tc(j))) << "slot " << j;
    EXPECT_TRUE(e == original);
    pelk_eos::init_err_eos();
  }
}

// ---- Moduli data ------------------------------------------------------------

TEST_F(DerivsTest, PressureOfModuliDataInvertsTheModulus) {
  EOS_TYPE e = make_thermal_eos(compression_cases[2], 1);  // BM3 + Berman
  e.params(18) = 1.5f;  // gamma0 for the adiabatic modulus
  pelk_eos::set_eos_use(e);
  for (int xtype : {1, 2}) {
    for (float p : {0.5f, 5.0f, 20.0f}) {
      SCOPED_TRACE("kind " + std::to_string(xtype) + " P " + std::to_string(p));
      const float t = 800.0f;
      const float k = pelk_eos::get_property_x(p, t, e, xtype);
      ASSERT_FALSE(pelk_eos::err_eos);
      // The search stops at a residual of 0.1% of K: P to within 0.001 K/K'.
      const float tol = 0.001f * k / 4.0f;
      EXPECT_NEAR(pelk_eos::get_pressure_k(k, t, e, xtype), p, tol);
      EXPECT_NEAR(pelk_eos::get_pressure_x(k, t, e, xtype, p + 1.0f), p, tol);
      EXPECT_FALSE(pelk_eos::err_eos);
      EXPECT_FALSE(pelk_eos::warn_eos);
    }
  }
}

TEST_F(DerivsTest, AdiabaticModulusOfALinearEosIsThatOfItsVolume) {
  const compression_case c = compression_cases[2];
  EOS_TYPE ev = make_thermal_eos(c, 1, false), el = make_thermal_eos(c, 1, true);
  ev.params(18) = el.params(18) = 1.5f;
  pelk_eos::set_eos_use(ev);
  pelk_eos::set_eos_use(el);
  const float p = 3.0f, t = 900.0f;
  const float ks = pelk_eos::get_property_x(p, t, ev, 2);
  const float kt = pelk_eos::get_property_x(p, t, ev, 1);
  EXPECT_GT(ks, kt * 1.01f);
  EXPECT_TRUE(near_rel(pelk_eos::get_property_x(p, t, el, 2) / 3.0f, ks, 1e-4));
  EXPECT_TRUE(near_rel(std::pow(pelk_eos::get_property_x(p, t, el, 0), 3.0f),
                       pelk_eos::get_property_x(p, t, ev, 0), 1e-5));
  EXPECT_EQ(pelk_eos::get_property_x(p, t, ev, 3), 0.0f);
  EXPECT_EQ(pelk_eos::get_property_x(p, t, ev, -1), 0.0f);
}

TEST_F(DerivsTest, UnreachableModulusWarnsAndReturnsTheBestPressure) {
  // Murnaghan K = K0 + K'P: at T = Tref a negative target lies beyond the
  // pressure where the volume still exists.
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  const float p = pelk_eos::get_pressure_k(-400.0f, 298.0f, e, 1);
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess.rfind("Convergence failure in get_pressure_K", 0), 0u) << pelk_eos::warn_eos_mess;
  EXPECT_TRUE(std::isfinite(p));
}

TEST_F(DerivsTest, NumericalDerivativeOfModuliData) {
  // For moduli data dP/dK0 at fixed K: P(K; K0) solves K(P) = K, so
  // dP/dK0 = -(dK/dK0)/(dK/dP) at that pressure, taken from k_cal.
  EOS_TYPE e = make_compression_eos(compression_cases[0]);  // Murnaghan: K = K0 + K'P
  pelk_eos::set_eos_use(e);
  refine(e, {2, 3});
  eos_real_vector td;
  pelk_eos::deriv_partial_p_numeric(td, 200.0f, 298.0f, e, 1);
  EXPECT_FALSE(pelk_eos::err_eos);
  const double k0 = e.params(2), kp = e.params(3), p = (200.0 - k0) / kp;
  EXPECT_TRUE(near_rel(td(2), -1.0 / kp, 5e-3));
  EXPECT_TRUE(near_rel(td(3), -p / kp, 5e-3));
}

// ---- Scale factors ----------------------------------------------------------

TEST_F(DerivsTest, ScaleDerivativeIsTheModulusOverTheScale) {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  e.iuse(53) = 1;
  e.iref(53) = 1;
  e.params(53) = 1.2f;
  // P(x s / s') at s' = s: dP/ds = -dP/dV * x / s = K(x) / s.
  const float x = 37.0f;
  const float d = pelk_eos::deriv_partial_p_scales(x, 298.0f, e, 0, 3);
  EXPECT_FALSE(pelk_eos::warn_eos);
  EXPECT_TRUE(near_rel(d, pelk_eos::k_cal(x, 298.0f, e) / 1.2, 1e-3));
  EXPECT_EQ(pelk_eos::deriv_partial_p_scales(x, 298.0f, e, 0, 2), 0.0f);   // not refined
  EXPECT_EQ(pelk_eos::deriv_partial_p_scales(x, 298.0f, e, 0, 0), 0.0f);   // no such group
  EXPECT_EQ(pelk_eos::deriv_partial_p_scales(x, 298.0f, e, 0, 10), 0.0f);
  EXPECT_FALSE(pelk_eos::warn_eos);

  e.params(53) = 0.0f;
  EXPECT_EQ(pelk_eos::deriv_partial_p_scales(x, 298.0f, e, 0, 3), 0.0f);
  EXPECT_TRUE(pelk_eos::warn_eos);
  EXPECT_EQ(pelk_eos::warn_eos_mess, "Error calculating some derivatives of scales in Least squares");
}

TEST_F(DerivsTest, ScaleDerivativeKeepsACallersErrorButIsNotFailedByIt) {
  EOS_TYPE e = make_compression_eos(compression_cases[2]);
  pelk_eos::set_eos_use(e);
  e.iuse(51) = 1;
  e.iref(51) = 1;
  e.params(51) = 1.0f;
  const float clean = pelk_eos::deriv_partial_p_scales(37.0f, 298.0f, e, 0, 1);
  pelk_eos::set_err_eos("earlier");
  EXPECT_EQ(pelk_eos::deriv_partial_p_scales(37.0f, 298.0f, e, 0, 1), clean);
  EXPECT_TRUE(pelk_eos::err_eos);
  EXPECT_EQ(pelk_eos::err_eos_mess, "earlier");
  EXPECT_FALSE(pelk_eos::warn_eos);
}

}  // namespace
