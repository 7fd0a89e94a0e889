// Thermal expansion, heat capacities and the thermal Grueneisen parameter.
// The mode models sum Debye and Einstein heat capacities over their main
// mode and extra oscillators; the other thermal models differentiate V(T).
#include "eos_heat.h"

#include <cmath>
#include <string>

#include "eos_eval_internal.h"
#include "eos_moduli.h"
#include "eos_moduli_internal.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace ei = eval_internal;
namespace mi = moduli_internal;
using mi::mode_model;

namespace {

using pelk::huge;
using pelk::tiny;

// Einstein modes with theta/T beyond this hold no heat capacity in floats.
constexpr float einstein_cutoff = 20.0f;

int osc_slot(int i) { return i == 1 ? 40 : 45; }
bool active_osc(const EOS_TYPE& eos, int i) { return eos.iosc(i) == 1 || eos.iosc(i) == 2; }

// Extra oscillators count only in a record whose thermal model has modes and
// allows them. A stray oscillator index elsewhere would otherwise send the
// Grueneisen mean to get_cv and get_cv back to it without end.
bool has_oscillators(const EOS_TYPE& eos) {
  return eos.osc_allowed && mode_model(eos.itherm) && (active_osc(eos, 1) || active_osc(eos, 2));
}

// Share of the modes held by the main mode.
float main_share(const EOS_TYPE& eos) {
  float share = 1.0f;
  for (int i = 1; i <= 2; ++i)
    if (active_osc(eos, i)) share -= eos.params(osc_slot(i));
  return share;
}

// Heat capacity of n atoms in a Debye mode at x = theta/T.
float debye_cv(float x, float natom) {
  if (!(x < huge)) return 0.0f;
  const float d3 = pelk_math_general::debye_sp(3, x);
  if (pelk_math_general::err_mathgen) set_err_eos(pelk_string_utilities::trim(pelk_math_general::err_mathgen_mess));
  return three_r * natom * (4.0f * d3 - 3.0f * x / (std::exp(x) - 1.0f));
}

float einstein_cv(float x, float natom) {
  if (!(x < einstein_cutoff)) return 0.0f;
  const float ex = std::exp(x);
  return three_r * natom * x * x * ex / ((ex - 1.0f) * (ex - 1.0f));
}

// Cv of kind 1 (Debye) or 2 (Einstein).
float kind_cv(int kind, float x, float natom) { return kind == 1 ? debye_cv(x, natom) : einstein_cv(x, natom); }

// Heat capacities of the main mode and the two oscillators at (V, T); the
// record has a mode model.
struct mode_heat {
  float c[3] = {0.0f, 0.0f, 0.0f};
  float total() const { return c[0] + c[1] + c[2]; }
};

mode_heat mode_cv(float v, float t, const EOS_TYPE& eos) {
  mode_heat h;
  const float natom = eos.params(13);
  h.c[0] = kind_cv(eos.itherm == 7 ? 1 : 2, get_debyet(v, eos) / t, natom);
  if (has_oscillators(eos)) {
    h.c[0] = main_share(eos) * h.c[0];
    for (int i = 1; i <= 2; ++i) {
      if (!active_osc(eos, i)) continue;
      h.c[i] = eos.params(osc_slot(i)) * kind_cv(eos.iosc(i), get_debyet(v, eos, i) / t, natom);
    }
  }
  return h;
}

// gamma of the mode with the lowest characteristic temperature among the
// main mode and the Einstein oscillators; ties go to the lower mode number.
float lowest_theta_gamma(float v, const EOS_TYPE& eos) {
  int best = 0;
  float theta_best = get_debyet(v, eos);
  for (int i = 1; i <= 2; ++i) {
    const float theta = eos.iosc(i) == 2 ? get_debyet(v, eos, i) : huge;
    if (theta < theta_best) {
      theta_best = theta;
      best = i;
    }
  }
  return get_grun_v(v, eos, best);
}

// The mean as T -> 0 where Cv of every mode vanishes: Debye modes follow
// the T^3 law with weight fraction/theta^3 and outlast every Einstein mode;
// with Einstein modes only, the lowest one does. The main mode is a Debye
// mode for the Mie-Gruneisen-Debye model.
float low_temperature_gamma(float v, const EOS_TYPE& eos) {
  float sw = 0.0f, swg = 0.0f;
  auto add = [&](float weight, int mode) {
    sw += weight;
    swg += weight * get_grun_v(v, eos, mode);
  };
  if (eos.itherm == 7) add(main_share(eos) / pelk::ipow(get_debyet(v, eos), 3), 0);
  for (int i = 1; i <= 2; ++i)
    if (eos.iosc(i) == 1) add(eos.params(osc_slot(i)) / pelk::ipow(get_debyet(v, eos, i), 3), i);
  if (sw > 0.0f) return swg / sw;
  return lowest_theta_gamma(v, eos);
}

// Heat-capacity weighted mean of the mode gammas.
float weighted_gamma(float v, const mode_heat& h, float denominator, const EOS_TYPE& eos) {
  float s = 0.0f;
  for (int i = 0; i <= 2; ++i) s += h.c[i] * get_grun_v(v, eos, i);
  return s / denominator;
}

// K in Pa for the pressure units GPa and kbar.
float modulus_in_pa(float k, const ei::unit_factors& u) { return u.pascal == 1.0f ? k : k * u.pascal; }

// alpha from the Cv of the modes: (dP/dT)_V / K = gamma Cv u / (K V).
float mode_alpha(ei::evaluation& ev, float p, float t) {
  const float v = ei::volume_of(ev, p, t);
  const float gamma = ei::grun_th_of(ev, p, t);
  const float cv = ei::cv_of(ev, p, t, std::nullopt);
  const float k = ei::k_of(ev, v, t, p);
  return gamma * cv * ev.units().get().pthermal / (k * v);
}

// The default step of the differences for the mode models with a
// transition, rebuilt from a rough alpha and kept where K is positive.
bool mode_alpha_step(ei::evaluation& ev, float p, float t, float& delta) {
  const float v_t = ei::volume_of(ev, p, t);
  const float alpha_est = (v_t - ei::volume_of(ev, p, t - 100.0f)) / ei::volume_of(ev, p, t - 50.0f) / 100.0f;
  const float dstep = std::fmin(0.5f * (t - 0.025f * ev.eos().params(11)), std::fabs(0.001f / alpha_est));
  float tup = t + 2.0f * dstep;
  if (!mi::positive_modulus_temperature(ev, p, t, tup)) return false;
  delta = 0.4f * std::fabs(tup - t);
  return true;
}

// alpha_cal within a call's evaluation.
float expansion_of(ei::evaluation& ev, float p, float t, std::optional<float> deltat) {
  const EOS_TYPE& eos = ev.eos();
  if (eos.imodel == -1) return get_props_ptvtable(p, t, 0.0f, eos, "AL");
  if (eos.itherm < 0 || eos.itherm > 8) return 0.0f;
  if (eos.osc_allowed && mode_model(eos.itherm) && eos.itran == 0) return mode_alpha(ev, p, t);

  if (eos.itherm == 0) return 0.0f;
  const bool einstein_low_t = eos.itherm >= 4 && eos.itherm <= 6;
  if (einstein_low_t && t < 0.05f * eos.params(11)) return 0.0f;

  float delta = deltat ? *deltat : std::fmin(80.0f, std::fabs(0.001f / eos.params(10)));
  if ((eos.itherm == 2 || eos.itherm == 3) && std::fabs(eos.params(12)) > tiny) {
    delta = std::fmin(std::fabs(t) / 2.1f, delta);
  } else if (einstein_low_t) {
    // Keeps T - 2 delta above 0.025 theta, where the Einstein terms live.
    delta = std::fmin(0.5f * (t - 0.025f * eos.params(11)), delta);
  } else if (mode_model(eos.itherm)) {
    if (!mode_alpha_step(ev, p, t, delta)) {
      set_err_eos("No positive bulk modulus above T for the thermal expansion in Alpha_cal");
      return 0.0f;
    }
  }
  if (eos.itran > 0) {
    delta = mi::step_inside_phase(p, t, delta, eos, 1.0f / 2.1f);
    delta = std::fmax(1.0f, delta);
  }

  float v[5];
  for (int i = -2; i <= 2; ++i) v[i + 2] = ei::volume_of(ev, p, static_cast<float>(i) * delta + t);
  return mi::central_difference(v, delta) / v[2];
}

}  // namespace

