// The calculations of the PV page at 298 K, checked against the engine
// called directly and against the Birch-Murnaghan and Murnaghan formulas in
// double precision.
#include "pelk_string_utilities.h"
#include "pv_fixture.h"

namespace {

using namespace pv_test;

TEST_F(PvPage, DefiningBm3GivesTheReferenceStateAtZeroPressure) {
  show(EOS_TYPE{});
  tick_define();
  EXPECT_EQ(status(), "Uncheck the Define Parameters box to start calculations");
  EXPECT_EQ(state(ids::pv_press), 0);
  choose(ids::pv_model, 3, vumocalc::efc_model_pv);  // Birch-Murnaghan
  choose(ids::pv_order, 3, vumocalc::efc_order_pv);
  ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_v0, "100"));
  ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_k0, "100"));
  ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_kp, "4.5"));
  tick_define();

  EXPECT_EQ(eos1.imodel, 2);
  EXPECT_EQ(eos1.iorder, 3);
  EXPECT_FLOAT_EQ(eos1.params(1), 100.0f);
  EXPECT_FLOAT_EQ(eos1.params(3), 4.5f);
  EXPECT_EQ(eos1.iuse(3), 1) << "use flags follow the third order";
  EXPECT_EQ(eos1.iuse(4), 3);
  EXPECT_EQ(state(ids::pv_model), 0);
  EXPECT_EQ(state(ids::pv_press), 1);
  EXPECT_EQ(state(ids::pv_strain), 1);

  EXPECT_TRUE(near_rel(value(ids::pv_press), 0.0f, 1e-5, 1e-3));
  EXPECT_TRUE(near_rel(value(ids::pv_volume), 100.0f));
  EXPECT_TRUE(near_rel(value(ids::pv_vv0), 1.0f));
  EXPECT_TRUE(near_rel(value(ids::pv_strain), 0.0f, 1e-5, 1e-4));
  EXPECT_TRUE(near_rel(value(ids::pv_normp), 100.0f, 1e-4)) << "F at zero strain is K0";
  EXPECT_TRUE(near_rel(value(ids::pv_k), 100.0f, 1e-4));
  EXPECT_TRUE(near_rel(value(ids::pv_kprime), 4.5f, 1e-3));
  for (int l : {ids::pv_esd_press, ids::pv_esd_volume, ids::pv_esd_normp, ids::pv_esd_k})
    EXPECT_TRUE(std::isnan(esd(l))) << l;
}

// ---- Calculations ------------------------------------------------------------

struct input_case {
  const char* name;
  int field;
  void (*handler)();
};

