// Volumes, lengths and the whole cell of an axial set at (P, T): members by
// their states, calculated members by the crystal-system relation, lengths
// along directions and plane spacings from the cell's metric, and cell-angle
// derivatives from cells at neighbouring states.
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_pressure.h"
#include "pelk_crystal_metrics.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

using namespace axial_internal;
using pelk_crystal_metrics::CELL_METRIC_TYPE;

namespace {

constexpr float no_length = 10.0f;
constexpr float sin120 = 0.8660254f;
constexpr double deg_to_rad = 0.017453292519943295;

// The cell at (p, t) into out; false when none was built: the set is not
// complete for its system (warn_eos), a length failed (err_eos), or the
// lengths and angles form no cell (err_eos, from the metric's own error).
bool build_cell(float p, float t, const EOS_CELL_TYPE& cell, std::optional<std::string_view> cartype,
                CELL_METRIC_TYPE& out) {
  std::optional<std::string> frame;
  if (cartype && !pelk_string_utilities::trim(*cartype).empty())
    frame = pelk_string_utilities::u_case(cartype->substr(0, 2));

  eos_cell_loaded_check(cell);
  if (warn_eos) return false;

  pelk_crystal_metrics::vec3 length{{no_length, no_length, no_length}};
  for (int i = 1; i <= 3; ++i) {
    init_err_eos();
    length(i) = get_volume_axis(p, t, cell, i);
    if (err_eos) return false;
  }

  pelk_crystal_metrics::vec3 angle{{90.0f, 90.0f, 90.0f}};
  const std::string key = system_key(cell);
  const bool poly = cell.eosang.iangle != 0;
  // An angle from its sine: near 1 it is a right angle, else the obtuse or
  // the acute solution as the set says.
  auto from_sine = [&](int i, float s) {
    if (s > 0.999999f) return 90.0f;
    const float x = pelk_math_general::asind_sp(s);
    return cell.obtuse(i) ? 180.0f - x : x;
  };
  if (key == "TRIG" || key == "HEXA") {
    angle(3) = 120.0f;
  } else if (key == "MONO") {
    const int u = cell.unique_axis;
    if (u >= 1 && u <= 3) {
      if (poly) {
        angle(u) = get_angle_poly(p, t, cell.eosang, u);
      } else {
        const float v = get_volume_axis(p, t, cell, 0);
        angle(u) = from_sine(u, v / (length(1) * length(2) * length(3)));
      }
    }
  } else if (key == "TRIC") {
    if (poly) {
      for (int i = 1; i <= 3; ++i) angle(i) = get_angle_poly(p, t, cell.eosang, i);
    } else {
      // V = b c sin(alpha) d100 and its cyclic forms.
      const float v = get_volume(p, t, cell.eos(0));
      static constexpr int j_of[4] = {0, 2, 3, 1};
      static constexpr int k_of[4] = {0, 3, 1, 2};
      for (int i = 1; i <= 3; ++i) {
        const float d = get_volume(p, t, cell.eos(3 + i));
        angle(i) = from_sine(i, v / length(j_of[i]) / length(k_of[i]) / d);
      }
    }
  }

  if (frame)
    pelk_crystal_metrics::set_crystal_cell(length, angle, out, *frame);
  else
    pelk_crystal_metrics::set_crystal_cell(length, angle, out);
  if (pelk_crystal_metrics::err_crys) {
    set_err_eos("Cell parameters from the axial EoS form no valid cell:" +
                pelk_string_utilities::rtrim(pelk_crystal_metrics::err_crys_mess));
    return false;
  }
  return true;
}

float quadratic_form(const pelk_crystal_metrics::mat3& g, const pelk::fixed_array<float, 1, 3>& v) {
  float s = 0.0f;
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) s += v(i) * g(i, j) * v(j);
  return s;
}

// As get_volume_axis, with the states the reference routines accept.
float volume_by_state(float p, float t, const EOS_CELL_TYPE& cell, int ieos, bool unique_allowed) {
  if (!member_index(ieos)) return no_length;
  if (calculated(cell, ieos)) return get_volume_third(p, t, cell, ieos);
  if (!unique_allowed && cell.loaded(ieos) == axial_unique) return no_length;
  const EOS_TYPE* e = member_eos(cell, ieos);
  return e ? get_volume(p, t, *e) : no_length;
}

float volume_by_axis(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis, bool unique_allowed) {
  if (member_index(axis.ieos)) return volume_by_state(p, t, cell, axis.ieos, unique_allowed);
  if (axis.ieos == axial_general) return get_volume_general(p, t, cell, axis);
  return no_length;
}

}  // namespace

