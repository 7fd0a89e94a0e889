// Esds of the pressure and of the properties at (P, T), and confidence
// ellipses.
#include "eos_esd.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "eos_checks.h"
#include "eos_derivs_internal.h"
#include "eos_esd_internal.h"
#include "eos_eval_internal.h"
#include "eos_heat.h"
#include "eos_moduli.h"
#include "eos_pressure.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace ei = eval_internal;

namespace {

// dot product td' vcv td over the slots with iref != 0 (all when every).
float quadratic_form(const eos_real_vector& d, const EOS_TYPE& eos, bool every) {
  float sum = 0.0f;
  for (int i = 1; i <= n_eos_params; ++i) {
    if (d(i) == 0.0f || (!every && eos.iref(i) == 0)) continue;
    for (int j = 1; j <= n_eos_params; ++j) {
      if (!every && eos.iref(j) == 0) continue;
      sum += d(i) * eos.vcv(i, j) * d(j);
    }
  }
  return sum;
}

// Coefficients of the thermal expansion (alpha0, and the higher terms of the
// polynomial expansion models) change V by a small fraction only: at 1% of
// their value the perturbation of V would sink into float rounding.
bool expansion_coefficient(const EOS_TYPE& eos, int i) {
  return i == 10 || ((i == 11 || i == 12) && eos.itherm >= 1 && eos.itherm <= 3);
}

// Whether params(i) has a variance or a covariance: a parameter whose row
// of vcv is all zero adds nothing to any esd.
bool carries_variance(const EOS_TYPE& eos, int i) {
  for (int j = 1; j <= n_eos_params; ++j)
    if (eos.vcv(i, j) != 0.0f) return true;
  return false;
}

// The step of a parameter whose value is 0: half its esd, twice it with
// wide steps; 0 without a variance.
float zero_value_step(const EOS_TYPE& eos, int i, bool wide) {
  const float variance = eos.vcv(i, i);
  if (!(variance > pelk::tiny)) return 0.0f;
  return (wide ? 2.0f : 0.5f) * std::sqrt(variance);
}

// Fixed step of the five-point difference in params(i): 1% of the value
// (10% for an expansion coefficient, and for every parameter with wide
// steps). A value of 0 has no scale of its own but its esd: it is stepped
// by half the esd (twice the esd for an expansion coefficient and with wide
// steps, as their tenths of a fitted value are some esds), enough for the
// change to stand clear of the float rounding. A step of one display unit,
// as a zero value was stepped before, takes K'' by 1/GPa or dK/dT by
// 1 GPa/K and leaves the EoS invalid at ordinary pressures and
// temperatures. 0 when the parameter is not stepped at all: not in use,
// not refined, or without variance (a zero value whose variance is 0 has
// no esd to step by, and in a valid matrix no covariance either).
float esd_step(const EOS_TYPE& eos, int i, esd_steps steps = esd_steps::standard) {
  if (eos.iuse(i) != 1 || eos.iref(i) == 0 || !carries_variance(eos, i)) return 0.0f;
  const float p0 = eos.params(i);
  const bool wide = steps == esd_steps::wide || expansion_coefficient(eos, i);
  if (std::fabs(p0) > pelk::tiny) return (wide ? 0.1f : 0.01f) * p0;
  return zero_value_step(eos, i, wide);
}

// A stepped record whose quantities are not all finite (a volume that runs
// off to infinity at the edge of its model, without an error of its own)
// fails as one that raises an error: its difference would be no number.
bool all_finite(std::span<const float> values) {
  return std::all_of(values.begin(), values.end(), [](float x) { return std::isfinite(x); });
}

void set_not_finite(const EOS_TYPE& eos, int i) {
  set_err_eos("No esd: a quantity is not finite with " + pelk_string_utilities::trim(eos.parname(i)) + " stepped");
}

// The caller's error and warning flags, kept while the stepped records are
// judged and put back after; a failure among them is added: its text when
// the caller had no error, the flag alone otherwise.
struct callers_flags {
  bool err = err_eos, warn = warn_eos;
  std::string err_mess = err_eos_mess, warn_mess = warn_eos_mess;