// Each input gives the other quantities of one state: typing P gives V; V
// typed back gives P; V/V0, f and F of that state give the same V and P.
TEST_F(PvPage, EveryInputGivesTheSameStateAsTheFormulas) {
  const double v0 = 100.0, k0 = 100.0, kp = 4.5;
  show(make_eos(2, 3, 100.0f, 100.0f, 4.5f));
  enter(ids::pv_press, "5", vumocalc::efc_press_pv);
  ASSERT_EQ(status(), " ");
  const float v = value(ids::pv_volume);
  EXPECT_TRUE(near_rel(v, pelk_eos::get_volume(5.0f, t298, eos1)));
  EXPECT_TRUE(near_rel(static_cast<float>(bm3_pressure(v, v0, k0, kp)), 5.0f, 1e-3));
  const double f = bm_strain(v, v0);
  EXPECT_TRUE(near_rel(value(ids::pv_vv0), static_cast<float>(v / v0), 1e-5, 5e-6));
  EXPECT_TRUE(near_rel(value(ids::pv_strain), static_cast<float>(f), 1e-3, 5e-5));
  EXPECT_TRUE(near_rel(value(ids::pv_normp), static_cast<float>(bm_normp(5.0, f)), 1e-3));
  EXPECT_TRUE(near_rel(value(ids::pv_k), static_cast<float>(bm3_modulus(v, v0, k0, kp)), 1e-3));
  EXPECT_TRUE(near_rel(value(ids::pv_kprime), pelk_eos::kp_cal(v, t298, eos1), 1e-3));

  // The field texts as shown, with the decimals of the page.
  const std::string v_text = text(ids::pv_volume);
  const std::string f_text = text(ids::pv_strain);
  const std::string normp_text = text(ids::pv_normp);
  const std::string vv0_text = text(ids::pv_vv0);
  EXPECT_EQ(v_text.size(), 12u);
  EXPECT_EQ(v_text.substr(v_text.find('.')).size(), 5u) << v_text;

  const input_case inputs[] = {
      {"V", ids::pv_volume, vumocalc::efc_volume_pv},
      {"V/V0", ids::pv_vv0, vumocalc::efc_vv0_pv},
      {"f", ids::pv_strain, vumocalc::efc_strain_pv},
  };
  for (const input_case& c : inputs) {
    SCOPED_TRACE(c.name);
    const std::string typed = text(c.field);
    kit::WDialogSelect(ids::dlg_pv);
    kit::WDialogPutReal(ids::pv_press, -1.0f);  // must be rewritten
    enter(c.field, typed, c.handler);
    EXPECT_EQ(status(), " ");
    EXPECT_TRUE(near_rel(value(ids::pv_press), 5.0f, 2e-3, 2e-3));
    EXPECT_EQ(text(c.field), typed) << "the input is not rewritten";
  }
  // F with the f field as it stands.
  kit::WDialogSelect(ids::dlg_pv);
  kit::WDialogPutString(ids::pv_strain, f_text);
  kit::WDialogPutReal(ids::pv_volume, 0.0f);
  enter(ids::pv_normp, normp_text, vumocalc::efc_normp_pv);
  EXPECT_TRUE(near_rel(value(ids::pv_press), 5.0f, 2e-3, 2e-3));
  EXPECT_TRUE(near_rel(value(ids::pv_volume), v, 1e-4));
  EXPECT_EQ(text(ids::pv_strain), f_text);
  EXPECT_EQ(text(ids::pv_normp), normp_text);
  (void)vv0_text;
}

TEST_F(PvPage, ZeroPressureGivesTheInterceptOfTheStrainLine) {
  show(make_eos(3, 3, 100.0f, 100.0f, 6.0f));  // Vinet
  enter(ids::pv_press, "0", vumocalc::efc_press_pv);
  EXPECT_TRUE(near_rel(value(ids::pv_volume), 100.0f));
  EXPECT_TRUE(near_rel(value(ids::pv_vv0), 1.0f));
  EXPECT_TRUE(near_rel(value(ids::pv_strain), 0.0f, 1e-5, 1e-4));
  EXPECT_TRUE(near_rel(value(ids::pv_normp), 100.0f, 1e-4));
  // A pressure too small to move V off V0 in floats still gives F = K0.
  enter(ids::pv_press, "0.00001", vumocalc::efc_press_pv);
  EXPECT_TRUE(near_rel(value(ids::pv_normp), 100.0f, 1e-3));
}

