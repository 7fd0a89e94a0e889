// The PVT page's calculations: the inputs T, P, V and V/V00, the reference
// calculation at P = 0 and T = Tref, the temperature scale and the writer of
// the results with their esds.
//
// The temperature is held in kelvin. The field shows it in the chosen scale
// with one decimal; the page remembers the kelvin value behind what it wrote
// last, so that switching the scale back and forth, or calculating from the
// value shown, never takes the rounded text for the temperature.
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pelk_string_utilities.h"
#include "pvt_page.h"
#include "pvt_page_internal.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

using namespace pvt_internal;
using pelk_eos::EOS_TYPE;

namespace {

constexpr float celsius_zero = 273.15f;
constexpr int input_fields[] = {ids::pvt_temp, ids::pvt_press, ids::pvt_volume, ids::pvt_vv0};

// What the temperature field shows: its value as it reads back, the scale it
// was written in and the kelvin value behind it.
struct shown_temperature {
  bool valid = false;
  bool celsius = false;
  float text_value = 0.0f;
  float kelvin = 0.0f;
};
shown_temperature shown_t;

bool celsius_selected() {
  int position = 0;
  kit::WDialogGetRadioButton(ids::pvt_celsius, position);
  return position == 1;
}

void put_temperature(float kelvin) {
  const bool celsius = celsius_selected();
  kit::WDialogPutReal(ids::pvt_temp, celsius ? kelvin - celsius_zero : kelvin);
  float back = 0.0f;
  kit::WDialogGetReal(ids::pvt_temp, back);
  kit::WInfoError(1);
  shown_t = {true, celsius, back, kelvin};
}

// The kelvin value of a field text read in the given scale: the remembered
// value while the field still shows what the page wrote, else the text.
float kelvin_of(float field_value, bool celsius) {
  if (shown_t.valid && shown_t.celsius == celsius && field_value == shown_t.text_value) return shown_t.kelvin;
  return celsius ? field_value + celsius_zero : field_value;
}

// T in kelvin from the field; false (and nothing changed) when it does not
// hold a number.
bool read_temperature(float& kelvin) {
  float value = 0.0f;
  if (!read_real_quiet(ids::pvt_temp, value)) return false;
  const bool celsius = celsius_selected();
  kelvin = kelvin_of(value, celsius);
  shown_t = {true, celsius, value, kelvin};
  return true;
}

// The engine's error, if any, into the status bar; true when there was one.
bool failed() { return report_eos_error(); }

// K, K', alpha, Cp and Cv at the state. A quantity the engine cannot give
// stays without a value, its field is blanked by the writer and the first
// such failure is told in the status bar.
struct derived {
  std::optional<float> k, kp, alpha, cp, cv;
  std::string failure;
};

std::optional<float> take(float value, std::string& failure) {
  if (!pelk_eos::err_eos) return value;
  if (failure.empty()) failure = pelk_string_utilities::trim(pelk_eos::err_eos_mess);
  pelk_eos::init_err_eos();
  return std::nullopt;
}

derived derived_at(float p, float t, float v) {
  derived d;
  pelk_eos::init_err_eos();
  d.k = take(pelk_eos::k_cal(v, t, eos2), d.failure);
  d.kp = take(pelk_eos::kp_cal(v, t, eos2), d.failure);
  d.alpha = take(pelk_eos::alpha_cal(p, t, eos2), d.failure);
  d.cp = take(pelk_eos::get_cp(p, t, eos2), d.failure);
  d.cv = take(pelk_eos::get_cv(p, t, eos2), d.failure);
  return d;
}

// The esds of V, K, K', alpha at (P, T), V0 at T and V at (P, Tref). An esd
// call that fails leaves its esds out rather than show a partial number.
struct esds {
  std::optional<float> v, k, kp, alpha, v0t, vp0;
};

esds esds_at(float p, float t, std::string& failure) {
  esds e;
  pelk_eos::eos_property_vector s{};
  pelk_eos::init_err_eos();
  pelk_eos::eos_cal_esd(s, p, t, eos2);
  if (take(0.0f, failure)) e = {s(1), s(2), s(3), s(6), std::nullopt, std::nullopt};
  pelk_eos::eos_cal_esd(s, 0.0f, t, eos2);
  if (take(0.0f, failure)) e.v0t = s(1);
  pelk_eos::eos_cal_esd(s, p, eos2.tref, eos2);
  if (take(0.0f, failure)) e.vp0 = s(1);
  return e;
}

std::optional<float> pressure_esd(float v, float t, std::string& failure) {
  pelk_eos::init_err_eos();
  return take(pelk_eos::get_pressure_esd(v, t, eos2), failure);
}

// How the esds of P, V and V/V00 come about: an input P has esd 0, an input
// V or V/V00 makes V and V/V00 exact, a temperature input propagates all.
enum class given { temperature, pressure, volume };

// The end of every calculation: K, K', alpha, Cp and Cv at the state, the
// esds when the EoS carries a matrix, and the results written. A quantity
// that failed has its field blanked, and the first failure is told.
void finish(pvt_display shown, given input, float p, float t, float v, float v00, std::string failure = {}) {
  const derived d = derived_at(p, t, v);
  shown.k = d.k;
  shown.kp = d.kp;
  shown.alpha = d.alpha;
  shown.cp = d.cp;
  shown.cv = d.cv;
  if (has_vcv(eos2)) {
    const esds e = esds_at(p, t, failure);
    shown.sp = input == given::pressure ? std::optional<float>(0.0f) : pressure_esd(v, t, failure);
    if (input == given::volume) {
      shown.sv = 0.0f;
      shown.svv0 = 0.0f;
    } else {
      shown.sv = e.v;
      if (e.v) shown.svv0 = *e.v / v00;
    }
    shown.sv0t = e.v0t;
    shown.svp0 = e.vp0;
    shown.sk = e.k;
    shown.skp = e.kp;
    shown.salpha = e.alpha;
  }
  w_cal_params_pvt(shown);
  const std::pair<int, const std::optional<float>*> results[] = {
      {ids::pvt_k, &d.k}, {ids::pvt_kprime, &d.kp}, {ids::pvt_alpha, &d.alpha}, {ids::pvt_cp, &d.cp},
      {ids::pvt_cv, &d.cv}};
  for (const auto& [field, value] : results)
    if (!value->has_value()) kit::WDialogClearField(field);
  if (failure.empty()) failure = d.failure;
  if (!failure.empty()) write_statusbar(failure);
}

// The start of every input handler.
void start_input() {
  kit::WInfoError(1);
  pelk_eos::init_err_eos();
  write_statusbar(" ");
}

// The temperature at which V0(T) is v, for an EoS with no compression model;
// nullopt, with the reason in the status bar, when there is none.
std::optional<float> temperature_of_v0(float v) {
  const float t = pelk_eos::get_temperature_p0(v, eos2, 0.0f, 3500.0f);
  if (failed()) return std::nullopt;
  if (t < 0.0f) {
    write_statusbar("Temperature calculated was negative!");
    pelk_eos::init_err_eos();
    return std::nullopt;
  }
  return t;
}

// P at the volume and T, or without a compression model the temperature at
// which V0(T) is the volume and P = 0; false, the reason told, when the
// engine or the search fails.
bool state_of_volume(float v, float& t, float& p) {
  p = 0.0f;
  if (eos2.imodel > 0) {
    p = pelk_eos::get_pressure(v, t, eos2);
    return !failed();
  }
  const std::optional<float> found = temperature_of_v0(v);
  if (!found) return false;
  t = *found;
  return true;
}

// V0 at T and the volume at P and the reference temperature into shown;
// false, the reason told, when the engine cannot give them.
bool put_reference_volumes(float p, float t, pvt_display& shown) {
  shown.v0t = pelk_eos::get_volume(0.0f, t, eos2);
  shown.vp0 = pelk_eos::get_volume(p, eos2.tref, eos2);
  return !failed();
}

}  // namespace