  void restore(bool failed, const std::string& fail_mess) const {
    err_eos = err;
    err_eos_mess = err_mess;
    warn_eos = warn;
    warn_eos_mess = warn_mess;
    if (failed && !err) set_err_eos(fail_mess);
    if (failed && err) err_eos = true;
  }
};

// transform_esd with the outcome of eos's own state known (own) or not yet.
void transform_of(eos_real_vector& esd, float p, float t, const EOS_TYPE& eos, const ei::unit_source& units,
                  std::optional<esd_internal::state_outcome> own) {
  esd.fill(0.0f);
  // Each perturbed point is judged on its own: the check clears the flags,
  // so the caller's state is put back afterwards and any failure added.
  const callers_flags callers;
  bool failed = false;
  std::string fail_mess;

  // Every parameter that carries variance is differentiated, whatever its
  // slot: the thermal, transition and oscillator parameters carry variance
  // too. V, K, K', K'' and dK/dT here; alpha below.
  pelk::fixed_array<eos_real_vector, 1, 5> dm{};
  EOS_TYPE work = eos;
  for (int i = 1; i <= n_eos_params; ++i) {
    const float h = esd_step(eos, i);
    if (h == 0.0f) continue;
    const float p0 = eos.params(i);
    pelk::fixed_array<eos_property_vector, -2, 2> r{};
    bool point_failed = false;
    for (int m = -2; m <= 2 && !point_failed; ++m) {
      const float pm = p0 + static_cast<float>(m) * h;
      if (m == 0 && ei::same_bits(pm, p0)) {
        // The record itself, whose values the difference does not use.
        if (!own) {
          eos_property_vector unused{};
          ei::evaluation ev(eos, ei::model_view::of(eos), units);
          esd_internal::state_properties(ev, unused, p, t, false);
          own = esd_internal::state_outcome{err_eos, err_eos_mess};
          init_err_eos();
        }
        if (own->failed) {
          err_eos = true;
          err_eos_mess = own->text;
        }
      } else {
        work.params(i) = pm;
        ei::evaluation ev(work, ei::model_view::of(work), units);
        esd_internal::state_properties(ev, r(m), p, t, false);
        if (!err_eos && !all_finite(std::span<const float>(r(m).v).first(5))) set_not_finite(eos, i);
      }
      if (err_eos) {
        point_failed = true;
        if (!failed) fail_mess = err_eos_mess;
        failed = true;
      }
      init_err_eos();
    }
    work.params(i) = p0;
    if (point_failed) continue;
    for (int k = 1; k <= 5; ++k) {
      dm(k)(i) = (r(-2)(k) + 8.0f * (r(1)(k) - r(-1)(k)) - r(2)(k)) / (12.0f * h);
    }
  }
  for (int k = 1; k <= 5; ++k) {
    const float s = quadratic_form(dm(k), eos, false);
    esd(k) = s > pelk::tiny ? std::sqrt(s) : 0.0f;
  }

  // alpha, itself a difference in T, in wide steps: with 1% steps its
  // change with K0, K' or dK/dT is of the order of its float rounding. A
  // state the record itself cannot give has no esds at all.
  if (!own || !own->failed) {
    float alpha_esd[1] = {};
    derived_esd(
        alpha_esd, eos,
        [p, t, &units](const EOS_TYPE& e, std::span<float> out) {
          ei::evaluation ev(e, ei::model_view::of(e), units);
          ei::physical_check_of(ev, p, t, std::nullopt);
          if (!err_eos) out[0] = ei::alpha_of(ev, p, t, std::nullopt);
        },
        esd_steps::wide);
    if (err_eos && !failed) {
      failed = true;
      fail_mess = err_eos_mess;
    }
    init_err_eos();
    esd(10) = alpha_esd[0];
  }

  callers.restore(failed, fail_mess);
}

}  // namespace

