// Temperature at which V0(T) takes a volume, by the closed inversion of
// each thermal-expansion model, and the temperature at which P(V, T) takes a
// pressure, by a stepping search.
#include "eos_temperature.h"

#include <cmath>
#include <optional>
#include <string>

#include "eos_flags_internal.h"
#include "eos_pressure.h"
#include "eos_vec.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

using pelk::tiny;

constexpr double two_pi = 6.283185307179586;
constexpr double four_pi = 12.566370614359172;

// A temperature the caller accepts; NaN never is.
struct bounds {
  float tmin, tmax;
  bool accepts(float t) const { return t >= tmin && t <= tmax; }
};

// The first positive candidate decides: it is the answer when accepted.
std::optional<float> first_positive(std::initializer_list<float> roots, const bounds& b) {
  for (float r : roots) {
    if (r > 0.0f) return b.accepts(r) ? std::optional<float>(r) : std::nullopt;
  }
  return std::nullopt;
}

// Real roots of x^3 + p x^2 + s x + t = 0 by Cardano, in the order the
// inversions try them: with one real root (D >= 0) it comes first, the
// double root of a vanishing difference second; with three real roots the
// trigonometric ones for k = 0, 1, 2.
struct cubic_roots {
  float x[3] = {0.0f, 0.0f, 0.0f};
};

cubic_roots solve_cubic(float p, float s, float t) {
  cubic_roots c;
  const float q = (3.0f * s - p * p) / 9.0f;
  const float r = (9.0f * p * s - 27.0f * t - 2.0f * p * p * p) / 54.0f;
  const float d = r * r + q * q * q;
  if (d >= 0.0f) {
    const float sd = std::sqrt(d);
    const float su = std::cbrt(r + sd), u = std::cbrt(r - sd);
    c.x[0] = su + u - p / 3.0f;
    c.x[1] = std::fabs(su - u) <= tiny ? -(su + u) / 2.0f - p / 3.0f : 0.0f;
    return c;
  }
  const float phi = std::acos(r / std::sqrt(-q * q * q));
  const float m = 2.0f * std::sqrt(-q);
  c.x[0] = m * std::cos(phi / 3.0f) - p / 3.0f;
  c.x[1] = m * static_cast<float>(std::cos((static_cast<double>(phi) + two_pi) / 3.0)) - p / 3.0f;
  c.x[2] = m * static_cast<float>(std::cos((static_cast<double>(phi) + four_pi) / 3.0)) - p / 3.0f;
  return c;
}

// u0 = theta/Tr and the Einstein factor xi0 = u0^2 e^u0 / (e^u0 - 1)^2 of
// the Kroll and HP thermal-pressure forms.
struct einstein_reference {
  float u0, xi0, e0;  // e0 = 1/(e^u0 - 1)
};
einstein_reference einstein_at_tref(float theta, float tref) {
  const float u0 = theta / tref;
  const float eu = std::exp(u0);
  return {u0, u0 * u0 * eu / ((eu - 1.0f) * (eu - 1.0f)), 1.0f / (eu - 1.0f)};
}

// T whose Einstein occupation 1/(e^(theta/T) - 1) is y.
float einstein_temperature(float theta, float y) { return theta / std::log(1.0f + 1.0f / y); }

std::optional<float> berman(float r, float tr, const eos_real_vector& ev, const bounds& b) {
  const float a0 = ev(10), a1 = ev(11);
  if (std::fabs(a1) < tiny) {
    if (a0 > tiny) return tr + (r - 1.0f) / a0;
    return std::nullopt;
  }
  const float a = 0.5f * a1, bb = a0 - a1 * tr, c = (0.5f * a1 * tr - a0) * tr + 1.0f - r;
  const float d = bb * bb - 4.0f * a * c;
  if (d < 0.0f) return std::nullopt;
  const float sd = std::sqrt(d);
  return first_positive({(sd - bb) / (2.0f * a), -(bb + sd) / (2.0f * a)}, b);
}

// ln(V0(T)/V0) = a0 (T - Tr) + a1/2 (T^2 - Tr^2) - a2 (1/T - 1/Tr), times T:
// a cubic in T. Float Cardano loses digits to cancellation for realistic
// coefficients, so the root it finds is polished by Newton steps on the
// logarithmic form itself.
std::optional<float> fei(float r, float tr, const eos_real_vector& ev, const bounds& b) {
  const float a0 = ev(10), a1 = ev(11), a2 = ev(12);
  const float lnr = std::log(r);
  if (std::fabs(a1) < tiny) {
    if (a0 > tiny) return tr + lnr / a0;
    return std::nullopt;
  }
  const float h = 0.5f * a1;
  const float p = a0 / h;
  const float s = (a2 / tr - lnr - h * tr * tr - a0 * tr) / h;
  const float t = -a2 / h;
  const cubic_roots c = solve_cubic(p, s, t);
  const std::optional<float> root = first_positive({c.x[0], c.x[1], c.x[2]}, {0.0f, pelk::huge});
  if (!root) return std::nullopt;
  float x = *root;
  for (int i = 0; i < 4; ++i) {
    const float g = a0 * (x - tr) + h * (x * x - tr * tr) - a2 * (1.0f / x - 1.0f / tr) - lnr;
    const float dg = a0 + a1 * x + a2 / (x * x);
    if (!(std::fabs(dg) > tiny)) break;
    x = x - g / dg;
  }
  return b.accepts(x) ? std::optional<float>(x) : std::nullopt;
}

