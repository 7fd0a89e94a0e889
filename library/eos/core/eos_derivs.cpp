// Pressure at a data point of any kind, the observable at (P, T), and the
// numerical derivatives of the pressure used by least squares.
#include "eos_derivs.h"

#include <array>
#include <cmath>
#include <string>

#include "eos_derivs_internal.h"
#include "eos_heat.h"
#include "eos_moduli.h"
#include "eos_names.h"
#include "eos_pressure.h"
#include "eos_thermal.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

namespace {

// get_pressure_k: relative residual, relative pressure change and step size
// at which the search stops, and its evaluation budget.
constexpr float k_residual_tolerance = 0.001f;
constexpr float k_pressure_tolerance = 0.0005f;
constexpr float k_min_step = 1.0e-4f;
constexpr int k_max_evaluations = 100;
// Smallest residual change that still gives a secant step.
constexpr float k_secant_floor = 1.17549435e-37f;

// Numerical derivatives: an estimate below this is taken as zero; successive
// passes agreeing to this relative change are accepted; passes 0..5.
constexpr float deriv_zero = 1.0e-8f;
constexpr float deriv_settled = 1.0e-4f;
constexpr int deriv_passes = 6;

int volume_kind_or(int xtype) { return xtype >= 0 && xtype <= 2 ? xtype : 0; }

// The pressure of a point of kind k (0-2): no start estimate for moduli.
float pressure_of_kind(float x, float t, const EOS_TYPE& eos, int k) {
  return k == 0 ? get_pressure(x, t, eos) : get_pressure_k(x, t, eos, k);
}

struct derivative_estimate {
  float d = 0.0f;
  bool failed = false;
};

// The estimate kept when no two of the passes d[0..] agreed. The error of
// a five-point difference is truncation, growing as h^4, plus rounding,
// growing as 1/h. Where truncation dominates, the changes between passes
// grow with the step and the smallest steps are the best; where rounding
// dominates they shrink, two noisy small-step passes may agree closely by
// chance, and the largest step is the best. Let k be the pass whose change
// |d[k] - d[k-1]| is the smallest: only when the changes grow from k on to
// the last pass is truncation shown to rule the larger steps, and then pass
// k-1, the smaller step of the closest pair, is kept; otherwise the last
// pass, the largest step. The changes are compared unscaled: both passes of
// a pair estimate the one derivative, and a pass thrown far off by
// truncation would shrink its own change if divided by itself.
float unsettled_choice(const std::array<float, deriv_passes>& d) {
  std::array<float, deriv_passes> change{};
  for (int k = 1; k < deriv_passes; ++k) change[k] = std::fabs(d[k] - d[k - 1]);
  int best = 1;
  for (int k = 2; k < deriv_passes; ++k)
    if (change[k] < change[best]) best = k;
  bool growing = best < deriv_passes - 1;
  for (int k = best + 1; k < deriv_passes && growing; ++k) growing = change[k] > change[k - 1];
  return growing ? d[best - 1] : d[deriv_passes - 1];
}

// Five-point central differences at steps h, 2h, 4h ... until two passes
// agree. pressure(m, h) evaluates at offset m*h; the centre value is not
// needed. A pass that raises err_eos gives back the previous pass's value;
// when no two passes agree, unsettled_choice picks one. The change is
// judged against |d|: divided by a signed d, any negative derivative would
// pass at once.
template <class F>
derivative_estimate five_point(float h, F&& pressure) {
  std::array<float, deriv_passes> d{};
  for (int pass = 0; pass < deriv_passes; ++pass) {
    const float pm2 = pressure(-2, h);
    const float pm1 = pressure(-1, h);
    const float pp1 = pressure(1, h);
    const float pp2 = pressure(2, h);
    const float prev = pass > 0 ? d[pass - 1] : 0.0f;
    if (err_eos) return {prev, true};
    const float dk = (pm2 + 8.0f * (pp1 - pm1) - pp2) / (12.0f * h);
    // A model driven outside its domain (Tait beyond its limits) gives no
    // number but raises nothing: that too is a failed evaluation.
    if (!std::isfinite(dk)) return {prev, true};
    if (std::fabs(dk) < deriv_zero) return {dk, false};
    d[pass] = dk;
    if (pass > 0 && std::fabs(prev - dk) / std::fabs(dk) < deriv_settled) return {dk, false};
    h *= 2.0f;
  }
  return {unsettled_choice(d), false};
}

bool asks_all(std::optional<std::string_view> calc) {
  if (!calc) return false;
  return pelk_string_utilities::u_case(pelk_string_utilities::ltrim(*calc)).find("ALL") != std::string::npos;
}

// The numerical derivatives of deriv_partial_p_numeric for the parameters
// with a start step (start(j) != 0), on a record perturbed in place.
void numeric_from(eos_real_vector& td, float x, float t, EOS_TYPE& eos, int k, const eos_real_vector& start) {
  // The unperturbed pressure belongs to every pass of every parameter: when
  // it cannot be evaluated, every first pass fails.
  pressure_of_kind(x, t, eos, k);
  const bool centre_failed = err_eos;
  init_err_eos();

  // Each parameter perturbed and put back in turn: during its passes the
  // record differs from the caller's in that parameter only.
  bool failed = false;
  for (int j = 1; j <= n_eos_params; ++j) {
    if (start(j) == 0.0f) continue;
    if (centre_failed) {
      failed = true;
      continue;
    }
    const float p0 = eos.params(j);
    const derivative_estimate e = five_point(start(j), [&](int m, float h) {
      eos.params(j) = p0 + static_cast<float>(m) * h;
      return pressure_of_kind(x, t, eos, k);
    });
    eos.params(j) = p0;
    td(j) = e.d;
    if (e.failed) {
      failed = true;
      init_err_eos();
    }
  }
  if (failed) set_warn_eos("Error calculating some derivatives in Least squares");
}

// Starting step for parameter j: 1% of its value, or 0.01 display units when
// that is larger. A factor of 0 has no display unit and a zero parameter
// no scale: fall back to 0.01.
float start_step(const EOS_TYPE& eos, int j) {
  const float p = eos.params(j);
  const float f = eos.factor(j);
  float h = 0.01f * p;
  if (std::fabs(f) > pelk::tiny && 0.01f / f > std::fabs(h)) h = 0.01f / f;
  if (std::fabs(h) <= pelk::tiny) h = 0.01f;
  return h;
}

// The closed forms in slots 1-4 of a volume point, where they hold.
void analytic_over(eos_real_vector& td, float v, float t, const EOS_TYPE& eos, int k) {
  if (k != 0 || eos.pthermaleos || eos.itran != 0 || eos.imodel < 1 || eos.imodel > 5) return;
  // A tabulated thermal model has no V0(T) for the closed forms; the
  // numerical values stand.
  if (eos.itherm < 0 || get_v0_t(t, eos) <= pelk::tiny) return;
  eos_real_vector ta;
  deriv_partial_p_analytic(ta, v, t, eos);
  for (int j = 1; j <= 4; ++j) td(j) = ta(j);
}

}  // namespace

