// V0, K0, K'0 and K''0 at a temperature, for the thermal-expansion models and
// the cross-term models.
#include <algorithm>
#include <cmath>

#include "eos_setup_internal.h"
#include "eos_thermal.h"
#include "eos_vec.h"

namespace pelk_eos {

namespace {

using pelk::huge;
using pelk::tiny;

// Kroll form: V0(T) from the Einstein-type thermal expansion with the
// dimensionless k (Kp, or delta_T under the Hellfrich-Conn cross term).
// Sets failed and returns V0 when T lies beyond the range of the form.
float kroll_v0(float t, const EOS_TYPE& eos, const eos_real_vector& ev, bool& failed) {
  failed = false;
  const float v0 = ev(1);
  const float k = eos.icross == 2 ? ev(8) : ev(3);
  // 1 + k divides below and k(k+2) is an exponent's denominator: near either
  // zero the form degenerates and V0 is kept.
  if (std::fabs(1.0f + k) < 1.0e-4f || std::fabs(k / (k + 2.0f)) < 1.0e-4f ||
      std::fabs(k + 2.0f) < 1.0e-4f)
    return v0;
  const float a0 = ev(10);
  const float theta = ev(11);
  const float tr = eos.tref;
  const float u0 = theta / tr;
  const float eu0 = std::exp(u0);
  const float xi0 = u0 * u0 * eu0 / ((eu0 - 1.0f) * (eu0 - 1.0f));
  const float e_t = t > 0.05f * theta ? 1.0f / (std::exp(theta / t) - 1.0f) : 0.0f;
  const float a = (a0 * theta / xi0) * (e_t - 1.0f / (eu0 - 1.0f));
  const float kk2 = k * (k + 2.0f);
  const float b = 1.0f - kk2 * a / (1.0f + k);
  if (!(b >= tiny)) {
    failed = true;
    return v0;
  }
  return v0 * ((1.0f + k) * std::pow(b, -1.0f / kk2) - k);
}

// V0(t) of the volume-like parameters; `same` tells that the result is the
// reference value itself, so a linear EoS can return L0 without a round trip.
float volume_v0_t(float t, const EOS_TYPE& eos, const eos_real_vector& ev, bool& same) {
  same = false;
  const float v0 = ev(1);
  const float tr = eos.tref;
  const float dt = t - tr;
  switch (eos.itherm) {
    case 0:
    case 6:
    case 7:
    case 8:
      same = true;
      return v0;
    case 1:
      return v0 * (((0.5f * ev(11) * dt + ev(10)) * dt) + 1.0f);
    case 2: {
      float arg = ev(10) * dt + 0.5f * ev(11) * (t * t - tr * tr);
      if (std::fabs(ev(12)) > tiny) {
        const float tp = t < tiny ? 0.001f : t;
        arg = arg - ev(12) * (1.0f / tp - 1.0f / tr);
      }
      return v0 * std::exp(arg);
    }
    case 3: {
      const float tpp = std::max(t, tiny);
      return v0 * (1.0f + ev(10) * (tpp - tr) - 2.0f * (10.0f * ev(10) + ev(11)) * (std::sqrt(tpp) - std::sqrt(tr)));
    }
    case 4: {
      bool failed = false;
      const float v = kroll_v0(t, eos, ev, failed);
      if (failed) set_err_eos("T exceeds valid limit for Kroll expansion in get_V0_T");
      same = v == v0;
      return v;
    }
    case 5: {
      const float ts = ev(11);
      if (t / ts < 0.001f) {
        same = true;
        return v0;
      }
      const float coth = 1.0f / std::tanh(ts / t);
      const float l = std::cbrt(v0) + ev(10) * ts * (coth - 1.0f);
      return l * l * l;
    }
    default:
      return 0.0f;
  }
}

// (a/b)^3 for a linear EoS, a/b for a volume EoS.
float volume_ratio(float a, float b, const EOS_TYPE& eos) {
  const float r = a / b;
  return eos.linear ? r * r * r : r;
}

bool usable_ratio(float r) { return r > 0.001f && r < huge; }

}  // namespace

float get_v0_t(float t, const EOS_TYPE& eos) {
  eos_real_vector ev;
  eos_to_vec(ev, eos);
  bool same = false;
  const float v = volume_v0_t(t, eos, ev, same);
  if (same) return eos.params(1);
  return eos.linear ? std::cbrt(v) : v;
}

float get_k0_t(float t, const EOS_TYPE& eos) {
  const float k = eos.params(2);
  if (eos.pthermaleos) return k;
  if (eos.icross == 1) return k + (t - eos.tref) * eos.params(8);
  if (eos.icross == 2) {
    const float r = volume_ratio(eos.params(1), get_v0_t(t, eos), eos);
    if (usable_ratio(r)) return k * std::pow(r, eos.params(8));
  }
  return k;
}

float get_kp0_t(float t, const EOS_TYPE& eos) {
  const float kp = eos.params(3);
  if (eos.icross == 2 && !eos.pthermaleos) {
    const float r = volume_ratio(get_v0_t(t, eos), eos.params(1), eos);
    if (usable_ratio(r)) return kp * std::pow(r, eos.params(9));
  }
  return kp;
}

float get_kpp0_t(float t, const EOS_TYPE& eos) {
  if (eos.itherm < 1 || eos.itherm > 5) return eos.params(4);
  // K'' as set_eos_implied_values would leave it in a copy holding K0(t) and K'0(t).
  const setup_internal::implied_moduli im = setup_internal::implied_kp_kpp(
      eos.imodel, eos.iorder, eos.linear, eos.params(1), get_k0_t(t, eos), get_kp0_t(t, eos), eos.params(5));
  return im.has_kpp ? im.kpp : eos.params(4);
}

}  // namespace pelk_eos
