// The calculations of the PV page: from one typed quantity of P, V, V/V0,
// f and F at 298 K, the others with K and K', and their esds when eos1
// carries a variance-covariance matrix. eos1 is only read here.
//
// Every esd shown is the standard deviation of its quantity with the typed
// input held exact, propagated through the whole variance-covariance matrix
// (covariances included): the state is worked out again from the typed
// input for the EoS with each parameter stepped. The typed quantity, and
// whatever it fixes by itself (V/V0 and f fix each other; F with f fixes
// P), show 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit.h"
#include "page_common.h"
#include "pelk_eos.h"
#include "pelk_io_messages.h"
#include "pv_page.h"
#include "pv_page_internal.h"
#include "vumo_ids.h"
#include "vumo_parameters.h"

namespace vumocalc {

namespace {

using pelk_eos::EOS_TYPE;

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

struct typed_input {
  typed kind = typed::press;
  float x = 0.0f;  // the value typed
  float f = 0.0f;  // with F: the strain of the f field, which F needs
};

// Every field that shows a result of the page.
constexpr int result_fields[] = {ids::pv_press, ids::pv_strain, ids::pv_volume, ids::pv_vv0,
                                 ids::pv_normp, ids::pv_k,      ids::pv_kprime};

// A calculation from this input that was refused leaves no result of an
// earlier one: only what the handler reads stays (F also reads f).
void blank_refused(typed kind) {
  std::vector<int> kept;
  switch (kind) {
    case typed::press: kept = {ids::pv_press}; break;
    case typed::volume: kept = {ids::pv_volume}; break;
    case typed::vv0: kept = {ids::pv_vv0}; break;
    case typed::strain: kept = {ids::pv_strain}; break;
    case typed::normp: kept = {ids::pv_normp, ids::pv_strain}; break;
  }
  blank_results(result_fields, kept, pv_internal::esd_labels);
}

// Reads an input; false, with the read message of the input in `refusal`,
// when the field does not hold a number.
bool read_input(int field, float& value, std::string_view what, std::string& refusal) {
  if (read_real_quiet(field, value)) return true;
  refusal = read_error_text(what);
  return false;
}

// P and V of the state that the input gives on the EoS e; false, with
// err_eos set, when the EoS cannot give it. Each step is tested before the
// next uses it.
bool state_of(const EOS_TYPE& e, const typed_input& in, float& p, float& v) {
  switch (in.kind) {
    case typed::press:
      p = in.x;
      v = pelk_eos::get_volume(p, t_pv, e);
      break;
    case typed::volume:
      v = in.x;
      p = pelk_eos::get_pressure(v, t_pv, e);
      break;
    case typed::vv0:
      v = in.x * pelk_eos::get_volume(0.0f, t_pv, e);
      p = pelk_eos::get_pressure(v, t_pv, e);
      break;
    case typed::strain:
      v = pelk_eos::get_volume_s(in.x, t_pv, e);
      if (pelk_eos::err_eos) return false;
      p = pelk_eos::get_pressure(v, t_pv, e);
      break;
    case typed::normp:
      p = pelk_eos::pressure_f(in.x, in.f, e);
      v = pelk_eos::get_volume(p, t_pv, e);
      break;
  }
  return !pelk_eos::err_eos;
}

// The state of the input on eos1; false, with the engine's text in the
// status bar, when there is none.
bool state_shown(const typed_input& in, float& p, float& v) {
  if (state_of(eos1, in, p, v)) return true;
  report_eos_error();
  return false;
}

// Everything the page shows of a state, in the order of the display.
enum quantity { q_p, q_v, q_vv0, q_f, q_normp, q_k, q_kp, n_quantities };
using quantities = std::array<float, n_quantities>;

// f and F of a state. The reference of the strain is the EoS's own V0 at
// 298 K: at zero strain F is then the intercept K0 of the f-F line rather
// than the 0 the data formula gives there.
void strain_of_state(const EOS_TYPE& e, float p, float v, float v0, float& f, float& normp) {
  if (std::fabs(p) >= pelk::tiny) {
    pelk_eos::ffcal_dat(v, v0, p, e, &normp, &f);
    if (pelk_eos::err_eos || f > pelk::tiny) return;
  }
  normp = f = 0.0f;
  pelk_eos::ffcal_eos(p, t_pv, e, normp, f);
}

// The quantities of the state (P, V) on the EoS e; errors in err_eos.
quantities values_of(const EOS_TYPE& e, const typed_input& in, float p, float v) {
  quantities q{};
  const float v0 = pelk_eos::get_volume(0.0f, t_pv, e);
  q[q_p] = p;
  q[q_v] = v;
  q[q_vv0] = v / v0;
  q[q_k] = pelk_eos::k_cal(v, t_pv, e);
  q[q_kp] = pelk_eos::kp_cal(v, t_pv, e);
  if (in.kind == typed::normp) {
    q[q_f] = in.f;
    q[q_normp] = in.x;
  } else {
    strain_of_state(e, p, v, v0, q[q_f], q[q_normp]);
  }
  return q;
}

// What the input fixes exactly: its own quantity and what follows from it
// alone.
bool fixed_by(const typed_input& in, quantity q) {
  switch (in.kind) {
    case typed::press: return q == q_p;
    case typed::volume: return q == q_v;
    case typed::vv0:
    case typed::strain: return q == q_vv0 || q == q_f;
    case typed::normp: return q == q_normp || q == q_f || q == q_p;
  }
  return false;
}

// The esds shown, each without a value where the engine could not work it
// out.
using esd_values = std::array<std::optional<float>, n_quantities>;

// The esds of the state of the input, (P, V) being that state on eos1,
// each with the input held exact. Where the engine's own esd is the esd of
// the same quantity it is taken when its pass finds it: V, K and K' at a
// given pressure, P at a given volume; derived_esd gives the others, and
// those. An esd that no pass finds is left out, and the first failure's
// text is kept in `failure`: the values stand without them.
esd_values esds_of(const typed_input& in, float p, float v, std::string& failure) {
  esd_values s{};
  quantities d{};
  pelk_eos::init_err_eos();
  pelk_eos::derived_esd(d, eos1, [&in](const EOS_TYPE& e, std::span<float> out) {
    float pe = 0.0f, ve = 0.0f;
    if (!state_of(e, in, pe, ve)) return;
    const quantities q = values_of(e, in, pe, ve);
    std::copy(q.begin(), q.end(), out.begin());
  });
  if (engine_value(0.0f, failure)) std::copy(d.begin(), d.end(), s.begin());
  if (in.kind == typed::volume) {
    pelk_eos::init_err_eos();
    if (const auto sp = engine_value(pelk_eos::get_pressure_esd(v, t_pv, eos1), failure)) s[q_p] = sp;
  }
  if (in.kind == typed::press || in.kind == typed::normp) {
    pelk_eos::eos_property_vector e{};
    pelk_eos::init_err_eos();
    pelk_eos::eos_cal_esd(e, p, t_pv, eos1);
    if (engine_value(0.0f, failure)) {
      s[q_v] = e(1);
      s[q_k] = e(2);
      s[q_kp] = e(3);
    }
  }
  for (int q = 0; q < n_quantities; ++q)
    if (fixed_by(in, static_cast<quantity>(q))) s[static_cast<std::size_t>(q)] = 0.0f;
  return s;
}

// The status bar after the esds of an EoS with a matrix: which esds no
// pass found beside the values shown, and why; nothing when every esd was
// found.
void write_esd_failure(const esd_values& s, const std::string& failure) {
  if (!has_vcv(eos1)) return;
  const bool lin = eos1.linear;
  const std::array<const char*, n_quantities> names = {"P", lin ? "L" : "V", lin ? "L/L0" : "V/V0", "f", "F",
                                                       "K", "K'"};
  std::vector<std::string> missing;
  for (std::size_t q = 0; q < s.size(); ++q)
    if (!s[q]) missing.emplace_back(names[q]);
  if (!missing.empty()) write_statusbar(pelk_eos::esds_not_found(missing, failure));
}

pv_display display_of(const quantities& q, const esd_values& s) {
  pv_display shown;
  shown.p = q[q_p];
  shown.v = q[q_v];
  shown.vv0 = q[q_vv0];
  shown.f = q[q_f];
  shown.normp = q[q_normp];
  shown.k = q[q_k];
  shown.kp = q[q_kp];
  shown.sp = s[q_p];
  shown.sv = s[q_v];
  shown.svv0 = s[q_vv0];
  shown.sf = s[q_f];
  shown.snormp = s[q_normp];
  shown.sk = s[q_k];
  shown.skp = s[q_kp];
  return shown;
}

// Steps shared by the input handlers once the state (P, V) is known: the
// physical check, V/V0, K, K', f and F, the esds when eos1 carries them,
// and the display of everything but the typed quantities.
// False, the reason in the status bar, when the engine refuses the state.
// An esd that no pass finds is left blank beside its value, the status bar
// saying which and why.
bool show_state(const typed_input& in, float p, float v, bool check_state) {
  if (check_state) {
    pelk_eos::physical_check(eos1, p, t_pv, v);
    if (report_eos_error()) return false;
  }
  const quantities q = values_of(eos1, in, p, v);
  if (report_eos_error()) return false;
  esd_values s{};
  std::string failure;
  if (has_vcv(eos1)) s = esds_of(in, p, v, failure);

  pv_display shown = display_of(q, s);
  switch (in.kind) {
    case typed::press: shown.p.reset(); break;
    case typed::volume: shown.v.reset(); break;
    case typed::vv0: shown.vv0.reset(); break;
    case typed::strain: shown.f.reset(); break;
    case typed::normp:
      shown.normp.reset();
      shown.f.reset();
      break;
  }
  w_cal_params_pv(shown);
  write_esd_failure(s, failure);
  return true;
}

// One input handler: the guard of V0, the read of the input (for F also of
// f), the state and its results. A refusal on the way blanks the results.
struct input_handler {
  typed kind;
  float v0_guard;
  std::string_view v0_message;
  int field;
  std::string_view what;
};

// False when the calculation is refused: an input that does not read (its
// message in read_refusal), or the guard or the engine (the reason in the
// status bar).
bool calculated(const input_handler& h, std::string& read_refusal) {
  if (!v0_usable(h.v0_guard, h.v0_message)) return false;
  typed_input in{h.kind};
  if (!read_input(h.field, in.x, h.what, read_refusal)) return false;
  if (h.kind == typed::normp && !read_input(ids::pv_strain, in.f, "Strain", read_refusal)) return false;
  if (h.kind == typed::vv0) {
    // The state is checked by its volume before a pressure is sought for it.
    pelk_eos::physical_check(eos1, std::nullopt, t_pv, in.x * pelk_eos::get_volume(0.0f, t_pv, eos1));
    if (report_eos_error()) return false;
  }
  float p = 0.0f, v = 0.0f;
  if (!state_shown(in, p, v)) return false;
  return show_state(in, p, v, h.kind != typed::vv0);
}

// The results go before the box of an unreadable input shows.
void run_input(const input_handler& h) {
  start_handler();
  std::string read_refusal;
  if (calculated(h, read_refusal)) return;
  blank_refused(h.kind);
  if (!read_refusal.empty()) pelk_io_messages::error_message(read_refusal);
}

}  // namespace

void init_calc_pv() {
  // A refused reference state leaves nothing of the EoS shown before.
  const auto refused = [] {
    if (!report_eos_error()) return false;
    blank_results(result_fields, {}, pv_internal::esd_labels);
    return true;
  };
  pelk_eos::physical_check(eos1, 0.0f, t_pv);
  if (refused()) return;

  // The reference state is V0 itself: P = 0, V/V0 = 1 and f = 0 exactly,
  // and F the intercept of the EoS's f-F line.
  const float v = pelk_eos::get_volume(0.0f, t_pv, eos1);
  quantities q{};
  q[q_p] = pelk_eos::get_pressure(v, t_pv, eos1);
  q[q_v] = v;
  q[q_vv0] = 1.0f;
  q[q_k] = pelk_eos::k_cal(v, t_pv, eos1);
  q[q_kp] = pelk_eos::kp_cal(v, t_pv, eos1);
  pelk_eos::ffcal_eos(0.0f, t_pv, eos1, q[q_normp], q[q_f]);
  if (refused()) return;
  esd_values s{};
  std::string failure;
  if (has_vcv(eos1)) {
    const typed_input zero{typed::press, 0.0f};
    s = esds_of(zero, 0.0f, v, failure);
    s[q_vv0] = 0.0f;
    s[q_f] = 0.0f;
  }
  w_cal_params_pv(display_of(q, s));
  write_esd_failure(s, failure);
}

void efc_press_pv() { run_input({typed::press, v0_guard, v0_message, ids::pv_press, "Pressure"}); }

void efc_volume_pv() { run_input({typed::volume, v0_guard, v0_message, ids::pv_volume, "Volume"}); }

void efc_vv0_pv() { run_input({typed::vv0, v0_guard, v0_message, ids::pv_vv0, "V/V0"}); }

void efc_strain_pv() { run_input({typed::strain, strain_guard, v0_message, ids::pv_strain, "Strain"}); }

void efc_normp_pv() { run_input({typed::normp, v0_guard, v0_message_normp, ids::pv_normp, "Norm. Pressure"}); }

}  // namespace vumocalc
