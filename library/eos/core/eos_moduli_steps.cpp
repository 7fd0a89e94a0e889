// Moduli by numerical differences and searches: K'' over pressure, dK/dT
// over temperature, and the volume at which K takes a given value. Each
// difference keeps its five points on one side of a transition and inside
// the range where the EoS has a positive modulus.
#include <bit>
#include <cmath>
#include <cstdint>

#include "eos_eval_internal.h"
#include "eos_flags_internal.h"
#include "eos_moduli.h"
#include "eos_moduli_internal.h"
#include "eos_names.h"
#include "eos_pressure.h"

namespace pelk_eos {

namespace ei = eval_internal;
namespace mi = moduli_internal;
using flags_internal::flag_state;
using mi::central_difference;
using mi::mode_model;

namespace {

using pelk::tiny;

// Trials of a lowered upper temperature before a difference step gives up.
constexpr int max_step_trials = 60;
constexpr int max_secant_steps = 10;
constexpr int max_old_secant_steps = 100;
// The march covers 0.001 V0 to 2 V0 in 0.1 % steps; a record whose V0 gives
// no finite step still ends.
constexpr int max_march_steps = 2100;

// Secant step towards target from the last two points, no larger than the
// move before it (a flat pair keeps that move).
float limited_secant(float target, float v, float k, float v_prev, float k_prev, float last_move) {
  float delta = (target - k) * (v - v_prev) / (k - k_prev);
  if (!std::isfinite(delta)) delta = last_move;
  if (std::fabs(delta) > std::fabs(last_move)) delta = std::copysign(std::fabs(last_move), delta);
  return delta;
}

// A step from v that would leave positive volumes goes to 0.99 v instead.
float next_volume(float v, float delta) {
  const float vn = v + delta;
  return vn < 0.0f ? 0.99f * v : vn;
}

// Volume at which k_cal(V, t) equals target: march from V0 in steps of
// 0.1 % of V0 towards the target, then refine by at most ten secant steps,
// done when K is within rel_tol of the target. The searched range is
// 0.001 V0 to 2 V0; a target not met there gives that bound. Errors of the
// march are dropped once the refinement starts; the state of the last
// refinement evaluation is what the caller sees.
float march_to_modulus(ei::evaluation& ev, float target, float t, float rel_tol) {
  const float v0 = ev.eos().params(1);
  auto k_at = [&ev, t](float v) { return ei::k_of(ev, v, t, std::nullopt); };
  const float k_ref = k_at(v0);
  const bool compress = target > k_ref;
  const float step = (compress ? -0.001f : 0.001f) * v0;

  const float bound = compress ? 0.001f * v0 : 2.0f * v0;
  float v_before = v0;
  for (int n = 1;; ++n) {
    const float v = v0 + static_cast<float>(n) * step;
    const float k = k_at(v);
    if (compress ? k > target : k < target) break;
    if (compress ? v < bound : v > bound) return bound;
    if (n >= max_march_steps) return bound;
    v_before = v;
  }

  const bool err_before = err_eos;
  float v = v_before, v_prev = 0.0f, k_prev = 0.0f, move = step;
  for (int n = 1; n <= max_secant_steps; ++n) {
    err_eos = false;
    const float k = k_at(v);
    if (std::fabs(k - target) < rel_tol * std::fabs(target) || n == max_secant_steps) break;
    const float delta = n == 1 ? step : limited_secant(target, v, k, v_prev, k_prev, move);
    v_prev = v;
    k_prev = k;
    move = delta;
    v = next_volume(v, delta);
  }
  err_eos = err_eos || err_before;
  return v;
}

float volume_at_modulus(ei::evaluation& ev, float target, float t, float rel_tol) {
  auto search = [&] { return march_to_modulus(ev, target, t, rel_tol); };
  ei::search_memo* memo = ev.units().memo();
  return memo ? memo->volume_at_modulus(ev, target, t, rel_tol, search) : search();
}

// The pressure step of K'' at (p, t) kept on one side of a transition.
float pressure_step_inside_phase(float p, float t, float h, const EOS_TYPE& eos) {
  if (eos.itran < 1 || eos.itran > 3) return h;
  float ptr = 0.0f;
  if (eos.itran == 1) ptr = eos.params(21);
  if (eos.itran == 3) ptr = get_transition_pressure(t, eos);
  const bool side = transition_phase(p, t, eos);
  if (transition_phase(p + 2.0f * h, t, eos) != side) h = 0.2f * std::fabs(ptr - p);
  if (transition_phase(p - 2.0f * h, t, eos) != side) h = 0.2f * std::fabs(ptr - p);
  return h;
}

}  // namespace

// Landau P never changes side in temperature.
float mi::step_inside_phase(float p, float t, float dt, const EOS_TYPE& eos, float shrink) {
  if (eos.itran != 2 && eos.itran != 3) return dt;
  const float ttr = get_transition_temperature(p, eos);
  const bool side = transition_phase(p, t, eos);
  if (transition_phase(p, t + 2.0f * dt, eos) != side) dt = shrink * std::fabs(ttr - t);
  if (transition_phase(p, t - 2.0f * dt, eos) != side) dt = shrink * std::fabs(ttr - t);
  return dt;
}

bool mi::positive_modulus_temperature(ei::evaluation& ev, float p, float t, float& tu) {
  if (tu < t) return true;  // no upper point above t to move
  flag_state flags;
  for (int trial = 0; trial < max_step_trials && tu >= t; ++trial) {
    const float v = ei::volume_of(ev, p, tu);
    const float k = ei::k_of(ev, v, tu, p);
    if (k > 0.0f && !err_eos) {
      flags.accept();
      return true;
    }
    flags.reject();
    tu = tu - 0.1f * (tu - t);
  }
  flags.accept();
  return false;
}

float ei::kpp_of(evaluation& ev, float v, float t) {
  const EOS_TYPE& eos = ev.eos();
  if (eos.imodel == -1) return 0.0f;
  if (eos.imodel == 1 && eos.itran == 0) return 0.0f;
  float h = k_of(ev, v, t, std::nullopt) / 100.0f;
  const float p = pressure_of(ev, v, t);
  h = pressure_step_inside_phase(p, t, h, eos);

  if (mode_model(eos.itherm)) {
    // The lowest pressure of the difference must stay above both the
    // pressure where K vanishes at T and the one where K is half K0 at Tref.
    const float v_soft = volume_at_modulus(ev, 0.0f, t, 0.0f);
    const float v_half = volume_at_modulus(ev, 0.5f * eos.params(2), eos.tref, 0.001f);
    const float vlim = v_soft > tiny ? std::fmin(v_soft, v_half) : v_half;
    const float plim = pressure_of(ev, vlim, t);
    if (plim > p - 2.0f * h) h = 0.2f * std::fabs(p - plim);
  }
  if (!(std::fabs(h) > tiny)) {
    set_err_eos("No pressure step for K'' in Kppcal: zero modulus or pressure on the transition");
    return 0.0f;
  }

  float kp[5];
  for (int m = -2; m <= 2; ++m) {
    const float pm = p + static_cast<float>(m) * h;
    kp[m + 2] = kp_of(ev, volume_of(ev, pm, t), t, pm);
  }
  return central_difference(kp, h);
}

float ei::dkdt_of(evaluation& ev, float p, float t, std::optional<float> deltat) {
  const EOS_TYPE& eos = ev.eos();
  float dt = deltat.value_or(30.0f);
  if (t - 2.0f * dt < 0.0f) dt = t / 2.1f;
  dt = mi::step_inside_phase(p, t, dt, eos, 0.4f);

  if (mode_model(eos.itherm)) {
    float tu = t + 2.0f * dt;
    if (!mi::positive_modulus_temperature(ev, p, t, tu)) {
      set_err_eos("No positive bulk modulus above T for dK/dT in dKdT_cal");
      return 0.0f;
    }
    dt = 0.4f * std::fabs(tu - t);
  }

  auto k_at = [&](float tt) { return k_of(ev, volume_of(ev, p, tt), tt, p); };
  if (t < 1.0f) return k_at(1.0f) - k_at(0.0f);
  if (!(dt > 0.0f)) {
    set_err_eos("No temperature step for dK/dT in dKdT_cal: T is on the transition");
    return 0.0f;
  }
  float k[5];
  for (int m = -2; m <= 2; ++m) k[m + 2] = k_at(static_cast<float>(m) * dt + t);
  return central_difference(k, dt);
}

ei::search_memo::key ei::search_memo::key_of(const evaluation& ev, float target, float t, float rel_tol) {
  key k{};
  const EOS_TYPE& e = ev.eos();
  for (int i = 1; i <= n_eos_params; ++i) k[static_cast<std::size_t>(i - 1)] = std::bit_cast<std::uint32_t>(e.params(i));
  std::size_t n = n_eos_params;
  k[n++] = static_cast<std::uint32_t>(ev.model().itherm);
  k[n++] = static_cast<std::uint32_t>(ev.model().itran) << 1 | (ev.model().pthermaleos ? 1u : 0u);
  k[n++] = std::bit_cast<std::uint32_t>(target);
  k[n++] = std::bit_cast<std::uint32_t>(t);
  k[n++] = std::bit_cast<std::uint32_t>(rel_tol);
  return k;
}

std::size_t ei::search_memo::key_hash::operator()(const key& k) const {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the words
  for (const std::uint32_t w : k) {
    h ^= w;
    h *= 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

float ei::volume_k_of(evaluation& ev, float target, float t, float rel_tol) {
  return volume_at_modulus(ev, target, t, rel_tol);
}

float kpp_cal(float v, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return ei::kpp_of(*ev, v, t);
}

float dkdt_cal(float p, float t, const EOS_TYPE& eos, std::optional<float> deltat) {
  ei::own_evaluation ev(eos);
  return ei::dkdt_of(*ev, p, t, deltat);
}

float get_volume_k(float k, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return volume_at_modulus(*ev, k, t, 0.001f);
}

float get_volume_k_old(float k, float t, const EOS_TYPE& eos) {
  const bool err_before = err_eos;
  const float v0 = eos.params(1);
  float v_prev = v0;
  float k_prev = k_cal(v0, t, eos);
  float v = 1.01f * v0;
  float move = v - v_prev;
  for (int n = 1; n <= max_old_secant_steps; ++n) {
    err_eos = false;
    const float kn = k_cal(v, t, eos);
    if (std::fabs(kn - k) < 0.001f) {
      err_eos = err_eos || err_before;
      return v;
    }
    const float delta = limited_secant(k, v, kn, v_prev, k_prev, move);
    v_prev = v;
    k_prev = kn;
    move = delta;
    v = next_volume(v, delta);
  }
  set_err_eos("No convergence in get_volume_k_old after 100 steps");
  return v;
}

}  // namespace pelk_eos
