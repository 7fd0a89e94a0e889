// Pressure from volume: the compression models, the thermal contributions
// and the Landau transition iteration; the Tait coefficients and APL factors.
#include "eos_pressure.h"

#include <cmath>
#include <string>
#include <utility>

#include "eos_flags_internal.h"
#include "eos_pressure_internal.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace pi = pressure_internal;

namespace {

constexpr float third = 0.33333334f;
constexpr float bm_a2_const = 3.8888888f;  // 35/9 of the fourth-order Birch-Murnaghan term

// Stops a pressure loop whose successive passes agree to this (pressure units).
constexpr float transition_tolerance = 1.0e-4f;
constexpr int transition_max_passes = 1000;
// Relative misfit of V/(1 + s) against the strain-free volume accepted as a
// solution; steps of the fallback search as a fraction of V, and their number.
constexpr float fixed_point_tolerance = 1.0e-5f;
constexpr float bracket_step = 0.005f;
constexpr int bracket_max_steps = 400;

bool expansion_model(int itherm) { return itherm >= 1 && itherm <= 5; }

// Finite strain of the compression model at the volume ratio x (volume
// terms); 0 for the models that have none.
float model_strain(int imodel, float x) {
  switch (imodel) {
    case 2: return (std::pow(x, -2.0f / 3.0f) - 1.0f) / 2.0f;
    case 3: return 1.0f - std::pow(x, third);
    case 4: return -std::log(x) / 3.0f;
    default: return 0.0f;
  }
}

using pi::record_at_t;

// Pressure of the compression model alone at the volume ratio x (volume
// terms), its finite strain f, and the strain-free volume vw.
float compression_pressure(float x, float f, float vw, const record_at_t& at, float p_unchanged) {
  const EOS_TYPE& eos = at.e();
  const pi::compression_moduli& m = at.m;
  const float k = m.k, kp = m.kp, kpp = m.kpp;
  switch (eos.imodel) {
    case 1: {
      const float y = 1.0f / x;
      // K' -> 0 is the limit P = K ln(V0/V); the general form would divide by zero.
      if (std::fabs(kp) <= pelk::tiny) return k * std::log(y);
      return (k / kp) * (std::pow(y, kp) - 1.0f);
    }
    case 2:
      return 3.0f * k * f * std::pow(1.0f + 2.0f * f, 2.5f) * (1.0f + m.a1 * f + m.a2 * f * f);
    case 3: {
      const float y = 1.0f / x;
      const float eta = std::pow(y, -third);
      return 3.0f * k * (1.0f - eta) / (eta * eta) * std::exp(1.5f * (kp - 1.0f) * (1.0f - eta));
    }
    case 4: {
      const float y = 1.0f / x;
      return 3.0f * k * y * f * (1.0f + m.a1 * f + m.a2 * f * f);
    }
    case 5: {
      const float a = at.tait(1), b = at.tait(2), c = at.tait(3);
      // Fourth-order coefficients can leave volumes where the Tait form has
      // no real pressure; a NaN handed on would pass for a result.
      const float base = (x - 1.0f + a) / a;
      const float p = base > 0.0f ? (std::pow(base, -1.0f / c) - 1.0f) / b : base;
      if (!std::isfinite(p) || base <= 0.0f) {
        set_err_eos("Volume gives no real pressure for Tait Eos");
        return p_unchanged;
      }
      return p;
    }
    case 6: {
      // Reference volume at T in volume terms, for the APL factors.
      const float v0 = pi::volume_ratio(vw, eos) / x;
      pelk::fixed_matrix<float, 3, 3> amat;
      get_apl(amat, x, v0, k, kp, kpp, m.z, eos.iorder);
      return 3.0f * k * amat(1, 1) * amat(1, 2) * amat(1, 3);
    }
    case 7:
      return (k / (kp + 1.0f)) * (std::exp((kp + 1.0f) * (1.0f - x)) - 1.0f);
    default:
      return p_unchanged;
  }
}

// Solves Vw (1 + s(P(Vw))) = V for the strain-free volume Vw by stepping
// from V until the sign changes, then bisecting; P(Vw) is the pressure.
float bracketed_transition_pressure(float v, const record_at_t& at) {
  const EOS_TYPE& eos = at.e();
  const float t = at.t;
  float p = 0.0f;
  auto defect = [&](float vw) {
    p = pi::pressure_at(vw, at, false);
    return vw * (1.0f + get_transition_strain(p, t, eos)) - v;
  };
  float a = v;
  float ha = defect(a);
  if (err_eos) return p;
  const float step = (ha > 0.0f ? -1.0f : 1.0f) * bracket_step * v;
  float b = a, hb = ha;
  bool bracketed = false;
  for (int k = 0; k < bracket_max_steps && !bracketed; ++k) {
    a = b;
    ha = hb;
    b = a + step;
    hb = defect(b);
    if (err_eos) return p;
    bracketed = (ha > 0.0f) != (hb > 0.0f) || hb == 0.0f;
  }
  if (!bracketed) {
    set_err_eos("No convergence in Transition loop in Get_Pressure");
    return p;
  }
  for (int k = 0; k < 64 && std::fabs(b - a) > 1.0e-7f * std::fabs(v); ++k) {
    const float m = 0.5f * (a + b);
    const float hm = defect(m);
    if ((hm > 0.0f) == (ha > 0.0f)) {
      a = m;
      ha = hm;
    } else {
      b = m;
    }
  }
  defect(0.5f * (a + b));
  return p;
}

// Landau PVT: the transition line Ttr0 + uP + vP^2 reaches T only when the
// discriminant of the quadratic is not negative.
bool no_real_transition_pressure(float t, const EOS_TYPE& eos) {
  const float u = eos.params(22), v = eos.params(23), ttr0 = eos.params(21);
  if (std::fabs(v) < pelk::tiny) return false;
  return u * u - 4.0f * v * (ttr0 - t) <= -pelk::tiny;
}

}  // namespace

