// Bulk modulus and its pressure derivative at (V, T) for every compression
// model, with the thermal reference values, the thermal-pressure stiffness
// and the softening by a Landau transition; K and K' at (P, T).
#include "eos_moduli.h"

#include <cmath>
#include <string>

#include "eos_flags_internal.h"
#include "eos_moduli_internal.h"
#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace pi = pressure_internal;
using flags_internal::isolated;
using moduli_internal::central_difference;
using moduli_internal::mode_model;

namespace {

using pelk::huge;
using pelk::tiny;

// Below this distance from the transition the power laws of the Landau
// strain are not differentiated.
constexpr float transition_near = 1.0e-4f;
// Tait beyond this b*P has no finite volume.
constexpr float tait_limit = -0.999999f;
constexpr float kp_tait_infinite = 9999.0f;

bool expansion_model(int itherm) { return itherm >= 1 && itherm <= 5; }

// Everything the modulus formulas read at one state, in volume terms.
struct modulus_state {
  float p;    // pressure at (V, T)
  float s;    // transition strain at (P, T)
  float vs;   // transition-free volume, in the caller's units (a length when linear)
  float k0, kp, kpp;  // reference moduli at T, divided by 3 for a linear EoS
  float x;    // Vs/V0(T) as a volume ratio
  float f;    // finite strain of the model
};

// The state at (V, T, P). False when the modulus cannot be evaluated: err_eos
// is then set, with `suffix` appended when the strain step found it. err_eos
// must be clear on entry, so any flag seen here was raised by this call.
bool state_at(float v, float t, float p, const EOS_TYPE& eos, std::string_view suffix, modulus_state& st) {
  st.p = p;
  st.s = eos.itran > 0 ? get_transition_strain(p, t, eos) : 0.0f;
  st.vs = v / (1.0f + st.s);
  float v0 = eos.params(1);
  st.k0 = eos.params(2);
  st.kp = eos.params(3);
  st.kpp = eos.params(4);
  if (expansion_model(eos.itherm)) {
    v0 = get_v0_t(t, eos);
    st.k0 = get_k0_t(t, eos);
    st.kp = get_kp0_t(t, eos);
    st.kpp = get_kpp0_t(t, eos);
    if (err_eos) return false;
  }
  const float r = st.vs / v0;
  if (r <= 1.0e-5f) set_err_eos("Strain calculation called with invalid V/V0 =< 0: strain set zero");
  if (err_eos) {
    pi::append_error(suffix);
    return false;
  }
  if (eos.linear) {
    st.k0 /= 3.0f;
    st.kp /= 3.0f;
    st.kpp /= 3.0f;
  }
  st.x = pi::volume_ratio(r, eos);
  st.f = moduli_internal::finite_strain(eos.imodel, st.x);
  return true;
}

// Pressure of the compression model alone: P less the thermal pressure.
float compression_pressure(float t, const EOS_TYPE& eos, const modulus_state& st) {
  return eos.pthermaleos ? st.p - pthermal(st.vs, t, eos) : st.p;
}

// Natural-strain series of K and K' in f, by order.
struct ns_coefficients {
  float a, b, c;
};
ns_coefficients ns_k_coefficients(const EOS_TYPE& eos, const modulus_state& st) {
  const float kp = st.kp;
  switch (eos.iorder) {
    case 2: return {0.0f, 0.0f, 1.0f};
    case 3: return {1.5f * (kp - 2.0f), 0.0f, kp - 1.0f};
    default: {
      const float b = 1.5f * ((kp - 2.0f) * (kp - 2.0f) - 1.0f + st.k0 * st.kpp + kp);
      return {1.5f * (kp - 2.0f) + b, b, kp - 1.0f};
    }
  }
}

// Birch-Murnaghan coefficients a (third order) and b (fourth order).
void bm_coefficients(const EOS_TYPE& eos, const modulus_state& st, float& a, float& b) {
  a = eos.iorder > 2 ? 1.5f * (st.kp - 4.0f) : 0.0f;
  b = eos.iorder == 4 ? (9.0f * (st.kpp * st.k0 + st.kp * st.kp) + 143.0f - 63.0f * st.kp) / 6.0f : 0.0f;
}

// The polynomial in f of the Birch-Murnaghan K.
float bm_q(float f, float a, float b) { return (((11.0f * f + 3.0f) * b + 9.0f * a) * f + 7.0f + 2.0f * a) * f + 1.0f; }

// Tait coefficients at T, and b times the compression pressure.
float tait_bp(float t, const EOS_TYPE& eos, const modulus_state& st, pelk::fixed_array<float, 1, 3>& abc) {
  get_tait(abc, t, eos);
  return compression_pressure(t, eos, st) * abc(2);
}

// APL factors and their eta derivatives at the state.
pelk::fixed_matrix<float, 3, 3> apl_factors(const EOS_TYPE& eos, const modulus_state& st) {
  pelk::fixed_matrix<float, 3, 3> m;
  const float vs = pi::volume_ratio(st.vs, eos);
  get_apl(m, st.x, vs / st.x, st.k0, st.kp, st.kpp, eos.params(5), eos.iorder);
  return m;
}

// K of the compression model, in volume terms; false on a model error.
bool compression_k(float t, const EOS_TYPE& eos, const modulus_state& st, float& k) {
  const float k0 = st.k0, kp = st.kp, f = st.f;
  switch (eos.imodel) {
    case 1:
      k = k0 + kp * compression_pressure(t, eos, st);
      return true;
    case 2: {
      float a = 0.0f, b = 0.0f;
      bm_coefficients(eos, st, a, b);
      const float q = bm_q(f, a, b);
      k = k0 * std::pow(1.0f + 2.0f * f, 2.5f) * q;
      return true;
    }
    case 3: {
      const float eta = 1.5f * (kp - 1.0f);
      k = k0 * std::exp(eta * f) * ((eta + 1.0f - eta * f) * f + 1.0f) / ((1.0f - f) * (1.0f - f));
      return true;
    }
    case 4: {
      const ns_coefficients c = ns_k_coefficients(eos, st);
      k = (3.0f * k0 / st.x) * (((c.a + c.b * f) * f + c.c) * f + 0.333333343f);
      return true;
    }
    case 5: {
      pelk::fixed_array<float, 1, 3> abc;
      const float pb = tait_bp(t, eos, st, abc);
      if (pb < tait_limit) {
        set_err_eos("Pressure yields zero bulk modulus for Tait Eos");
        return false;
      }
      const float y = 1.0f + pb;
      k = k0 * std::pow(y, abc(3) + 1.0f) * (1.0f - (1.0f - std::pow(y, -abc(3))) * abc(1));
      return true;
    }
    case 6: {
      const auto m = apl_factors(eos, st);
      const float eta = std::pow(st.x, 0.333333f);
      k = -k0 * eta * ((m(2, 1) * m(1, 3) + m(1, 1) * m(2, 3)) * m(1, 2) + m(1, 1) * m(2, 2) * m(1, 3));
      return true;
    }
    case 7:
      k = k0 * std::exp((kp + 1.0f) * (1.0f - st.x)) * st.x;
      return true;
    default:
      set_err_eos("Invalid number for eos%imodel in K_cal");
      return false;
  }
}

// K' of the compression model, in volume terms; false on an invalid model.
// A Tait EoS beyond its limit sets the error and gives 9999 but goes on.
bool compression_kp(float t, const EOS_TYPE& eos, const modulus_state& st, float& kpr) {
  const float kp = st.kp, f = st.f;
  switch (eos.imodel) {
    case 1:
      kpr = kp;
      return true;
    case 2: {
      float a = 0.0f, b = 0.0f;
      bm_coefficients(eos, st, a, b);
      const float q = bm_q(f, a, b);
      const float n =
          (((121.0f * f * f + 6.0f) * b + 32.0f * a + 49.0f + (81.0f * a + 60.0f * b) * f) * f + 2.0f * a + 12.0f);
      kpr = n / (3.0f * q);
      return true;
    }
    case 3: {
      const float eta = 1.5f * (kp - 1.0f);
      const float g = 1.0f - f;
      kpr = (g * eta + 2.0f + g * (eta + 1.0f - 2.0f * eta * f) / ((eta + 1.0f - eta * f) * f + 1.0f)) / 3.0f;
      return true;
    }
    case 4: {
      const float a = eos.iorder > 2 ? 1.5f * (kp - 2.0f) : 0.0f;
      const float b = eos.iorder == 4
                          ? 1.5f * (st.k0 * st.kpp - 1.0f + (kp - 2.0f) * (kp - 2.0f) + kp)
                          : 0.0f;
      kpr = (((a + b) * 2.0f + 3.0f * f * b) * f + 0.6666667f * a + 1.0f) /
                (((a + b + b * f) * 3.0f * f + 2.0f * a + 3.0f) * f + 1.0f) +
            1.0f;
      return true;
    }
    case 5: {
      pelk::fixed_array<float, 1, 3> abc;
      const float pb = tait_bp(t, eos, st, abc);
      if (pb < tait_limit) {
        set_err_eos("Pressure yields infinite Kp for Tait Eos");
        kpr = kp_tait_infinite;
        return true;
      }
      const float y = 1.0f + pb;
      kpr = (kp + 1.0f) * (std::pow(y, abc(3)) * (1.0f - abc(1)) + abc(1)) - 1.0f;
      return true;
    }
    case 6: {
      const auto m = apl_factors(eos, st);
      const float eta = std::pow(st.x, 0.333333f);
      const float a = m(1, 1), b = m(1, 2), c = m(1, 3);
      const float a1 = m(2, 1), b1 = m(2, 2), c1 = m(2, 3);
      const float a2 = m(3, 1), b2 = m(3, 2), c2 = m(3, 3);
      const float d = b * (a * c1 + a1 * c) + a * b1 * c;
      const float d1 = (a2 * c + a * c2) * b + a * b2 * c + 2.0f * (b1 * (a * c1 + a1 * c) + a1 * b * c1);
      kpr = -1.0f / 3.0f - eta * d1 / (3.0f * d);
      return true;
    }
    case 7:
      kpr = (kp + 1.0f) * st.x - 1.0f;
      return true;
    default:
      set_err_eos("Invalid number for eos%imodel in K_cal");
      return false;
  }
}

// The volume derivative of the thermal pressure of the mode models, as the
// stiffness it adds: -V dPth/dV.
float thermal_stiffness(float vs, float t, const EOS_TYPE& eos) {
  const float h = 0.01f * vs;
  float g[5];
  for (int m = -2; m <= 2; ++m) g[m + 2] = pthermal(vs + static_cast<float>(m) * h, t, eos);
  return -vs * central_difference(g, h);
}

// ---- Landau transition: pressure derivatives of the strain ---------------------

struct strain_slopes {
  float s1 = 0.0f;  // dS/dP
  float s2 = 0.0f;  // d2S/dP2
};

// Exact derivatives of S = a |X - Xtr|^beta with respect to P on the side of
// the state; within transition_near of the transition the power law is not
// differentiated. `for_k` selects the value k_cal takes there for Landau P
// (a vertical step unless beta is 1); kp_cal takes no slope there.
strain_slopes transition_slopes(float p, float t, const EOS_TYPE& eos, bool for_k) {
  strain_slopes r;
  float x = 0.0f, xtr = 0.0f, tau = 1.0f;
  switch (eos.itran) {
    case 1: x = p; xtr = eos.params(21); break;
    case 3:
      x = t;
      xtr = eos.params(21) + eos.params(22) * p + eos.params(23) * p * p;
      tau = eos.params(22) + 2.0f * eos.params(23) * p;
      break;
    default: return r;  // Landau T: the strain does not depend on pressure
  }
  const bool low = (x < xtr) != (eos.params(20) < 0.0f);
  const float a = low ? eos.params(24) : eos.params(26);
  const float beta = low ? eos.params(25) : eos.params(27);
  const float d = std::fabs(x - xtr);
  if (d < transition_near) {
    if (eos.itran == 1) {
      const bool linear_law = std::fabs(eos.params(25) - 1.0f) < transition_near;
      if (for_k) r.s1 = linear_law ? eos.params(24) * eos.params(25) : huge;
      else if (linear_law) r.s1 = eos.params(24) * eos.params(25);
    }
    return r;
  }
  // dd/dP: Landau P moves X itself, Landau PVT moves the transition line.
  const float sign = eos.itran == 1 ? (x >= xtr ? 1.0f : -1.0f) : (xtr >= x ? 1.0f : -1.0f);
  const float dd = sign * tau;
  const float g1 = a * beta * std::pow(d, beta - 1.0f);
  r.s1 = g1 * dd;
  r.s2 = (beta - 1.0f) * a * beta * std::pow(d, beta - 2.0f) * dd * dd;
  if (eos.itran == 3) r.s2 += g1 * sign * 2.0f * eos.params(23);
  return r;
}

// Landau PVT: the transition line reaches T only with a real root in P.
void check_transition_pressure(float t, const EOS_TYPE& eos) {
  const float u = eos.params(22), w = eos.params(23);
  if (std::fabs(w) >= tiny && u * u - 4.0f * w * (eos.params(21) - t) < -tiny) {
    set_err_eos("No real solution for Ptr at T = " + pelk_string_utilities::fortran_f(t, 8, 3) + "K");
  }
}

// The record without its transition model, for the transition-free moduli.
EOS_TYPE without_transition(const EOS_TYPE& eos) {
  EOS_TYPE e = eos;
  e.itran = 0;
  return e;
}

// ---- k_cal and kp_cal with a clear flag on entry -------------------------------

// The common start of k_cal and kp_cal. True when `result` is already the
// answer: the reference value `preset` without a compression model or on a
// failure, or the table's answer to `request`. Otherwise st holds the state.
bool modulus_start(float v, float t, const EOS_TYPE& eos, std::optional<float> p_in, float preset,
                   std::string_view request, std::string_view suffix, modulus_state& st, float& result) {
  result = preset;
  if (eos.imodel == 0) return true;
  if (eos.imodel == -1) {
    const float p = p_in ? *p_in : get_props_ptvtable(0.0f, t, v, eos, "P");
    result = get_props_ptvtable(p, t, v, eos, request);
    return true;
  }
  const float p = p_in ? *p_in : get_pressure(v, t, eos);
  return !state_at(v, t, p, eos, suffix, st);
}

float k_of_record(float v, float t, const EOS_TYPE& eos, std::optional<float> p_in) {
  const float preset = eos.params(2);
  modulus_state st{};
  float k = 0.0f;
  if (modulus_start(v, t, eos, p_in, preset, "K", " called from Kcal", st, k)) return k;
  const float p = st.p;
  if (!compression_k(t, eos, st, k)) return preset;
  if (eos.pthermaleos && mode_model(eos.itherm)) k += thermal_stiffness(st.vs, t, eos);
  if (eos.linear) k *= 3.0f;
  if (eos.itran > 0) {
    // V = Vs (1 + S(P)): the compressibility gains -S'/(1 + S).
    const strain_slopes sl = transition_slopes(p, t, eos, true);
    k = 1.0f / (1.0f / k - sl.s1 / (1.0f + st.s));
  }
  return k;
}

// K' = -(V/K) dK/dV of a record without transition, the volume dependence of
// the mode thermal pressure included.
float mode_kprime(float vs, float t, const EOS_TYPE& bg) {
  const float h = 0.01f * vs;
  float km[5];
  for (int m = -2; m <= 2; ++m) {
    km[m + 2] = isolated([&] { return k_of_record(vs + static_cast<float>(m) * h, t, bg, std::nullopt); });
  }
  return -vs * central_difference(km, h) / km[2];
}

float kp_of_record(float v, float t, const EOS_TYPE& eos, std::optional<float> p_in) {
  const float preset = eos.params(3);
  modulus_state st{};
  float kpr = 0.0f;
  if (modulus_start(v, t, eos, p_in, preset, "KP", " called from Kpcal", st, kpr)) return kpr;
  const float p = st.p;
  if (!compression_kp(t, eos, st, kpr)) return preset;

  const bool transition = eos.itran > 0;
  if (eos.pthermaleos && mode_model(eos.itherm)) {
    kpr = transition ? mode_kprime(st.vs, t, without_transition(eos)) : mode_kprime(st.vs, t, eos);
  }
  if (eos.linear) kpr *= 3.0f;

  if (transition) {
    if (eos.itran == 3) check_transition_pressure(t, eos);
    // 1/K = 1/Kb - S'/(1 + S) differentiated once more in P.
    const strain_slopes sl = transition_slopes(p, t, eos, false);
    const EOS_TYPE bg = without_transition(eos);
    const float kb = isolated([&] { return k_of_record(st.vs, t, bg, p); });
    const float k = isolated([&] { return k_of_record(v, t, eos, p); });
    const float g = sl.s1 / (1.0f + st.s);
    kpr = k * k * (sl.s2 / (1.0f + st.s) - g * g + kpr / (kb * kb));
  }
  return kpr;
}

}  // namespace

float k_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p) {
  return isolated([&] { return k_of_record(v, t, eos, p); });
}

float kp_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p) {
  return isolated([&] { return kp_of_record(v, t, eos, p); });
}

float get_k(float p, float t, const EOS_TYPE& eos) { return k_cal(get_volume(p, t, eos), t, eos, p); }

float get_kp(float p, float t, const EOS_TYPE& eos) { return kp_cal(get_volume(p, t, eos), t, eos, p); }

}  // namespace pelk_eos
