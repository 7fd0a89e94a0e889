// Closed-form derivatives of the compression models' pressure with respect to
// V0, K0, K' and K'', carried through the cross terms at T and the thermal
// expansion of V0.
#include <cmath>

#include "eos_derivs.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "eos_vec.h"

namespace pelk_eos {

namespace {

constexpr float third = 0.33333334f;
constexpr float bm_a2_const = 3.8888888f;  // 35/9 of the fourth-order Birch-Murnaghan term
constexpr float min_volume_ratio = 1.0e-5f;

float cubed_if(bool linear, float r) { return linear ? r * r * r : r; }

// The state of the compression formulas at (V, T), volume terms throughout:
// moduli divided by 3 for a linear EoS, volumes cubed.
struct model_state {
  float v;    // volume
  float v0;   // V0 at T
  float k0, kp, kpp;
  int order;
};

// Derivatives with respect to V0(T), K0(T), K'(T) and K''(T) of one model.
struct model_partials {
  float dv0 = 0.0f, dk0 = 0.0f, dkp = 0.0f, dkpp = 0.0f;
};

model_partials murnaghan(const model_state& s) {
  const float x = s.v0 / s.v;
  const float k0 = s.k0, kp = s.kp;
  model_partials d;
  // K' -> 0 is P = K0 ln(V0/V), as the pressure takes it.
  if (std::fabs(kp) <= pelk::tiny) {
    const float lx = std::log(x);
    d.dv0 = k0 / s.v0;
    d.dk0 = lx;
    d.dkp = 0.5f * k0 * lx * lx;
    return d;
  }
  const float xk = std::pow(x, kp);
  d.dv0 = k0 * std::pow(x, kp - 1.0f) / s.v;
  d.dk0 = (xk - 1.0f) / kp;
  d.dkp = (k0 / kp) * (1.0f / kp + xk * (std::log(x) - 1.0f / kp));
  return d;
}

model_partials birch_murnaghan(const model_state& s, float f) {
  const float k0 = s.k0, kp = s.kp, kpp = s.kpp;
  const int n = s.order;
  const float t = std::pow(1.0f + 2.0f * f, 2.5f);
  const float c = n > 2 ? 1.5f * (kp - 4.0f) : 0.0f;
  const float a = k0 * c;
  const float quartic = (kp - 4.0f) * (kp - 3.0f) + bm_a2_const;
  const float b = n == 4 ? 1.5f * k0 * (quartic + k0 * kpp) : 0.0f;
  const float xx = n == 4 ? 1.5f * quartic + 3.0f * k0 * kpp : 0.0f;
  const float w = n > 2 ? 1.5f * k0 : 0.0f;
  const float ww = n == 4 ? 1.5f * k0 * (2.0f * kp - 7.0f) : 0.0f;
  model_partials d;
  d.dv0 = (t / s.v0) * ((((11.0f * f + 3.0f) * b + 9.0f * a) * f + 7.0f * k0 + 2.0f * a) * f + k0);
  d.dk0 = 3.0f * f * t * ((c + xx * f) * f + 1.0f);
  d.dkp = 3.0f * f * f * t * (ww * f + w);
  d.dkpp = n == 4 ? 4.5f * k0 * k0 * f * f * f * t : 0.0f;
  return d;
}

model_partials vinet(const model_state& s, float f) {
  const float k0 = s.k0;
  // The general form also covers second order, whose implied K' makes eta 0.
  const float eta = 1.5f * (s.kp - 1.0f);
  const float e = std::exp(eta * f);
  const float q = (1.0f - f) * (1.0f - f);
  model_partials d;
  d.dv0 = (k0 / s.v0) * ((eta + 1.0f - eta * f) * f + 1.0f) * e / q;
  d.dk0 = 3.0f * f * e / q;
  d.dkp = 4.5f * k0 * f * f * e / q;
  return d;
}

model_partials natural_strain(const model_state& s, float f) {
  const float k0 = s.k0, kp = s.kp, kpp = s.kpp;
  const int n = s.order;
  const float u = n >= 3 ? 1.5f * (kp - 2.0f) : 0.0f;
  const float ss = n >= 3 ? 1.5f : 0.0f;
  const float uu = n == 4 ? 1.5f * (kp - 1.0f + k0 * kpp + (kp - 2.0f) * (kp - 2.0f)) : 0.0f;
  const float r = n == 4 ? 3.0f * kp - 4.5f : 0.0f;
  const float y = s.v0 / s.v;
  model_partials d;
  d.dv0 = (k0 / s.v) * (((u + uu + uu * f) * 3.0f * f + 3.0f + 2.0f * u) * f + 1.0f);
  d.dk0 = 3.0f * y * ((u + (1.5f * k0 * kpp * (n == 4 ? 1.0f : 0.0f) + uu) * f) * f * f + f);
  d.dkp = 3.0f * k0 * f * f * y * (ss + r * f);
  d.dkpp = n == 4 ? 4.5f * k0 * k0 * f * f * f * y : 0.0f;
  return d;
}

// Tait: V/V0 = 1 - a (1 - (1 + bP)^-c), so P = (y^(-1/c) - 1)/b with
// y = (a + V/V0 - 1)/a, and a, b, c functions of K0, K', K''. The partials
// go through a, b and c. Below fourth order K'' is the implied -K'/K0, so
// K0 and K' also act through it.
model_partials tait(const model_state& s) {
  // The three routes nearly cancel when 1 + K' + K0 K'' is small (dP/dK''
  // loses three digits at K0 K'' = -6 with K' = 4.5), so this one model's
  // partials are formed in double and returned in float.
  const double k0 = s.k0, kp = s.kp;
  const bool free_kpp = s.order == 4;
  const double kappa = free_kpp ? static_cast<double>(s.kpp) : -kp / k0;
  const double n = 1.0 + kp + k0 * kappa;
  const double dd = kp * kp + kp - k0 * kappa;
  const double a = (1.0 + kp) / n;
  const double b = kp / k0 - kappa / (1.0 + kp);
  const double c = n / dd;
  const double vr = static_cast<double>(s.v) / s.v0;
  const double y = (a + vr - 1.0) / a;
  const double g = std::pow(y, -1.0 / c);
  const double gy = std::pow(y, -1.0 / c - 1.0);
  const double p_a = (vr - 1.0) * gy / (a * a * b * c);
  const double p_b = -(g - 1.0) / (b * b);
  const double p_c = g * std::log(y) / (b * c * c);
  // Partials of a, b, c with K0, K', K'' independent.
  const double n2 = n * n, d2 = dd * dd;
  const double a_k0 = -(1.0 + kp) * kappa / n2, a_kp = k0 * kappa / n2, a_kpp = -(1.0 + kp) * k0 / n2;
  const double b_k0 = -kp / (k0 * k0), b_kp = 1.0 / k0 + kappa / ((1.0 + kp) * (1.0 + kp)),
               b_kpp = -1.0 / (1.0 + kp);
  const double c_k0 = kappa * (dd + n) / d2, c_kp = (dd - n * (2.0 * kp + 1.0)) / d2,
               c_kpp = k0 * (dd + n) / d2;
  const double p_k0 = p_a * a_k0 + p_b * b_k0 + p_c * c_k0;
  const double p_kp = p_a * a_kp + p_b * b_kp + p_c * c_kp;
  const double p_kpp = p_a * a_kpp + p_b * b_kpp + p_c * c_kpp;
  model_partials d;
  d.dv0 = static_cast<float>(gy * vr / (a * b * c * s.v0));
  if (free_kpp) {
    d.dk0 = static_cast<float>(p_k0);
    d.dkp = static_cast<float>(p_kp);
    d.dkpp = static_cast<float>(p_kpp);
  } else {
    d.dk0 = static_cast<float>(p_k0 + p_kpp * kp / (k0 * k0));
    d.dkp = static_cast<float>(p_kp - p_kpp / k0);
  }
  return d;
}

}  // namespace

void deriv_partial_p_analytic(eos_real_vector& td, float v, float t, const EOS_TYPE& eos) {
  td.fill(0.0f);
  if (eos.imodel < 1 || eos.imodel > 5) return;
  const bool lin = eos.linear;
  float v0t = 0.0f;  // as stored: a length for a linear EoS
  if (eos.itherm == 0) {
    v0t = eos.params(1);
  } else if (eos.itherm >= 1) {
    v0t = get_v0_t(t, eos);
  }
  // A tabulated thermal model has no V0(T); dividing by it would give
  // infinities, so nothing is derived.
  if (v0t <= pelk::tiny) {
    set_err_eos("Strain calculation called with invalid V/V0 =< 0: strain set zero");
    return;
  }

  // Moduli at T, and how they follow K0, K' and V0(T) under the cross terms.
  float k0 = eos.params(2), kp = eos.params(3);
  float dk0_dk0 = 1.0f, dkp_dkp = 1.0f;
  float dk0_dv0t = 0.0f, dkp_dv0t = 0.0f;  // relative: d ln K / d ln V0(T)
  if (!eos.pthermaleos) {
    if (eos.icross == 1) {
      k0 += (t - eos.tref) * eos.params(8);
    } else if (eos.icross == 2) {
      const float r = cubed_if(lin, eos.params(1) / v0t);
      if (r > 0.001f && r < pelk::huge) {
        dk0_dk0 = std::pow(r, eos.params(8));
        k0 *= dk0_dk0;
        dk0_dv0t = -eos.params(8);
      }
      const float rp = cubed_if(lin, v0t / eos.params(1));
      if (rp > 0.001f && rp < pelk::huge) {
        dkp_dkp = std::pow(rp, eos.params(9));
        kp *= dkp_dkp;
        dkp_dv0t = eos.params(9);
      }
    }
  }
  float kpp = get_kpp0_t(t, eos);
  if (eos.imodel == 5 && eos.iorder == 4) kpp = eos.params(4);
  if (lin) {
    k0 /= 3.0f;
    kp /= 3.0f;
    kpp /= 3.0f;
  }
  const model_state s{cubed_if(lin, v), cubed_if(lin, v0t), k0, kp, kpp, eos.iorder};
  const float vr = s.v / s.v0;
  float f = 0.0f;
  if (vr <= min_volume_ratio) {
    set_err_eos("Strain calculation called with invalid V/V0 =< 0: strain set zero");
    return;
  }
  if (eos.imodel == 2) f = (std::pow(vr, -2.0f / 3.0f) - 1.0f) / 2.0f;
  if (eos.imodel == 3) f = 1.0f - std::pow(vr, third);
  if (eos.imodel == 4) f = -std::log(vr) / 3.0f;

  model_partials d;
  switch (eos.imodel) {
    case 1: d = murnaghan(s); break;
    case 2: d = birch_murnaghan(s, f); break;
    case 3: d = vinet(s, f); break;
    case 4: d = natural_strain(s, f); break;
    default: d = tait(s); break;
  }
  // V0(T) moved with the stored V0 leaves the Hellfrich-Conn ratio alone;
  // moved by the expansion coefficients it also moves the moduli at T.
  const float dv0t_total = d.dv0 + (d.dk0 * k0 * dk0_dv0t + d.dkp * kp * dkp_dv0t) / s.v0;
  td(1) = d.dv0;
  td(2) = d.dk0 * dk0_dk0;
  // K' is not a parameter of a second-order EoS.
  td(3) = eos.iorder == 2 ? 0.0f : d.dkp * dkp_dkp;
  td(4) = d.dkpp;

  eos_real_vector ev;
  eos_to_vec(ev, eos);
  if (eos.itherm >= 1) {
    td(1) = d.dv0 * s.v0 / ev(1);
    const float dt = t - eos.tref;
    if (eos.itherm == 1) {
      td(10) = dv0t_total * ev(1) * dt;
      td(11) = dv0t_total * ev(1) * 0.5f * dt * dt;
    } else if (eos.itherm == 2) {
      td(10) = dv0t_total * s.v0 * dt;
      td(11) = dv0t_total * s.v0 * 0.5f * (t * t - eos.tref * eos.tref);
      if (eos.tref > 1.0f && t > pelk::tiny) td(12) = -dv0t_total * s.v0 * (1.0f / t - 1.0f / eos.tref);
    }
  }
  if (lin) {
    const float l0 = eos.params(1);
    td(1) *= 3.0f * l0 * l0;
    for (int j = 2; j <= 4; ++j) td(j) /= 3.0f;
    if (eos.itherm == 1 || eos.itherm == 2) {
      for (int j = 10; j <= 12; ++j) td(j) *= 3.0f;
    }
  }
}

}  // namespace pelk_eos
