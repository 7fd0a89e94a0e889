// Cell-angle polynomials in P and T, and the angle volume factor F = V/(abc)
// of monoclinic and triclinic sets with its first and second derivatives.
#include <cmath>
#include <string>
#include <string_view>

#include "eos_axial.h"
#include "eos_axial_internal.h"
#include "eos_moduli_internal.h"
#include "pelk_math_general.h"
#include "pelk_string_utilities.h"

namespace pelk_eos {

using namespace axial_internal;

namespace {

constexpr float deg_to_rad_sp = 0.0174532924f;
constexpr double deg_to_rad = 0.017453292519943295;

// The monoclinic factor is the sine of the unique angle; beta when the set
// names no unique axis.
int factor_angle(const EOS_CELL_TYPE& cell) {
  return cell.unique_axis >= 1 && cell.unique_axis <= 3 ? cell.unique_axis : 2;
}

float angle_at(float p, float t, const EOS_CELL_TYPE& cell, int i) {
  return get_angle_poly(p, t, cell.eosang, i);
}

}  // namespace

float get_angle_poly(float p, float t, const EOS_TYPE& eospar, int i) {
  if (i < 1 || i > 3) return 90.0f;
  const auto& a = eospar.angpoly;
  // An unset polynomial (reference angle 0) means a right angle.
  if (a(i, 0, 1) < pelk::tiny) return 90.0f;
  const float dt = t - eospar.tref;
  const float theta = (a(i, 0, 1) + p * (a(i, 1, 1) + p * (a(i, 1, 2) + p * a(i, 1, 3)))) +
                      dt * ((a(i, 2, 1) + dt * (a(i, 2, 2) + dt * a(i, 2, 3))) +
                            p * (a(i, 3, 1) + a(i, 3, 2) * p + a(i, 3, 3) * dt));
  if (theta < 0.0f || theta > 180.0f) {
    set_err_eos("Angle polynomial predicted cell angle <0 or >180: reset to 90deg");
    return 90.0f;
  }
  return theta;
}

float get_angle_poly_deriv(float p, float t, const EOS_TYPE& eospar, int i, std::string_view dtype) {
  if (i < 1 || i > 3) return 0.0f;
  const auto& a = eospar.angpoly;
  const float dt = t - eospar.tref;
  float d = 0.0f;
  switch (first_upper(dtype)) {
    case 'P':
      d = a(i, 1, 1) + 2.0f * a(i, 1, 2) * p + 3.0f * a(i, 1, 3) * p * p + a(i, 3, 1) * dt +
          2.0f * a(i, 3, 2) * p * dt + a(i, 3, 3) * dt * dt;
      break;
    case 'T':
      d = a(i, 2, 1) + 2.0f * a(i, 2, 2) * dt + 3.0f * a(i, 2, 3) * dt * dt + a(i, 3, 1) * p +
          a(i, 3, 2) * p * p + 2.0f * a(i, 3, 3) * p * dt;
      break;
    default: return 0.0f;
  }
  return d * deg_to_rad_sp;
}

float get_angle_volfactor(float p, float t, const EOS_CELL_TYPE& cell) {
  const std::string key = system_key(cell);
  if (key == "MONO") return pelk_math_general::sind_sp(angle_at(p, t, cell, factor_angle(cell)));
  if (key != "TRIC") return 1.0f;
  const float ca = pelk_math_general::cosd_sp(angle_at(p, t, cell, 1));
  const float cb = pelk_math_general::cosd_sp(angle_at(p, t, cell, 2));
  const float cg = pelk_math_general::cosd_sp(angle_at(p, t, cell, 3));
  const float x = (1.0f - ca * ca - cb * cb) + (2.0f * ca * cb - cg) * cg;
  // Angles that close up into no cell give 1, not 0, so that callers never
  // divide by the factor's zero.
  return x > pelk::tiny ? std::sqrt(x) : 1.0f;
}

float get_angle_volfactor_deriv(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype) {
  const std::string key = system_key(cell);
  if (key != "MONO" && key != "TRIC") return 0.0f;
  const bool by_p = first_upper(dtype) == 'P';
  const float h = by_p ? 0.1f : 10.0f;
  float g[5];
  for (int k = -2; k <= 2; ++k) {
    const float pk = by_p ? p + static_cast<float>(k) * h : p;
    const float tk = by_p ? t : t + static_cast<float>(k) * h;
    g[k + 2] = key == "MONO" ? angle_at(pk, tk, cell, factor_angle(cell)) : get_angle_volfactor(pk, tk, cell);
  }
  const float d = moduli_internal::central_difference(g, h);
  if (key == "TRIC") return d;
  // d(sin theta)/dx = cos theta dtheta/dx, theta in degrees.
  const float c = d * pelk_math_general::cosd_sp(angle_at(p, t, cell, factor_angle(cell)));
  return static_cast<float>(static_cast<double>(c) * deg_to_rad);
}

float get_angle_volfactor_deriv2(float p, float t, const EOS_CELL_TYPE& cell, std::string_view dtype) {
  const std::string sys = system_text(cell);
  if (sys.find("TRIC") == std::string::npos && sys.find("MONO") == std::string::npos) return 0.0f;
  const std::string d = pelk_string_utilities::u_case(dtype);
  const bool has_p = d.find('P') != std::string::npos;
  const bool has_t = d.find('T') != std::string::npos;
  const bool pp = has_p && !has_t;
  const float h = pp ? 0.4f : 40.0f;
  // Both letters: the mixed derivative, d/dT of dF/dP.
  const std::string_view inner = has_p ? "P" : "T";
  float g[5];
  for (int k = -2; k <= 2; ++k) {
    const float step = static_cast<float>(k) * h;
    g[k + 2] = pp ? get_angle_volfactor_deriv(p + step, t, cell, "P")
                  : get_angle_volfactor_deriv(p, t + step, cell, inner);
  }
  return moduli_internal::central_difference(g, h);
}

}  // namespace pelk_eos
