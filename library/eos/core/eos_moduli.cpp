// Bulk modulus and its pressure derivative at (V, T) for every compression
// model, with the thermal reference values, the thermal-pressure stiffness
// and the softening by a Landau transition; K and K' at (P, T).
#include "eos_moduli.h"

#include <cmath>
#include <string>

#include "eos_eval_internal.h"
#include "eos_flags_internal.h"
#include "eos_moduli_internal.h"
#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace ei = eval_internal;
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
bool state_at(float v, const ei::record_at_t& at, float p, std::string_view suffix, modulus_state& st) {
  const EOS_TYPE& eos = at.e();
  st.p = p;
  st.s = at.model.itran > 0 ? get_transition_strain(p, at.t, eos) : 0.0f;
  st.vs = v / (1.0f + st.s);
  float v0 = eos.params(1);
  st.k0 = eos.params(2);
  st.kp = eos.params(3);
  st.kpp = eos.params(4);
  if (at.expansion()) {
    v0 = at.v0;
    at.raise_v0_error();
    st.k0 = at.k0;
    st.kp = at.kp0;
    st.kpp = at.kpp0;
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
float compression_pressure(const ei::record_at_t& at, const modulus_state& st) {
  return at.model.pthermaleos ? st.p - ei::thermal_pressure(st.vs, at.t, at.e(), *at.units) : st.p;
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

// b of the Tait coefficients at T times the compression pressure.
float tait_bp(const ei::record_at_t& at, const modulus_state& st) { return compression_pressure(at, st) * at.tait(2); }

// APL factors and their eta derivatives at the state.
pelk::fixed_matrix<float, 3, 3> apl_factors(const EOS_TYPE& eos, const modulus_state& st) {
  pelk::fixed_matrix<float, 3, 3> m;
  const float vs = pi::volume_ratio(st.vs, eos);
  get_apl(m, st.x, vs / st.x, st.k0, st.kp, st.kpp, eos.params(5), eos.iorder);
  return m;
}

// K of the compression model, in volume terms; false on a model error.
bool compression_k(const ei::record_at_t& at, const modulus_state& st, float& k) {
  const EOS_TYPE& eos = at.e();
  const float k0 = st.k0, kp = st.kp, f = st.f;
  switch (eos.imodel) {
    case 1:
      k = k0 + kp * compression_pressure(at, st);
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
      const pelk::fixed_array<float, 1, 3>& abc = at.tait;
      const float pb = tait_bp(at, st);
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
bool compression_kp(const ei::record_at_t& at, const modulus_state& st, float& kpr) {
  const EOS_TYPE& eos = at.e();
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
      const pelk::fixed_array<float, 1, 3>& abc = at.tait;
      const float pb = tait_bp(at, st);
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
float thermal_stiffness(float vs, const ei::record_at_t& at) {
  const float h = 0.01f * vs;
  float g[5];
  for (int m = -2; m <= 2; ++m) {
    const float v = vs + static_cast<float>(m) * h;
    auto thermal = [&] { return ei::thermal_pressure(v, at.t, at.e(), *at.units); };
    // The centre is the volume whose pressure the modulus has just evaluated.
    g[m + 2] = m == 0 && at.pressure_thermal ? at.pressure_thermal->get(v, at.t, thermal) : thermal();
  }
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

// ---- k_cal and kp_cal with a clear flag on entry -------------------------------

// The common start of k_cal and kp_cal. True when `result` is already the
// answer: the reference value `preset` without a compression model or on a
// failure, or the table's answer to `request`. Otherwise st holds the state.
bool modulus_start(ei::evaluation& ev, float v, float t, std::optional<float> p_in, float preset,
                   std::string_view request, std::string_view suffix, modulus_state& st, float& result) {
  const EOS_TYPE& eos = ev.eos();
  result = preset;
  if (eos.imodel == 0) return true;
  if (eos.imodel == -1) {
    const float p = p_in ? *p_in : get_props_ptvtable(0.0f, t, v, eos, "P");
    result = get_props_ptvtable(p, t, v, eos, request);
    return true;
  }
  const float p = p_in ? *p_in : ei::pressure_of(ev, v, t);
  return !state_at(v, ev.at(t), p, suffix, st);
}

float k_of_record(ei::evaluation& ev, float v, float t, std::optional<float> p_in) {
  const EOS_TYPE& eos = ev.eos();
  const float preset = eos.params(2);
  modulus_state st{};
  float k = 0.0f;
  if (modulus_start(ev, v, t, p_in, preset, "K", " called from Kcal", st, k)) return k;
  const float p = st.p;
  const ei::record_at_t& at = ev.at(t);
  if (!compression_k(at, st, k)) return preset;
  if (at.model.pthermaleos && mode_model(at.model.itherm)) k += thermal_stiffness(st.vs, at);
  if (eos.linear) k *= 3.0f;
  if (at.model.itran > 0) {
    // V = Vs (1 + S(P)): the compressibility gains -S'/(1 + S).
    const strain_slopes sl = transition_slopes(p, t, eos, true);
    k = 1.0f / (1.0f / k - sl.s1 / (1.0f + st.s));
  }
  return k;
}

// K' = -(V/K) dK/dV of a record without transition, the volume dependence of
// the mode thermal pressure included.
float mode_kprime(float vs, float t, ei::evaluation& bg) {
  const float h = 0.01f * vs;
  float km[5];
  for (int m = -2; m <= 2; ++m) {
    km[m + 2] = isolated([&] { return k_of_record(bg, vs + static_cast<float>(m) * h, t, std::nullopt); });
  }
  return -vs * central_difference(km, h) / km[2];
}

float kp_of_record(ei::evaluation& ev, float v, float t, std::optional<float> p_in) {
  const EOS_TYPE& eos = ev.eos();
  const float preset = eos.params(3);
  modulus_state st{};
  float kpr = 0.0f;
  if (modulus_start(ev, v, t, p_in, preset, "KP", " called from Kpcal", st, kpr)) return kpr;
  const float p = st.p;
  const ei::record_at_t& at = ev.at(t);
  if (!compression_kp(at, st, kpr)) return preset;

  // The transition-free moduli come from the same record with its
  // transition model left out.
  const bool transition = at.model.itran > 0;
  ei::evaluation bg(eos, ev.model().without_transition(), ev.units());
  if (at.model.pthermaleos && mode_model(at.model.itherm)) kpr = mode_kprime(st.vs, t, transition ? bg : ev);
  if (eos.linear) kpr *= 3.0f;

  if (transition) {
    if (eos.itran == 3) check_transition_pressure(t, eos);
    // 1/K = 1/Kb - S'/(1 + S) differentiated once more in P.
    const strain_slopes sl = transition_slopes(p, t, eos, false);
    const float kb = isolated([&] { return k_of_record(bg, st.vs, t, p); });
    const float k = isolated([&] { return k_of_record(ev, v, t, p); });
    const float g = sl.s1 / (1.0f + st.s);
    kpr = k * k * (sl.s2 / (1.0f + st.s) - g * g + kpr / (kb * kb));
  }
  return kpr;
}

}  // namespace

float ei::k_of(evaluation& ev, float v, float t, std::optional<float> p) {
  // The moduli of a table answer with its warnings, which are not kept.
  if (!p || ev.eos().imodel == -1) return isolated([&] { return k_of_record(ev, v, t, p); });
  return ev.once(evaluation::kept::bulk_modulus, v, t, *p, [&] { return k_of_record(ev, v, t, p); });
}

float ei::kp_of(evaluation& ev, float v, float t, std::optional<float> p) {
  return isolated([&] { return kp_of_record(ev, v, t, p); });
}

float k_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p) {
  ei::own_evaluation ev(eos);
  return ei::k_of(*ev, v, t, p);
}

float kp_cal(float v, float t, const EOS_TYPE& eos, std::optional<float> p) {
  ei::own_evaluation ev(eos);
  return ei::kp_of(*ev, v, t, p);
}

float get_k(float p, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return ei::k_of(*ev, ei::volume_of(*ev, p, t), t, p);
}

float get_kp(float p, float t, const EOS_TYPE& eos) {
  ei::own_evaluation ev(eos);
  return ei::kp_of(*ev, ei::volume_of(*ev, p, t), t, p);
}

}  // namespace pelk_eos
