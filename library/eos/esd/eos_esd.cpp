// Esds of the pressure and of the properties at (P, T), and confidence
// ellipses.
#include "eos_esd.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The step of params(i) in every esd pass: 1% of its value (10% with wide
// steps), or half its esd (twice it with wide steps) where that is larger.
// A refined value can be small against its esd (0, or a K'' or dK/dT that
// the data leave near 0): a step of 1% of it then moves every quantity by
// less than its float rounding, and the esd found is noise. The larger of
// the two steps is enough for the change to stand clear of the rounding
// whatever the value, and it is continuous through 0, so that an esd is
// the same for a value of 0, of 1e-7 or of 1e-4. A tenth of a fitted value
// is some esds, which is why the wide steps take twice the esd. A display
// unit, as a zero value was stepped once, takes K'' by 1/GPa or dK/dT by
// 1 GPa/K and the EoS out of its range. 0 (no step) for a value of 0
// without a variance, which in a valid matrix has no covariance either.
float esd_step(const EOS_TYPE& eos, int i, bool wide) {
  const float variance = eos.vcv(i, i);
  const float by_esd = variance > pelk::tiny ? (wide ? 2.0f : 0.5f) * std::sqrt(variance) : 0.0f;
  const float by_value = (wide ? 0.1f : 0.01f) * eos.params(i);
  const float h = std::fabs(by_value) >= by_esd ? by_value : by_esd;
  return std::fabs(h) > pelk::tiny ? h : 0.0f;
}