TEST_F(PvPage, EsdsFollowTheMatrixAndMatchThePropagation) {
  const EOS_TYPE e = with_vcv(make_eos(2, 3, 100.0f, 100.0f, 4.5f));
  show(e);
  // The reference calculation carries esds.
  EXPECT_FALSE(std::isnan(esd(ids::pv_esd_k)));
  pelk_eos::eos_property_vector ref{};
  pelk_eos::eos_cal_esd(ref, 0.0f, t298, eos1);
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_k), ref(2), 1e-3, 1e-4));

  enter(ids::pv_press, "10", vumocalc::efc_press_pv);
  EXPECT_EQ(text(ids::pv_esd_press), "Esd: 0.000     ");
  const float v = value(ids::pv_volume);
  pelk_eos::eos_property_vector s{};
  pelk_eos::eos_cal_esd(s, 10.0f, t298, eos1);
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_volume), s(1), 1e-3, 1e-4));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_k), s(2), 1e-3, 1e-4));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_kprime), s(3), 1e-3, 1e-4));

  // sigma V by its own propagation: dV/dp_i by central differences in the
  // three refined parameters, through the full covariance.
  // V/V0 likewise: V0 moves V as well, so its esd is not sigma V / V0.
  double grad[3], grad_vv0[3];
  for (int i = 1; i <= 3; ++i) {
    EOS_TYPE hi = eos1, lo = eos1;
    const float h = 1e-3f * eos1.params(i);
    hi.params(i) += h;
    lo.params(i) -= h;
    const double v_hi = pelk_eos::get_volume(10.0f, t298, hi), v_lo = pelk_eos::get_volume(10.0f, t298, lo);
    grad[i - 1] = (v_hi - v_lo) / (2.0 * h);
    grad_vv0[i - 1] = (v_hi / hi.params(1) - v_lo / lo.params(1)) / (2.0 * h);
  }
  double var = 0.0, var_vv0 = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      var += grad[i] * grad[j] * eos1.vcv(i + 1, j + 1);
      var_vv0 += grad_vv0[i] * grad_vv0[j] * eos1.vcv(i + 1, j + 1);
    }
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_volume), static_cast<float>(std::sqrt(var)), 2e-2, 1e-4));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_vv0), std::sqrt(var_vv0), 2e-2, 1e-5));
  EXPECT_LT(esd(ids::pv_esd_vv0), 0.9f * s(1) / 100.0f);

  // Typing V: its own esd is 0, that of V/V0 = V/V0(params) is
  // V sigma(V0) / V0^2, that of P is the engine's at that volume.
  enter(ids::pv_volume, text(ids::pv_volume), vumocalc::efc_volume_pv);
  EXPECT_EQ(text(ids::pv_esd_volume), "Esd: 0.0000    ");
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_vv0), v * 0.2 / (100.0 * 100.0), 2e-2, 1e-5));
  EXPECT_EQ(text(ids::pv_esd_press), vumocalc::esd_text(pelk_eos::get_pressure_esd(v, t298, eos1), 3));

  // Leaving the definition with nothing changed keeps the matrix and the
  // esds; a value changed on the page clears it: no esd anywhere after.
  const EOS_TYPE held = eos1;
  tick_define();
  tick_define();
  EXPECT_TRUE(eos1 == held);
  enter(ids::pv_press, "10", vumocalc::efc_press_pv);
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_volume), s(1), 1e-3, 1e-4));
  tick_define();
  ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_k0, "101.5"));
  tick_define();
  EXPECT_EQ(eos1.params(2), 101.5f);
  EXPECT_EQ(pelk_math_general::trace_r(eos1.vcv), 0.0f);
  enter(ids::pv_press, "10", vumocalc::efc_press_pv);
  for (int l : {ids::pv_esd_press, ids::pv_esd_volume, ids::pv_esd_vv0, ids::pv_esd_strain,
                ids::pv_esd_normp, ids::pv_esd_k, ids::pv_esd_kprime})
    EXPECT_TRUE(std::isnan(esd(l))) << l;
}

TEST_F(PvPage, MatrixWithTraceAtTinyShowsNoEsds) {
  EOS_TYPE e = make_eos(2, 3, 100.0f, 100.0f, 4.5f);
  e.vcv(1, 1) = pelk::tiny;
  show(e);
  enter(ids::pv_press, "3", vumocalc::efc_press_pv);
  EXPECT_TRUE(std::isnan(esd(ids::pv_esd_press)));
  EXPECT_TRUE(std::isnan(esd(ids::pv_esd_volume)));
  EXPECT_FALSE(vumocalc::has_vcv(e));
  e.vcv(1, 1) = 2.0f * pelk::tiny;
  EXPECT_TRUE(vumocalc::has_vcv(e));
}

struct bad_input {
  int field;
  void (*handler)();
  const char* message;
};