float alpha_cal(float p, float t, const EOS_TYPE& eos, std::optional<float> deltat) {
  ei::own_evaluation ev(eos);
  return ei::alpha_of(*ev, p, t, deltat);
}

float ei::alpha_of(evaluation& ev, float p, float t, std::optional<float> deltat) {
  const EOS_TYPE& eos = ev.eos();
  // What alpha raises is kept with it where the evaluation only raises: not
  // for a table, which warns, nor where the step search of the mode models
  // saves and restores the flags around its trials.
  const bool step_search = mode_model(eos.itherm) && !(eos.osc_allowed && eos.itran == 0);
  if (deltat || eos.imodel == -1 || step_search) return expansion_of(ev, p, t, deltat);
  return ev.once(evaluation::kept::expansion, p, t, 0.0f, [&] { return expansion_of(ev, p, t, std::nullopt); });
}

float get_cv(float p, float t, const EOS_TYPE& eos, std::optional<int> iosc) {
  ei::own_evaluation ev(eos);
  return ei::cv_of(*ev, p, t, iosc);
}

float ei::cv_of(evaluation& ev, float p, float t, std::optional<int> iosc) {
  const EOS_TYPE& eos = ev.eos();
  const float v = volume_of(ev, p, t);
  if (mode_model(eos.itherm)) {
    const mode_heat h = mode_cv(v, t, eos);
    if (iosc && *iosc >= 0 && *iosc <= 2) return h.c[*iosc];
    return h.total();
  }
  if (std::fabs(eos.params(18)) < tiny) return 0.0f;
  const float k = k_of(ev, v, t, p);
  const float alpha = alpha_of(ev, p, t, std::nullopt);
  const float gamma = grun_th_of(ev, p, t);
  return k * alpha * v / (gamma * ev.units().get().pthermal);
}

