// Use flags, implied values, unit predicates, the transition side and the
// display factors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "float_compare.h"
#include "pelk_eos.h"

using namespace pelk_eos;
using kalvor7_test::near_rel;

namespace {

// The model and order have to be in place before set_eos_use, which derives the flags from them.
// Out-of-range orders such as 9 or -1 are passed on as they stand, because some cases test how
// they are treated.
EOS_TYPE compression_eos(int imodel, int iorder, bool linear = false) {
  EOS_TYPE eos;
  init_eos_type(eos, linear ? "linear" : "");
  eos.imodel = imodel;
  eos.iorder = iorder;
  set_eos_names(eos);
  set_eos_use(eos);
  return eos;
}

// Both ends are inclusive and slots count from 1, while the result counts from 0: flags(eos, 8,
// 19) gives 12 values and its element 3 is slot 11.
std::vector<int> flags(const EOS_TYPE& eos, int first, int last) {
  std::vector<int> f;
  for (int i = first; i <= last; ++i) f.push_back(eos.iuse(i));
  return f;
}

}  // namespace

// The starting Kp and Kpp differ from the implied ones, so a row shows whether a value was
// replaced or kept. BM order 3 with K0 = 160 and Kp = 5.5 gives Kpp = -(1.5 * 2.5 + 35/9) / 160,
// about -0.0477. With K0 = 0 that division is impossible, and the stored Kpp of 9 must survive.
TEST(EosImplied, KpAndKppOfEachModel) {
  struct implied_case {
    const char* name;
    int imodel, iorder;
    float k0, kp, kpp;
    double expect_kp, expect_kpp;
  };
  const implied_case cases[] = {
      {"BM order 2", 2, 2, 100, 6, 9, 4, -(35.0 / 9.0) / 100},
      {"Vinet order 2", 3, 2, 100, 6, 9, 1, -(0.25 + 0.5 - 19.0 / 36.0) / 100},
      {"NS order 2", 4, 2, 100, 6, 9, 2, -0.01},
      {"Tait order 2", 5, 2, 100, 6, 9, 4, -0.04},
      {"BM order 3", 2, 3, 160, 5.5, 9, 5.5, -((2.5 * 1.5) + 35.0 / 9.0) / 160},
      {"Vinet order 3", 3, 3, 50, 6, 9, 6, -(9.0 + 3.0 - 19.0 / 36.0) / 50},
      {"NS order 3", 4, 3, 80, 5, 9, 5, -(1.0 + 3.0 + 9.0) / 80},
      {"Tait order 3", 5, 3, 80, 6, 9, 6, -6.0 / 80},
      {"BM order 3 zero K0 keeps Kpp", 2, 3, 0, 6, 9, 6, 9},
      {"BM order 4 keeps both", 2, 4, 100, 6, 9, 6, 9},
      {"Murnaghan order 3", 1, 3, 100, 6, 9, 6, 0},
      {"Kumar order 2", 7, 2, 100, 6, 9, 4, 9},
      {"Kumar order 3", 7, 3, 100, 6, 9, 6, 9},
      {"no model", 0, 2, 100, 6, 9, 6, 9},
      {"order 9 counts as 3", 2, 9, 100, 6, 9, 6, -(6.0 + 35.0 / 9.0) / 100},
      {"order -1 counts as 3", 5, -1, 100, 6, 9, 6, -0.06},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool linear : {false, true}) {
      SCOPED_TRACE(linear ? "linear" : "volume");
      EOS_TYPE eos = compression_eos(c.imodel, c.iorder, linear);
      // A linear modulus is three times the volume one, and so are its pressure derivatives. BM
      // order 2 therefore starts from 300, 18 and 27 in linear form and must end with Kp = 12 and
      // Kpp = -0.1167.
      const float s = linear ? 3.0f : 1.0f;
      eos.params(2) = s * c.k0;
      eos.params(3) = s * c.kp;
      eos.params(4) = s * c.kpp;
      set_eos_implied_values(eos);
      // The absolute tolerance matters for the Murnaghan row, where the expected Kpp is 0 and a
      // relative tolerance alone leaves no margin.
      EXPECT_TRUE(near_rel(eos.params(3), s * c.expect_kp, 2e-6, 1e-7));
      EXPECT_TRUE(near_rel(eos.params(4), s * c.expect_kpp, 2e-6, 1e-7));
    }
  }
}