// A text that is not a number, or a number beyond the float range: the box
// with the input's read message, and no result left beside it; the typed
// text stays for correction.
TEST_F(PvPage, InputThatDoesNotReadShowsItsBoxAndBlanksTheResults) {
  const bad_input cases[] = {
      {ids::pv_press, vumocalc::efc_press_pv, "Error reading Pressure value. Please, check it!"},
      {ids::pv_volume, vumocalc::efc_volume_pv, "Error reading Volume value. Please, check it!"},
      {ids::pv_vv0, vumocalc::efc_vv0_pv, "Error reading V/V0 value. Please, check it!"},
      {ids::pv_strain, vumocalc::efc_strain_pv, "Error reading Strain value. Please, check it!"},
      {ids::pv_normp, vumocalc::efc_normp_pv, "Error reading Norm. Pressure value. Please, check it!"},
  };
  constexpr int results[] = {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain,
                             ids::pv_normp, ids::pv_k,      ids::pv_kprime};
  constexpr int labels[] = {ids::pv_esd_press, ids::pv_esd_volume, ids::pv_esd_vv0, ids::pv_esd_strain,
                            ids::pv_esd_normp, ids::pv_esd_k,      ids::pv_esd_kprime};
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  show(with_vcv(make_eos(2, 3, 100.0f, 100.0f, 4.5f)));
  for (const bad_input& c : cases) {
    for (const char* typed : {"10,5", "abc", "1e400", "1e39", "-1e39", ""}) {
      SCOPED_TRACE(std::string(c.message) + " for '" + typed + "'");
      user = kit::headless::user{};
      kit::headless::use(user);
      kit::WDialogSelect(ids::dlg_pv);
      vumocalc::init_calc_pv();
      ASSERT_FALSE(blank(text(ids::pv_esd_k)));
      enter(c.field, typed, c.handler);
      ASSERT_EQ(user.boxes().size(), 1u);
      EXPECT_EQ(user.boxes()[0].request.text, c.message);
      EXPECT_EQ(text(c.field), typed) << "the typed text stays";
      for (int f : results) {
        if (f == c.field || (c.field == ids::pv_normp && f == ids::pv_strain)) continue;
        EXPECT_TRUE(blank(text(f))) << "field " << f << " shows '" << text(f) << "'";
      }
      for (int l : labels) EXPECT_TRUE(blank(text(l))) << "label " << l;
    }
  }
  // F reads f too; both stay as typed.
  user = kit::headless::user{};
  kit::headless::use(user);
  kit::WDialogSelect(ids::dlg_pv);
  vumocalc::init_calc_pv();
  kit::WDialogPutString(ids::pv_strain, "-");
  enter(ids::pv_normp, "90", vumocalc::efc_normp_pv);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Error reading Strain value. Please, check it!");
  EXPECT_EQ(text(ids::pv_strain), "-");
  EXPECT_EQ(text(ids::pv_normp), "90");
  EXPECT_TRUE(blank(text(ids::pv_volume)));
  // A number again gives the results again.
  enter(ids::pv_press, "10", vumocalc::efc_press_pv);
  EXPECT_FALSE(blank(text(ids::pv_volume)));
  EXPECT_FALSE(blank(text(ids::pv_esd_k)));
}

TEST_F(PvPage, GuardsAndEngineFailuresGoToTheStatusBar) {
  // A linear EoS with L0 below 0.1: no strain input, the others work.
  EOS_TYPE lin = make_eos(2, 3, 0.05f, 300.0f, 12.0f);
  lin.linear = true;
  pelk_eos::set_eos_names(lin);
  pelk_eos::set_eos_use(lin);
  show(lin);
  const std::string f_before = text(ids::pv_strain);
  enter(ids::pv_strain, "0.01", vumocalc::efc_strain_pv);
  EXPECT_EQ(status(), "The V0 value is close to zero. It haven't sense!!");
  enter(ids::pv_press, "2", vumocalc::efc_press_pv);
  EXPECT_EQ(status(), " ");
  EXPECT_TRUE(near_rel(value(ids::pv_volume), pelk_eos::get_volume(2.0f, t298, eos1), 1e-5, 5e-5));

  // V0 at zero: every handler stops at its guard.
  show(make_eos(2, 3, 100.0f, 100.0f, 4.5f));
  eos1.params(1) = 0.0f;
  kit::WDialogSelect(ids::dlg_pv);
  vumocalc::efc_press_pv();
  EXPECT_EQ(status(), "The V0 value is close to zero. It haven't sense!!");
  vumocalc::efc_normp_pv();
  EXPECT_EQ(status(), "The V0 value is close to zero. It don't have sense!!");
  EXPECT_TRUE(user.boxes().empty());

  // A state the EoS cannot give: the engine's text, its errors reset.
  show(make_eos(2, 3, 100.0f, 100.0f, 4.5f));
  enter(ids::pv_press, "-80", vumocalc::efc_press_pv);
  EXPECT_NE(status(), " ");
  EXPECT_FALSE(pelk_eos::err_eos) << "the errors are reset";
}