void derivs_internal::deriv_partial_p_from(eos_real_vector& td, float v, float t, const EOS_TYPE& eos,
                                           const eos_real_vector& start) {
  td.fill(0.0f);
  init_err_eos();
  EOS_TYPE work = eos;
  numeric_from(td, v, t, work, 0, start);
  analytic_over(td, v, t, eos, 0);
}

float get_property_x(float p, float t, const EOS_TYPE& eos, int xtype) {
  if (xtype < 0 || xtype > 2) return 0.0f;
  const float v = get_volume(p, t, eos);
  if (xtype == 0) return v;
  const float kt = k_cal(v, t, eos, p);
  if (xtype == 1) return kt;
  float agt = alpha_cal(p, t, eos) * get_grun_th(p, t, eos) * t;
  if (eos.linear) agt *= 3.0f;
  return kt * (1.0f + agt);
}

float get_pressure_x(float x, float t, const EOS_TYPE& eos, int xtype, std::optional<float> pest) {
  const int k = volume_kind_or(xtype);
  if (k == 0) return get_pressure(x, t, eos);
  return get_pressure_k(x, t, eos, k, pest);
}

float get_pressure_k(float k, float t, const EOS_TYPE& eos, int xtype, std::optional<float> pest) {
  float p = 0.0f;
  if (pest) {
    p = *pest;
  } else {
    // Linear estimate from the modulus at zero pressure and Tref; K' = 0
    // gives no slope, so start at zero pressure.
    const float v = get_volume(0.0f, eos.tref, eos);
    if (std::fabs(eos.params(3)) > pelk::tiny) p = (k - k_cal(v, eos.tref, eos)) / eos.params(3);
  }
  float step = eos.params(2) / 100.0f;
  float pbest = p, dprev = 0.0f, pprev = 0.0f, stepprev = 0.0f;
  for (int n = 1;; ++n) {
    const float d = k - get_property_x(p, t, eos, xtype);
    if (n >= 2) {
      if (std::fabs(d) < k_residual_tolerance * k || std::fabs(p - pprev) < k_pressure_tolerance * p ||
          std::fabs(step) < k_min_step) {
        return p;
      }
      if (std::fabs(d) < std::fabs(dprev)) pbest = p;
      if (std::fabs(d - dprev) > k_secant_floor) {
        const float s = -(p - pprev) * d / (d - dprev);
        if (step > s) {
          step = s;
        } else {
          step = std::copysign(step, s);
        }
      }
    }
    pprev = p;
    // Never step across a transition: stop short of it instead.
    if (eos.itran > 0 && transition_phase(p, t, eos) != transition_phase(p + step, t, eos)) {
      step = 0.9f * get_transition_pressure(t, eos) - p;
    }
    dprev = d;
    if (n >= 3 && std::fabs(step) > std::fabs(stepprev)) step = std::copysign(0.9f * std::fabs(stepprev), step);
    stepprev = step;
    p += step;
    if (n > k_max_evaluations) {
      std::string text = "Convergence failure in get_pressure_K";
      if (eos.itran > 0) text += " probably due to transition giving max in K";
      set_warn_eos(text);
      return pbest;
    }
  }
}

