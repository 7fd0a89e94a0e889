// Thermal expansion and dM/dT of axial-set members and directions: members
// from the EoS that serves them, calculated members from the temperature
// derivatives of ln V = ln a + ln b + ln c + ln F and of 1/K = sum 1/M - F_P/F,
// directions from the slope of a spline through 21 temperatures 20 K apart.
#include <string>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_heat.h"
#include "eos_moduli.h"

namespace pelk_eos {

using namespace axial_internal;

namespace {

constexpr int n_knots = 21;
constexpr int mid_knot = 11;

// 21 temperatures t0 - 200, ..., t0 + 200, each the previous plus 20; not
// clipped at 0 K.
void temperature_grid(float t0, float (&x)[n_knots]) {
  x[0] = t0 - 200.0f;
  for (int j = 1; j < n_knots; ++j) x[j] = x[j - 1] + 20.0f;
}

float own_alpha(float p, float t, const EOS_TYPE& e) { return alpha_cal(p, t, e); }
float own_dmdt(float p, float t, const EOS_TYPE& e) { return dkdt_cal(p, t, e); }

}  // namespace

float get_alpha_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return by_member(p, t, cell, ieos, own_alpha, get_alpha_third);
}

float get_dmdt_axis(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  return by_member(p, t, cell, ieos, own_dmdt, get_dmdt_third);
}

float get_alpha_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return by_axis(p, t, cell, axis, get_alpha_axis, get_alpha_general);
}

float get_dmdt_cell(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  return by_axis(p, t, cell, axis, get_dmdt_axis, get_dmdt_general);
}

float get_alpha_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  check_angle_polynomial(cell, "Get_Alpha_Third");
  const std::string key = system_key(cell);
  auto a = [&](int i) { return alpha_cal(p, t, cell.eos(i)); };
  if (orthogonal_like(key)) {
    const float gt = get_angle_volfactor_deriv(p, t, cell, "T") / get_angle_volfactor(p, t, cell);
    if (ieos == 0) return ((gt + a(1)) + a(2)) + a(3);
    float s = a(0);
    for (int i = 1; i <= 3; ++i)
      if (ieos != i) s -= a(i);
    return s - gt;
  }
  if (uniaxial(key)) {
    switch (ieos) {
      case 0: return 2.0f * a(1) + a(3);
      case 1: return 0.5f * (a(0) - a(3));
      case 3: return a(0) - 2.0f * a(1);
      default: return 0.0f;
    }
  }
  if (cubic_like(key)) {
    if (ieos == 0) return 3.0f * a(1);
    if (ieos >= 1 && ieos <= 3) return a(0) / 3.0f;
  }
  return 0.0f;
}

float get_dmdt_third(float p, float t, const EOS_CELL_TYPE& cell, int ieos) {
  check_angle_polynomial(cell, "Get_DmDt_Third");
  float q = 0.0f;
  if (orthogonal_like(system_key(cell))) {
    // d(F_P/F)/dT = -q.
    const float f = get_angle_volfactor(p, t, cell);
    const float fp = get_angle_volfactor_deriv(p, t, cell, "P");
    const float ft = get_angle_volfactor_deriv(p, t, cell, "T");
    const float fpt = get_angle_volfactor_deriv2(p, t, cell, "PT");
    q = (fp * ft / f - fpt) / f;
  }
  return calculated_modulus_derivative(p, t, cell, ieos, own_dmdt, q);
}

float get_alpha_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  float x[n_knots];
  float y[n_knots];
  temperature_grid(t, x);
  for (int j = 0; j < n_knots; ++j) y[j] = get_volume_general(p, x[j], cell, axis);
  const float l = y[mid_knot - 1];
  return l != 0.0f ? spline_slope(x, y, n_knots, mid_knot) / l : 0.0f;
}

float get_dmdt_general(float p, float t, const EOS_CELL_TYPE& cell, const AXIS_TYPE& axis) {
  float x[n_knots];
  float y[n_knots];
  temperature_grid(t, x);
  for (int j = 0; j < n_knots; ++j) y[j] = get_mod_general(p, x[j], cell, axis);
  return spline_slope(x, y, n_knots, mid_knot);
}

}  // namespace pelk_eos