// An esd pass whose first steps cross the limit of the EoS takes smaller
// ones, and the esds it finds are shown: Murnaghan at -24.5 GPa, just above
// its limit -K0/K' = -25, where K0 or K' stepped by 1% passes that limit.
// The values are those of the EoS without a matrix, the esds of V, K and K'
// those of the closed form V = V0 m^(-1/K'), m = 1 + K' P/K0, and K = K0 +
// K' P through the matrix of with_vcv, the status bar empty. Before, they
// were blank and the status bar told of a stepped record's failure.
TEST_F(PvPage, AnEsdPassNearTheLimitOfTheEoSFindsItsEsds) {
  const EOS_TYPE plain = make_eos(1, 3, 100.0f, 100.0f, 4.0f);
  constexpr int results[] = {ids::pv_volume, ids::pv_vv0, ids::pv_k, ids::pv_kprime};
  show(plain);
  enter(ids::pv_press, "-24.5", vumocalc::efc_press_pv);
  ASSERT_EQ(status(), " ");
  std::vector<std::string> values;
  for (int f : results) values.push_back(text(f));

  const EOS_TYPE e = with_vcv(plain);
  show(e);
  enter(ids::pv_press, "-24.5", vumocalc::efc_press_pv);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(text(results[i]), values[i]) << "field " << i;
  EXPECT_EQ(status(), " ");
  EXPECT_TRUE(user.boxes().empty());
  const double p = -24.5, v0 = 100.0, k0 = 100.0, kp = 4.0, m = 1.0 + kp * p / k0;
  const double v = v0 * std::pow(m, -1.0 / kp);
  // d ln V / d V0, d K0 and d K'.
  const double a = 1.0 / v0, b = p / (k0 * k0 * m), c = std::log(m) / (kp * kp) - p / (k0 * kp * m);
  const double sv = v * std::sqrt(a * a * e.vcv(1, 1) + 2.0 * a * b * e.vcv(1, 2) + b * b * e.vcv(2, 2) +
                                  c * c * e.vcv(3, 3));
  const double sk = std::sqrt(e.vcv(2, 2) + p * p * e.vcv(3, 3));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_volume), sv, 1e-3));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_k), sk, 1e-3));
  EXPECT_TRUE(near_rel(esd(ids::pv_esd_kprime), std::sqrt(e.vcv(3, 3)), 1e-3));
  EXPECT_EQ(text(ids::pv_esd_press), vumocalc::esd_text(0.0f, 3));
  EXPECT_GT(esd(ids::pv_esd_vv0), 0.0f);
}

