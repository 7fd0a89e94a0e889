// The calculations of the PV page: from one typed quantity of P, V, V/V0,
// f and F at 298 K, the others with K and K', and their esds when eos1
// carries a variance-covariance matrix. eos1 is only read here.
#include <cmath>
#include <optional>
#include <string_view>

#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pv_page.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

namespace {

// Every evaluation of this page is at this temperature.
constexpr float t_pv = 298.0f;
// V0 at or below these cannot serve: the P, V, V/V0 and F inputs, the f
// input, and opening the inputs at all.
constexpr float v0_guard = 10.0f * pelk::tiny;
constexpr float strain_guard = 0.1f;

constexpr std::string_view v0_message = "The V0 value is close to zero. It haven't sense!!";
constexpr std::string_view v0_message_normp = "The V0 value is close to zero. It don't have sense!!";

// Each input handler starts afresh.
void start_handler() {
  kit::WInfoError(1);
  pelk_eos::init_err_eos();
  write_statusbar(" ");
}

// Guard of the handler: V0 must exceed it.
bool v0_usable(float guard, std::string_view message) {
  if (eos1.params(1) > guard) return true;
  write_statusbar(message);
  return false;
}

// The typed input, which the results leave as it stands.
enum class typed { press, volume, vv0, strain, normp };

// f and F of a state with their esds. The reference of the strain is the
// EoS's own V0 at 298 K: at zero strain F is then the intercept K0 of the
// f-F line rather than the 0 the data formula gives there.
struct strain_result {
  float f = 0.0f, normp = 0.0f, sf = 0.0f, snormp = 0.0f;
};

strain_result strain_of_state(float p, float v, float sv, float v0, float sp) {
  strain_result r;
  if (std::fabs(p) >= pelk::tiny) {
    pelk_eos::ffcal_dat_esd(v, sv, v0, 0.0f, p, sp, eos1, r.normp, r.snormp, r.f, r.sf);
    if (pelk_eos::err_eos || r.f > pelk::tiny) return r;
  }
  r = {};
  pelk_eos::ffcal_eos(p, t_pv, eos1, r.normp, r.f);
  return r;
}

// Steps shared by the input handlers once the state (P, V) is known: the
// physical check, V/V0, K and K', the esds when eos1 carries them, f and F,
// and the display of everything but the typed quantities.
void show_state(typed input, float p, float v, bool check_state = true) {
  if (check_state) {
    pelk_eos::physical_check(eos1, p, t_pv, v);
    if (report_eos_error()) return;
  }
  const float v0 = pelk_eos::get_volume(0.0f, t_pv, eos1);
  const float vv0 = v / v0;
  const float k = pelk_eos::k_cal(v, t_pv, eos1);
  const float kp = pelk_eos::kp_cal(v, t_pv, eos1);

  const bool esds = has_vcv(eos1);
  float sp = 0.0f, sv = 0.0f, sk = 0.0f, skp = 0.0f;
  if (esds) {
    if (input != typed::press) sp = pelk_eos::get_pressure_esd(v, t_pv, eos1);
    pelk_eos::eos_property_vector e{};
    pelk_eos::eos_cal_esd(e, p, t_pv, eos1);
    sk = e(2);
    skp = e(3);
    if (input != typed::volume && input != typed::vv0) sv = e(1);
  }
  const float svv0 = sv / v0;

  strain_result s;
  if (input != typed::normp) s = strain_of_state(p, v, sv, v0, sp);
  if (report_eos_error()) return;

  pv_display shown;
  if (input != typed::press) shown.p = p;
  if (input != typed::volume) shown.v = v;
  if (input != typed::vv0) shown.vv0 = vv0;
  if (input != typed::normp) {
    if (input != typed::strain) shown.f = s.f;
    shown.normp = s.normp;
  }
  shown.k = k;
  shown.kp = kp;
  if (esds) {
    shown.sp = sp;
    shown.sv = sv;
    shown.svv0 = svv0;
    shown.sf = input == typed::strain ? 0.0f : s.sf;
    shown.snormp = s.snormp;
    if (input == typed::normp) shown.sf = shown.snormp = 0.0f;
    shown.sk = sk;
    shown.skp = skp;
  }
  w_cal_params_pv(shown);
}

}  // namespace