TEST(EosImplied, AplAgainstDoubleFormula) {
  const struct {
    int iorder;
    double v0, k0, z, kp;
  } cases[] = {{2, 40.0, 160.0, 60.0, 0.0}, {3, 40.0, 160.0, 60.0, 5.2}, {3, 11.0, 35.0, 10.0, 4.1}};
  for (const auto& c : cases) {
    // The sum serves as a label that tells the rows apart: 162, 163 and 38.
    SCOPED_TRACE(c.k0 + c.iorder);
    EOS_TYPE eos = compression_eos(6, c.iorder);
    eos.params(1) = static_cast<float>(c.v0);
    eos.params(2) = static_cast<float>(c.k0);
    eos.params(3) = static_cast<float>(c.kp);
    eos.params(5) = static_cast<float>(c.z);
    set_eos_implied_values(eos);
    // For K0 = 160, Z = 60 and V0 = 40 the ratio inside the logarithm is 480 / 4593, so c0 is
    // about 2.259. The logarithm needs that ratio to be positive, which is why K0 and Z must be
    // positive too.
    const double c0 = -std::log(3.0 * c.k0 / (2337.0 * std::pow(c.z / c.v0, 5.0 / 3.0)));
    const double kp = c.iorder == 2 ? 3.0 + 2.0 * c0 / 3.0 : c.kp;
    // At order 2 the implied Kp = 3 + 2 c0 / 3 makes b zero, up to rounding. In the first row Kp
    // is about 4.506 and Kpp reduces to -(c0 (c0 + 12) + 20) / 1440, about -0.0363. At order 3 the
    // given Kp stays and b contributes: with Kp = 5.2 it is about 1.041.
    const double b = 1.5 * (kp - 3.0) - c0;
    const double kpp = -(c0 * (c0 + 12.0) + 2.0 * b * (c0 + 9.0) + 4.0 * b * b + 20.0) / (9.0 * c.k0);
    EXPECT_TRUE(near_rel(eos.params(3), kp, 1e-5));
    EXPECT_TRUE(near_rel(eos.params(4), kpp, 1e-4));
  }
  // Without a positive K0 or Z the logarithm is undefined: nothing is implied.
  for (float k0 : {0.0f, -5.0f}) {
    EOS_TYPE eos = compression_eos(6, 2);
    eos.params(2) = k0;
    // Neither value is one the formula would be likely to give, so finding both unchanged shows
    // that the step was skipped as a whole.
    eos.params(3) = 4.5f;
    eos.params(4) = -0.1f;
    set_eos_implied_values(eos);
    EXPECT_EQ(eos.params(3), 4.5f);
    EXPECT_EQ(eos.params(4), -0.1f);
    EXPECT_FALSE(std::isnan(eos.params(3)));
  }
}

// Slot 18 can be derived only when both the pressure and volume units are recognised, because the
// energy conversion depends on them. Otherwise it stays an input, with flag 2 instead of 3.
TEST(EosImplied, HpThermalPressureGamma) {
  const struct {
    const char* p_unit;
    const char* v_unit;
    bool implied;
    double f;
  } cases[] = {{"GPa", "cm3/mol", true, 1.0e-3},
               {"kbar", "cm^3/mol", true, 1.0e-2},
               {"GPa", "A^3", false, 0},
               {"", "cm3/mol", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.p_unit) + " " + c.v_unit);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, 6);
    eos.pscale_name = c.p_unit;
    eos.vscale_name = c.v_unit;
    eos.params(1) = 11.24f;
    eos.params(2) = 160.0f;
    eos.params(10) = 2.7e-5f;
    eos.params(11) = 560.0f;
    eos.params(13) = 7.0f;
    // The units must be set first: the flag of slot 18 depends on them.
    set_eos_use(eos);
    EXPECT_EQ(eos.iuse(18), c.implied ? 3 : 2);
    set_eos_implied_values(eos);
    if (!c.implied) {
      // With unrecognised units the value left by init_eos_type stays. The row has f = 0, so going
      // on would divide by zero below.
      EXPECT_EQ(eos.params(18), 1.0f);
      continue;
    }
    const double x = 560.0 / 298.0;
    // Einstein heat capacity at 298 K for the 7 atoms in slot 13, about 131.2 J/(mol K). In the
    // GPa row the implied value is 11.24 * 2.7e-5 * 160 / 131.2 / 1e-3, about 0.370; in the kbar
    // row the same numbers give a tenth of that.
    const double cv0 = 3.0 * 8.314 * 7.0 * std::exp(x) * x * x / std::pow(std::exp(x) - 1.0, 2);
    EXPECT_TRUE(near_rel(eos.params(18), 11.24 * 2.7e-5 * 160.0 / cv0 / c.f, 1e-5));
    EXPECT_TRUE(near_rel(epthermal_factor(eos), c.f, 1e-6, 0));
  }
}