// After a good calculation with esds, an input that the engine or a guard
// refuses leaves no earlier result in any field or esd label: only what was
// typed stays, and the status bar gives the reason.
TEST_F(PvPage, RefusedCalculationLeavesNoEarlierResult) {
  struct refused_case {
    const char* name;
    int field;
    const char* typed;
    void (*handler)();
    float v0;  // V0 of the EoS: below the guards for the guard rows
  };
  const refused_case cases[] = {
      {"V = 0", ids::pv_volume, "0", vumocalc::efc_volume_pv, 100.0f},
      {"V/V0 = 0", ids::pv_vv0, "0", vumocalc::efc_vv0_pv, 100.0f},
      {"f = -0.5", ids::pv_strain, "-0.5", vumocalc::efc_strain_pv, 100.0f},
      {"P = 3e38", ids::pv_press, "3e38", vumocalc::efc_press_pv, 100.0f},
      {"P = -80", ids::pv_press, "-80", vumocalc::efc_press_pv, 100.0f},
      {"f with V0 below the strain guard", ids::pv_strain, "0.01", vumocalc::efc_strain_pv, 0.05f},
      {"P with V0 at 0", ids::pv_press, "5", vumocalc::efc_press_pv, 0.0f},
  };
  constexpr int results[] = {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain,
                             ids::pv_normp, ids::pv_k,      ids::pv_kprime};
  constexpr int labels[] = {ids::pv_esd_press, ids::pv_esd_volume, ids::pv_esd_vv0, ids::pv_esd_strain,
                            ids::pv_esd_normp, ids::pv_esd_k,      ids::pv_esd_kprime};
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    show(with_vcv(make_eos(2, 3, 100.0f, 100.0f, 4.5f)));
    enter(ids::pv_press, "10", vumocalc::efc_press_pv);
    ASSERT_EQ(status(), " ");
    for (int l : labels) ASSERT_FALSE(blank(text(l))) << "the good calculation shows esd " << l;
    eos1.params(1) = c.v0;
    enter(c.field, c.typed, c.handler);
    EXPECT_EQ(text(c.field), c.typed) << "the typed text stays";
    for (int f : results) {
      if (f == c.field) continue;
      EXPECT_TRUE(blank(text(f))) << "field " << f << " shows '" << text(f) << "'";
    }
    for (int l : labels) EXPECT_TRUE(blank(text(l))) << "label " << l << " shows '" << text(l) << "'";
    EXPECT_FALSE(blank(status())) << "the status bar gives the reason";
    EXPECT_TRUE(user.boxes().empty());
  }
}

// A reference calculation that the engine refuses (here for a negative V0)
// leaves nothing of the EoS shown before beside the new one.
TEST_F(PvPage, RefusedReferenceStateLeavesNothingOfTheEarlierEoS) {
  show(with_vcv(make_eos(2, 3, 100.0f, 100.0f, 4.5f)));
  enter(ids::pv_press, "10", vumocalc::efc_press_pv);
  ASSERT_EQ(status(), " ");
  eos1 = make_eos(2, 3, -5.0f, 100.0f, 4.5f);
  kit::WDialogSelect(ids::dlg_pv);
  vumocalc::init_calc_pv();
  EXPECT_NE(pelk_string_utilities::trim(status()), "") << "the status bar gives the reason";
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  for (int f : {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain, ids::pv_normp, ids::pv_k,
                ids::pv_kprime, ids::pv_esd_volume, ids::pv_esd_k})
    EXPECT_TRUE(blank(text(f))) << "field " << f << " shows '" << text(f) << "'";
}

TEST_F(PvPage, MurnaghanHasNoStrainInputs) {
  show(make_eos(1, 3, 100.0f, 100.0f, 4.0f));
  EXPECT_EQ(state(ids::pv_strain), 0);
  EXPECT_EQ(state(ids::pv_normp), 0);
  enter(ids::pv_vv0, "0.95", vumocalc::efc_vv0_pv);
  const double v = 95.0;
  const double p = 100.0 / 4.0 * (std::pow(100.0 / v, 4.0) - 1.0);  // Murnaghan in double
  EXPECT_TRUE(near_rel(value(ids::pv_press), static_cast<float>(p), 1e-4));
  EXPECT_TRUE(near_rel(value(ids::pv_volume), 95.0f));
}

// ---- Through the event loop ----------------------------------------------------

// Enter reaches the page whatever was typed: a text that is not a number
// gets the read message, a number its results.
TEST_F(PvPage, LoopDispatchesConfirmedEntriesAndAnUnreadableOneGetsTheReadMessage) {
  kit::WindowClose();
  eos1 = make_eos(2, 3, 100.0f, 100.0f, 4.5f);
  float v_shown = 0.0f;
  user.type(ids::dlg_pv, ids::pv_press, "-")
      .type(ids::dlg_pv, ids::pv_press, "7.5")
      .run([&] { v_shown = value(ids::pv_volume); })
      .close_window(0);
  vumocalc::main_window();
  vumocalc::main_procedure();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Error reading Pressure value. Please, check it!");
  EXPECT_TRUE(near_rel(v_shown, pelk_eos::get_volume(7.5f, t298, eos1)));
  EXPECT_TRUE(user.refused().empty());
}

}  // namespace
