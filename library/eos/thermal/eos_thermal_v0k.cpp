// V0, K0, K'0 and K''0 at a temperature, for the thermal-expansion models and
// the cross-term models.
#include <algorithm>
#include <cmath>

#include "eos_eval_internal.h"
#include "eos_pressure_internal.h"
#include "eos_setup_internal.h"
#include "eos_thermal.h"
#include "eos_vec.h"

namespace pelk_eos {

namespace ei = eval_internal;

namespace {

using pelk::huge;
using pelk::tiny;

// One slot of the volume-like parameter vector.
float ev(const EOS_TYPE& eos, int i) { return eos_vec_slot(eos, i); }

// Kroll form: V0(T) from the Einstein-type thermal expansion with the
// dimensionless k (Kp, or delta_T under the Hellfrich-Conn cross term).
// Sets failed and returns V0 when T lies beyond the range of the form.
float kroll_v0(float t, const EOS_TYPE& eos, bool& failed) {
  failed = false;
  const float v0 = ev(eos, 1);
  const float k = eos.icross == 2 ? ev(eos, 8) : ev(eos, 3);
  // 1 + k divides below and k(k+2) is an exponent's denominator: near either
  // zero the form degenerates and V0 is kept.
  if (std::fabs(1.0f + k) < 1.0e-4f || std::fabs(k / (k + 2.0f)) < 1.0e-4f ||
      std::fabs(k + 2.0f) < 1.0e-4f)
    return v0;
  const float a0 = ev(eos, 10);
  const float theta = ev(eos, 11);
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

// V0(t) of the volume-like parameters under thermal model itherm; `same`
// tells that the result is the reference value itself, so a linear EoS can
// return L0 without a round trip; `failed` that the model has no V0 at t.
float volume_v0_t(float t, const EOS_TYPE& eos, int itherm, bool& same, bool& failed) {
  same = false;
  failed = false;
  const float v0 = ev(eos, 1);
  const float tr = eos.tref;
  const float dt = t - tr;
  switch (itherm) {
    case 0:
    case 6:
    case 7:
    case 8:
      same = true;
      return v0;
    case 1:
      return v0 * (((0.5f * ev(eos, 11) * dt + ev(eos, 10)) * dt) + 1.0f);
    case 2: {
      const float a0 = ev(eos, 10), a1 = ev(eos, 11), a2 = ev(eos, 12);
      float arg = a0 * dt + 0.5f * a1 * (t * t - tr * tr);
      if (std::fabs(a2) > tiny) {
        const float tp = t < tiny ? 0.001f : t;
        arg = arg - a2 * (1.0f / tp - 1.0f / tr);
      }
      return v0 * std::exp(arg);
    }
    case 3: {
      const float tpp = std::max(t, tiny);
      const float a0 = ev(eos, 10), a1 = ev(eos, 11);
      return v0 * (1.0f + a0 * (tpp - tr) - 2.0f * (10.0f * a0 + a1) * (std::sqrt(tpp) - std::sqrt(tr)));
    }
    case 4: {
      const float v = kroll_v0(t, eos, failed);
      same = v == v0;
      return v;
    }
    case 5: {
      const float ts = ev(eos, 11);
      if (t / ts < 0.001f) {
        same = true;
        return v0;
      }
      const float coth = 1.0f / std::tanh(ts / t);
      const float l = std::cbrt(v0) + ev(eos, 10) * ts * (coth - 1.0f);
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

// get_v0_t under thermal model itherm, without raising the error.
float v0_value(float t, const EOS_TYPE& eos, int itherm, bool& failed) {
  bool same = false;
  const float v = volume_v0_t(t, eos, itherm, same, failed);
  if (same) return eos.params(1);
  return eos.linear ? std::cbrt(v) : v;
}

// get_k0_t and get_kp0_t with V0(T) given; pthermal as the model view has it.
float k0_value(float t, const EOS_TYPE& eos, bool pthermal, float v0t) {
  const float k = eos.params(2);
  if (pthermal) return k;
  if (eos.icross == 1) return k + (t - eos.tref) * eos.params(8);
  if (eos.icross == 2) {
    const float r = volume_ratio(eos.params(1), v0t, eos);
    if (usable_ratio(r)) return k * std::pow(r, eos.params(8));
  }
  return k;
}

float kp0_value(const EOS_TYPE& eos, bool pthermal, float v0t) {
  const float kp = eos.params(3);
  if (eos.icross == 2 && !pthermal) {
    const float r = volume_ratio(v0t, eos.params(1), eos);
    if (usable_ratio(r)) return kp * std::pow(r, eos.params(9));
  }
  return kp;
}

// K''0 at T: what the model and order imply for K0(T) and K'0(T), as
// set_eos_implied_values would leave it in a copy holding them.
float kpp0_value(const EOS_TYPE& eos, int itherm, float k0t, float kp0t) {
  if (itherm < 1 || itherm > 5) return eos.params(4);
  const setup_internal::implied_moduli im =
      setup_internal::implied_kp_kpp(eos.imodel, eos.iorder, eos.linear, eos.params(1), k0t, kp0t, eos.params(5));
  return im.has_kpp ? im.kpp : eos.params(4);
}

}  // namespace

float get_v0_t(float t, const EOS_TYPE& eos) {
  bool failed = false;
  const float v = v0_value(t, eos, eos.itherm, failed);
  if (failed) set_err_eos(ei::kroll_range_error);
  return v;
}

float get_k0_t(float t, const EOS_TYPE& eos) {
  const bool hc = eos.icross == 2 && !eos.pthermaleos;
  return k0_value(t, eos, eos.pthermaleos, hc ? get_v0_t(t, eos) : 0.0f);
}

float get_kp0_t(float t, const EOS_TYPE& eos) {
  const bool hc = eos.icross == 2 && !eos.pthermaleos;
  return kp0_value(eos, eos.pthermaleos, hc ? get_v0_t(t, eos) : 0.0f);
}

float get_kpp0_t(float t, const EOS_TYPE& eos) {
  if (eos.itherm < 1 || eos.itherm > 5) return eos.params(4);
  const float k0t = get_k0_t(t, eos);
  return kpp0_value(eos, eos.itherm, k0t, get_kp0_t(t, eos));
}

ei::record_at_t ei::at_temperature(const EOS_TYPE& e, const model_view& mv, const unit_source& units, float t) {
  record_at_t r;
  r.eos = &e;
  r.model = mv;
  r.units = &units;
  r.t = t;
  r.v0 = v0_value(t, e, mv.itherm, r.v0_failed);
  r.k0 = k0_value(t, e, mv.pthermaleos, r.v0);
  r.kp0 = kp0_value(e, mv.pthermaleos, r.v0);
  r.kpp0 = kpp0_value(e, mv.itherm, r.k0, r.kp0);
  r.m = {r.k0, r.kp0, r.kpp0, e.params(5)};
  if (e.linear) {
    r.m.k /= 3.0f;
    r.m.kp /= 3.0f;
    r.m.kpp /= 3.0f;
  }
  pressure_internal::strain_polynomial(r.m, e.imodel, e.iorder);
  r.pressure_thermal = nullptr;
  r.tait.fill(0.0f);
  if (e.imodel == 5) {
    // Only the expansion models carry K0 and K'0 to T for the Tait form.
    const bool at_t = r.expansion();
    pressure_internal::tait_coefficients(r.tait, at_t ? r.k0 : e.params(2), at_t ? r.kp0 : e.params(3),
                                         e.params(4), e.linear, e.iorder);
  }
  return r;
}

}  // namespace pelk_eos
