// Pressures at which an axial set reaches a given volume or length, and the
// six properties of a calculated member or a direction in one call. Members
// with an EoS of their own invert it in closed form or by the engine's own
// search; calculated members and directions have no inverse and are found by
// a stepped search on their length.
#include <cmath>
#include <optional>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_pressure.h"

namespace pelk_eos {

using namespace axial_internal;

namespace {

constexpr float first_step = -0.1f;
constexpr float smallest_step = 1.0e-6f;
constexpr int max_evaluations = 1000;

// The pressure at which length(P) equals x, searched from p0 in steps of
// 0.1: the step turns back when the length moves away from x and halves once
// x is bracketed. The tolerance in length is 0.0005 x / M with M the modulus
// at p0; its size is what counts, so a direction with a negative modulus
// (lengthening under pressure) converges the same way.
template <class Length>
float search_pressure(float x, float p0, float modulus, Length length) {
  // No modulus means the length does not follow pressure at all.
  if (modulus == 0.0f || !std::isfinite(modulus)) return 0.0f;
  const float tol = std::fabs(0.0005f * x / modulus);
  float p = p0;
  float h = first_step;
  float m = 0.0f;
  bool bracketed = false;
  for (int n = 1;; ++n) {
    const float d = length(p) - x;
    if (n == 1) {
      m = d;
      p += h;
      continue;
    }
    if (std::fabs(d) < tol) return p;
    if (m * d < 0.0f) {
      h = -0.5f * h;
      bracketed = true;
    } else if (std::fabs(d) > std::fabs(m)) {
      h = -h;
    }
    if (std::fabs(h) < smallest_step) return p;
    m = d;
    // Where p + h rounds to p every further evaluation repeats this one, so
    // ending now gives what the full count would.
    if (n > max_evaluations || p + h == p) {
      // Once bracketed the walk has closed in on the root as far as floats
      // allow; never bracketed, it has not found one.
      if (!bracketed)
        set_err_eos("No pressure found at which the axial EoS reaches the volume or length: "
                    "the search ended without bracketing it");
      return p + h;
    }
    p += h;
  }
}

// axis as a general direction, so that every property read through
// get_volume_cell follows the direction that get_volume_general measures.
AXIS_TYPE as_direction(const AXIS_TYPE& axis) {
  AXIS_TYPE d = axis;
  d.ieos = axial_general;
  return d;
}

// Length or volume, M, M', 0 in the place of M'', dM/dT and expansion of
// what arg names, evaluated in that order: the volume routines may clear the
// flags on entry, so they go first and what the others raise stays visible.
template <class Arg, class Eval>
eos_property_vector property_set(float p, float t, const EOS_CELL_TYPE& cell, const Arg& arg, Eval volume,
                                 Eval mod, Eval modp, Eval dmdt, Eval alpha) {
  eos_property_vector props{};
  props(1) = volume(p, t, cell, arg);
  props(2) = mod(p, t, cell, arg);
  props(3) = modp(p, t, cell, arg);
  props(5) = dmdt(p, t, cell, arg);
  props(6) = alpha(p, t, cell, arg);
  return props;
}

}  // namespace

float get_press_axis(float v, float t, const EOS_CELL_TYPE& cell, int ieos) {
  if (calculated(cell, ieos)) return get_press_third(v, t, cell, ieos);
  const EOS_TYPE* e = member_eos(cell, ieos);
  return e ? get_pressure(v, t, *e) : 0.0f;
}

float get_press_cell(float v, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return by_axis(v, t, cell, axis, get_press_axis, get_press_general);
}

float get_press_general(float v, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  const AXIS_TYPE dir = as_direction(axis);
  const float p0 = 0.0f;
  return search_pressure(v, p0, get_mod_general(p0, t, cell, dir),
                         [&](float p) { return get_volume_general(p, t, cell, dir); });
}

float get_press_third(float v, float t, const EOS_CELL_TYPE& cell, int ieos, std::optional<float> p_start) {
  init_err_eos();
  const float p0 = p_start.value_or(0.0f);
  return search_pressure(v, p0, get_mod_third(p0, t, cell, ieos),
                         [&](float p) { return get_volume_third(p, t, cell, ieos); });
}

eos_property_vector get_props_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return property_set(p, t, cell, ieos, get_volume_third, get_mod_third, get_modp_third, get_dmdt_third,
                      get_alpha_third);
}

eos_property_vector get_props_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return property_set(p, t, cell, as_direction(axis), get_volume_general, get_mod_general, get_modp_general,
                      get_dmdt_general, get_alpha_general);
}

}  // namespace pelk_eos