TEST(EosUse, CompressionModels) {
  struct use_case {
    const char* name;
    int imodel, iorder;
    std::vector<int> iuse1_5;
    bool o2, o3, o4;
  };
  // Flag 0 is an unused slot, 1 one that may be refined and 3 an implied value. Raising the BM
  // order from 2 to 4 turns slots 3 and 4 from implied to refinable one at a time. Murnaghan is
  // requested at order 2 and Kumar at order 4, yet both get the flags of order 3, the one order
  // they allow.
  const use_case cases[] = {
      {"PTV table", -1, 3, {0, 0, 0, 0, 0}, true, true, true},
      {"none", 0, 3, {1, 0, 0, 0, 0}, false, false, false},
      {"Murnaghan", 1, 2, {1, 1, 1, 0, 0}, false, true, false},
      {"Kumar", 7, 4, {1, 1, 1, 0, 0}, false, true, false},
      {"BM 2", 2, 2, {1, 1, 3, 3, 0}, true, true, true},
      {"BM 3", 2, 3, {1, 1, 1, 3, 0}, true, true, true},
      {"BM 4", 2, 4, {1, 1, 1, 1, 0}, true, true, true},
      {"NS 3", 4, 3, {1, 1, 1, 3, 0}, true, true, true},
      {"Tait 2", 5, 2, {1, 1, 3, 3, 0}, true, true, true},
      {"Vinet 3", 3, 3, {1, 1, 1, 3, 0}, true, true, false},
      {"APL 2", 6, 2, {1, 1, 3, 3, 2}, true, true, true},
      {"BM order 7 counts as 3", 2, 7, {1, 1, 1, 3, 0}, true, true, true},
      {"Vinet order -4 counts as 3", 3, -4, {1, 1, 1, 3, 0}, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const EOS_TYPE eos = compression_eos(c.imodel, c.iorder);
    EXPECT_EQ(flags(eos, 1, 5), c.iuse1_5);
    // The index is the order minus one, so element 1 stands for order 2 and element 3 for order 4.
    EXPECT_EQ(eos.allowed_orders(1), c.o2);
    EXPECT_EQ(eos.allowed_orders(2), c.o3);
    EXPECT_EQ(eos.allowed_orders(3), c.o4);
    for (int i = 6; i <= n_eos_params; ++i) EXPECT_EQ(eos.iuse(i), 0) << "slot " << i;
  }
}

TEST(EosUse, ThermalModels) {
  struct thermal_use_case {
    const char* name;
    int imodel, itherm;
    std::vector<int> iuse1_4, iuse8_19;
    bool tref_fixed, pthermal, osc;
  };
  // Some thermal models keep elastic slots in use without a compression model: Kroll alone has
  // flag 2 in slot 3, and the thermal-pressure rows alone have it in slots 2 to 4. Slots 5 to 7
  // are not compared.
  const thermal_use_case cases[] = {
      {"Berman", 2, 1, {1, 1, 1, 3}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2}, false, false, false},
      {"Fei", 2, 2, {1, 1, 1, 3}, {0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 2, 2}, false, false, false},
      {"HP1998", 2, 3, {1, 1, 1, 3}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2}, false, false, false},
      {"Kroll without compression", 0, 4, {1, 0, 2, 0}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2}, false, false,
       false},
      {"Kroll", 2, 4, {1, 1, 1, 3}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2}, false, false, false},
      {"Salje", 2, 5, {1, 1, 1, 3}, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 2, 2}, true, false, false},
      {"HP thermal pressure", 2, 6, {1, 1, 1, 3}, {0, 0, 1, 1, 0, 2, 0, 0, 0, 0, 2, 0}, false, true, false},
      {"HP thermal pressure alone", 0, 6, {1, 2, 2, 2}, {0, 0, 1, 1, 0, 2, 0, 0, 0, 0, 2, 0}, false, true,
       false},
      {"MGD", 2, 7, {1, 1, 1, 3}, {0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 1, 1}, false, true, true},
      {"Einstein alone", 0, 8, {1, 2, 2, 2}, {0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 1, 1}, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, c.itherm);
    eos.imodel = c.imodel;
    // The flags made by init_eos_type belong to the compression model it chose, so they must be
    // derived again once imodel changes.
    set_eos_use(eos);
    EXPECT_EQ(flags(eos, 1, 4), c.iuse1_4);
    EXPECT_EQ(flags(eos, 8, 19), c.iuse8_19);
    EXPECT_EQ(eos.tref_fixed, c.tref_fixed);
    EXPECT_EQ(eos.pthermaleos, c.pthermal);
    EXPECT_EQ(eos.osc_allowed, c.osc);
  }
  // Kroll without compression model allows no order.
  EOS_TYPE eos;
  // No further set_eos_use call is needed here, as init_eos_type already leaves the flags and
  // allowed orders derived.
  init_eos_type(eos, std::nullopt, 4);
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(eos.allowed_orders(k));
}

