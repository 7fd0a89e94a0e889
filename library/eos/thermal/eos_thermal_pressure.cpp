// Thermal pressure of the thermal-pressure models, mode Grueneisen parameters
// and characteristic temperatures, mode energies and the shear modulus.
#include <cmath>
#include <string>

#include "eos_eval_internal.h"
#include "eos_names.h"
#include "eos_thermal.h"
#include "eos_vec.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace ei = eval_internal;

namespace {

using pelk::tiny;

// Below this temperature a mode holds no thermal energy.
constexpr float t_frozen = 0.1f;

int mode_of(std::optional<int> iosc) { return iosc && (*iosc == 1 || *iosc == 2) ? *iosc : 0; }

// First slot of extra oscillator i (1 or 2).
int osc_slot(int i) { return i == 1 ? 40 : 45; }

// V/V0 as a volume ratio.
float volume_x(float v, const EOS_TYPE& eos) {
  const float x = v / eos.params(1);
  return eos.linear ? x * x * x : x;
}

bool main_qcomp(const EOS_TYPE& eos) {
  return eos.itherm >= 6 && eos.itherm <= 8 && eos.params(14) > 0.5f;
}

// Thermal energy of one mode of kind 1 (Debye) or 2 (Einstein).
float mode_energy(int kind, float t, float theta, float natom) {
  return kind == 1 ? ethdebye(t, theta, natom) : etheinstein(t, theta, natom);
}

// theta(V) of mode i from gamma = -dln(theta)/dln(V) with gamma = gamma0
// (V/V0)^q; gamma_v is that mode's gamma at v (get_grun_v) where the caller
// has it already, else it is formed where needed.
float mode_theta(float v, const EOS_TYPE& eos, int i, const float* gamma_v) {
  auto theta_v = [&](float theta0, float gamma0, float q, bool qcomp) {
    if (qcomp) return theta0;
    if (std::fabs(q) < tiny) {
      const float r = eos.params(1) / v;
      return theta0 * std::pow(eos.linear ? r * r * r : r, gamma0);
    }
    return theta0 * std::exp((gamma0 - (gamma_v ? *gamma_v : get_grun_v(v, eos, i))) / q);
  };
  if (i == 0) return theta_v(eos.params(11), eos.params(18), eos.params(19), eos.params(14) > 0.5f);
  if (eos.iosc(i) == 0) return eos.tref;
  const int s = osc_slot(i);
  return theta_v(eos.params(s + 1), eos.params(s + 2), eos.params(s + 3), eos.params(s + 4) > 0.5f);
}

// Pressure of one mode: (gamma/V) (E(theta, T) - E(theta, Tref)), theta as
// get_debyet gives it, from the same gamma.
float mode_pressure(int kind, float v, float t, const EOS_TYPE& eos, int mode) {
  const float gamma = get_grun_v(v, eos, mode);
  const float theta = eos.osc_allowed ? mode_theta(v, eos, mode, &gamma) : eos.tref;
  const float natom = eos.params(13);
  const float e_t = mode_energy(kind, t, theta, natom);
  // At Tref both energies are one evaluation.
  const float e_ref = ei::same_bits(t, eos.tref) ? e_t : mode_energy(kind, eos.tref, theta, natom);
  return (gamma / v) * (e_t - e_ref);
}

}  // namespace

float get_grun_v(float v, const EOS_TYPE& eos, std::optional<int> iosc) {
  const int i = mode_of(iosc);
  const float x = volume_x(v, eos);
  if (i == 0) {
    const float g0 = eos.params(18);
    const float q = eos.params(19);
    if (main_qcomp(eos)) return g0 * x;
    return std::fabs(q) > 1.0e-5f ? g0 * std::pow(x, q) : g0;
  }
  if (eos.iosc(i) <= 0) return 0.0f;
  const int s = osc_slot(i);
  const float gi = eos.params(s + 2);
  const float qi = eos.params(s + 3);
  if (eos.params(s + 4) > 0.5f) return gi * x;
  return std::fabs(qi) > tiny ? gi * std::pow(x, qi) : gi;
}

float get_debyet(float v, const EOS_TYPE& eos, std::optional<int> iosc) {
  if (!eos.osc_allowed) return eos.tref;
  const int i = mode_of(iosc);
  return mode_theta(v, eos, i, nullptr);
}