// V0(T)/V0 = 1 + a0 (T - Tr) - 2 (10 a0 + a1)(sqrt T - sqrt Tr): a quadratic
// in sqrt T.
std::optional<float> hp1998(float r, float tr, const eos_real_vector& ev, const bounds& b) {
  const float a0 = ev(10);
  if (!(a0 > tiny)) return std::nullopt;
  const float k = 10.0f * a0 + ev(11);
  const float c = 1.0f - r - a0 * tr + 2.0f * k * std::sqrt(tr);
  const float d = 4.0f * k * k - 4.0f * a0 * c;
  if (d < 0.0f) return std::nullopt;
  const float sd = std::sqrt(d);
  const float u1 = (sd + 2.0f * k) / (2.0f * a0), u2 = (2.0f * k - sd) / (2.0f * a0);
  const float u = u1 > 0.0f ? u1 : u2;
  if (!(u > 0.0f)) return std::nullopt;
  return b.accepts(u * u) ? std::optional<float>(u * u) : std::nullopt;
}

// The Kroll form solved for the Einstein occupation at T. Where the forward
// form keeps V0 at every T (k near -1, -2 or 0) no temperature follows.
std::optional<float> kroll(float r, const EOS_TYPE& eos, const eos_real_vector& ev, const bounds& b,
                           bool& negative) {
  const float k = eos.icross == 2 ? ev(8) : ev(3);
  if (std::fabs(1.0f + k) < 1.0e-4f || std::fabs(k / (k + 2.0f)) < 1.0e-4f || std::fabs(k + 2.0f) < 1.0e-4f)
    return std::nullopt;
  const float theta = ev(11), a0 = ev(10);
  const einstein_reference er = einstein_at_tref(theta, eos.tref);
  const float kk2 = k * (k + 2.0f);
  const float y = er.e0 + (1.0f - std::pow((r + k) / (1.0f + k), -kk2)) * ((k + 1.0f) / kk2) * er.xi0 / (a0 * theta);
  if (1.0f / y <= -1.0f) {
    negative = true;
    return std::nullopt;
  }
  const float t = einstein_temperature(theta, y);
  return b.accepts(t) ? std::optional<float>(t) : std::nullopt;
}

// The cube root of V0(T) is V0^(1/3) + p1 Ts (coth(Ts/T) - 1): linear in
// x = coth(Ts/T), so x = (V^(1/3) - V0^(1/3))/(p1 Ts) + 1 and T follows from
// arccoth x = ln((x + 1)/(x - 1))/2, defined for x > 1.
std::optional<float> salje(float v, const eos_real_vector& ev, const bounds& b) {
  const float ts = ev(11), i = ev(10) * ts;
  const float x = (std::cbrt(v) - std::cbrt(ev(1))) / i + 1.0f;
  if (!(x > 1.0f)) return std::nullopt;
  const float t = 2.0f * ts / std::log((1.0f + x) / (x - 1.0f));
  if (!(t > 0.0f)) return std::nullopt;
  return b.accepts(t) ? std::optional<float>(t) : std::nullopt;
}

// HP thermal pressure: v is taken as the thermal pressure, solved for the
// Einstein occupation at T.
std::optional<float> hp_thermal(float v, const EOS_TYPE& eos, const eos_real_vector& ev, const bounds& b) {
  const float theta = ev(11);
  const einstein_reference er = einstein_at_tref(theta, eos.tref);
  const float y = v * er.xi0 / (ev(10) * ev(2) * theta) + er.e0;
  const float t = einstein_temperature(theta, y);
  return b.accepts(t) ? std::optional<float>(t) : std::nullopt;
}

}  // namespace

float get_temperature_p0(float v, const EOS_TYPE& eos, float tmin, float tmax) {
  const float tr = eos.tref;
  eos_real_vector ev;
  eos_to_vec(ev, eos);
  const float vol = eos.linear ? v * v * v : v;
  const bounds b{tmin, tmax};
  std::optional<float> t;
  bool negative = false;
  if (ev(1) > tiny) {
    const float r = vol / ev(1);
    switch (eos.itherm) {
      case 1: t = berman(r, tr, ev, b); break;
      case 2: t = fei(r, tr, ev, b); break;
      case 3: t = hp1998(r, tr, ev, b); break;
      case 4: t = kroll(r, eos, ev, b, negative); break;
      case 5: t = salje(vol, ev, b); break;
      case 6: t = hp_thermal(v, eos, ev, b); break;
      default: break;  // V0 does not move with T
    }
  }
  if (t) return *t;
  set_err_eos(negative ? "Temperature calculated as negative" : "No valid solution for temperature");
  return tr;
}

float get_temperature(float p, float v, const EOS_TYPE& eos) {
  if (eos.itherm == 0) return eos.tref;
  // Without an estimate from V0(T) (a thermal-pressure model, a volume its
  // V0(T) never reaches) the search starts from Tref.
  flags_internal::flag_state flags;
  float t = get_temperature_p0(v, eos);
  if (eos.imodel == 0) {
    flags.accept();
    return t;
  }
  if (err_eos) {
    flags.reject();
    t = eos.tref;
  }
  flags.accept();

  float dp_prev = p - get_pressure(v, t, eos);
  float step = 100.0f;
  for (int n = 1;; ++n) {
    t = t + step;
    const float dp = p - get_pressure(v, t, eos);
    if (std::fabs(step) < 1.0f) return t;
    if (dp_prev * dp < 0.0f) {
      step = -step / 2.0f;
    } else if (std::fabs(dp) > std::fabs(dp_prev)) {
      step = -step;
    }
    dp_prev = dp;
    if (n > 10000) {
      set_err_eos("No convergence in get_temperature after " + pelk_string_utilities::fortran_i(n, 5) +
                  " steps, dp= " + pelk_string_utilities::fortran_f(dp, 10, 4));
      return t;
    }
  }
}

}  // namespace pelk_eos