bool esd_internal::state_properties(ei::evaluation& ev, eos_property_vector& r, float p, float t, bool with_alpha) {
  ei::physical_check_of(ev, p, t, std::nullopt);
  if (err_eos) return false;
  const float v = ei::volume_of(ev, p, t);
  r(1) = v;
  r(2) = ei::k_of(ev, v, t, p);
  r(3) = ei::kp_of(ev, v, t, p);
  r(4) = ei::kpp_of(ev, v, t);
  r(5) = ei::dkdt_of(ev, p, t, std::nullopt);
  if (with_alpha) r(6) = ei::alpha_of(ev, p, t, std::nullopt);
  return !err_eos;
}

void esd_internal::cal_esd(eos_property_vector& esd, float p, float t, const EOS_TYPE& eos,
                           const ei::unit_source& units, const state_outcome* own) {
  eos_real_vector full;
  transform_of(full, p, t, eos, units, own ? std::optional<state_outcome>(*own) : std::nullopt);
  for (int k = 1; k <= 5; ++k) esd(k) = full(k);
  esd(6) = full(10);
}

float get_pressure_esd(float v, float t, const EOS_TYPE& eos) {
  // The derivatives of deriv_partial_p under "ALL", of the parameters that
  // carry variance only (the others add nothing), a value of 0 from half
  // its esd.
  eos_real_vector start{};
  for (int j = 1; j <= n_eos_params; ++j) {
    if (!carries_variance(eos, j)) continue;
    start(j) = std::fabs(eos.params(j)) > pelk::tiny ? derivs_internal::start_step(eos, j)
                                                     : zero_value_step(eos, j, false);
  }
  eos_real_vector td;
  derivs_internal::deriv_partial_p_from(td, v, t, eos, start);
  // Rounding can leave a sum of a semi-definite form a little below zero.
  const float s = quadratic_form(td, eos, true);
  return s > 0.0f ? std::sqrt(s) : 0.0f;
}

void transform_esd(eos_real_vector& esd, float p, float t, const EOS_TYPE& eos) {
  const ei::unit_source units(eos);
  transform_of(esd, p, t, eos, units, std::nullopt);
}

void eos_cal(eos_property_vector& vals, float p, float t, const EOS_TYPE& eos) {
  vals.fill(0.0f);
  ei::own_evaluation ev(eos);
  esd_internal::state_properties(*ev, vals, p, t);
}

void eos_cal_esd(eos_property_vector& esd, float p, float t, const EOS_TYPE& eos) {
  const ei::unit_source units(eos);
  esd_internal::cal_esd(esd, p, t, eos, units, nullptr);
}

void derived_esd(std::span<float> esd, const EOS_TYPE& eos, const derived_quantities& quantities, esd_steps steps) {
  const std::size_t n = esd.size();
  std::fill(esd.begin(), esd.end(), 0.0f);
  if (n == 0) return;
  // Each stepped record is judged on its own, as in transform_esd.
  const callers_flags callers;
  bool failed = false;
  std::string fail_mess;

  std::vector<eos_real_vector> d(n);
  for (eos_real_vector& row : d) row.fill(0.0f);
  std::vector<float> r(4 * n);
  EOS_TYPE work = eos;
  for (int i = 1; i <= n_eos_params; ++i) {
    float h = esd_step(eos, i, steps);
    if (h == 0.0f) continue;
    const float p0 = eos.params(i);
    // A quantity found by a search can leave its range at a step that is
    // large beside the parameter's effect (a temperature found from V0(T)
    // moves hundreds of kelvin at 1% of V0): the step is made ten times
    // smaller, up to three times, before the parameter is given up.
    bool point_failed = true;
    std::string point_mess;
    for (int attempt = 0; attempt < 4 && point_failed; ++attempt, h /= 10.0f) {
      point_failed = false;
      // The record itself has weight 0 in the difference: only the four
      // stepped points are evaluated.
      constexpr int steps[] = {-2, -1, 1, 2};
      for (int s = 0; s < 4 && !point_failed; ++s) {
        init_err_eos();
        work.params(i) = p0 + static_cast<float>(steps[s]) * h;
        const std::span<float> out = std::span<float>(r).subspan(static_cast<std::size_t>(s) * n, n);
        quantities(work, out);
        if (!err_eos && !all_finite(out)) set_not_finite(eos, i);
        if (err_eos) {
          point_failed = true;
          if (point_mess.empty()) point_mess = err_eos_mess;
        }
      }
      if (!point_failed) {
        for (std::size_t k = 0; k < n; ++k)
          d[k](i) = (r[k] + 8.0f * (r[2 * n + k] - r[n + k]) - r[3 * n + k]) / (12.0f * h);
      }
    }
    init_err_eos();
    work.params(i) = p0;
    if (point_failed) {
      if (!failed) fail_mess = point_mess;
      failed = true;
    }
  }
  for (std::size_t k = 0; k < n; ++k) {
    const float s = quadratic_form(d[k], eos, false);
    esd[k] = s > pelk::tiny ? std::sqrt(s) : 0.0f;
  }

  callers.restore(failed, fail_mess);
}