ei::unit_factors ei::units_of(const EOS_TYPE& e) {
  const std::string p = pelk_string_utilities::u_case(e.pscale_name);
  const bool kbar = p.find("KBAR") != std::string::npos;
  const bool gpa = !kbar && p.find("GPA") != std::string::npos;
  const bool molar = vscalemgd(e);
  float u = 1.0f;
  if (kbar)
    u = 1.0e-8f;
  else if (gpa)
    u = 1.0e-9f;
  if (molar) u = u * 1.0e6f;
  return {u, kbar ? 1.0e8f : gpa ? 1.0e9f : 1.0f, molar};
}

float epthermal_factor(const EOS_TYPE& eos) { return ei::units_of(eos).pthermal; }

float ethdebye(float t, float th, float natom) {
  if (t < t_frozen) return 0.0f;
  const float x = th / t;
  const float d3 = static_cast<float>(pelk_math_general::debye_dp(3, static_cast<double>(x)));
  if (pelk_math_general::err_mathgen) set_err_eos(pelk_string_utilities::trim(pelk_math_general::err_mathgen_mess));
  return 3.0f * natom * 8.314f * t * d3;
}

float etheinstein(float t, float th, float natom) {
  if (t < t_frozen) return 0.0f;
  return 3.0f * natom * 8.314f * th / (std::exp(th / t) - 1.0f);
}

float pthermal(float v, float t, const EOS_TYPE& eos, std::optional<int> iosc) {
  const ei::unit_source units(eos);
  return ei::thermal_pressure(v, t, eos, units, iosc);
}

float ei::thermal_pressure(float v, float t, const EOS_TYPE& eos, const unit_source& units, std::optional<int> iosc) {
  float p[3] = {0.0f, 0.0f, 0.0f};
  switch (eos.itherm) {
    case 6: {
      const float theta = eos_vec_slot(eos, 11);
      const float u0 = theta / eos.tref;
      const float eu0 = std::exp(u0);
      const float xi0 = u0 * u0 * eu0 / ((eu0 - 1.0f) * (eu0 - 1.0f));
      p[0] = (eos_vec_slot(eos, 10) * eos_vec_slot(eos, 2) * theta / xi0) *
             (1.0f / (std::exp(theta / t) - 1.0f) - 1.0f / (eu0 - 1.0f));
      break;
    }
    case 7:
      p[0] = mode_pressure(1, v, t, eos, 0);
      break;
    case 8:
      p[0] = mode_pressure(2, v, t, eos, 0);
      break;
    default:
      break;
  }

  if (eos.osc_allowed && eos.iosc(1) + eos.iosc(2) > 0) {
    // An oscillator that is switched off holds no share of the modes, whatever
    // its unused fraction slot carries.
    float main_share = 1.0f;
    for (int i = 1; i <= 2; ++i)
      if (eos.iosc(i) == 1 || eos.iosc(i) == 2) main_share -= eos.params(osc_slot(i));
    p[0] = main_share * p[0];
    for (int i = 1; i <= 2; ++i)
      if (eos.iosc(i) == 1 || eos.iosc(i) == 2)
        p[i] = eos.params(osc_slot(i)) * mode_pressure(eos.iosc(i), v, t, eos, i);
  }

  if (eos.itherm == 7 || eos.itherm == 8) {
    const float u = units.get().pthermal;
    for (float& pi : p) pi = pi * u;
  }

  if (iosc && *iosc >= 0 && *iosc <= 2) return p[*iosc];
  return p[0] + p[1] + p[2];
}

float get_gpt(float p, float t, const EOS_TYPE& eos) {
  float g = eos.params(30);
  if (eos.ishear != 1) return g;
  g = g + (t - eos.tref) * eos.params(34);
  // The series ends at the first vanishing coefficient; a negative one counts.
  const float dp = p - eos.pref;
  float dpj = 1.0f;
  for (int j = 1; j <= 3; ++j) {
    const float c = eos.params(30 + j);
    if (std::fabs(c) < tiny) break;
    dpj = dpj * dp;
    g = g + c * dpj;
  }
  return g;
}

}  // namespace pelk_eos