float get_cp(float p, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return ei::cp_of(*ev, p, t);
}

float ei::cp_of(evaluation& ev, float p, float t) {
  const EOS_TYPE& eos = ev.eos();
  if (std::fabs(eos.params(18)) < tiny) return 0.0f;
  float v = volume_of(ev, p, t);
  const float k = modulus_in_pa(k_of(ev, v, t, p), ev.units().get());
  const float gamma = grun_th_of(ev, p, t);
  const float cv = cv_of(ev, p, t, std::nullopt);
  if (mode_model(eos.itherm)) {
    if (ev.units().get().molar) v = v * 1.0e-6f;  // cm3/mol to m3/mol
    return cv * (1.0f + gamma * gamma * cv * t / (k * v));
  }
  const float alpha = alpha_of(ev, p, t, std::nullopt);
  return cv * (1.0f + alpha * gamma * t);
}

float get_grun_pt(float p, float t, const EOS_TYPE& eos, std::optional<int> iosc) {
  return get_grun_v(get_volume(p, t, eos), eos, iosc);
}

float get_grun_th(float p, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return ei::grun_th_of(*ev, p, t);
}

float ei::grun_th_of(evaluation& ev, float p, float t) {
  const EOS_TYPE& eos = ev.eos();
  const float v = volume_of(ev, p, t);
  if (!has_oscillators(eos) || eos.itran > 0) return get_grun_v(v, eos);
  const mode_heat h = mode_cv(v, t, eos);
  const float s = h.total();
  if (s > tiny) return weighted_gamma(v, h, s, eos);
  return low_temperature_gamma(v, eos);
}

float get_grun_th_old(float p, float t, const EOS_TYPE& eos) {
  const float v = get_volume(p, t, eos);
  if (!has_oscillators(eos) || eos.itran > 0) return get_grun_v(v, eos);
  if (t <= tiny) return low_temperature_gamma(v, eos);
  const mode_heat h = mode_cv(v, t, eos);
  const float cv = get_cv(p, t, eos);
  if (cv > tiny) return weighted_gamma(v, h, cv, eos);
  return lowest_theta_gamma(v, eos);
}

}  // namespace pelk_eos