void calc_conlev(const EOS_TYPE& eos, int ix, int iy, int isig, pelk::matrix1<float>& xyy, int& n) {
  std::fill(xyy.v.begin(), xyy.v.end(), 0.0f);
  n = 0;
  if (isig < 1 || isig > 6) {
    set_err_eos("Confidence level is out of range");
    return;
  }
  if (ix < 1 || ix > n_eos_params || iy < 1 || iy > n_eos_params) {
    set_err_eos("Parameter index is out of range in the Confidence ellipses calculation");
    return;
  }
  const float vx = eos.vcv(ix, ix), vy = eos.vcv(iy, iy), vxy = eos.vcv(ix, iy);
  const float det = vx * vy - vxy * vxy;
  // Only a positive definite covariance has an ellipse; a negative
  // determinant would trace a hyperbola.
  if (det <= pelk::tiny || vx <= 0.0f || vy <= 0.0f) {
    set_err_eos("Determinant value is zero in the Confidence ellipses calculation");
    return;
  }
  const int ncol = xyy.rows() >= 3 ? xyy.cols() : 0;
  auto full = [&](int k) {
    n = k;
    set_err_eos("Number of points arrived to the limit for Confidence ellipses");
  };
  if (ncol < 1) {
    full(0);
    return;
  }
  const float a = vx / det, c = vy / det, b = -vxy / det;
  const float chi = delchi(isig);
  const float x0 = eos.params(ix), y0 = eos.params(iy);
  const float xm = std::sqrt(chi * a / (a * c - b * b));
  const float s = std::sqrt(vx) / 10.0f;

  int k = 1;
  xyy(1, 1) = x0 - xm;
  xyy(2, 1) = xyy(3, 1) = y0 + b * xm / a;
  float dx = -xm;
  for (;;) {
    const bool inner = dx + xm >= s && xm - dx >= s;
    dx += inner ? s : 0.2f * s;
    float y1 = 0.0f, y2 = 0.0f;
    bool last = false;
    if (dx <= xm) {
      const float bb = 2.0f * b * dx;
      const float disc = bb * bb - 4.0f * a * (c * dx * dx - chi);
      if (disc < 0.0f) continue;
      y1 = (std::sqrt(disc) - bb) / (2.0f * a);
      y2 = -(bb + std::sqrt(disc)) / (2.0f * a);
    } else {
      dx = xm;
      y1 = y2 = -b * xm / a;
      last = true;
    }
    if (k >= ncol) {
      full(k);
      return;
    }
    ++k;
    xyy(1, k) = x0 + dx;
    xyy(2, k) = y0 + y1;
    xyy(3, k) = y0 + y2;
    if (last) {
      n = k;
      return;
    }
    if (k == ncol) {
      full(k);
      return;
    }
  }
}

}  // namespace pelk_eos
