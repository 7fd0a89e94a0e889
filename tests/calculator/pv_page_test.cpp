// The definition side of the PV page: model, order and case menus, the
// fields they open, and the "Define Parameters" switch that takes the typed
// parameters into eos1, all of them or none.
#include "pv_fixture.h"

namespace {

using namespace pv_test;

// ---- Shared page pieces --------------------------------------------------------

TEST(PageCommon, EsdLabelTexts) {
  struct esd_case {
    std::optional<float> esd;
    int decimals;
    const char* text;
  };
  const esd_case cases[] = {
      {0.0123f, 4, "Esd: 0.0123    "},
      {0.0f, 3, "Esd: 0.000     "},
      {1.23456f, 5, "Esd: 1.23456   "},
      {123456.5f, 4, "Esd: 123456.500"},  // cut to the label's 15 characters
      {1.0e12f, 4, "Esd: **********"},   // too wide for the field
      {std::nullopt, 4, "               "},
  };
  for (const esd_case& c : cases) EXPECT_EQ(vumocalc::esd_text(c.esd, c.decimals), c.text) << c.text;
}

TEST(PageCommon, MatrixCountsFromATraceAboveTiny) {
  EOS_TYPE e;
  EXPECT_FALSE(vumocalc::has_vcv(e));
  e.vcv(2, 2) = pelk::tiny;
  EXPECT_FALSE(vumocalc::has_vcv(e));
  e.vcv(3, 3) = pelk::tiny;
  EXPECT_TRUE(vumocalc::has_vcv(e));
  e = EOS_TYPE{};
  e.vcv(1, 2) = 5.0f;  // off the diagonal: not a variance
  EXPECT_FALSE(vumocalc::has_vcv(e));
}

TEST_F(PvPage, ModelMenuComesFromTheEngineTable) {
  show(make_eos(4, 3, 50.0f, 80.0f, 4.0f));
  const auto& menu = field(ids::pv_model);
  ASSERT_EQ(menu.options.size(), 8u);
  for (int i = 0; i <= 7; ++i) EXPECT_EQ(menu.options[static_cast<std::size_t>(i)], pelk_eos::pmodel_names(i));
  EXPECT_EQ(menu.option, 5) << "option = model + 1";
  EXPECT_EQ(field(ids::pv_order).option, 3);
}

// A read that fails keeps the caller's value and names the quantity.
TEST_F(PvPage, RealFieldReadNamesWhatFailed) {
  show(make_eos(2, 3, 50.0f, 80.0f, 4.0f));
  kit::WDialogSelect(ids::dlg_pv);
  kit::WDialogPutString(ids::pv_press, "1,5");
  float p = 7.0f;
  EXPECT_FALSE(vumocalc::read_real_field(ids::pv_press, p, "Pressure"));
  EXPECT_EQ(p, 7.0f);
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Error reading Pressure value. Please, check it!");
  EXPECT_EQ(kit::WInfoError(1), 0) << "no error code left behind";
  kit::WDialogPutString(ids::pv_press, " 2.5 ");
  EXPECT_TRUE(vumocalc::read_real_field(ids::pv_press, p, "Pressure"));
  EXPECT_EQ(p, 2.5f);
  EXPECT_EQ(user.boxes().size(), 1u);

  // A number beyond the float range is no value either, the largest float
  // and the smallest normal one are.
  const struct {
    const char* text;
    bool reads;
    float value;
  } rows[] = {{"1e39", false, 2.5f},          {"-1e39", false, 2.5f},
              {"3.5e38", false, 2.5f},        {"3.4028234e38", true, 3.4028234e38f},
              {"-3.4e38", true, -3.4e38f},    {"1.1754944e-38", true, 1.1754944e-38f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    p = 2.5f;
    kit::WDialogPutString(ids::pv_press, r.text);
    EXPECT_EQ(vumocalc::read_real_quiet(ids::pv_press, p), r.reads);
    EXPECT_EQ(p, r.value);
    EXPECT_EQ(kit::WInfoError(1), 0);
  }
}

// ---- Definition --------------------------------------------------------------

struct model_case {
  const char* name;
  int option;        // of the model menu
  int order_before;  // eos1's order when the model is chosen
  int order;         // what the model makes of it
  int kp_state, kpp_state, case_state, z_state;
};

TEST_F(PvPage, ModelChoiceSetsTheOrderAndTheOpenFields) {
  const model_case cases[] = {
      {"Murnaghan", 2, 4, 3, 1, 0, 1, 0},
      {"Birch-Murnaghan 2nd", 3, 2, 2, 0, 0, 1, 0},
      {"Birch-Murnaghan 4th", 3, 4, 4, 1, 1, 1, 0},
      {"Vinet limited to 3", 4, 4, 3, 1, 0, 1, 0},
      {"Vinet at least 2", 4, 0, 2, 0, 0, 1, 0},
      {"Natural Strain", 5, 4, 4, 1, 1, 1, 0},
      {"Tait", 6, 0, 2, 0, 0, 1, 0},
      {"APL", 7, 3, 3, 1, 0, 0, 1},
      {"Kumar", 8, 2, 3, 1, 0, 1, 0},
  };
  for (const model_case& c : cases) {
    SCOPED_TRACE(c.name);
    EOS_TYPE e = make_eos(2, 3, 50.0f, 80.0f, 4.0f);
    e.iorder = c.order_before;
    show(e);
    tick_define();
    choose(ids::pv_model, c.option, vumocalc::efc_model_pv);
    EXPECT_EQ(eos1.imodel, c.option - 1);
    EXPECT_EQ(eos1.iorder, c.order);
    EXPECT_EQ(eos1.model, pelk_eos::pmodel_names(c.option - 1));
    EXPECT_EQ(field(ids::pv_order).option, c.order);
    EXPECT_EQ(state(ids::pv_kp), c.kp_state);
    EXPECT_EQ(state(ids::pv_kpp), c.kpp_state);
    EXPECT_EQ(state(ids::pv_volume_case), c.case_state);
    EXPECT_EQ(state(ids::pv_linear_case), c.case_state);
    EXPECT_EQ(state(ids::pv_z), c.z_state);
    tick_define();  // back to calculating for the next case
  }
}

TEST_F(PvPage, ModelNoneClearsTheParametersAndClosesTheInputs) {
  show(make_eos(2, 3, 50.0f, 80.0f, 4.0f));
  tick_define();
  choose(ids::pv_model, 1, vumocalc::efc_model_pv);
  EXPECT_EQ(eos1.iorder, 0);
  for (int i = 1; i <= 59; ++i) EXPECT_EQ(eos1.params(i), 0.0f) << i;
  EXPECT_EQ(field(ids::pv_order).option, 1);
  for (int id : {ids::pv_order, ids::pv_v0, ids::pv_k0, ids::pv_kp, ids::pv_kpp, ids::pv_z})
    EXPECT_EQ(state(id), 0) << id;
  EXPECT_EQ(state(ids::pv_model), 1);
  tick_define();
  for (int id : {ids::pv_press, ids::pv_volume, ids::pv_vv0, ids::pv_strain, ids::pv_normp})
    EXPECT_EQ(state(id), 0) << "V0 = 0 keeps input " << id << " closed";
}

TEST_F(PvPage, OrderMenuKeepsTheOrderOfAModelAndFollowsTheImpliedValues) {
  show(make_eos(2, 3, 50.0f, 80.0f, 5.0f));
  tick_define();
  choose(ids::pv_order, 1, vumocalc::efc_order_pv);
  EXPECT_EQ(status(), "Zero value for the order in the EoS Model!!!!");
  EXPECT_EQ(eos1.iorder, 3);
  EXPECT_EQ(field(ids::pv_order).option, 3);

  choose(ids::pv_order, 2, vumocalc::efc_order_pv);
  EXPECT_EQ(eos1.iorder, 2);
  EXPECT_FLOAT_EQ(eos1.params(3), 4.0f) << "a second-order BM implies K' = 4";
  EXPECT_TRUE(near_rel(value(ids::pv_kp), 4.0f));
  EXPECT_EQ(eos1.iuse(3), 3) << "K' becomes implied, not refinable";
  EXPECT_EQ(state(ids::pv_kp), 0);
}

TEST_F(PvPage, LinearCaseRenamesTheParametersAndIsRefusedForApl) {
  show(make_eos(2, 3, 5.0f, 240.0f, 12.0f));
  tick_define();
  ASSERT_TRUE(kit::core::user_tick(ids::dlg_pv, ids::pv_linear_case));
  vumocalc::efc_case_pv();
  EXPECT_TRUE(eos1.linear);
  EXPECT_EQ(text(ids::pv_label_v0), "L0:");
  EXPECT_EQ(text(ids::pv_label_kpp), "M\":");
  EXPECT_EQ(text(ids::pv_label_volume), "L:");
  EXPECT_EQ(text(ids::pv_label_vv0), "L/L0:");

  // APL forces the volume case.
  choose(ids::pv_model, 7, vumocalc::efc_model_pv);
  EXPECT_FALSE(eos1.linear);
  EXPECT_EQ(text(ids::pv_label_v0), "V0:");
  int position = 0;
  kit::WDialogGetRadioButton(ids::pv_volume_case, position);
  EXPECT_EQ(position, 1);

  // A linear request that the model does not allow is refused with a box.
  kit::core::dialog_state* d = kit::core::find_dialog(ids::dlg_pv);
  d->field(ids::pv_linear_case)->state = 1;  // as if the button were reachable
  ASSERT_TRUE(kit::core::user_tick(ids::dlg_pv, ids::pv_linear_case));
  const EOS_TYPE before = eos1;
  vumocalc::efc_case_pv();
  ASSERT_EQ(user.boxes().size(), 1u);
  EXPECT_EQ(user.boxes()[0].request.text, "Incompatible linear selection for this Eos model!");
  EXPECT_EQ(user.boxes()[0].request.title, "Information Message");
  EXPECT_FALSE(eos1.linear);
  EXPECT_EQ(eos1.model, before.model);
  kit::WDialogGetRadioButton(ids::pv_volume_case, position);
  EXPECT_EQ(position, 1);
}

struct bad_definition {
  int field;
  int slot;
  int imodel;  // a model and order that open the field
  int iorder;
  const char* message;
};

TEST_F(PvPage, DefinitionFieldThatDoesNotReadKeepsItsValueAndStopsTheReading) {
  // Field by field: the fields before the bad one are taken, the bad one
  // keeps its old value, the later ones are not read.
  const bad_definition cases[] = {
      {ids::pv_v0, 1, 2, 4, "Error reading V0 value. Please, check it!"},
      {ids::pv_k0, 2, 2, 4, "Error reading K0 value. Please, check it!"},
      {ids::pv_kp, 3, 2, 4, "Error reading K' value. Please, check it!"},
      {ids::pv_kpp, 4, 2, 4, "Error reading K\" value. Please, check it!"},
      {ids::pv_z, 5, 6, 3, "Error reading Z value. Please, check it!"},
  };
  constexpr int fields[] = {ids::pv_v0, ids::pv_k0, ids::pv_kp, ids::pv_kpp, ids::pv_z};
  const char* typed[] = {"55", "120", "4.5", "-0.04", "25"};
  for (const bad_definition& c : cases) {
    SCOPED_TRACE(c.message);
    user = kit::headless::user{};
    kit::headless::use(user);
    EOS_TYPE e = make_eos(c.imodel, c.iorder, 40.0f, 100.0f, 4.0f, -0.05f);
    e.params(5) = 20.0f;
    e.pscale_name = "GPa";
    e.vscale_name = "A^3";
    show(with_vcv(e));
    tick_define();
    const EOS_TYPE shown = eos1;
    bool open[std::size(fields)] = {};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      open[i] = state(fields[i]) != 0;
      if (open[i]) {
        ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, fields[i], fields[i] == c.field ? "1.x" : typed[i]));
      }
    }
    tick_define();

