// Volume from pressure: closed forms where the compression model has one,
// otherwise a stepped search on get_pressure finished by a cubic spline of
// volume against pressure through 30 points around the bracketed root.
#include <array>
#include <cmath>

#include "eos_flags_internal.h"
#include "eos_pressure.h"
#include "eos_pressure_internal.h"
#include "eos_thermal.h"
#include "pelk_math_general.h"

namespace pelk_eos {

namespace pi = pressure_internal;

namespace {

constexpr int search_max_cycles = 1000;
constexpr int spline_points = 30;
constexpr float search_tolerance = 1.0e-6f;

// Everything the closed forms and the search start from, in volume terms.
struct volume_start {
  float v0;  // reference volume at T
  float k, kp;
  float pw;  // working pressure: P less the volume-independent thermal pressure
};

volume_start start_values(float p, const pi::record_at_t& at) {
  const EOS_TYPE& eos = at.e();
  const float t = at.t;
  const int itherm = at.model.itherm;
  volume_start s{0.0f, 0.0f, 0.0f, p};
  if (itherm == 0 || (itherm >= 6 && itherm <= 8)) {
    s.v0 = pi::volume_ratio(eos.params(1), eos);
  } else if (at.expansion()) {
    s.v0 = pi::volume_ratio(at.v0, eos);
    at.raise_v0_error();
  }
  s.k = eos.linear ? at.k0 / 3.0f : at.k0;
  s.kp = eos.linear ? at.kp0 / 3.0f : at.kp0;
  if (itherm == 6) {
    // This model's thermal pressure does not depend on the volume.
    s.pw = p - eval_internal::thermal_pressure(0.0f, t, eos, *at.units);
  } else if (itherm == 7 || itherm == 8) {
    // A rough thermal pressure, used only for the starting volume.
    s.pw = p - (t - eos.tref) * eos.params(2) / 100000.0f;
  }
  return s;
}

// Volume terms back to what the caller measures: a length for a linear EoS.
float to_caller(float vol, const EOS_TYPE& eos) { return eos.linear ? std::cbrt(vol) : vol; }

// The stepped search and the spline. vs starts at the Murnaghan estimate (in
// the caller's terms); vest is what a failed search returns. Pressures are
// those of the strain-free volume. Any error raised by a pressure evaluation
// ends the search with that error kept.
float search_volume(float p, const pi::record_at_t& at, float vs, float vest) {
  float h = at.e().params(1) / 100.0f;
  float dp_prev = pelk::huge;
  float d = 0.0f;
  bool reversed = false;
  for (int cycle = 1;; ++cycle) {
    if (cycle > search_max_cycles) {
      set_err_eos(" *****No solution found in get_volume after 1000 cycles");
      return vest;
    }
    d = p - pi::pressure_at(vs, at, false);
    if (err_eos) return vs;
    if (std::fabs(d) < search_tolerance) return vs;
    if (cycle > 1 && dp_prev * d < 0.0f) break;
    if (std::fabs(d) > std::fabs(dp_prev)) {
      if (reversed) {
        set_err_eos(" *****No volume found in get_volume");
        return vest;
      }
      reversed = true;
      h = -h;
    }
    dp_prev = d;
    vs += h;
  }

  // Root bracketed between vs - h and vs: spline through 30 volumes from
  // the secant estimate + 2|h| down to about -1.87|h|.
  const float vr = vs - d * h / (d - dp_prev);
  const float ah = std::fabs(h);
  std::array<float, spline_points> xp{}, yv{}, d2y{};
  for (int i = 1; i <= spline_points; ++i) {
    yv[i - 1] = vr + 2.0f * ah - static_cast<float>(i - 1) * 4.0f * ah / static_cast<float>(spline_points);
    xp[i - 1] = pi::pressure_at(yv[i - 1], at, false);
    if (err_eos) return vs;
  }
  pelk_math_general::second_derivative(xp.data(), yv.data(), spline_points, d2y.data());
  float v = 0.0f;
  pelk_math_general::splint(xp.data(), yv.data(), d2y.data(), spline_points, p, v);
  return v;
}

float volume_of_record(float p, const pi::record_at_t& at) {
  const EOS_TYPE& eos = at.e();
  const float t = at.t;
  const volume_start st = start_values(p, at);
  // An error in the reference values (V0(T) out of its model's range) makes
  // every volume below meaningless: report it with the reference volume.
  if (err_eos) return to_caller(st.v0, eos);
  const float s = at.model.itran > 0 ? get_transition_strain(p, t, eos) : 0.0f;
  const float strain_factor = 1.0f + s;

  if (eos.imodel == 0) return to_caller(st.v0, eos) * strain_factor;

  // Murnaghan estimate; K' -> 0 is the limit V0 exp(-P/K).
  const float m = 1.0f + st.kp * st.pw / st.k;
  float vest = st.v0;
  if (std::fabs(st.kp) <= pelk::tiny) {
    vest = st.v0 * std::exp(-st.pw / st.k);
  } else if (m > 0.0f) {
    // At m = 0 (P = -K0/K') the power is an infinity, or 0 for K' < 0.
    vest = st.v0 * std::pow(m, -1.0f / st.kp);
  }

  const bool closed_forms = at.model.itherm != 7 && at.model.itherm != 8;
  if (closed_forms && eos.imodel == 1) {
    if (m <= 0.0f) {
      set_err_eos("Pressure < -K0/Kp: yields meaningless volumes for Murnaghhan EoS");
      return to_caller(st.v0, eos) * strain_factor;
    }
    return to_caller(vest, eos) * strain_factor;
  }
  if (closed_forms && eos.imodel == 5) {
    const pelk::fixed_array<float, 1, 3>& abc = at.tait;
    if (abc(2) * st.pw < -0.999999f) {
      set_err_eos("Pressure yields infinite volume for Tait Eos");
      return 9999.0f;
    }
    const float v = st.v0 * (1.0f - abc(1) * (1.0f - std::pow(1.0f + abc(2) * st.pw, -abc(3))));
    return to_caller(v, eos) * strain_factor;
  }
  if (closed_forms && eos.imodel == 7) {
    const float n = 1.0f + st.pw * (st.kp + 1.0f) / st.k;
    if (n < pelk::tiny) {
      set_err_eos("Pressure yields meaningless volume for Kumar EoS");
      return to_caller(vest, eos);
    }
    const float v = st.v0 * (1.0f - std::log(n) / (st.kp + 1.0f));
    return to_caller(v, eos) * strain_factor;
  }

  const float vest_caller = to_caller(vest, eos);
  const float v = search_volume(p, at, vest_caller, vest_caller);
  return v * strain_factor;
}

}  // namespace

float get_volume(float p, float t, const EOS_TYPE& eos) {
  if (eos.imodel == -1) return get_props_ptvtable(p, t, 0.0f, eos, "V");
  // A call on its own needs the record at T alone, not the kept answers of
  // an evaluation that asks many things of one record.
  const eval_internal::unit_source units(eos);
  const pi::record_at_t at = eval_internal::at_temperature(eos, eval_internal::model_view::of(eos), units, t);
  return flags_internal::isolated([&] { return volume_of_record(p, at); });
}

float eval_internal::volume_of(evaluation& ev, float p, float t) {
  if (ev.eos().imodel == -1) return get_props_ptvtable(p, t, 0.0f, ev.eos(), "V");
  // As in get_pressure: a flag left set before the call neither stops this
  // one nor is cleared by it; an error raised here stays with the result.
  return ev.once(evaluation::kept::volume, p, t, 0.0f, [&] { return volume_of_record(p, ev.at(t)); });
}

}  // namespace pelk_eos
