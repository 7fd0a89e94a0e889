// The PVT page driven through the event loop with a scripted user: the
// definition of eos2 (rows and labels per thermal model and cross term,
// model and order rules, field states) and the calculations (reference
// state, the four inputs, the temperature scale, esds and failures), checked
// against the engine called directly and closed forms in double.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc_fixture.h"
#include "float_compare.h"
#include "pelk_eos.h"
#include "page_common.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"
#include "pvt_page.h"
#include "vumo_ids.h"

namespace calc_test {
namespace {

namespace id = vumocalc::ids;
using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;

// Birch-Murnaghan third order with a Berman expansion, V0 100, K0 150,
// K' 4.5, alpha0 3e-5, alpha1 1e-8.
EOS_TYPE bm3_berman() {
  // Slots 1 to 3 and 10 to 11 are written after the names and thermal set-up calls, so nothing
  // those calls put there can survive. The use flags and implied values come last, when the model,
  // order and parameters are complete.
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = 2;
  e.iorder = 3;
  e.itherm = 1;
  pelk_eos::set_eos_names(e);
  pelk_eos::init_eos_thermal(e);
  e.params(1) = 100.0f;
  e.params(2) = 150.0f;
  e.params(3) = 4.5f;
  e.params(10) = 3.0e-5f;
  e.params(11) = 1.0e-8f;
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// The same expansion without a compression model.
EOS_TYPE berman_only() {
  // Starts from the full EoS and drops model and order to 0. The names and use flags are set again
  // because they were last made for the third-order model.
  EOS_TYPE e = bm3_berman();
  e.imodel = 0;
  e.iorder = 0;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  return e;
}

// Returns a reference to the live field state, so a script step that needs the value of that
// moment must copy it. A missing dialog or field gives a shared default state instead of a null
// dereference.
const kit::core::field_state& field(int id) {
  const kit::core::dialog_state* d = kit::core::find_dialog(id::dlg_pvt);
  static const kit::core::field_state none;
  if (d == nullptr) return none;
  const kit::core::field_state* f = d->field(id);
  return f ? *f : none;
}

// The value starts at -999, which no test expects, so a read that leaves it untouched shows as a
// mismatch and not as a plausible zero.
float real_of(int id) {
  kit::WDialogSelect(id::dlg_pvt);
  float v = -999.0f;
  kit::WDialogGetReal(id, v);
  kit::WInfoError(1);
  return v;
}

// Returns a copy, padding blanks included; number_text trims them, for comparisons with texts such
// as "298.0".
std::string text_of(int id) { return field(id).text; }
// A number field's text without the blanks of its width.
std::string number_text(int id) { return pelk_string_utilities::trim(field(id).text); }
int state_of(int id) { return field(id).state; }

// Each test queues its user steps first and then lets the real event loop play them. Code written
// directly in a script lambda runs while the queue is being built, before the loop starts, so
// anything that must see the page between two steps goes through at_this_point. Expectations after
// run_page see the final state, as the dialog fields can still be read when the loop has ended.
class PvtTest : public CalcTest {
 protected:
  // Runs the loop on the given EoS with the page shown; `script` adds the
  // steps, the fixture closes the window.
  void run_page(const EOS_TYPE& eos, const std::function<void()>& script) {
    // The EoS is assigned after the initialisation, which therefore cannot overwrite it, and
    // before the window is built, so the page starts from it.
    vumocalc::initialize_main_variables();
    vumocalc::eos2 = eos;
    vumocalc::main_window();
    // The main dialog opens on the PV page, so the switch to the PVT page has to be the first
    // queued step.
    user.tab(id::dlg_main, id::main_tabs, id::dlg_pvt);
    script();
    // Queued after all steps of the script, as this is what ends the loop. Without it the loop
    // would run out of steps and script_exhausted would be thrown.
    user.close_window(0);
    try {
      vumocalc::main_procedure();
    } catch (const kit::headless::script_exhausted& e) {
      // Recorded as a failure without leaving the test, so the expectations that follow still
      // report what state the page was in.
      ADD_FAILURE() << e.what();
    }
    // One refused step fails the test, even if the values checked later happen to be right; the
    // first refusal is given as the message.
    EXPECT_TRUE(user.refused().empty()) << (user.refused().empty() ? "" : user.refused().front());
  }
  // The button is a toggle: the first call opens the definition, the next one leaves it and takes
  // in the typed values. Tests that check values typed into the definition therefore call it in
  // pairs.
  void define() { user.tick(id::dlg_pvt, id::pvt_define); }
  // Queues the check as a step of its own, so it runs inside the loop after the steps queued
  // before it. Locals captured by reference must outlive run_page, not just the script lambda.
  void at_this_point(std::function<void()> check) { user.run(std::move(check)); }
};

// ---- Definition --------------------------------------------------------------

struct row_case {
  const char* name;
  int itherm;
  int icross;  // chosen from the menu when above 0
  // The wanted state of the q button; the script acts on it only for itherm 7 and above.
  bool q_ticked;
  std::array<const char*, 5> names;
  std::array<const char*, 5> units;  // nullptr: the whole description of the slot's cross term
  // Expected field state of each row's value: 1 open, 0 closed. A row can have a name and still be
  // closed, as Natom is for the thermal pressure model.
  std::array<int, 5> open;
};

TEST_F(PvtTest, RowsShowTheParametersOfEachThermalModelAndCrossTerm) {
  // Cross-term parameters follow directly after those of the thermal model. Berman uses two rows,
  // so delta lands in row 3; Fei uses three, so the same delta lands in row 4.
  const row_case cases[] = {
      {"None", 0, 0, false, {"-----", "-----", "-----", "-----", "-----"}, {" ", " ", " ", " ", " "}, {0, 0, 0, 0, 0}},
      {"Berman", 1, 0, false, {"alph0", "alph1", "-----", "-----", "-----"},
       {"x10^5 K^-1", "x10^8 K^-2", " ", " ", " "}, {1, 1, 0, 0, 0}},
      {"Berman linear dK/dT", 1, 1, false, {"alph0", "alph1", "dK/dT", "-----", "-----"},
       {"x10^5 K^-1", "x10^8 K^-2", nullptr, " ", " "}, {1, 1, 1, 0, 0}},
      {"Berman Hellfrich-Conn", 1, 2, false, {"alph0", "alph1", "delta", "delPr", "-----"},
       {"x10^5 K^-1", "x10^8 K^-2", "Anderson delta_T, without units",
        "delta_prime for Kprime power law, without units", " "},
       {1, 1, 1, 1, 0}},
      {"Fei Hellfrich-Conn", 2, 2, false, {"alph0", "alph1", "alph2", "delta", "delPr"},
       {"x10^5 K^-1", "x10^8 K^-2", "K", "Anderson delta_T, without units",
        "delta_prime for Kprime power law, without units"},
       {1, 1, 1, 1, 1}},
      {"Modified HP1998", 3, 0, false, {"alph0", "alph1", "-----", "-----", "-----"},
       {"x10^5 K^-1", "x10^4 K^-1/2", " ", " ", " "}, {1, 1, 0, 0, 0}},
      {"Kroll", 4, 0, false, {"alph0", "Th_E", "-----", "-----", "-----"}, {"x10^5 K^-1", "K", " ", " ", " "},
       {1, 1, 0, 0, 0}},
      {"Salje low-T", 5, 0, false, {"p1", "T_sat", "-----", "-----", "-----"}, {"x10^5 K^-1", "K", " ", " ", " "},
       {1, 1, 0, 0, 0}},
      {"HP Thermal Pressure", 6, 0, false, {"alph0", "Th_E", "Natom", "-----", "-----"},
       {"x10^5 K^-1", "K", "N. atoms per unit", " ", " "}, {1, 1, 0, 0, 0}},
      {"Mie-Gruneisen-Debye q free", 7, 0, false, {"ThMGD", "Natom", "Gamm0", "q", "-----"},
       {"K", " ", " ", " ", " "}, {1, 1, 1, 1, 0}},
      {"Einstein q-compromise", 8, 0, true, {"Th_E", "Natom", "Gamm0", "-----", "-----"},
       {"K", " ", " ", " ", " "}, {1, 1, 1, 0, 0}},
  };
  for (const row_case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning a new user into the fixture's own object drops the steps, boxes and refusals of
    // the previous case while the object itself stays the same.
    kit::headless::user fresh;
    user = fresh;
    std::array<std::string, 5> names, units;
    std::array<int, 5> states{};
    std::string cross_text;
    int q_state = -1, q_tick = -1;
    run_page(bm3_berman(), [&] {
      define();
      // Menu options count from 1 and the first is "None", so itherm 0 is option 1 and itherm 8 is
      // option 9, the last of the list.
      user.choose(id::dlg_pvt, id::pvt_tmodel, c.itherm + 1);
      // The cross menu is shifted in the same way: icross 2 is option 3. For 0 the menu is not
      // touched, which tests the state the page comes up with.
      if (c.icross > 0) user.choose(id::dlg_pvt, id::pvt_cross, c.icross + 1);
      if (c.itherm >= 7) {
        // Whether a tick is needed depends on how the page shows q after the model choice, which
        // is known only when the loop gets here. The tick is therefore made directly inside the
        // step and not queued beforehand.
        at_this_point([&] {
          if (field(id::pvt_q).tick != (c.q_ticked ? 1 : 0)) kit::core::user_tick(id::dlg_pvt, id::pvt_q);
        });
      }
      at_this_point([&] {
        for (int r = 0; r < 5; ++r) {
          names[r] = text_of(id::pvt_row_name[r]);
          units[r] = text_of(id::pvt_row_text[r]);
          states[r] = state_of(id::pvt_row_value[r]);
        }
        // Read in the same step as the rows, so that it describes the cross term chosen in this
        // case. It stands in for the expected unit where the table holds nullptr.
        cross_text = pelk_string_utilities::trim(vumocalc::eos2.comment(8));
        q_state = state_of(id::pvt_q);
        q_tick = field(id::pvt_q).tick;
      });
    });
    for (int r = 0; r < 5; ++r) {
      SCOPED_TRACE(r + 1);
      EXPECT_EQ(names[r], c.names[r]);
      EXPECT_EQ(units[r], c.units[r] ? std::string(c.units[r]) : cross_text);
      EXPECT_EQ(states[r], c.open[r]);
    }
    // The q button has three situations: closed for model 6, open for models 7 and 8, and state 3
    // for the models below 6.
    if (c.itherm == 6) {
      EXPECT_EQ(q_state, 0);  // shown ticked, closed
      EXPECT_EQ(q_tick, 1);
    } else if (c.itherm >= 7) {
      EXPECT_EQ(q_state, 1);
    } else {
      EXPECT_EQ(q_state, 3);
    }
  }
}

TEST_F(PvtTest, RowValuesShowTheFactorAndReadBackIntoTheirSlots) {
  // Fei with Hellfrich-Conn: all five rows in use; row 5 is slot 9.
  EOS_TYPE e = bm3_berman();
  // Model and cross term are set before their init calls, and the parameter values after them, so
  // the numbers below are the ones the page gets.
  e.itherm = 2;
  pelk_eos::init_eos_thermal(e);
  e.icross = 2;
  pelk_eos::init_eos_cross(e);
  e.params(10) = 2.5e-5f;
  e.params(12) = 0.0f;
  float shown_alpha0 = 0.0f;
  run_page(e, [&] {
    // Read before the definition is opened, so this covers the display direction alone: with a
    // factor of 1e5 a stored 2.5e-5 is shown as 2.5.
    at_this_point([&] { shown_alpha0 = real_of(id::pvt_row_value[0]); });
    define();
    user.type(id::dlg_pvt, id::pvt_row_value[0], "4.0");
    // The rows are not in slot order. Rows 1 to 3 hold the expansion from slot 10 on, rows 4 and 5
    // the cross term in slots 8 and 9.
    user.type(id::dlg_pvt, id::pvt_row_value[3], "5.5");
    user.type(id::dlg_pvt, id::pvt_row_value[4], "0.25");
    define();
  });
  EXPECT_TRUE(near_rel(shown_alpha0, 2.5e-5f * e.factor(10)));
  // Reading back divides by the factor that the display multiplied by, so a typed 4.0 is stored as
  // 4.0e-5.
  EXPECT_TRUE(near_rel(vumocalc::eos2.params(10), 4.0f / e.factor(10)));
  EXPECT_TRUE(near_rel(vumocalc::eos2.params(8), 5.5f / e.factor(8)));
  EXPECT_TRUE(near_rel(vumocalc::eos2.params(9), 0.25f / e.factor(9)));
}

TEST_F(PvtTest, QCompromiseKeepsSlot19AndClosesRowFour) {
  EOS_TYPE e = bm3_berman();
  e.itherm = 7;
  pelk_eos::init_eos_thermal(e);
  // Slot 14 is the switch: 0 leaves q free, and ticking the button is expected to set it to 1.
  // Slot 19 gets a value unlike 0 and 1, so that an overwrite would show.
  e.params(14) = 0.0f;
  e.params(19) = 1.25f;
  std::string name_free, name_fixed;
  int state_free = -1, state_fixed = -1;
  run_page(e, [&] {
    define();
    at_this_point([&] {
      name_free = text_of(id::pvt_row_name[3]);
      state_free = state_of(id::pvt_row_value[3]);
    });
    user.tick(id::dlg_pvt, id::pvt_q);
    at_this_point([&] {
      name_fixed = text_of(id::pvt_row_name[3]);
      state_fixed = state_of(id::pvt_row_value[3]);
    });
    // A changed value in row 1 makes leaving the definition read the rows back. Row 4 is closed by
    // then, and its content must not reach slot 19.
    user.type(id::dlg_pvt, id::pvt_row_value[0], "500");
    define();
  });
  EXPECT_EQ(name_free, "q");
  EXPECT_EQ(state_free, 1);
  EXPECT_EQ(name_fixed, "-----");
  EXPECT_EQ(state_fixed, 0);
  EXPECT_EQ(vumocalc::eos2.params(14), 1.0f);
  EXPECT_EQ(vumocalc::eos2.params(19), 1.25f);
}

// One choice from the model menu, with the order before it and the order the page must set by
// itself.
struct model_case {
  const char* name;
  int option;  // of the model menu
  int order_before;
  int order_after;
};

TEST_F(PvtTest, ModelChoiceSetsTheOrderAndNoneClearsEveryParameter) {
  // Murnaghan and Kumar go to order 3 from either side. Vinet lowers 4 to 3 but accepts 2, Tait
  // keeps 4, and no model means order 0.
  const model_case cases[] = {
      {"Murnaghan", 2, 2, 3}, {"Kumar", 8, 4, 3},  {"Vinet from 4", 4, 4, 3},
      {"Vinet from 2", 4, 2, 2}, {"Tait keeps 4", 6, 4, 4}, {"None", 1, 3, 0},
  };
  for (const model_case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::headless::user fresh;
    user = fresh;
    EOS_TYPE e = bm3_berman();
    // Set directly on the EoS, so the order is in place before the page opens and the model choice
    // is the only thing that can change it.
    e.iorder = c.order_before;
    int order_option = 0;
    run_page(e, [&] {
      define();
      user.choose(id::dlg_pvt, id::pvt_model, c.option);
      at_this_point([&] { order_option = field(id::pvt_order).option; });
    });
    EXPECT_EQ(vumocalc::eos2.iorder, c.order_after);
    // The order menu reads "--", 2, 3, 4, so from order 2 on the option number equals the order,
    // and order 0 falls on option 1.
    EXPECT_EQ(order_option, c.order_after < 2 ? 1 : c.order_after);
    if (c.option == 1) {
      // Clearing covers V0 and the thermal slots too, not just the elastic ones: the EoS came in
      // with values in slots 1, 2, 10 and 11.
      for (int i = 1; i <= pelk_eos::n_eos_params; ++i) {
        if (i == 3 || i == 4) continue;  // K' and K'' are implied afterwards
        EXPECT_EQ(vumocalc::eos2.params(i), 0.0f) << "slot " << i;
      }
    }
  }
}

TEST_F(PvtTest, LinearCaseOnlyWhereTheModelsAllowIt) {
  // APL forces the volume case; the thermal-pressure models close the buttons.
  std::string label_v0;
  int case_state = -1;
  run_page(bm3_berman(), [&] {
    define();
    user.tick(id::dlg_pvt, id::pvt_linear_case);
    // Taken before the APL choice, because that choice puts the EoS back to the volume case and
    // the label would no longer show the linear state.
    at_this_point([&] { label_v0 = text_of(id::pvt_label_v0); });
    user.choose(id::dlg_pvt, id::pvt_model, 7);  // APL
    // Returning from APL to a model that allows the linear case does not bring it back: the EoS
    // must still be a volume EoS at the end.
    user.choose(id::dlg_pvt, id::pvt_model, 3);
    user.choose(id::dlg_pvt, id::pvt_tmodel, 8);  // Mie-Gruneisen-Debye
    at_this_point([&] { case_state = state_of(id::pvt_linear_case); });
  });
  EXPECT_EQ(label_v0, "L0:");
  EXPECT_FALSE(vumocalc::eos2.linear);
  EXPECT_EQ(case_state, 0);
  EXPECT_EQ(field(id::pvt_volume_case).tick, 1);
}

TEST_F(PvtTest, OrderDashesWithAModelIsRefusedWithAStatusText) {
  std::string status;
  run_page(bm3_berman(), [&] {
    define();
    // Option 1 is the "--" entry, order 0. The stored order must stay 3, as a model is still
    // chosen.
    user.choose(id::dlg_pvt, id::pvt_order, 1);
    // The status text is copied in the step right after the choice, before closing the window or a
    // later step can replace it.
    at_this_point([&] { status = status_bar(); });
  });
  EXPECT_EQ(status, "Zero value for the order in the EoS Model!!!!");
  EXPECT_EQ(vumocalc::eos2.iorder, 3);
}

TEST_F(PvtTest, UnreadableV0NamesItAndKeepsTheStoredValue) {
  run_page(bm3_berman(), [&] {
    define();
    // type_only leaves the text in the field without confirming the edit, so it is leaving the
    // definition that meets the unreadable value.
    user.type_only(id::dlg_pvt, id::pvt_v0, "abc");
    define();
  });
  ASSERT_FALSE(user.boxes().empty());
  EXPECT_EQ(user.boxes().front().request.text, "Error reading V0 value. Please, check it!");
  EXPECT_EQ(vumocalc::eos2.params(1), 100.0f);
  // The field goes back to the stored 100, unlike a refused T(ref), whose text is left for
  // correction.
  EXPECT_TRUE(near_rel(real_of(id::pvt_v0), 100.0f));
}

TEST_F(PvtTest, NoThermalModelShows298AndClosesTheInputs) {
  EOS_TYPE e = bm3_berman();
  e.itherm = 0;
  pelk_eos::init_eos_thermal(e);
  // Set after the thermal init so that it stays 500. The page must show 298.0 all the same, since
  // a reference temperature has no use without a thermal model.
  e.tref = 500.0f;
  run_page(e, [] {});
  EXPECT_EQ(number_text(id::pvt_tref), "298.0");
  for (int f : {id::pvt_temp, id::pvt_press, id::pvt_volume, id::pvt_vv0}) EXPECT_EQ(state_of(f), 0) << f;
  EXPECT_EQ(text_of(id::pvt_label_vv0), "V/V0:");
}

// ---- Calculations ------------------------------------------------------------

TEST_F(PvtTest, ReferenceStateGivesV0AndAlpha0) {
  const EOS_TYPE e = bm3_berman();
  // Nothing is typed: the page calculates when it is shown, at P = 0 and T = 298, where V is V0,
  // the ratio is 1 and K is K0.
  run_page(e, [] {});
  EXPECT_TRUE(near_rel(real_of(id::pvt_volume), 100.0f, 1e-5, 1e-4));
  EXPECT_TRUE(near_rel(real_of(id::pvt_vv0), 1.0f));
  EXPECT_TRUE(near_rel(real_of(id::pvt_v0t), 100.0f, 1e-5, 1e-4));
  EXPECT_TRUE(near_rel(real_of(id::pvt_k), 150.0f, 1e-5, 1e-4));
  // alpha = a0 at Tref for Berman, shown x 1e5.
  EXPECT_TRUE(near_rel(real_of(id::pvt_alpha), 3.0f, 1e-3, 1e-4));
  EXPECT_EQ(number_text(id::pvt_temp), "298.0");
}

TEST_F(PvtTest, TemperatureAndPressureAgreeWithTheEngineAndBermanInDouble) {
  const EOS_TYPE e = bm3_berman();
  struct state_case {
    const char* t;
    const char* p;
    // The same state as the two texts, as numbers for the direct engine calls; text and number
    // must be changed together.
    float tk, pg;
  };
  const state_case cases[] = {{"500.0", "3.0", 500.0f, 3.0f}, {"900.0", "10.0", 900.0f, 10.0f}};
  for (const state_case& c : cases) {
    SCOPED_TRACE(c.t);
    kit::headless::user fresh;
    user = fresh;
    run_page(e, [&] {
      user.type(id::dlg_pvt, id::pvt_temp, c.t);
      user.type(id::dlg_pvt, id::pvt_press, c.p);
    });
    // Clears the engine's error state left by the page run, so the assertion below speaks for
    // these two calls alone.
    pelk_eos::init_err_eos();
    const float v = pelk_eos::get_volume(c.pg, c.tk, e);
    const float v00 = pelk_eos::get_volume(0.0f, e.tref, e);
    ASSERT_FALSE(pelk_eos::err_eos);
    // Closed form of the Berman expansion, independent of the engine's float arithmetic. At 500 K
    // dt is 202 and V0(T) is 100 x (1 + 0.00606 + 0.000204) = 100.626; at 900 K it is 101.987.
    const double dt = c.tk - 298.0;
    const double v0t = 100.0 * (1.0 + 3.0e-5 * dt + 0.5 * 1.0e-8 * dt * dt);
    EXPECT_TRUE(near_rel(real_of(id::pvt_volume), v, 2e-5, 1e-4));
    EXPECT_TRUE(near_rel(real_of(id::pvt_vv0), v / v00, 2e-5, 1e-5));
    EXPECT_TRUE(near_rel(real_of(id::pvt_v0t), static_cast<float>(v0t), 2e-5, 1e-4));
    // This field holds the volume at the given pressure but at the reference temperature, the
    // counterpart of V0 at T and zero pressure.
    EXPECT_TRUE(near_rel(real_of(id::pvt_vp0), pelk_eos::get_volume(c.pg, 298.0f, e), 2e-5, 1e-4));
    EXPECT_TRUE(near_rel(real_of(id::pvt_k), pelk_eos::k_cal(v, c.tk, e), 2e-5, 1e-4));
    EXPECT_TRUE(near_rel(real_of(id::pvt_alpha), pelk_eos::alpha_cal(c.pg, c.tk, e) * 1.0e5f, 1e-4, 1e-4));
  }
}

TEST_F(PvtTest, VolumeAndRatioInputsGiveThePressureOfThatVolume) {
  const EOS_TYPE e = bm3_berman();
  run_page(e, [&] {
    user.type(id::dlg_pvt, id::pvt_temp, "600.0");
    user.type(id::dlg_pvt, id::pvt_volume, "98.5");
  });
  EXPECT_TRUE(near_rel(real_of(id::pvt_press), pelk_eos::get_pressure(98.5f, 600.0f, e), 1e-4, 1e-3));

  kit::headless::user fresh;
  user = fresh;
  run_page(e, [&] {
    user.type(id::dlg_pvt, id::pvt_temp, "600.0");
    user.type(id::dlg_pvt, id::pvt_vv0, "0.97");
  });
  // The ratio refers to the volume at the reference temperature, so 0.97 means V = 97.0. Taken
  // against V0 at 600 K, about 100.95, it would give 97.9.
  const float v = 0.97f * pelk_eos::get_volume(0.0f, 298.0f, e);
  EXPECT_TRUE(near_rel(real_of(id::pvt_volume), v, 2e-5, 1e-4));
  EXPECT_TRUE(near_rel(real_of(id::pvt_press), pelk_eos::get_pressure(v, 600.0f, e), 1e-4, 1e-3));
}

TEST_F(PvtTest, TemperatureFromVolumeRoundTripsWithoutACompressionModel) {
  const EOS_TYPE e = berman_only();
  // About 101.287. One kelvin moves V by some 0.0034 here, so the six decimals of std::to_string
  // are ample to find 700.0 again.
  const float v = pelk_eos::get_volume(0.0f, 700.0f, e);
  int press_state = -1;
  run_page(e, [&] {
    at_this_point([&] { press_state = state_of(id::pvt_press); });
    user.type(id::dlg_pvt, id::pvt_volume, std::to_string(v));
  });
  EXPECT_EQ(press_state, 0);
  // V0 at the temperature found is V; V at Tref is V00; the temperature
  // the results are for is shown in its field.
  EXPECT_TRUE(near_rel(real_of(id::pvt_v0t), v, 2e-5, 1e-4));
  EXPECT_TRUE(near_rel(real_of(id::pvt_vp0), 100.0f, 1e-5, 1e-4));
  EXPECT_EQ(number_text(id::pvt_temp), "700.0");
  EXPECT_EQ(real_of(id::pvt_press), 0.0f);
}

TEST_F(PvtTest, TemperatureFoundFromAVolumeIsShownWithItsResultsAndEsds) {
  // V/V00 as well as V; in Celsius the field shows the same temperature in
  // its scale. With a matrix, V and V0 at that T are exact (T is found so
  // that V0(T) is V), P is 0; V/V00 carries V00's esd.
  EOS_TYPE e = berman_only();
  // Variances for V0 and alpha0 with a covariance between them: the sigmas are 0.1 and 1e-6, and
  // 5e-8 is half their product, a correlation of 0.5.
  e.iref(1) = e.iref(10) = 1;
  e.vcv(1, 1) = 0.01f;
  e.vcv(10, 10) = 1.0e-12f;
  e.vcv(1, 10) = e.vcv(10, 1) = 5.0e-8f;
  const float v = pelk_eos::get_volume(0.0f, 650.0f, e);
  std::string t_after_v, t_after_ratio, sv, sv0t, sp, svv0, status;
  run_page(e, [&] {
    user.type(id::dlg_pvt, id::pvt_volume, std::to_string(v));
    // Everything is copied before the scale is switched and the ratio typed, because the second
    // calculation writes the same fields and labels.
    at_this_point([&] {
      t_after_v = number_text(id::pvt_temp);
      sv = text_of(id::pvt_esd_volume);
      sv0t = text_of(id::pvt_esd_v0t);
      sp = text_of(id::pvt_esd_press);
      svv0 = text_of(id::pvt_esd_vv0);
      status = status_bar();
    });
    user.tick(id::dlg_pvt, id::pvt_celsius);
    // The division by 100 is by V00, the volume at P = 0 and the reference temperature, which
    // gives a ratio near 1.006264.
    user.type(id::dlg_pvt, id::pvt_vv0, std::to_string(pelk_eos::get_volume(0.0f, 500.0f, e) / 100.0f));
    at_this_point([&] { t_after_ratio = number_text(id::pvt_temp); });
  });
  EXPECT_EQ(status, " ");
  EXPECT_EQ(t_after_v, "650.0");
  // 226.85 lies halfway between the one-decimal texts 226.8 and 226.9, so the tolerance of 0.06
  // accepts either.
  EXPECT_NEAR(std::stod(t_after_ratio), 500.0 - 273.15, 0.06) << t_after_ratio;
  // The second argument is the number of decimals, which differs by field: 4 for V, 5 for V0 at T
  // and 3 for P.
  EXPECT_EQ(sv, vumocalc::esd_text(0.0f, 4));
  EXPECT_EQ(sv0t, vumocalc::esd_text(0.0f, 5));
  EXPECT_EQ(sp, vumocalc::esd_text(0.0f, 3));
  // V/V00 = V/V0 with V held: its esd is V sigma(V0)/V0^2.
  ASSERT_EQ(svv0.rfind("Esd: ", 0), 0u) << svv0;
  // With V near 101.118 and sigma(V0) = 0.1 the esd is about 0.00101. substr(5) skips the "Esd: "
  // prefix that the assertion above has confirmed.
  EXPECT_TRUE(near_rel(std::stod(svv0.substr(5)), v * 0.1 / (100.0 * 100.0), 2e-2, 5e-6)) << svv0;
}

TEST_F(PvtTest, NegativeReferenceTemperatureIsRefusedAndKeptForCorrection) {
  std::vector<std::string> boxes_after_enter;
  std::string tref_text, tref_text_after_define;
  int define_tick = -1;
  float tref_after_enter = 0.0f;
  run_page(bm3_berman(), [&] {
    define();
    // The field's own handler, as the loop calls it on a confirmed edit:
    // refused at once.
    user.type_only(id::dlg_pvt, id::pvt_tref, "-10");
    at_this_point([&] {
      // The handler is called here without the loop, so the dialog it works on has to be selected
      // first.
      kit::WDialogSelect(id::dlg_pvt);
      vumocalc::efc_tref_pvt();
      tref_after_enter = vumocalc::eos2.tref;
      tref_text = text_of(id::pvt_tref);
    });
    // Left typed, then the definition is left: refused again.
    define();
    at_this_point([&] {
      tref_text_after_define = text_of(id::pvt_tref);
      define_tick = field(id::pvt_define).tick;
    });
  });
  // One box from the handler called directly and one from leaving the definition.
  ASSERT_EQ(user.boxes().size(), 2u);
  for (const auto& b : user.boxes()) {
    EXPECT_NE(b.request.text.find("T(ref) = -10 is not allowed: T(ref) must not be below 0 K"), std::string::npos)
        << b.request.text;
    // "eset" catches both "Reset" and "reset": the message must not announce a reset, as the typed
    // text stays in the field.
    EXPECT_EQ(b.request.text.find("eset"), std::string::npos) << b.request.text;
  }
  EXPECT_EQ(tref_after_enter, 298.0f);
  EXPECT_EQ(tref_text, "-10");
  EXPECT_EQ(tref_text_after_define, "-10");
  // The refused exit leaves the definition open, so the user can correct the value in place.
  EXPECT_EQ(define_tick, 1);
  EXPECT_EQ(vumocalc::eos2.tref, 298.0f);
}

TEST_F(PvtTest, ScaleSwitchesNeverDriftAndCelsiusIsUsedAsKelvin) {
  const EOS_TYPE e = bm3_berman();
  std::vector<std::string> shown;
  run_page(e, [&] {
    // 300.1 K is 26.95 C and is shown as 27.0. Converting that shown text back would give 300.15,
    // so the expected 300.1 after each return requires the unrounded temperature to be kept.
    user.type(id::dlg_pvt, id::pvt_temp, "300.1");
    for (int i = 0; i < 4; ++i) {
      user.tick(id::dlg_pvt, id::pvt_celsius);
      at_this_point([&] { shown.push_back(number_text(id::pvt_temp)); });
      user.tick(id::dlg_pvt, id::pvt_kelvin);
      at_this_point([&] { shown.push_back(number_text(id::pvt_temp)); });
    }
    user.tick(id::dlg_pvt, id::pvt_celsius);
    // 226.85 C is 500 K, the temperature the engine is called with at the end.
    user.type(id::dlg_pvt, id::pvt_temp, "226.85");
    user.type(id::dlg_pvt, id::pvt_press, "2.0");
  });
  // Each pass stored the Celsius text first and the Kelvin text second, so even entries are
  // Celsius.
  for (std::size_t i = 0; i < shown.size(); i += 2) {
    EXPECT_EQ(shown[i], "27.0") << i;
    EXPECT_EQ(shown[i + 1], "300.1") << i;
  }
  EXPECT_TRUE(near_rel(real_of(id::pvt_volume), pelk_eos::get_volume(2.0f, 500.0f, e), 2e-5, 1e-4));
}

TEST_F(PvtTest, KelvinToCelsiusShows24Point9) {
  std::string celsius;
  run_page(bm3_berman(), [&] {
    // 298 - 273.15 is 24.85, right between two one-decimal texts; the page must show the upper
    // one.
    user.tick(id::dlg_pvt, id::pvt_celsius);
    at_this_point([&] { celsius = number_text(id::pvt_temp); });
  });
  EXPECT_EQ(celsius, "24.9");
}

// A variance-covariance matrix on V0 and K0.
EOS_TYPE with_vcv() {
  EOS_TYPE e = bm3_berman();
  e.iref(1) = 1;
  e.iref(2) = 1;
  e.vcv(1, 1) = 0.01f;
  e.vcv(2, 2) = 4.0f;
  // The esds are the square roots of the variances above, 0.1 from 0.01 and 2 from 4; keep both in
  // step when changing one.
  e.esd(1) = 0.1f;
  e.esd(2) = 2.0f;
  return e;
}

// After a good calculation with esds, a state that the engine refuses
// leaves no earlier result in any field or esd label: the temperature and
// the input stay as typed, and the status bar gives the reason.
TEST_F(PvtTest, RefusedCalculationLeavesNoEarlierResult) {
  struct refused_case {
    const char* name;
    int field;
    const char* typed;
  };
  const refused_case cases[] = {
      {"T = -10", id::pvt_temp, "-10.0"},
      {"V = 0", id::pvt_volume, "0"},
      {"P = 1e39", id::pvt_press, "1e39"},
      {"V/V00 = 0", id::pvt_vv0, "0"},
  };
  const int results[] = {id::pvt_press, id::pvt_volume, id::pvt_vv0, id::pvt_v0t, id::pvt_vp0,
                         id::pvt_k,     id::pvt_kprime, id::pvt_alpha, id::pvt_cp, id::pvt_cv};
  const int labels[] = {id::pvt_esd_press, id::pvt_esd_volume, id::pvt_esd_vv0,   id::pvt_esd_v0t,
                        id::pvt_esd_vp0,   id::pvt_esd_k,      id::pvt_esd_kprime, id::pvt_esd_alpha};
  // An empty text counts as blank as well, so a field may be cleared either way.
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  for (const refused_case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::headless::user fresh;
    user = fresh;
    std::map<int, std::string> before, after;
    std::string status;
    run_page(with_vcv(), [&] {
      user.type(id::dlg_pvt, id::pvt_temp, "700.0");
      user.type(id::dlg_pvt, id::pvt_press, "5.0");
      at_this_point([&] {
        // The good state is recorded so that the test can prove there was something to clear.
        for (int f : results) before[f] = text_of(f);
        for (int l : labels) before[l] = text_of(l);
      });
      user.type(id::dlg_pvt, c.field, c.typed);
      at_this_point([&] {
        for (int f : results) after[f] = text_of(f);
        for (int l : labels) after[l] = text_of(l);
        after[id::pvt_temp] = text_of(id::pvt_temp);
        status = status_bar();
      });
    });
    // Without this precondition the blank labels checked at the end could simply never have been
    // filled.
    for (int l : labels) ASSERT_FALSE(blank(before[l])) << "the good calculation shows esd " << l;
    EXPECT_EQ(after[c.field], c.typed) << "the input stays as typed";
    if (c.field != id::pvt_temp) {
      EXPECT_EQ(number_text(id::pvt_temp), "700.0") << "the temperature stays";
    }
    for (int f : results) {
      // The typed field is checked above. When the temperature is refused, the pressure is the
      // other input of that calculation and not a result, so it may stay.
      if (f == c.field || (c.field == id::pvt_temp && f == id::pvt_press)) continue;
      EXPECT_TRUE(blank(after[f])) << "field " << f << " shows '" << after[f] << "'";
    }
    for (int l : labels) EXPECT_TRUE(blank(after[l])) << "label " << l << " shows '" << after[l] << "'";
    EXPECT_FALSE(blank(status)) << "the status bar gives the reason";
    EXPECT_TRUE(user.boxes().empty());
  }
}

// Defining with nothing changed keeps the matrix; a value changed on the
// page removes it and the esds.
TEST_F(PvtTest, PressureEntryShowsEsdsAndDefiningRemovesThem) {
  const EOS_TYPE e = with_vcv();
  std::string sp, sv, sk, sv_kept;
  EOS_TYPE kept;
  run_page(e, [&] {
    user.type(id::dlg_pvt, id::pvt_press, "5.0");
    at_this_point([&] {
      sp = text_of(id::pvt_esd_press);
      sv = text_of(id::pvt_esd_volume);
      sk = text_of(id::pvt_esd_k);
    });
    // Two toggles open and leave the definition without a change, which must keep matrix and
    // parameters. The pressure is then entered again so that the esds are calculated anew from
    // what was kept.
    define();
    define();
    user.type(id::dlg_pvt, id::pvt_press, "5.0");
    at_this_point([&] {
      kept = vumocalc::eos2;
      sv_kept = text_of(id::pvt_esd_volume);
    });
    define();
    // Changes alpha0 from the shown 3.0 to 2.5. The matrix belonged to the old parameters, so
    // leaving the definition must zero it and the next calculation must show no esds.
    user.type(id::dlg_pvt, id::pvt_row_value[0], "2.5");
    define();
    user.type(id::dlg_pvt, id::pvt_press, "5.0");
  });
  EXPECT_TRUE(kept.vcv == e.vcv);
  EXPECT_TRUE(kept.params == e.params);
  EXPECT_EQ(sv_kept, sv);
  EXPECT_TRUE(near_rel(vumocalc::eos2.params(10), 2.5e-5f));
  // The pressure is the input and therefore exact, so its esd is shown as zero with three decimals
  // and not left blank.
  EXPECT_EQ(pelk_string_utilities::rtrim(sp), "Esd: 0.000");
  pelk_eos::eos_property_vector esd{};
  pelk_eos::init_err_eos();
  pelk_eos::eos_cal_esd(esd, 5.0f, 298.0f, e);
  EXPECT_EQ(sv, vumocalc::esd_text(esd(1), 4));
  EXPECT_EQ(sk, vumocalc::esd_text(esd(2), 4));
  // Makes sure the comparison above was not between two zero esds.
  EXPECT_GT(esd(1), 0.0f);
  // The trace is the sum of the variances, which cannot be negative, so a zero trace means that
  // each of them is gone.
  EXPECT_EQ(pelk_math_general::trace_r(vumocalc::eos2.vcv), 0.0f);
  for (int label : {id::pvt_esd_press, id::pvt_esd_volume, id::pvt_esd_vv0, id::pvt_esd_v0t, id::pvt_esd_vp0,
                    id::pvt_esd_k, id::pvt_esd_kprime, id::pvt_esd_alpha})
    EXPECT_EQ(pelk_string_utilities::trim(text_of(label)), "") << label;
}

TEST_F(PvtTest, V0NearZeroClosesTheInputs) {
  EOS_TYPE e = bm3_berman();
  // Small but not exactly zero, so the page has to test against a threshold and not for equality
  // with 0.
  e.params(1) = 1.0e-8f;
  run_page(e, [] {});
  for (int f : {id::pvt_temp, id::pvt_press, id::pvt_volume, id::pvt_vv0, id::pvt_celsius})
    EXPECT_EQ(state_of(f), 0) << f;
}

// An input that does not read puts its read message on the status bar, with
// no box (the inputs send every edit), and leaves no result of an earlier
// calculation; a number beyond the float range reads as none.
TEST_F(PvtTest, TextThatIsNotANumberIsToldOnTheStatusBarAndLeavesNoStaleResult) {
  struct row {
    const char* name;
    int field;
    const char* what;
    std::vector<int> kept;  // the fields the handler reads, as typed
  };
  // Each handler reads the temperature and its own field; the temperature handler reads the
  // pressure as its second input. The pressure therefore counts as a result, to be cleared, once a
  // volume or ratio is typed.
  const row rows[] = {
      {"temperature", id::pvt_temp, "Temperature", {id::pvt_temp, id::pvt_press}},
      {"pressure", id::pvt_press, "Pressure", {id::pvt_temp, id::pvt_press}},
      {"volume", id::pvt_volume, "Volume", {id::pvt_temp, id::pvt_volume}},
      {"V/V00", id::pvt_vv0, "V/V00", {id::pvt_temp, id::pvt_vv0}},
  };
  const int results[] = {id::pvt_press, id::pvt_volume, id::pvt_vv0, id::pvt_v0t, id::pvt_vp0, id::pvt_k,
                         id::pvt_kprime, id::pvt_alpha, id::pvt_cp, id::pvt_cv, id::pvt_esd_press,
                         id::pvt_esd_volume, id::pvt_esd_k, id::pvt_esd_alpha};
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  for (const row& r : rows) {
    // A decimal comma, letters, no text at all, and numbers past the float limit of about 3.4e38
    // on both sides must all give the same message.
    for (const char* typed : {"10,5", "abc", "", "1e39", "-1e39"}) {
      SCOPED_TRACE(std::string(r.name) + " '" + typed + "'");
      kit::headless::user fresh;
      user = fresh;
      std::map<int, std::string> shown;
      std::string status;
      run_page(with_vcv(), [&] {
        // A good calculation comes first, so that there are results which could wrongly remain.
        user.type(id::dlg_pvt, id::pvt_press, "2.0");
        user.type(id::dlg_pvt, r.field, typed);
        at_this_point([&] {
          for (int f : results) shown[f] = text_of(f);
          for (int f : r.kept) shown[f] = text_of(f);
          status = status_bar();
        });
      });
      EXPECT_TRUE(user.boxes().empty());
      EXPECT_EQ(status, "Error reading " + std::string(r.what) + " value. Please, check it!");
      EXPECT_EQ(shown[r.field], typed);
      for (int f : results) {
        // Inputs of the handler are left out here and checked in the loop below.
        if (std::find(r.kept.begin(), r.kept.end(), f) != r.kept.end()) continue;
        EXPECT_TRUE(blank(shown[f])) << "field " << f << " shows '" << shown[f] << "'";
      }
      for (int f : r.kept) {
        // The typed field is skipped because one of the cases types an empty text, which is
        // rightly blank.
        if (f == r.field) continue;
        EXPECT_FALSE(blank(shown[f])) << "field " << f << " is kept";
      }
    }
  }
}

}  // namespace
}  // namespace calc_test