// The step of params(i) in the passes over the properties of a state: only
// a parameter in use, refined and carrying variance is stepped (0
// otherwise); an expansion coefficient always in wide steps.
float pass_step(const EOS_TYPE& eos, int i, esd_steps steps) {
  if (eos.iuse(i) != 1 || eos.iref(i) == 0 || !carries_variance(eos, i)) return 0.0f;
  return esd_step(eos, i, steps == esd_steps::wide || expansion_coefficient(eos, i));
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

// A failure of an esd pass added to the flags the caller had: its text
// when the caller had no error, the flag alone otherwise.
void add_failure(bool failed, const std::string& text) {
  if (!failed) return;
  if (!err_eos) set_err_eos(text);
  err_eos = true;
}

// Why a pass left the derivatives in a parameter out: the first failure's
// text and the parameter whose steps failed.
struct pass_failure {
  bool failed = false;
  std::string text;
  int slot = 0;
};

// Rows d[k](i) of the derivatives of the quantities k that
// quantities(record, out) writes into out (as many as d holds), by
// five-point differences in every parameter that pass_step steps, on a copy
// of eos with that parameter stepped. The record itself has weight 0 in the
// difference: only the four stepped points are evaluated. A quantity found
// by a search can leave its range at a step that is large beside the
// parameter's effect (a temperature found from V0(T) moves hundreds of
// kelvin at 1% of V0, a state near the edge of its model crosses it): where
// a stepped record raises err_eos or gives a value that is not finite, the
// step is made ten times smaller, up to three times, before the parameter
// is given up and its derivatives left at 0. Each stepped record is judged
// from clear flags; err_eos is left clear.
template <class Quantities>
pass_failure derivative_rows(std::span<eos_real_vector> d, const EOS_TYPE& eos, esd_steps steps,
                             Quantities&& quantities) {
  const std::size_t n = d.size();
  for (eos_real_vector& row : d) row.fill(0.0f);
  pass_failure failure;
  std::vector<float> r(4 * n);
  std::optional<EOS_TYPE> work;
  for (int i = 1; i <= n_eos_params; ++i) {
    float h = pass_step(eos, i, steps);
    if (h == 0.0f) continue;
    if (!work) work = eos;
    const float p0 = eos.params(i);
    bool point_failed = true;
    std::string point_mess;
    for (int attempt = 0; attempt < 4 && point_failed; ++attempt, h /= 10.0f) {
      point_failed = false;
      constexpr int offsets[] = {-2, -1, 1, 2};
      for (int s = 0; s < 4 && !point_failed; ++s) {
        init_err_eos();
        work->params(i) = p0 + static_cast<float>(offsets[s]) * h;
        const std::span<float> out = std::span<float>(r).subspan(static_cast<std::size_t>(s) * n, n);
        quantities(*work, out);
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
    work->params(i) = p0;
    if (point_failed && !failure.failed) failure = {true, point_mess, i};
  }
  return failure;
}

// Whether any parameter is stepped by the passes of a state.
bool any_stepped(const EOS_TYPE& eos) {
  for (int i = 1; i <= n_eos_params; ++i)
    if (pass_step(eos, i, esd_steps::standard) != 0.0f) return true;
  return false;
}

// The esds from derivative rows: sqrt(d' vcv d) over the refined
// parameters; 0 when that variance is not above tiny.
void esds_of_rows(std::span<float> esd, std::span<const eos_real_vector> d, const EOS_TYPE& eos) {
  for (std::size_t k = 0; k < esd.size(); ++k) {
    const float s = quadratic_form(d[k], eos, false);
    esd[k] = s > pelk::tiny ? std::sqrt(s) : 0.0f;
  }
}

// V, K, K', K'', dK/dT at (p, t), and with_ratio V/V0(T) sixth: the
// quantities of the properties pass of a state.
constexpr std::size_t state_quantities = 5;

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

esd_internal::state_esds esd_internal::cal_esd(float p, float t, const EOS_TYPE& eos, const ei::unit_source& units,
                                               const state_outcome* own, bool with_ratio) {
  state_esds s;
  if (!any_stepped(eos)) return s;
  const engine_flags callers = engine_flags::now();

  // The state itself is not part of any difference, but a state the record
  // cannot give has no esds at all.
  state_outcome own_state;
  if (own) {
    own_state = *own;
  } else {
    init_err_eos();
    eos_property_vector unused{};
    ei::evaluation ev(eos, ei::model_view::of(eos), units);
    state_properties(ev, unused, p, t, false);
    own_state = {err_eos, err_eos_mess};
  }
  if (own_state.failed) {
    s.properties_failed = s.alpha_failed = true;
    s.text = own_state.text;
    callers.restore();
    return s;
  }

  // With the ratio, V0(T) of each stepped record is found too: V and V0(T)
  // move together with V0 and the expansion, and the ratio's esd is not
  // V's over V0(T).
  std::array<eos_real_vector, state_quantities + 1> d;
  const std::size_t n = with_ratio ? state_quantities + 1 : state_quantities;
  const pass_failure properties = derivative_rows(
      std::span<eos_real_vector>(d.data(), n), eos, esd_steps::standard,
      [p, t, &units, with_ratio](const EOS_TYPE& e, std::span<float> out) {
        ei::evaluation ev(e, ei::model_view::of(e), units);
        eos_property_vector r{};
        if (!state_properties(ev, r, p, t, false)) return;
        for (int k = 1; k <= static_cast<int>(state_quantities); ++k) out[static_cast<std::size_t>(k - 1)] = r(k);
        if (with_ratio) {
          const float v0t = ei::volume_of(ev, 0.0f, t);
          out[state_quantities] = std::fabs(v0t) > pelk::tiny ? r(1) / v0t : 0.0f;
        }
      });
  std::array<float, state_quantities + 1> found{};
  esds_of_rows(std::span<float>(found.data(), n), std::span<const eos_real_vector>(d.data(), n), eos);
  for (int k = 1; k <= static_cast<int>(state_quantities); ++k) s.esd(k) = found[static_cast<std::size_t>(k - 1)];
  if (with_ratio) s.ratio = found[state_quantities];

  // alpha, itself a difference in T, in wide steps: with 1% steps its
  // change with K0, K' or dK/dT is of the order of its float rounding.
  eos_real_vector da;
  const pass_failure alpha = derivative_rows(std::span<eos_real_vector>(&da, 1), eos, esd_steps::wide,
                                             [p, t, &units](const EOS_TYPE& e, std::span<float> out) {
                                               ei::evaluation ev(e, ei::model_view::of(e), units);
                                               ei::physical_check_of(ev, p, t, std::nullopt);
                                               if (!err_eos) out[0] = ei::alpha_of(ev, p, t, std::nullopt);
                                             });
  float alpha_esd = 0.0f;
  esds_of_rows(std::span<float>(&alpha_esd, 1), std::span<const eos_real_vector>(&da, 1), eos);
  s.esd(6) = alpha_esd;

  s.properties_failed = properties.failed;
  s.alpha_failed = alpha.failed;
  const pass_failure& first = properties.failed ? properties : alpha;
  s.text = first.text;
  s.slot = first.slot;
  callers.restore();
  return s;
}

void esd_internal::report(const state_esds& s) { add_failure(s.failed(), s.text); }

float get_pressure_esd(float v, float t, const EOS_TYPE& eos) {
  // The derivatives of deriv_partial_p under "ALL", of the parameters that
  // carry variance only (the others add nothing), from the step of every
  // esd pass.
  eos_real_vector start{};
  for (int j = 1; j <= n_eos_params; ++j)
    if (carries_variance(eos, j)) start(j) = esd_step(eos, j, false);
  eos_real_vector td;
  derivs_internal::deriv_partial_p_from(td, v, t, eos, start);
  // Rounding can leave a sum of a semi-definite form a little below zero.
  const float s = quadratic_form(td, eos, true);
  return s > 0.0f ? std::sqrt(s) : 0.0f;
}

void transform_esd(eos_real_vector& esd, float p, float t, const EOS_TYPE& eos) {
  eos_property_vector six{};
  eos_cal_esd(six, p, t, eos);
  esd.fill(0.0f);
  for (int k = 1; k <= 5; ++k) esd(k) = six(k);
  esd(10) = six(6);
}

void eos_cal(eos_property_vector& vals, float p, float t, const EOS_TYPE& eos) {
  vals.fill(0.0f);
  ei::own_evaluation ev(eos);
  esd_internal::state_properties(*ev, vals, p, t);
}

void eos_cal_esd(eos_property_vector& esd, float p, float t, const EOS_TYPE& eos) {
  const ei::unit_source units(eos);
  const esd_internal::state_esds s = esd_internal::cal_esd(p, t, eos, units, nullptr, false);
  esd = s.esd;
  esd_internal::report(s);
}

void derived_esd(std::span<float> esd, const EOS_TYPE& eos, const derived_quantities& quantities, esd_steps steps) {
  const std::size_t n = esd.size();
  std::fill(esd.begin(), esd.end(), 0.0f);
  if (n == 0) return;
  const engine_flags callers = engine_flags::now();
  std::vector<eos_real_vector> d(n);
  const pass_failure failure = derivative_rows(std::span<eos_real_vector>(d), eos, steps, quantities);
  esds_of_rows(esd, d, eos);
  callers.restore();
  add_failure(failure.failed, failure.text);
}

std::string esds_not_found(std::span<const std::string> names, std::string_view why) {
  if (names.empty()) return {};
  std::string text = names.size() > 1 ? "Esds of " : "Esd of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text + " could not be found: " + std::string(why);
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
