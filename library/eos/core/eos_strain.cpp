// Finite strain and normalised pressure, for data points with their
// standard deviations and for the EoS curve.
#include "eos_strain.h"

#include <cmath>

#include "eos_moduli.h"
#include "eos_moduli_internal.h"
#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "eos_thermal.h"

namespace pelk_eos {

namespace pi = pressure_internal;

namespace {

using pelk::tiny;

constexpr float bm_a2_const = 3.8888888f;  // 35/9
// Cut-off for V/V0 and also for V and V0 themselves, so it is an absolute volume or length in the
// latter two uses.
constexpr float zero_ratio = 1.0e-5f;

void no_v0_error() { set_err_eos("V0 is zero - No strain can be calculated!"); }

// The relative error of F carried by an error sx of the volume ratio x,
// and the error of f, for the models with a strain.
struct strain_errors {
  float sigf = 0.0f;
  // Signed as the derivative d(ln F)/dx gives it; the caller squares it, so the sign drops out.
  float rel_ff = 0.0f;
};

// Each case differentiates f(x) and ln F at fixed P. The divisors 1 - u, f and ln(x) all vanish at
// x = 1, so the caller must return before this for f near 0.
strain_errors propagate(int imodel, float x, float sx, float f) {
  strain_errors e;
  switch (imodel) {
    case 2: {
      const float u = std::pow(x, -2.0f / 3.0f);  // 1 + 2f
      e.sigf = sx * std::pow(x, -5.0f / 3.0f) / 3.0f;
      e.rel_ff = (7.0f * u - 5.0f) * sx / (3.0f * (1.0f - u) * x);
      break;
    }
    case 3:
      e.sigf = sx / (3.0f * std::pow(x, 2.0f / 3.0f));
      e.rel_ff = (f * f - 1.0f) / (f * (1.0f - f) * (1.0f - f)) * e.sigf;
      break;
    case 4:
      e.sigf = sx / (3.0f * x);
      e.rel_ff = (1.0f - 1.0f / std::log(x)) * sx / x;
      break;
    default:
      break;
  }
  return e;
}

}  // namespace

float strain(float vv0, const EOS_TYPE& eos) {
  if (vv0 <= zero_ratio) {
    set_err_eos("Strain calculation called with invalid V/V0 =< 0: strain set zero");
    return 0.0f;
  }
  return moduli_internal::finite_strain(eos.imodel, pi::volume_ratio(vv0, eos));
}

float strain_eos(float v, float t, const EOS_TYPE& eos) {
  if (v <= zero_ratio) {
    set_err_eos("Strain calculation called with invalid V =< 0: strain set zero");
    return 0.0f;
  }
  return strain(v / get_volume(0.0f, t, eos), eos);
}

// Inverts strain() in volume terms: a linear EoS has its length cubed first and the cube root
// taken at the end. For Vinet, s = 0.02 gives V = 0.98^3 V0 = 0.9412 V0.
float get_volume_s(float s, float t, const EOS_TYPE& eos) {
  float v0 = 0.0f;
  if (eos.itherm == 0) {
    v0 = pi::volume_ratio(eos.params(1), eos);
  } else if (eos.itherm >= 1 && eos.itherm <= 8) {
    v0 = pi::volume_ratio(get_volume(0.0f, t, eos), eos);
  }
  float v = 0.0f;
  switch (eos.imodel) {
    case 2: v = v0 * std::pow(1.0f + 2.0f * s, -1.5f); break;
    case 3: v = v0 * pelk::ipow(1.0f - s, 3); break;
    case 4: v = v0 * std::exp(-3.0f * s); break;
    default: break;
  }
  return eos.linear ? std::cbrt(v) : v;
}

float normpressure_p(float f, float p, int imodel) {
  // Besides the division by zero at V = V0, this catches negative strain: a volume above V0 keeps
  // its f but gets F = 0.
  if (f <= tiny) return 0.0f;
  switch (imodel) {
    case 2: return p / (3.0f * f * std::pow(1.0f + 2.0f * f, 2.5f));
    case 3: return p * (1.0f - f) * (1.0f - f) / (3.0f * f);
    case 4: return p * std::exp(-3.0f * f) / (3.0f * f);
    default: return 0.0f;
  }
}

// For Vinet, P = 6 at f = 0.02 gives F = 6 * 0.9604 / 0.06 = 96.04, and this returns 3 * 96.04 *
// 0.02 / 0.9604 = 6. Here f multiplies, so f = 0 needs no guard.
float pressure_f(float ff, float f, const EOS_TYPE& eos) {
  switch (eos.imodel) {
    case 2: return 3.0f * ff * f * std::pow(1.0f + 2.0f * f, 2.5f);
    case 3: return 3.0f * ff * f / ((1.0f - f) * (1.0f - f));
    case 4: return 3.0f * ff * f * std::exp(3.0f * f);
    default: return 0.0f;
  }
}

void ffcal_dat(float v, float v0, float p, const EOS_TYPE& eos, float* ff, float* f) {
  if (ff) *ff = 0.0f;
  if (f) *f = 0.0f;
  if (std::fabs(v0) <= zero_ratio) {
    no_v0_error();
    return;
  }
  const float fs = strain(v / v0, eos);
  if (ff) *ff = normpressure_p(fs, p, eos.imodel);
  if (f) *f = fs;
}

void ffcal_dat_esd(float v, float sigv, float v0, float sigv0, float p, float sigp, const EOS_TYPE& eos, float& ff,
                   float& sigff, float& f, float& sigf) {
  ff = 0.0f;
  sigff = 0.0f;
  sigf = 0.0f;
  f = 0.0f;
  if (std::fabs(v0) <= zero_ratio) {
    no_v0_error();
    return;
  }
  const float r = v / v0;
  f = strain(r, eos);
  ff = normpressure_p(f, p, eos.imodel);
  // Leaves both deviations at 0, while a negative f is still returned. Past this point v is
  // nonzero, so the division by it below holds.
  if (f <= tiny) return;
  const float sr = r * std::sqrt(pelk::ipow(sigv / std::fabs(v), 2) + pelk::ipow(sigv0 / std::fabs(v0), 2));
  // Near zero pressure the relative error of P would blow up, so its term is dropped.
  const float rho = std::fabs(p) > 1.0e-4f ? sigp / p : 0.0f;
  // A length ratio carries its error to the volume ratio.
  const float x = pi::volume_ratio(r, eos);
  // The factor 3r^2 is the derivative of r^3.
  const float sx = eos.linear ? 3.0f * r * r * sr : sr;
  const strain_errors e = propagate(eos.imodel, x, sx, f);
  sigf = e.sigf;
  // Adds the relative errors from P and from the volume ratio in quadrature, as independent.
  sigff = std::fabs(ff) * std::sqrt(rho * rho + e.rel_ff * e.rel_ff);
}

// F comes from the moduli and f, not from p / f, so it stays finite at p = 0, where it tends to K.
void ffcal_eos(float p, float t, const EOS_TYPE& eos, float& ff, float& f) {
  const float v = get_volume(p, t, eos);
  f = strain_eos(v, t, eos);
  ff = normpressure_eos(f, t, eos);
}

float normpressure_eos(float f, float t, const EOS_TYPE& eos) {
  float k = eos.params(2), kp = eos.params(3), kpp = eos.params(4);
  // Tested before itherm, so a transition takes its moduli from the full EoS at the P = 0 volume
  // even when itherm is 1 to 5.
  if (eos.itran > 0 || eos.pthermaleos) {
    const float v = get_volume(0.0f, t, eos);
    k = k_cal(v, t, eos);
    kp = kp_cal(v, t, eos);
    kpp = kpp_cal(v, t, eos);
  } else if (eos.itherm >= 1 && eos.itherm <= 5) {
    // The moduli at T, as the pressure at T has them.
    k = get_k0_t(t, eos);
    kp = get_kp0_t(t, eos);
    kpp = get_kpp0_t(t, eos);
  }
  if (eos.linear) {
    k /= 3.0f;
    kp /= 3.0f;
    kpp /= 3.0f;
  }
  switch (eos.imodel) {
    case 2: {
      // Order 2 drops both terms and order 3 keeps a1 only: K = 160, K' = 5, f = 0.02 gives a1 =
      // 1.5 and F = 164.8. At order 4, a2 vanishes for K' = 4 with K K'' = -35/9.
      const float a1 = eos.iorder > 2 ? 1.5f * (kp - 4.0f) : 0.0f;
      const float a2 = eos.iorder == 4 ? 1.5f * ((kp - 4.0f) * (kp - 3.0f) + bm_a2_const + k * kpp) : 0.0f;
      return k * (1.0f + a1 * f + a2 * f * f);
    }
    case 4: {
      const float a1 = eos.iorder > 2 ? 1.5f * (kp - 2.0f) : 0.0f;
      const float a2 = eos.iorder == 4 ? 1.5f * (kp - 1.0f + k * kpp + (kp - 2.0f) * (kp - 2.0f)) : 0.0f;
      return k * (1.0f + a1 * f + a2 * f * f);
    }
    // The order is not consulted here; K'' has no effect on F.
    case 3: return k * std::exp(1.5f * (kp - 1.0f) * f);
    default: return 0.0f;
  }
}

}  // namespace pelk_eos