namespace axial_internal {

float spline_slope(const float* x, const float* y, int n, int k) {
  std::array<float, 21> d2{};
  std::array<float, 21> d1{};
  pelk_math_general::second_derivative(x, y, n, d2);
  pelk_math_general::first_derivative(x, y, n, d2, d1);
  return d1[static_cast<std::size_t>(k - 1)];
}

}  // namespace axial_internal

float get_volume_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return volume_by_state(p, t, cell, ieos, true);
}

float get_volume_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return volume_by_axis(p, t, cell, axis, true);
}

float get_v0_axis(const EOS_CELL_TYPE& cell, int ieos) {
  return volume_by_state(cell.eos_common.pref, cell.eos_common.tref, cell, ieos, false);
}

float get_v0_cell(const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return volume_by_axis(cell.eos_common.pref, cell.eos_common.tref, cell, axis, false);
}

float get_volume_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  init_err_eos();
  check_angle_polynomial(cell, "Get_Volume_Third");
  const std::string key = system_key(cell);
  const std::string sys = system_text(cell);
  const float f = sys.starts_with("TRIG") || sys.starts_with("HEX") ? sin120 : 1.0f;
  auto len = [&](int i) { return get_volume(p, t, cell.eos(i)); };

  if (orthogonal_like(key)) {
    const float ff = get_angle_volfactor(p, t, cell);
    switch (ieos) {
      case 0: return ff * len(1) * len(2) * len(3);
      case 1: return len(0) / ff / len(2) / len(3);
      case 2: return len(0) / ff / len(1) / len(3);
      case 3: return len(0) / ff / len(1) / len(2);
      default: return len(0) / ff / len(1) / len(2) / len(3);
    }
  }
  if (uniaxial(key)) {
    switch (ieos) {
      case 0: return f * len(1) * len(1) * len(3);
      case 1: return std::sqrt(len(0) / f / len(3));
      case 3: return len(0) / f / (len(1) * len(1));
      default: return no_length;  // b is a copy of a, never calculated
    }
  }
  if (cubic_like(key)) {
    if (ieos == 0) {
      const float a = len(1);
      return a * a * a;
    }
    if (ieos >= 1 && ieos <= 3) return std::cbrt(len(0));
  }
  return no_length;
}

CELL_METRIC_TYPE get_params_cell(float p, float t, const EOS_CELL_TYPE& cell,
                                 std::optional<std::string_view> cartype) {
  CELL_METRIC_TYPE out;
  if (!build_cell(p, t, cell, cartype, out)) return CELL_METRIC_TYPE{};
  return out;
}

float get_volume_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  CELL_METRIC_TYPE c;
  if (!build_cell(p, t, cell, std::nullopt, c)) return no_length;
  const char kind = first_upper(axis.atype);
  if (kind == 'U') return std::sqrt(std::fabs(quadratic_form(c.GD, axis.v)));
  if (kind != 'H') return no_length;
  const float q = quadratic_form(c.GR, axis.v);
  if (std::fabs(q) < pelk::tiny) {
    set_err_eos("Plane indices (0 0 0) have no d-spacing");
    return no_length;
  }
  return std::sqrt(std::fabs(1.0f / q));
}

float get_angle_eos_deriv(float p, float t, const EOS_CELL_TYPE& cell, int i, bool direct,
                          std::string_view dtype) {
  if (i < 1 || i > 3) return 0.0f;
  const bool by_p = first_upper(dtype) == 'P';
  float x[11];
  float y[11];
  for (int m = 1; m <= 11; ++m) {
    const float off = static_cast<float>(m - 6);
    const float pm = by_p ? p + off * 0.1f : p;
    const float tm = by_p ? t : t + off * 10.0f;
    x[m - 1] = by_p ? pm : tm;
    CELL_METRIC_TYPE c;
    // A state at which no cell can be built counts as a right angle; the
    // flag stays set for the caller.
    y[m - 1] = build_cell(pm, tm, cell, std::nullopt, c) ? (direct ? c.ang(i) : c.recip_ang(i)) : 90.0f;
  }
  return static_cast<float>(static_cast<double>(spline_slope(x, y, 11, 6)) * deg_to_rad);
}

float get_angle_deriv(float p, float t, const EOS_CELL_TYPE& cell, int i, bool direct, std::string_view dtype) {
  const std::string key = system_key(cell);
  if (key == "MONO") {
    if (i != cell.unique_axis) return 0.0f;
  } else if (key != "TRIC") {
    return 0.0f;
  }
  if (direct && cell.eosang.iangle >= 1) return get_angle_poly_deriv(p, t, cell.eosang, i, dtype);
  return get_angle_eos_deriv(p, t, cell, i, direct, dtype);
}

}  // namespace pelk_eos