// Slot 14 at 1.0 switches slot 19 off: its flag, value and refinement code must all go to 0, so
// that a stale 1.5 cannot linger. At 0.5 and 0.0 the slot remains refinable and keeps its value.
TEST(EosUse, QCompromise) {
  const struct {
    float qcomp;
    int iuse19;
    float q;
  } cases[] = {{1.0f, 0, 0.0f}, {0.5f, 1, 1.5f}, {0.0f, 1, 1.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.qcomp);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, 7);
    eos.params(14) = c.qcomp;
    eos.params(19) = 1.5f;
    eos.iref(19) = 1;
    set_eos_use(eos);
    EXPECT_EQ(eos.iuse(19), c.iuse19);
    EXPECT_EQ(eos.params(19), c.q);
    EXPECT_EQ(eos.iref(19), c.iuse19 == 1 ? 1 : 0);
  }
}

TEST(EosUse, CrossTermsTransitionsAndShear) {
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 1, 3, 1, 2);
  EXPECT_EQ(flags(eos, 8, 9), (std::vector<int>{1, 2}));
  EXPECT_EQ(flags(eos, 20, 29), (std::vector<int>{2, 2, 2, 2, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(flags(eos, 30, 34), (std::vector<int>{2, 2, 2, 2, 2}));
  // Changing the transition model must clear what the old one used: slots 22 and 23 fall to 0 and
  // slot 21 becomes refinable, while slots 24 to 27 keep their flags.
  eos.itran = 2;
  set_eos_use(eos);
  EXPECT_EQ(flags(eos, 20, 27), (std::vector<int>{2, 1, 0, 0, 1, 1, 1, 1}));

  // A cross term stored beside a thermal-pressure model is dropped.
  EOS_TYPE tp;
  init_eos_type(tp, std::nullopt, 6);
  // Setting the fields by hand makes a combination that set_eos_use has to undo. Both the selector
  // and the two coefficients must be cleared.
  tp.icross = 1;
  tp.params(8) = -0.02f;
  tp.params(9) = 3.0f;
  set_eos_use(tp);
  EXPECT_EQ(tp.icross, 0);
  EXPECT_EQ(tp.params(8), 0.0f);
  EXPECT_EQ(tp.params(9), 0.0f);
  EXPECT_EQ(flags(tp, 8, 9), (std::vector<int>{0, 0}));
}

TEST(EosUse, OscillatorsCountOnlyWhereAllowed) {
  struct osc_case {
    const char* name;
    int itherm;
    int iosc1, iosc2;
    float qcomp2;
    std::vector<int> iuse40_49;
  };
  // Slots 40 to 44 belong to the first oscillator and 45 to 49 to the second. With slot 49 at 1.0
  // the first row has slot 48 unused; with 0.0 the second row has it refinable. Where the thermal
  // model allows no oscillators, the stored types have no effect on the flags.
  const osc_case cases[] = {
      {"MGD with two", 7, 1, 2, 1.0f, {1, 1, 1, 1, 0, 1, 1, 1, 0, 0}},
      {"Einstein with the second only", 8, 0, 1, 0.0f, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
      {"Berman ignores them", 1, 1, 2, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"HP thermal pressure ignores them", 6, 2, 2, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE eos;
    init_eos_type(eos, std::nullopt, c.itherm);
    eos.iosc(1) = c.iosc1;
    eos.iosc(2) = c.iosc2;
    eos.params(49) = c.qcomp2;
    // Starting with all refinement codes set means that a 0 afterwards can come only from
    // set_eos_use clearing it.
    for (int i = 40; i <= 49; ++i) eos.iref(i) = 1;
    set_eos_use(eos);
    EXPECT_EQ(flags(eos, 40, 49), c.iuse40_49);
    for (int i = 40; i <= 49; ++i) EXPECT_EQ(eos.iref(i), c.iuse40_49[static_cast<std::size_t>(i - 40)] == 1);
  }
}

TEST(EosUse, GroupScalesKeepTheCallersFlagsAndIrefFollowsUse) {
  EOS_TYPE eos = compression_eos(2, 2);
  // set_eos_use recomputes the flags of the model slots but must leave these two as the caller set
  // them. The refinement rule still applies: slot 51 with flag 1 keeps its code, slot 55 with flag
  // 2 loses it.
  eos.iuse(51) = 1;
  eos.iuse(55) = 2;
  for (int i = 1; i <= n_eos_params; ++i) eos.iref(i) = 1;
  set_eos_use(eos);
  EXPECT_EQ(eos.iuse(51), 1);
  EXPECT_EQ(eos.iuse(55), 2);
  for (int i = 1; i <= n_eos_params; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(eos.iref(i), eos.iuse(i) == 1 ? 1 : 0);
  }
  // The loop compares two outputs of the same call, so these fixed slots guard against both being
  // wrong together.
  EXPECT_EQ(eos.iref(1), 1);
  EXPECT_EQ(eos.iref(3), 0);  // implied at order 2
}

TEST(EosPredicates, UnitTexts) {
  const struct {
    const char* text;
    bool p, v;
  } cases[] = {{" gpa", true, false},      {"kbar", true, false},   {"GPa", true, false},
               {"cm3/mol", false, true},   {"cm^3/mol", false, true}, {"A^3", false, false},
               {"", false, false},         {"   ", false, false},    {"MPa", false, false},
               {"cm3", false, false},      {"J/mol", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EOS_TYPE eos;
    init_eos_type(eos);
    // The same text goes into both fields, so each row also checks that a pressure unit is refused
    // as a volume unit and the reverse. Case and leading blanks do not matter, as " gpa" shows.
    eos.pscale_name = c.text;
    eos.vscale_name = c.text;
    EXPECT_EQ(pscalemgd(eos), c.p);
    EXPECT_EQ(vscalemgd(eos), c.v);
  }
}

TEST(EosPredicates, ModelRules) {
  for (int i = -1; i <= 12; ++i) EXPECT_EQ(thermal_pressure_eos(i), i >= 6 && i <= 10) << i;
  EXPECT_TRUE(linear_eos_allowed_i());
  EXPECT_TRUE(linear_eos_allowed_i(2, 5));
  EXPECT_FALSE(linear_eos_allowed_i(6));
  EXPECT_FALSE(linear_eos_allowed_i(std::nullopt, 7));
  // Type 9 lies in the thermal-pressure range 6 to 10 and still allows a linear EoS, so this rule
  // cannot be replaced by thermal_pressure_eos.
  EXPECT_TRUE(linear_eos_allowed_i(std::nullopt, 9));
  EOS_TYPE eos;
  init_eos_type(eos, std::nullopt, 8);
  eos.imodel = 2;
  // Here the thermal type alone forbids it. Below, type 3 lifts the ban, and then model 6 alone
  // brings it back.
  EXPECT_FALSE(linear_eos_allowed_eos(eos));
  eos.itherm = 3;
  EXPECT_TRUE(linear_eos_allowed_eos(eos));
  eos.imodel = 6;
  EXPECT_FALSE(linear_eos_allowed_eos(eos));
}

// With slot 20 at 1 the answer is true strictly below the boundary; with -1 it is true on or above
// it. At P = 5 on a 5 GPa boundary the two signs thus give false and true, so a point on the
// boundary has one definite side. Without a transition both signs give false.
TEST(EosPredicates, TransitionPhase) {
  struct phase_case {
    int itran;
    float high, p21, p22, p23;
    float p, t;
    bool expect;
  };
  const phase_case cases[] = {
      {1, 1, 5, 0, 0, 4, 300, true},     {1, 1, 5, 0, 0, 5, 300, false},   {1, 1, 5, 0, 0, 6, 300, false},
      {1, -1, 5, 0, 0, 4, 300, false},   {1, -1, 5, 0, 0, 5, 300, true},   {1, -1, 5, 0, 0, 6, 300, true},
      {2, 1, 800, 0, 0, 100, 700, true}, {2, 1, 800, 0, 0, 0, 900, false},
      // Ttr = 800 + 10 P + 0.5 P^2 = 870 at P = 5.
      {3, 1, 800, 10, 0.5f, 5, 860, true}, {3, 1, 800, 10, 0.5f, 5, 880, false},
      {0, 1, 5, 0, 0, 0, 0, false},      {0, -1, 5, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "itran " << c.itran << " high " << c.high << " p " << c.p << " t "
                                      << c.t);
    EOS_TYPE eos;
    init_eos_type(eos);
    eos.itran = c.itran;
    eos.params(20) = c.high;
    eos.params(21) = c.p21;
    eos.params(22) = c.p22;
    eos.params(23) = c.p23;
    EXPECT_EQ(transition_phase(c.p, c.t, eos), c.expect);
  }
}

TEST(EosFactors, ByThermalAndTransitionModel) {
  const struct {
    int itherm, itran;
    float f10, f11, f23, f24;
  } cases[] = {{-1, 0, 1e5f, 1, 1, 1}, {0, 0, 1, 1, 1, 1},      {1, 1, 1e5f, 1e8f, 1, 1000},
               {2, 0, 1e5f, 1e8f, 1, 1}, {3, 3, 1e5f, 1e4f, 1, 1000}, {5, 2, 1e5f, 1, 1, 1000},
               {7, 0, 1, 1, 1, 1},       {8, 0, 1, 1, 1, 1}};
  for (const auto& c : cases) {
    // Tens carry the thermal model and units the transition: 52 is itherm 5 with itran 2.
    SCOPED_TRACE(c.itherm * 10 + c.itran);
    EOS_TYPE eos;
    init_eos_type(eos);
    eos.itherm = c.itherm;
    eos.itran = c.itran;
    // Slot 40 and alphafactor start with wrong values to prove that set_eos_factors resets them
    // instead of relying on what init_eos_type left.
    eos.factor(40) = 7.0f;
    eos.alphafactor = 1.0f;
    set_eos_factors(eos);
    // Slots 10 and 11 follow the thermal model: type 3 scales slot 11 by 1e4 where types 1 and 2
    // use 1e8. Slots 24 and 26 follow the transition, at 1000 when there is one and 1 otherwise.
    EXPECT_EQ(eos.factor(10), c.f10);
    EXPECT_EQ(eos.factor(11), c.f11);
    EXPECT_EQ(eos.factor(23), c.f23);
    EXPECT_EQ(eos.factor(24), c.f24);
    EXPECT_EQ(eos.factor(26), c.f24);
    EXPECT_EQ(eos.factor(40), 1.0f);
    EXPECT_EQ(eos.alphafactor, 1.0e5f);
  }
}