void active_fields_pvt(int option) {
  for (int field : input_fields) kit::WDialogFieldOptions(field, 3, option);
}

void cal_pvt_off() {
  kit::WDialogSelect(ids::dlg_pvt);
  set_state({ids::pvt_celsius, ids::pvt_kelvin, ids::pvt_temp, ids::pvt_press, ids::pvt_volume, ids::pvt_vv0,
             ids::pvt_cp, ids::pvt_cv},
            closed);
  for (int label : {ids::pvt_esd_press, ids::pvt_esd_volume, ids::pvt_esd_vv0, ids::pvt_esd_v0t, ids::pvt_esd_vp0,
                    ids::pvt_esd_k, ids::pvt_esd_kprime, ids::pvt_esd_alpha, ids::pvt_esd_cp, ids::pvt_esd_cv})
    put_esd(label, std::nullopt, 0);
}

void w_cal_state_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  if (eos2.itherm == 0) {
    set_state({ids::pvt_celsius, ids::pvt_kelvin, ids::pvt_temp, ids::pvt_press, ids::pvt_volume, ids::pvt_vv0},
              closed);
    return;
  }
  set_state({ids::pvt_celsius, ids::pvt_kelvin, ids::pvt_temp, ids::pvt_volume, ids::pvt_vv0}, open);
  kit::WDialogFieldState(ids::pvt_press, eos2.imodel > 0 ? open : closed);
}

void w_cal_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  if (define_ticked() || std::fabs(eos2.params(1)) < 1.1920929e-7f) cal_pvt_off();
  else w_cal_state_pvt();
}

