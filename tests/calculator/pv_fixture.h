// The PV page driven through the kit's headless backend: a window with the
// calculator's dialogs, eos1 put on the page as the event loop does, and the
// user's typing, ticks and choices followed by the handler the loop would
// call.
#ifndef KALVOR7_TESTS_CALCULATOR_PV_FIXTURE_H
#define KALVOR7_TESTS_CALCULATOR_PV_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "backend/headless/headless.h"
#include "core/model.h"
#include "float_compare.h"
#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pelk_io_messages.h"
#include "pelk_math_general.h"
#include "pv_page.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"
#include "vumo_procedures.h"

namespace pv_test {

using kalvor7_test::near_rel;
using pelk_eos::EOS_TYPE;
namespace ids = vumocalc::ids;
using vumocalc::eos1;

constexpr float t298 = 298.0f;

// Third-order Birch-Murnaghan in double: P(V) and K(V).
inline double bm3_pressure(double v, double v0, double k0, double kp) {
  const double x = std::pow(v0 / v, 2.0 / 3.0);
  const double f = (x - 1.0) / 2.0;
  return 3.0 * k0 * f * std::pow(1.0 + 2.0 * f, 2.5) * (1.0 + 1.5 * (kp - 4.0) * f);
}
inline double bm3_modulus(double v, double v0, double k0, double kp) {
  const double h = 1e-6 * v;  // K = -V dP/dV by a central difference
  return -v * (bm3_pressure(v + h, v0, k0, kp) - bm3_pressure(v - h, v0, k0, kp)) / (2.0 * h);
}
inline double bm_strain(double v, double v0) { return (std::pow(v0 / v, 2.0 / 3.0) - 1.0) / 2.0; }
inline double bm_normp(double p, double f) { return p / (3.0 * f * std::pow(1.0 + 2.0 * f, 2.5)); }

inline EOS_TYPE make_eos(int imodel, int iorder, float v0, float k0, float kp, float kpp = 0.0f) {
  EOS_TYPE e;
  pelk_eos::init_eos_type(e);
  e.imodel = imodel;
  e.iorder = iorder;
  e.params(1) = v0;
  e.params(2) = k0;
  e.params(3) = kp;
  e.params(4) = kpp;
  pelk_eos::set_eos_names(e);
  pelk_eos::set_eos_use(e);
  pelk_eos::set_eos_implied_values(e);
  return e;
}

// A fitted EoS: variances of V0, K0 and K', all three refined.
inline EOS_TYPE with_vcv(EOS_TYPE e) {
  const float var[] = {0.04f, 9.0f, 0.0225f};
  for (int i = 1; i <= 3; ++i) {
    e.iref(i) = 1;
    e.vcv(i, i) = var[i - 1];
  }
  e.vcv(1, 2) = e.vcv(2, 1) = -0.1f;
  return e;
}

class PvPage : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::headless::use(user);
    vumocalc::initialize_main_variables();
    vumocalc::main_window();
  }
  void TearDown() override {
    kit::WindowClose();
    kit::core::use_backend(nullptr);
    pelk_io_messages::set_message_hook({});
  }

  // The page as the event loop brings it up for this EoS.
  void show(const EOS_TYPE& e) {
    eos1 = e;
    kit::WDialogSelect(ids::dlg_pv);
    vumocalc::w_menus_pv();
    vumocalc::w_labels_pv();
    vumocalc::w_eos_params_pv();
    vumocalc::eos_pv_off();
    vumocalc::w_cal_pv();
    vumocalc::init_calc_pv();
    vumocalc::active_fields_pv(1);
  }

  const kit::core::field_state& field(int id) {
    const kit::core::dialog_state* d = kit::core::find_dialog(ids::dlg_pv);
    EXPECT_NE(d, nullptr);
    const kit::core::field_state* f = d->field(id);
    EXPECT_NE(f, nullptr) << id;
    return *f;
  }
  float value(int id) {
    kit::WDialogSelect(ids::dlg_pv);
    float v = -12345.0f;
    kit::WInfoError(1);
    kit::WDialogGetReal(id, v);
    EXPECT_EQ(kit::WInfoError(1), 0) << "field " << id << " holds '" << field(id).text << "'";
    return v;
  }
  std::string text(int id) { return field(id).text; }
  int state(int id) { return field(id).state; }
  // The number of an esd label, NaN when it is blank.
  float esd(int id) {
    const std::string t = text(id);
    if (t.find_first_not_of(' ') == std::string::npos) return std::nanf("");
    EXPECT_EQ(t.rfind("Esd: ", 0), 0u) << t;
    return std::stof(t.substr(5));
  }
  std::string status() {
    const auto& s = kit::core::state().status_texts;
    return s.empty() ? std::string() : s[0];
  }

  // Types into a field as the user does and runs its handler, as the loop
  // would on the confirmed edit.
  void enter(int id, const std::string& typed, void (*handler)()) {
    ASSERT_TRUE(kit::core::user_edit(ids::dlg_pv, id, typed)) << "field " << id << " is closed";
    kit::WDialogSelect(ids::dlg_pv);
    handler();
  }
  void tick_define() {
    ASSERT_TRUE(kit::core::user_tick(ids::dlg_pv, ids::pv_define));
    vumocalc::efc_defeospar_pv();
  }
  void choose(int id, int option, void (*handler)()) {
    ASSERT_TRUE(kit::core::user_choose(ids::dlg_pv, id, option)) << "field " << id << " is closed";
    kit::WDialogSelect(ids::dlg_pv);
    handler();
  }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> t;
    for (const auto& b : user.boxes()) t.push_back(b.request.text);
    return t;
  }

  kit::headless::user user;
};

}  // namespace pv_test

#endif