namespace {

// One pass of pressure_at at the strain-free volume vw: the compression
// pressure and the thermal pressure. An error of the strain or of the
// compression model sets `stopped` and gives p_before (the Tait form's
// unchanged pressure), with the caller's suffix on the text.
float strain_free_pressure(float vw, const record_at_t& at, float p_before, bool& stopped) {
  const EOS_TYPE& eos = at.e();
  const int itherm = at.model.itherm;
  stopped = false;
  float x = 0.0f;
  if (itherm == 0 || (itherm >= 6 && itherm <= 8)) {
    x = vw / eos.params(1);
  } else if (at.expansion()) {
    x = vw / at.v0;
    at.raise_v0_error();
  }
  float f = 0.0f;
  if (x <= 1.0e-5f) {
    set_err_eos("Strain calculation called with invalid V/V0 =< 0: strain set zero");
  } else {
    x = pi::volume_ratio(x, eos);
    f = model_strain(eos.imodel, x);
  }
  if (err_eos) {
    pi::append_error(" called from Get_Pressure");
    stopped = true;
    return p_before;
  }
  float p = compression_pressure(x, f, vw, at, p_before);
  if (err_eos) {
    pi::append_error(" called from Get_Pressure");
    stopped = true;
    return p;
  }
  if (at.model.pthermaleos && eos.imodel != 0) {
    const float t = at.t;
    auto thermal = [&] { return eval_internal::thermal_pressure(vw, t, eos, *at.units); };
    p += at.pressure_thermal ? at.pressure_thermal->get(vw, t, thermal) : thermal();
  }
  return p;
}

// pressure_at with the Landau transition in force.
[[gnu::noinline]] float transition_pressure(float v, const record_at_t& at) {
  const EOS_TYPE& eos = at.e();
  const float t = at.t;
  float vw = v;  // working volume, without the transition strain
  float p_prev = 0.0f, dp_prev = 0.0f, v_prev = 0.0f, p = 0.0f;
  int n = 0;
  bool first = true;
  for (;;) {
    bool stopped = false;
    p = strain_free_pressure(vw, at, p, stopped);
    if (stopped) return p;

    // The observed volume carries the spontaneous strain s: V = Vbg (1 + s).
    // Damped fixed-point iteration on the strain-free volume, with the step
    // halved whenever successive pressures move apart.
    if (first) {
      if (eos.itran == 3 && no_real_transition_pressure(t, eos)) {
        set_err_eos("No real solution for Ptr at T = " + pelk_string_utilities::fortran_f(t, 8, 3) + "K");
      }
      n = 1;
    } else {
      ++n;
      const float dp = std::fabs(p_prev - p);
      if (dp < transition_tolerance) {
        // Successive pressures can also agree when the halved steps have
        // merely stalled short of the solution; accept only a strain-free
        // volume that carries V.
        if (std::fabs(v / (1.0f + get_transition_strain(p, t, eos)) - vw) <= fixed_point_tolerance * std::fabs(v)) {
          return p;
        }
        return bracketed_transition_pressure(v, at);
      }
      if (n > transition_max_passes) {
        set_err_eos("No convergence in Transition loop in Get_Pressure");
        return p;
      }
      if (!(dp_prev > dp)) {
        vw = (vw + v_prev) / 2.0f;
        continue;
      }
    }
    const float s = get_transition_strain(p, t, eos);
    v_prev = vw;
    // The first pass has no previous difference: its strain-free pressure is
    // always followed by a pass with the strain applied.
    dp_prev = first ? pelk::huge : std::fabs(p_prev - p);
    p_prev = p;
    vw = (vw + v / (1.0f + s)) / 2.0f;
    first = false;
  }
}

}  // namespace

float pi::pressure_at(float v, const record_at_t& at, bool transition) {
  if (at.model.itran == 0 || !transition) {
    bool stopped = false;
    return strain_free_pressure(v, at, 0.0f, stopped);
  }
  return transition_pressure(v, at);
}