    ASSERT_EQ(user.boxes().size(), 1u);
    EXPECT_EQ(user.boxes()[0].request.text, c.message);
    EXPECT_EQ(user.boxes()[0].request.title, "Error Message");
    for (int slot = 1; slot < c.slot; ++slot) {
      if (open[slot - 1]) {
        EXPECT_TRUE(near_rel(eos1.params(slot), std::stof(typed[slot - 1]))) << "slot " << slot << " is taken";
      }
    }
    EXPECT_EQ(eos1.params(c.slot), shown.params(c.slot)) << "the bad field keeps its value";
    for (int slot = c.slot + 1; slot <= 4; ++slot)
      EXPECT_EQ(eos1.params(slot), shown.params(slot)) << "slot " << slot << " is not read";
    EXPECT_EQ(eos1.iuse, shown.iuse);
    EXPECT_TRUE(near_rel(value(c.field), shown.params(c.slot))) << "the field shows the stored value again";
    EXPECT_EQ(pelk_math_general::trace_r(eos1.vcv), 0.0f) << "leaving the definition clears the matrix";
    // The reference calculation runs with the EoS as read, now without esds.
    EXPECT_TRUE(near_rel(value(ids::pv_volume), eos1.params(1)));
    EXPECT_TRUE(std::isnan(esd(ids::pv_esd_volume)));
  }
}