void init_calc_pv() {
  pelk_eos::physical_check(eos1, 0.0f, t_pv);
  if (report_eos_error()) return;

  const float v = pelk_eos::get_volume(0.0f, t_pv, eos1);
  const float p = pelk_eos::get_pressure(v, t_pv, eos1);
  const float k = pelk_eos::k_cal(v, t_pv, eos1);
  const float kp = pelk_eos::kp_cal(v, t_pv, eos1);

  pv_display shown;
  shown.p = p;
  shown.v = v;
  shown.vv0 = 1.0f;
  shown.k = k;
  shown.kp = kp;
  if (has_vcv(eos1)) {
    pelk_eos::eos_property_vector e{};
    const float sp = pelk_eos::get_pressure_esd(v, t_pv, eos1);
    pelk_eos::eos_cal_esd(e, p, t_pv, eos1);
    // V/V0 is 1 by definition here, whatever the parameters.
    shown.sp = sp;
    shown.sv = e(1);
    shown.svv0 = 0.0f;
    shown.sf = 0.0f;
    shown.snormp = 0.0f;
    shown.sk = e(2);
    shown.skp = e(3);
  }
  // The reference state is V0 itself: f = 0 and F the intercept of the EoS.
  float normp = 0.0f, f = 0.0f;
  pelk_eos::ffcal_eos(0.0f, t_pv, eos1, normp, f);
  if (report_eos_error()) return;
  shown.f = f;
  shown.normp = normp;
  w_cal_params_pv(shown);
}

void efc_press_pv() {
  start_handler();
  if (!v0_usable(v0_guard, v0_message)) return;
  float p = 0.0f;
  if (!read_real_field(ids::pv_press, p, "Pressure")) return;
  const float v = pelk_eos::get_volume(p, t_pv, eos1);
  if (report_eos_error()) return;
  show_state(typed::press, p, v);
}

void efc_volume_pv() {
  start_handler();
  if (!v0_usable(v0_guard, v0_message)) return;
  float v = 0.0f;
  if (!read_real_field(ids::pv_volume, v, "Volume")) return;
  const float p = pelk_eos::get_pressure(v, t_pv, eos1);
  if (report_eos_error()) return;
  show_state(typed::volume, p, v);
}

void efc_vv0_pv() {
  start_handler();
  if (!v0_usable(v0_guard, v0_message)) return;
  float x = 0.0f;
  if (!read_real_field(ids::pv_vv0, x, "V/V0")) return;
  const float v = x * pelk_eos::get_volume(0.0f, t_pv, eos1);
  // The state is checked by its volume before a pressure is sought for it.
  pelk_eos::physical_check(eos1, std::nullopt, t_pv, v);
  if (report_eos_error()) return;
  const float p = pelk_eos::get_pressure(v, t_pv, eos1);
  if (report_eos_error()) return;
  show_state(typed::vv0, p, v, false);
}

void efc_strain_pv() {
  start_handler();
  if (!v0_usable(strain_guard, v0_message)) return;
  float f = 0.0f;
  if (!read_real_field(ids::pv_strain, f, "Strain")) return;
  const float v = pelk_eos::get_volume_s(f, t_pv, eos1);
  if (report_eos_error()) return;
  const float p = pelk_eos::get_pressure(v, t_pv, eos1);
  if (report_eos_error()) return;
  show_state(typed::strain, p, v);
}

void efc_normp_pv() {
  start_handler();
  if (!v0_usable(v0_guard, v0_message_normp)) return;
  float normp = 0.0f, f = 0.0f;
  if (!read_real_field(ids::pv_normp, normp, "Norm. Pressure")) return;
  if (!read_real_field(ids::pv_strain, f, "Strain")) return;
  const float p = pelk_eos::pressure_f(normp, f, eos1);
  const float v = pelk_eos::get_volume(p, t_pv, eos1);
  if (report_eos_error()) return;
  show_state(typed::normp, p, v);
}

}  // namespace vumocalc
