// The PVT page's calculations: the inputs T, P, V and V/V00, the reference
// calculation at P = 0 and T = Tref, the temperature scale and the writer of
// the results with their esds.
//
// The temperature is held in kelvin. The field shows it in the chosen scale
// with one decimal; the page remembers the kelvin value behind what it wrote
// last, so that switching the scale back and forth, or calculating from the
// value shown, never takes the rounded text for the temperature.
//
// Every esd shown is the standard deviation of its quantity with what the
// user gave held exact (the conditions P and T, or a volume or V/V00 at the
// temperature of the field), through the whole variance-covariance matrix.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Reads an input of a calculation; false when it does not hold a number,
// with the field's read message in the status bar (no box: the inputs send
// every edit, and a number being typed may not read yet).
bool read_input(int field, float& value, std::string_view what) {
  if (read_real_quiet(field, value)) return true;
  write_statusbar(read_error_text(what));
  return false;
}

// T in kelvin from the field; false (and nothing changed) when it does not
// hold a number, as read_input says.
bool read_temperature(float& kelvin) {
  float value = 0.0f;
  if (!read_input(ids::pvt_temp, value, "Temperature")) return false;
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

derived derived_at(float p, float t, float v) {
  derived d;
  pelk_eos::init_err_eos();
  d.k = engine_value(pelk_eos::k_cal(v, t, eos2), d.failure);
  d.kp = engine_value(pelk_eos::kp_cal(v, t, eos2), d.failure);
  d.alpha = engine_value(pelk_eos::alpha_cal(p, t, eos2), d.failure);
  d.cp = engine_value(pelk_eos::get_cp(p, t, eos2), d.failure);
  d.cv = engine_value(pelk_eos::get_cv(p, t, eos2), d.failure);
  return d;
}

std::optional<float> pressure_esd(float v, float t, std::string& failure) {
  pelk_eos::init_err_eos();
  return engine_value(pelk_eos::get_pressure_esd(v, t, eos2), failure);
}

// What a calculation was given, held exact in its esds: the conditions
// (P, T) of the temperature and pressure inputs, or a volume or V/V00 at
// the temperature of the field (without a compression model the
// temperature is then found from the volume, and P is 0). The reference
// state is the conditions (0, Tref), where V/V00 is 1 by definition.
enum class given { conditions, reference, volume, ratio };

struct pvt_input {
  given kind = given::conditions;
  float x = 0.0f;  // the volume or V/V00 typed
  float p = 0.0f;  // the conditions
  float t = 0.0f;
};

// The quantities of a state that carry an esd.
enum row { r_p, r_v, r_vv0, r_v0t, r_vp0, r_k, r_kp, r_alpha, n_rows };
using rows = std::array<float, n_rows>;

// The state that the input gives on the EoS e, worked out as the handlers
// do: the volumes and P, then, with moduli set, K, K' and alpha (which an
// EoS without a compression model may not give); false, with err_eos set,
// when the EoS cannot give them.
bool state_on(const EOS_TYPE& e, const pvt_input& in, bool moduli, rows& q) {
  float t = in.t, p = in.p, v = 0.0f;
  const float v00 = pelk_eos::get_volume(0.0f, e.tref, e);
  if (in.kind == given::conditions || in.kind == given::reference) {
    v = pelk_eos::get_volume(p, t, e);
  } else {
    v = in.kind == given::volume ? in.x : in.x * v00;
    if (e.imodel > 0) {
      p = pelk_eos::get_pressure(v, t, e);
    } else {
      // The temperature is found only for what depends on it.
      p = 0.0f;
      if (moduli) t = pelk_eos::get_temperature_p0(v, e, 0.0f, 3500.0f);
    }
  }
  q[r_p] = p;
  q[r_v] = v;
  q[r_vv0] = v / v00;
  q[r_vp0] = pelk_eos::get_volume(p, e.tref, e);
  if (e.imodel > 0 || moduli || in.kind == given::conditions || in.kind == given::reference)
    q[r_v0t] = pelk_eos::get_volume(0.0f, t, e);
  if (!moduli || pelk_eos::err_eos) return !pelk_eos::err_eos;
  q[r_k] = pelk_eos::k_cal(v, t, e);
  q[r_kp] = pelk_eos::kp_cal(v, t, e);
  q[r_alpha] = pelk_eos::alpha_cal(p, t, e);
  return !pelk_eos::err_eos;
}

// The esds of the state (P, T, V) that the input gave on eos2: each the
// standard deviation of its quantity with the input held exact, through
// the whole variance-covariance matrix. The engine's esds serve where they
// are those of the same quantity and its pass finds them: V, K, K' and
// alpha at the given conditions, V0 at T (T given), V at (P, Tref) (P
// given), P at a given volume; derived_esd gives the others, and those. An
// esd that no pass finds is left out, the first failure's text kept.
struct esds {
  std::optional<float> p, v, vv0, v0t, vp0, k, kp, alpha;
};

// eos_cal_esd of eos2 at (P, T); nullopt, its failure kept, when its
// passes cannot find them all.
std::optional<pelk_eos::eos_property_vector> engine_esds(float p, float t, std::string& failure) {
  pelk_eos::eos_property_vector c{};
  pelk_eos::init_err_eos();
  pelk_eos::eos_cal_esd(c, p, t, eos2);
  if (!engine_value(0.0f, failure)) return std::nullopt;
  return c;
}

void fill(std::optional<float>& esd, float value) {
  if (!esd) esd = value;
}

esds esds_of(const pvt_input& in, float p, float t, float v, std::string& failure) {
  esds e;
  const bool conditions = in.kind == given::conditions || in.kind == given::reference;
  const bool compression = eos2.imodel > 0;
  if (conditions) {
    if (const auto c = engine_esds(p, t, failure)) {
      e.v = (*c)(1);
      e.k = (*c)(2);
      e.kp = (*c)(3);
      e.alpha = (*c)(6);
    }
    if (const auto c = engine_esds(p, eos2.tref, failure)) e.vp0 = (*c)(1);
  }
  if (conditions || compression) {
    if (const auto c = engine_esds(0.0f, t, failure)) e.v0t = (*c)(1);
  }
  if (in.kind == given::volume && compression) e.p = pressure_esd(v, t, failure);

  // The volumes and the moduli apart, so that a modulus the EoS cannot give
  // leaves the volumes' esds. At the reference state P and V/V00 are fixed:
  // the volumes' pass is made only for a volume whose engine pass failed.
  const bool volumes = in.kind != given::reference || !e.v || !e.v0t || !e.vp0;
  for (const bool moduli : {false, true}) {
    if (moduli ? e.k && e.kp : !volumes) continue;
    rows s{};
    pelk_eos::init_err_eos();
    pelk_eos::derived_esd(s, eos2, [&in, moduli](const EOS_TYPE& r, std::span<float> out) {
      rows q{};
      if (state_on(r, in, moduli, q)) std::copy(q.begin(), q.end(), out.begin());
    });
    if (!engine_value(0.0f, failure)) continue;
    if (moduli) {
      fill(e.k, s[r_k]);
      fill(e.kp, s[r_kp]);
    } else {
      fill(e.p, s[r_p]);
      fill(e.v, s[r_v]);
      fill(e.vv0, s[r_vv0]);
      fill(e.v0t, s[r_v0t]);
      fill(e.vp0, s[r_vp0]);
    }
  }

  // The expansion's esd is taken as the engine takes it at given
  // conditions: derived_esd in wide steps, at a given volume with the
  // volume held and the pressure found from it.
  if (!e.alpha) {
    std::array<float, 1> sa{};
    pelk_eos::init_err_eos();
    pelk_eos::derived_esd(
        sa, eos2,
        [&in](const EOS_TYPE& r, std::span<float> out) {
          rows q{};
          if (state_on(r, in, true, q)) out[0] = q[r_alpha];
        },
        pelk_eos::esd_steps::wide);
    if (engine_value(0.0f, failure)) e.alpha = sa[0];
  }

  // What the input fixes by itself.
  switch (in.kind) {
    case given::conditions: e.p = 0.0f; break;
    case given::reference:
      e.p = 0.0f;
      e.vv0 = 0.0f;
      break;
    case given::volume:
      e.v = 0.0f;
      // Without a compression model P is 0 and T is found so that V0(T) is V.
      if (!compression) e.p = e.v0t = 0.0f;
      break;
    case given::ratio:
      e.vv0 = 0.0f;
      if (!compression) {
        e.p = 0.0f;
        e.v0t = e.v;
      }
      break;
  }
  return e;
}

// What the status bar says of the esds that no pass found beside the
// values shown (a modulus or the expansion the engine cannot give shows
// neither): which, and why; empty when every esd was found.
std::string esd_failure_text(const pvt_display& shown, const std::string& failure) {
  const bool lin = eos2.linear, thermal = eos2.itherm != 0;
  struct shown_esd {
    const std::optional<float>& esd;
    bool value;
    const char* name;
  };
  const shown_esd rows[] = {
      {shown.sp, true, "P"},
      {shown.sv, true, lin ? "L" : "V"},
      {shown.svv0, true, lin ? (thermal ? "L/L00" : "L/L0") : (thermal ? "V/V00" : "V/V0")},
      {shown.sv0t, true, lin ? "L0T" : "V0T"},
      {shown.svp0, true, lin ? "LP0" : "VP0"},
      {shown.sk, shown.k.has_value(), "K"},
      {shown.skp, shown.kp.has_value(), "K'"},
      {shown.salpha, shown.alpha.has_value(), "alpha"},
  };
  std::vector<std::string> missing;
  for (const shown_esd& r : rows)
    if (r.value && !r.esd) missing.emplace_back(r.name);
  return pelk_eos::esds_not_found(missing, failure);
}

// The end of every calculation: K, K', alpha, Cp and Cv at the state, the
// esds when the EoS carries a matrix, and the results written. A quantity
// that failed has its field blanked, and the first failure is told; then
// which esds no pass found, and why.
void finish(pvt_display shown, const pvt_input& input, float p, float t, float v, std::string failure = {}) {
  const derived d = derived_at(p, t, v);
  shown.k = d.k;
  shown.kp = d.kp;
  shown.alpha = d.alpha;
  shown.cp = d.cp;
  shown.cv = d.cv;
  std::string esd_text;
  if (has_vcv(eos2)) {
    std::string esd_failure;
    const esds e = esds_of(input, p, t, v, esd_failure);
    shown.sp = e.p;
    shown.sv = e.v;
    shown.svv0 = e.vv0;
    shown.sv0t = e.v0t;
    shown.svp0 = e.vp0;
    shown.sk = e.k;
    shown.skp = e.kp;
    shown.salpha = e.alpha;
    esd_text = esd_failure_text(shown, esd_failure);
  }
  w_cal_params_pvt(shown);
  const std::pair<int, const std::optional<float>*> results[] = {
      {ids::pvt_k, &d.k}, {ids::pvt_kprime, &d.kp}, {ids::pvt_alpha, &d.alpha}, {ids::pvt_cp, &d.cp},
      {ids::pvt_cv, &d.cv}};
  for (const auto& [field, value] : results)
    if (!value->has_value()) kit::WDialogClearField(field);
  if (failure.empty()) failure = d.failure;
  if (!esd_text.empty()) failure += (failure.empty() ? "" : "; ") + esd_text;
  if (!failure.empty()) write_statusbar(failure);
}

// Every field that shows a result; the temperature is read by every input
// handler and never rewritten by it.
constexpr int result_fields[] = {ids::pvt_press, ids::pvt_volume, ids::pvt_vv0, ids::pvt_v0t, ids::pvt_vp0,
                                 ids::pvt_k,     ids::pvt_kprime, ids::pvt_alpha, ids::pvt_cp, ids::pvt_cv};

// A calculation that was refused (an input that does not read or the
// engine, the reason in the status bar) leaves no result of an earlier one. The temperature and the fields the handler
// reads stay as typed.
void blank_refused(std::initializer_list<int> read) {
  blank_results(result_fields, std::span<const int>(read.begin(), read.size()), esd_labels);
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
  for (int label : esd_labels) put_esd(label, std::nullopt, 0);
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
  finish(shown, {given::reference, 0.0f, p, t}, p, t, v, failure);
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

namespace {

// The four input handlers' calculations; false when the input does not
// read or the engine refuses the state (the reason told).
bool from_temperature() {
  float t = 0.0f;
  float p = 0.0f;
  if (!read_temperature(t) || (eos2.imodel > 0 && !read_input(ids::pvt_press, p, "Pressure"))) return false;

  pelk_eos::physical_check(eos2, p, t);
  if (failed()) return false;
  const float v = pelk_eos::get_volume(p, t, eos2);
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  if (failed()) return false;
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return false;

  shown.p = p;
  shown.v = v;
  shown.vv0 = v / v00;
  finish(shown, {given::conditions, 0.0f, p, t}, p, t, v);
  return true;
}

bool from_pressure() {
  float p = 0.0f;
  float t = 0.0f;
  if (!read_input(ids::pvt_press, p, "Pressure") || !read_temperature(t)) return false;

  pelk_eos::physical_check(eos2, p, t);
  if (failed()) return false;
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  const float v = pelk_eos::get_volume(p, t, eos2);
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return false;

  shown.v = v;
  shown.vv0 = v / v00;
  finish(shown, {given::conditions, 0.0f, p, t}, p, t, v);
  return true;
}

bool from_volume() {
  float v = 0.0f;
  float t = 0.0f;
  if (!read_input(ids::pvt_volume, v, "Volume") || !read_temperature(t)) return false;
  const pvt_input in{given::volume, v, 0.0f, t};

  float p = 0.0f;
  if (!state_of_volume(v, t, p)) return false;

  pelk_eos::physical_check(eos2, p, t, v);
  if (failed()) return false;
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return false;

  shown.p = p;
  shown.vv0 = v / v00;
  // Without a compression model the temperature was found from the volume.
  if (eos2.imodel <= 0) shown.t = t;
  finish(shown, in, p, t, v);
  return true;
}

bool from_ratio() {
  float x = 0.0f;
  float t = eos2.tref;
  if (!read_input(ids::pvt_vv0, x, "V/V00") || (eos2.imodel > 0 && eos2.itherm != 0 && !read_temperature(t)))
    return false;
  const pvt_input in{given::ratio, x, 0.0f, t};

  // V00 and V are tested here: the state check below starts by clearing the
  // engine's flags.
  const float v00 = pelk_eos::get_volume(0.0f, eos2.tref, eos2);
  const float v = x * v00;
  if (failed()) return false;
  float p = 0.0f;
  if (!state_of_volume(v, t, p)) return false;

  pelk_eos::physical_check(eos2, p, t, v);
  if (failed()) return false;
  pvt_display shown;
  if (!put_reference_volumes(p, t, shown)) return false;

  shown.p = p;
  shown.v = v;
  if (eos2.imodel <= 0) shown.t = t;
  finish(shown, in, p, t, v);
  return true;
}

}  // namespace

void efc_temp_pvt() {
  start_input();
  if (!from_temperature()) blank_refused({ids::pvt_press});
}

void efc_press_pvt() {
  start_input();
  if (!from_pressure()) blank_refused({ids::pvt_press});
}

void efc_volume_pvt() {
  start_input();
  if (!from_volume()) blank_refused({ids::pvt_volume});
}

void efc_vv0_pvt() {
  start_input();
  if (!from_ratio()) blank_refused({ids::pvt_vv0});
}

}  // namespace vumocalc