// A definition the physical check refuses is not taken: the box names the
// value and its rule and says nothing of a reset (none is made), the page
// stays in the defining mode with the typed text in the field, and eos1 is
// as it was; corrected, the definition is taken.
TEST_F(PvPage, DefinitionTheCheckRefusesStaysInTheFieldsForCorrection) {
  struct refused_case {
    const char* name;
    const char* v0;
    const char* k0;
    std::vector<std::string> named;  // parts of the box text
  };
  const refused_case cases[] = {
      {"V0 = -1", "-1", "100", {"V0 = -1 is not allowed: V0 must be above 0"}},
      {"K0 = 0", "100", "0", {"K0 = 0 is not allowed: K0 must be above 0"}},
      {"both", "0", "-5",
       {"V0 = 0 is not allowed: V0 must be above 0", "K0 = -5 is not allowed: K0 must be above 0"}},
  };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    user = kit::headless::user{};
    kit::headless::use(user);
    const EOS_TYPE e = with_vcv(make_eos(2, 3, 100.0f, 100.0f, 4.5f));
    show(e);
    tick_define();
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_v0, c.v0));
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_k0, c.k0));
    tick_define();

    ASSERT_EQ(box_texts().size(), 1u);
    const std::string box = box_texts()[0];
    for (const std::string& part : c.named) EXPECT_NE(box.find(part), std::string::npos) << box;
    EXPECT_EQ(box.find("eset"), std::string::npos) << box;
    EXPECT_EQ(status().find("eset"), std::string::npos) << status();
    EXPECT_EQ(field(ids::pv_define).tick, 1) << "Define stays ticked";
    EXPECT_EQ(text(ids::pv_v0), c.v0);
    EXPECT_EQ(text(ids::pv_k0), c.k0);
    EXPECT_EQ(state(ids::pv_v0), 1) << "open for correction";
    EXPECT_EQ(state(ids::pv_press), 0) << "no calculation with it";
    EXPECT_EQ(eos1.params(1), 100.0f);
    EXPECT_EQ(eos1.params(2), 100.0f);
    EXPECT_EQ(eos1.vcv, e.vcv) << "eos1 as it was";

    // Corrected, it is taken.
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_v0, "120"));
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, ids::pv_k0, "150"));
    tick_define();
    EXPECT_EQ(box_texts().size(), 1u);
    EXPECT_EQ(field(ids::pv_define).tick, 0);
    EXPECT_EQ(eos1.params(1), 120.0f);
    EXPECT_EQ(eos1.params(2), 150.0f);
    EXPECT_TRUE(near_rel(value(ids::pv_volume), 120.0f));
    EXPECT_EQ(status(), " ");
  }
}

}  // namespace