void deriv_partial_p_numeric(eos_real_vector& td, float x, float t, EOS_TYPE& eos, int xtype,
                             std::optional<std::string_view> calc) {
  td.fill(0.0f);
  init_err_eos();
  const int k = xtype;
  const bool all = asks_all(calc);
  if (k < 0 || k > 2) {
    set_err_eos("No type set for deriv_partial_p");
    return;
  }
  eos_real_vector start{};
  for (int j = 1; j <= n_eos_params; ++j)
    if (all || eos.iref(j) == 1) start(j) = start_step(eos, j);
  numeric_from(td, x, t, eos, k, start);
}

void deriv_partial_p_numeric(eos_real_vector& td, float x, float t, const EOS_TYPE& eos, int xtype,
                             std::optional<std::string_view> calc) {
  EOS_TYPE work = eos;
  deriv_partial_p_numeric(td, x, t, work, xtype, calc);
}

void deriv_partial_p(eos_real_vector& td, float v, float t, const EOS_TYPE& eos, int xtype,
                     std::optional<std::string_view> calc) {
  td.fill(0.0f);
  const int k = xtype;
  std::string c = "ref";
  if (calc) {
    c = pelk_string_utilities::u_case(pelk_string_utilities::ltrim(*calc));
    if (c.size() > 10) c.resize(10);
  }
  deriv_partial_p_numeric(td, v, t, eos, k, c);
  analytic_over(td, v, t, eos, k);
}

float deriv_partial_p_scales(float x, float t, const EOS_TYPE& eos, int xtype, int ig) {
  if (ig < 1 || ig > 9 || eos.iref(50 + ig) != 1) return 0.0f;
  const float s = eos.params(50 + ig);
  const int k = volume_kind_or(xtype);
  const std::string_view fail_text = "Error calculating some derivatives of scales in Least squares";
  // A zero scale leaves no scaled observable to differentiate.
  if (std::fabs(s) <= pelk::tiny) {
    init_err_eos();
    set_warn_eos(fail_text);
    return 0.0f;
  }
  // Only this routine's own evaluations can fail it; an error the caller
  // left set is kept for the caller.
  const bool err_before = err_eos;
  const std::string mess_before = err_eos_mess;
  err_eos = false;
  const float xs = x * s;
  pressure_of_kind(x, t, eos, k);
  derivative_estimate e;
  if (err_eos) {
    e.failed = true;
  } else {
    e = five_point(0.01f * s,
                   [&](int m, float h) { return pressure_of_kind(xs / (s + static_cast<float>(m) * h), t, eos, k); });
  }
  if (e.failed) {
    init_err_eos();
    set_warn_eos(fail_text);
  } else if (err_before) {
    err_eos = true;
    err_eos_mess = mess_before;
  }
  return e.d;
}

}  // namespace pelk_eos