void w_cal_params_pvt(const pvt_display& shown) {
  kit::WDialogSelect(ids::dlg_pvt);
  const float af = eos2.alphafactor;
  const auto scaled = [af](std::optional<float> x) { return x ? std::optional<float>(*x * af) : std::nullopt; };
  if (shown.t) put_temperature(*shown.t);
  put_value(ids::pvt_press, shown.p);
  put_esd(ids::pvt_esd_press, shown.sp, 3);
  put_value(ids::pvt_volume, shown.v);
  put_esd(ids::pvt_esd_volume, shown.sv, 4);
  put_value(ids::pvt_vv0, shown.vv0);
  put_esd(ids::pvt_esd_vv0, shown.svv0, 5);
  put_value(ids::pvt_v0t, shown.v0t);
  put_esd(ids::pvt_esd_v0t, shown.sv0t, 5);
  put_value(ids::pvt_vp0, shown.vp0);
  put_esd(ids::pvt_esd_vp0, shown.svp0, 5);
  put_value(ids::pvt_k, shown.k);
  put_esd(ids::pvt_esd_k, shown.sk, 4);
  put_value(ids::pvt_kprime, shown.kp);
  put_esd(ids::pvt_esd_kprime, shown.skp, 4);
  put_value(ids::pvt_alpha, scaled(shown.alpha));
  put_esd(ids::pvt_esd_alpha, scaled(shown.salpha), 4);
  put_value(ids::pvt_cp, shown.cp);
  put_esd(ids::pvt_esd_cp, std::nullopt, 4);
  put_value(ids::pvt_cv, shown.cv);
  put_esd(ids::pvt_esd_cv, std::nullopt, 4);
}

void init_calc_pvt() {
  kit::WDialogSelect(ids::dlg_pvt);
  pelk_eos::init_err_eos();
  const float t = eos2.tref;
  std::string failure;
  const auto note = [&failure] {
    if (!pelk_eos::err_eos) return;
    if (failure.empty()) failure = pelk_string_utilities::trim(pelk_eos::err_eos_mess);
    pelk_eos::init_err_eos();
  };

  pelk_eos::physical_check(eos2, 0.0f, t);
  note();
  const float v = pelk_eos::get_volume(0.0f, t, eos2);
  const float p = pelk_eos::get_pressure(v, t, eos2);
  const float v0t = pelk_eos::get_volume(0.0f, t, eos2);
  const float vp0 = pelk_eos::get_volume(p, eos2.tref, eos2);
  note();
  pvt_display shown;
  shown.t = t;
  shown.p = p;
  shown.v = v;
  shown.vv0 = 1.0f;
  shown.v0t = v0t;
  shown.vp0 = vp0;
  finish(shown, given::volume, p, t, v, v, failure);
}

void efc_tscale_pvt() {
  float value = 0.0f;
  if (!read_real_quiet(ids::pvt_temp, value)) return;
  const bool celsius = celsius_selected();
  // The scale the field was written in; a click on the button already
  // selected changes nothing.
  const bool was_celsius = shown_t.valid ? shown_t.celsius : !celsius;
  if (was_celsius == celsius) return;
  put_temperature(kelvin_of(value, was_celsius));
}

void efc_temp_pvt() {
  start_input();
  float t = 0.0f;
  float p = 0.0f;
  if (!read_temperature(t)) return;
  if (eos2.imodel > 0 && !read_real_quiet(ids::pvt_press, p)) return;

  pelk_eos::physical_check(eos2, p, t);
  if (failed()) return;
  const float v = pelk_eos::get_volume(p, t, eos2);
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  if (failed()) return;
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return;

  shown.p = p;
  shown.v = v;
  shown.vv0 = v / v00;
  finish(shown, given::temperature, p, t, v, v00);
}

void efc_press_pvt() {
  start_input();
  float p = 0.0f;
  float t = 0.0f;
  if (!read_real_quiet(ids::pvt_press, p)) return;
  if (!read_temperature(t)) return;

  pelk_eos::physical_check(eos2, p, t);
  if (failed()) return;
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  const float v = pelk_eos::get_volume(p, t, eos2);
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return;

  shown.v = v;
  shown.vv0 = v / v00;
  finish(shown, given::pressure, p, t, v, v00);
}

void efc_volume_pvt() {
  start_input();
  float v = 0.0f;
  float t = 0.0f;
  if (!read_real_quiet(ids::pvt_volume, v)) return;
  if (!read_temperature(t)) return;

  float p = 0.0f;
  if (!state_of_volume(v, t, p)) return;

  pelk_eos::physical_check(eos2, p, t, v);
  if (failed()) return;
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return;

  shown.p = p;
  shown.vv0 = v / v00;
  finish(shown, given::volume, p, t, v, v00);
}

void efc_vv0_pvt() {
  start_input();
  float x = 0.0f;
  float t = eos2.tref;
  if (!read_real_quiet(ids::pvt_vv0, x)) return;
  if (eos2.imodel > 0 && eos2.itherm != 0 && !read_temperature(t)) return;

  // V00 and V are tested here: the state check below starts by clearing the
  // engine's flags.
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  const float v = x * v00;
  if (failed()) return;
  float p = 0.0f;
  if (!state_of_volume(v, t, p)) return;

  pelk_eos::physical_check(eos2, p, t, v);
  if (failed()) return;
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return;

  shown.p = p;
  shown.v = v;
  finish(shown, given::volume, p, t, v, v00);
}

}  // namespace vumocalc