float get_pressure(float v, float t, const EOS_TYPE& eos) {
  if (eos.imodel == -1) return get_props_ptvtable(0.0f, t, v, eos, "P");
  // A call on its own needs the record at T alone, not the kept answers of
  // an evaluation that asks many things of one record.
  const eval_internal::unit_source units(eos);
  const record_at_t at = eval_internal::at_temperature(eos, eval_internal::model_view::of(eos), units, t);
  return flags_internal::isolated([&] { return pi::pressure_at(v, at, true); });
}

float eval_internal::pressure_of(evaluation& ev, float v, float t) {
  if (ev.eos().imodel == -1) return get_props_ptvtable(0.0f, t, v, ev.eos(), "P");
  // Only an error raised by this call ends it; one left set before is kept
  // for the caller but does not stop the evaluation.
  return ev.pressure_once(v, t, [&] { return pi::pressure_at(v, ev.at(t), true); });
}

void get_tait(pelk::fixed_array<float, 1, 3>& abc, float t, const EOS_TYPE& eos) {
  abc.fill(0.0f);
  if (eos.imodel != 5) return;
  float k = eos.params(2), kp = eos.params(3);
  if (expansion_model(eos.itherm)) {
    k = get_k0_t(t, eos);
    kp = get_kp0_t(t, eos);
  }
  pi::tait_coefficients(abc, k, kp, eos.params(4), eos.linear, eos.iorder);
}

void pi::strain_polynomial(compression_moduli& m, int imodel, int iorder) {
  const float k = m.k, kp = m.kp, kpp = m.kpp;
  m.a1 = 0.0f;
  m.a2 = 0.0f;
  if (imodel == 2) {
    m.a1 = iorder > 2 ? 1.5f * (kp - 4.0f) : 0.0f;
    m.a2 = iorder == 4 ? 1.5f * (k * kpp + (kp - 4.0f) * (kp - 3.0f) + bm_a2_const) : 0.0f;
  } else if (imodel == 4) {
    m.a1 = iorder > 2 ? 1.5f * (kp - 2.0f) : 0.0f;
    m.a2 = iorder == 4 ? 1.5f * (k * kpp + (kp - 2.0f) * (kp - 2.0f) + kp - 1.0f) : 0.0f;
  }
}

void pi::tait_coefficients(pelk::fixed_array<float, 1, 3>& abc, float k, float kp, float kpp, bool linear,
                           int iorder) {
  if (linear) {
    k /= 3.0f;
    kp /= 3.0f;
    kpp /= 3.0f;
  }
  // Below fourth order K'' is the implied -K'/K, formed in volume terms so a
  // linear EoS matches the volume EoS of its cubed length.
  if (iorder < 4) kpp = -kp / k;
  const float kkpp = k * kpp;
  abc(1) = (1.0f + kp) / (1.0f + kp + kkpp);
  abc(2) = std::fabs(1.0f + kp) <= pelk::tiny ? kp / k : kp / k - kpp / (1.0f + kp);
  abc(3) = (1.0f + kp + kkpp) / (kp * kp + kp - kkpp);
}

void get_apl(pelk::fixed_matrix<float, 3, 3>& a, float vv0, float v0, float k0, float kp, float kpp,
             float z, int iorder) {
  // 2337 GPa A^5: the Fermi-gas pressure constant of the APL form.
  const float eta = std::pow(vv0, 0.333333f);
  const float pfg0 = 2337.0f * std::pow(z / v0, 5.0f / 3.0f);
  const float c0 = -std::log(3.0f * k0 / pfg0);
  float c2 = 0.0f, c3 = 0.0f;
  if (iorder == 3 || iorder == 4) c2 = 1.5f * (kp - 3.0f) - c0;
  if (iorder == 4) {
    c3 = ((12.0f + c0) * c0 + 9.0f * k0 * kpp + 20.0f + 2.0f * c2 * (9.0f + c0) + 4.0f * c2 * c2) / 6.0f;
  }
  const float e = std::exp(c0 * (1.0f - eta));
  const float eta5 = pelk::ipow(eta, 5), eta6 = eta5 * eta, eta7 = eta6 * eta;
  const float u = 1.0f - eta;
  a(1, 1) = u / eta5;
  a(1, 2) = e;
  a(1, 3) = 1.0f + eta * u * (c2 + c3 * u);
  a(2, 1) = -5.0f / eta6 + 4.0f / eta5;
  a(2, 2) = -c0 * e;
  a(2, 3) = (1.0f - 2.0f * eta) * c2 + (3.0f * eta * eta - 4.0f * eta + 1.0f) * c3;
  a(3, 1) = 30.0f / eta7 - 20.0f / eta6;
  a(3, 2) = c0 * c0 * e;
  a(3, 3) = -2.0f * c2 + (6.0f * eta - 4.0f) * c3;
}

// ---- shared pieces -------------------------------------------------------------

void pi::append_error(std::string_view suffix) {
  constexpr std::size_t mess_len = 256;
  err_eos = true;
  std::string text = pelk_string_utilities::rtrim(err_eos_mess);
  text.append(suffix);
  if (text.size() > mess_len) text.resize(mess_len);
  err_eos_mess = std::move(text);
}

}  // namespace pelk_eos
