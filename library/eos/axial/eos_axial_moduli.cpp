// Moduli of axial-set members and directions and their pressure derivatives:
// members straight from the EoS that serves them, calculated members from
// 1/K = 1/Ma + 1/Mb + 1/Mc - F_P/F (V = a b c F), directions from the slope of
// a spline through their lengths at eleven pressures.
#include <algorithm>
#include <cmath>
#include <string>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_moduli.h"

namespace pelk_eos {

using namespace axial_internal;

namespace {

constexpr int n_knots = 11;
constexpr int mid_knot = 6;

// Eleven abscissae x0 - 5h, ..., x0 + 5h, each the previous plus h.
void pressure_grid(float x0, float h, float (&x)[n_knots]) {
  x[0] = x0 - 5.0f * h;
  for (int j = 1; j < n_knots; ++j) x[j] = x[j - 1] + h;
}

float own_mod(float p, float t, const EOS_TYPE& e) { return get_k(p, t, e); }
float own_modp(float p, float t, const EOS_TYPE& e) { return get_kp(p, t, e); }

}  // namespace

float get_mod_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return by_member(p, t, cell, ieos, own_mod, get_mod_third);
}

float get_modp_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return by_member(p, t, cell, ieos, own_modp, get_modp_third);
}

float get_mod_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return by_axis(p, t, cell, axis, get_mod_axis, get_mod_general);
}

float get_modp_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return by_axis(p, t, cell, axis, get_modp_axis, get_modp_general);
}

float get_mod_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  check_angle_polynomial(cell, "Get_Mod_Third");
  const std::string key = system_key(cell);
  auto m = [&](int i) { return get_k(p, t, cell.eos(i)); };
  if (orthogonal_like(key)) {
    const float g = get_angle_volfactor_deriv(p, t, cell, "P") / get_angle_volfactor(p, t, cell);
    if (ieos == 0) return inverse(1.0f / m(1) - g + 1.0f / m(2) + 1.0f / m(3));
    float w = 1.0f / m(0);
    for (int i = 1; i <= 3; ++i)
      if (ieos != i) w -= 1.0f / m(i);
    return inverse(g + w);
  }
  if (uniaxial(key)) {
    switch (ieos) {
      case 0: return inverse(2.0f / m(1) + 1.0f / m(3));
      case 1: return 2.0f * inverse(1.0f / m(0) - 1.0f / m(3));
      case 3: return inverse(1.0f / m(0) - 2.0f / m(1));
      default: return 0.0f;
    }
  }
  if (cubic_like(key)) {
    if (ieos == 0) return m(1) / 3.0f;
    if (ieos >= 1 && ieos <= 3) return 3.0f * m(0);
  }
  return 0.0f;
}

float get_modp_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  check_angle_polynomial(cell, "Get_Modp_Third");
  float h = 0.0f;
  if (orthogonal_like(system_key(cell))) {
    // d(F_P/F)/dP = -h.
    const float f = get_angle_volfactor(p, t, cell);
    const float fp = get_angle_volfactor_deriv(p, t, cell, "P");
    const float fpp = get_angle_volfactor_deriv2(p, t, cell, "P");
    h = (fp * fp / f - fpp) / f;
  }
  return axial_internal::calculated_modulus_derivative(p, t, cell, ieos, own_modp, h);
}

namespace axial_internal {

float calculated_modulus_derivative(float p, float t, const EOS_CELL_TYPE& cell, int ieos,
                                    float (*own)(float, float, const EOS_TYPE&), float correction) {
  const std::string key = system_key(cell);
  // X/M^2 of member i's own EoS: minus the derivative of its compliance.
  auto r = [&](int i) {
    const float m = get_k(p, t, cell.eos(i));
    return own(p, t, cell.eos(i)) / (m * m);
  };
  if (orthogonal_like(key)) {
    if (ieos == 0) {
      const float k = get_mod_third(p, t, cell, 0);
      return k * (k * (r(1) - correction + r(2) + r(3)));
    }
    float s = r(0);
    for (int i = 1; i <= 3; ++i)
      if (ieos != i) s -= r(i);
    const float m = get_mod_third(p, t, cell, ieos);
    return m * ((correction + s) * m);
  }
  if (uniaxial(key)) {
    if (ieos != 0 && ieos != 1 && ieos != 3) return 0.0f;
    const float m = get_mod_third(p, t, cell, ieos);
    if (ieos == 0) return m * m * (2.0f * r(1) + r(3));
    if (ieos == 1) return m * m * 0.5f * (r(0) - r(3));
    return m * m * (r(0) - 2.0f * r(1));
  }
  if (cubic_like(key)) {
    if (ieos == 0) return own(p, t, cell.eos(1)) / 3.0f;
    if (ieos >= 1 && ieos <= 3) return 3.0f * own(p, t, cell.eos(0));
  }
  return 0.0f;
}

}  // namespace axial_internal

float get_mod_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  auto length = [&](float x) { return get_volume_cell(x, t, cell, axis); };
  const float l1 = length(p - 0.5f);
  const float l2 = length(p + 0.5f);
  // A step of about a 500th of the modulus. Its size, not its sign, is what
  // counts: a direction that lengthens under pressure has a negative modulus
  // and must still get rising abscissae. Equal lengths (no EoS behind the
  // direction) have no modulus.
  const float h = std::fabs(0.5f * (l1 + l2) / (l1 - l2) / 500.0f);
  if (!std::isfinite(h) || h == 0.0f) return 0.0f;
  float x[n_knots];
  float y[n_knots];
  pressure_grid(p, h, x);
  for (int j = 0; j < n_knots; ++j) y[j] = length(x[j]);
  const float slope = spline_slope(x, y, n_knots, mid_knot);
  return slope != 0.0f ? -y[mid_knot - 1] / slope : 0.0f;
}

float get_modp_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  float mmax = pelk::tiny;
  for (int i = 1; i <= 3; ++i) mmax = std::max(mmax, get_mod_axis(p, t, cell, i));
  // Without a positive axis modulus the eleven pressures would coincide.
  if (mmax <= pelk::tiny) return 0.0f;
  const float h = mmax / 500.0f;
  float x[n_knots];
  float y[n_knots];
  pressure_grid(p, h, x);
  for (int j = 0; j < n_knots; ++j) y[j] = get_mod_general(x[j], t, cell, axis);
  return spline_slope(x, y, n_knots, mid_knot);
}

}  // namespace pelk_eos
